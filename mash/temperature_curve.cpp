#include "mash/temperature_curve.h"

#include <algorithm>
#include <optional>

#include "calc/errors.h"
#include "calc/extended80_double.h"
#include "calc/rounded_text.h"

namespace hopvale::mash {

namespace {

const Extended80 kNoTime = Extended80FromUint64(0);

// A held duration in minutes; none and a negative one count as no time.
Extended80 Minutes(const ShownValue& value) {
  if (!value || Extended80Sign(*value.value)) return kNoTime;
  return *value.value;
}

// A temperature as the view shows it.
double InView(const ShownValue& temperature, UnitSystem units) {
  return Extended80ToDouble(ViewValue(*temperature.value, Quantity::kTemperature, units));
}

std::string TimeText(Extended80 minutes) {
  return RoundedText(minutes, 1);
}

const MashMessage* FirstFault(const std::vector<MashMessage>& messages) {
  const auto fault = std::find_if(messages.begin(), messages.end(), [](const MashMessage& m) {
    return m.severity == Severity::kFault;
  });
  return fault == messages.end() ? nullptr : &*fault;
}

}  // namespace

TemperatureCurve MashTemperatureCurve(const MashInputs& inputs, const MashSchedule& schedule) {
  TemperatureCurve curve;
  curve.unit = std::string(UnitOf(Quantity::kTemperature, schedule.units));
  Extended80 now = kNoTime;
  std::optional<double> before;  // the temperature the mash waits at during a pull's boil
  const auto point = [&](Extended80 minutes, double temperature) {
    curve.points.push_back({Extended80ToDouble(minutes), temperature});
  };
  for (std::size_t i = 0; i < schedule.steps.size() && i < inputs.steps.size(); ++i) {
    const StepResult& step = schedule.steps[i];
    const std::string name = "Step " + std::to_string(i + 1) + ": ";
    const ShownValue& target = step.Of(StepColumn::kTarget);
    const MashMessage* fault = FirstFault(step.messages);
    if (!target || fault != nullptr || !step.Of(StepColumn::kWaterAfter)) {
      // Where the step's figures are missing, the mash would not be where a curve says.
      curve.lines.push_back(name + (fault != nullptr ? fault->text : "No figures yet."));
      break;
    }
    double temperature = 0;
    double cooled = 0;  // at the rest's end: what the tun lost over it, where the schedule knows
    const ShownValue& restEnd = step.Of(StepColumn::kRestEnd);
    Extended80 reached = now;
    Extended80 end = now;
    try {
      temperature = InView(target, schedule.units);
      cooled = restEnd ? InView(restEnd, schedule.units) : temperature;
      const bool pull = i > 0 && inputs.steps[i].kind == StepKind::kDecoction;
      const Extended80 boil = pull ? Minutes(step.Of(StepColumn::kBoil)) : kNoTime;
      reached = now + boil;
      end = reached + Minutes(step.Of(StepColumn::kRest));
      static_cast<void>(Extended80ToDouble(end));  // within a double, as the points need
    } catch (const Exception&) {
      curve.lines.push_back(name + "Beyond what the chart can draw.");
      break;
    }
    std::string line = name;
    if (before && !(reached == now)) {
      line += "the pull boils " + TimeText(reached - now) + " min from " + TimeText(now) + " min; ";
      point(reached, *before);
    }
    const std::string shown = target.brewDay + " " + curve.unit;
    point(reached, temperature);
    if (!(end == reached)) {
      line += shown + " from " + TimeText(reached) + " to " + TimeText(end) + " min";
      point(end, cooled);
    } else {
      line += shown + " at " + TimeText(reached) + " min";
    }
    if (restEnd) line += ", " + restEnd.brewDay + " " + curve.unit + " at its end";
    curve.lines.push_back(std::move(line));
    before = cooled;
    now = end;
  }
  return curve;
}

}  // namespace hopvale::mash
