/*
 * Turns a computed schedule into sentences, one for each step and a last one for the sparge. Every
 * figure passes through WithUnit, and an empty string from it is the signal the line builders
 * branch on: a line lacking a figure it needs becomes the first fault's text or a short
 * placeholder. A step's kind comes from the inputs and its figures from the schedule, paired by
 * position, so both must describe the same steps in the same order.
 */
#include "mash/brew_day_summary.h"

#include <string_view>

namespace hopvale::mash {

namespace {

// A shown value and its unit as the step's column writes it ("7.32 gal"); empty without a value.
std::string WithUnit(const ShownValue& value, Quantity quantity, UnitSystem units) {
  if (!value) return {};
  const std::string_view unit = UnitOf(quantity, units);
  // A quantity without a unit gives the bare text, so no blank trails it.
  return unit.empty() ? value.brewDay : value.brewDay + ' ' + std::string(unit);
}

std::string Column(const StepResult& step, StepColumn column, UnitSystem units) {
  return WithUnit(step.Of(column), kStepColumns[Index(column)].quantity, units);
}

// What the brewer does at the step: the water, the heat or the pull; empty where a fault leaves
// the step without the figures it needs.
std::string Action(StepKind kind, bool doughIn, const StepResult& step, UnitSystem units) {
  const std::string target = Column(step, StepColumn::kTarget, units);
  // Tested before the kind, so the first step reads as strike water whatever kind its input holds.
  if (doughIn) {
    const std::string water = Column(step, StepColumn::kAddedWater, units);
    const std::string strike = Column(step, StepColumn::kStrikeTemp, units);
    return water.empty() || strike.empty() ? std::string() : "Strike " + water + " at " + strike;
  }
  switch (kind) {
    case StepKind::kInfusion: {
      const std::string water = Column(step, StepColumn::kAddedWater, units);
      const std::string hot = Column(step, StepColumn::kAddedTemp, units);
      if (water.empty() || hot.empty()) return {};
      return "Add " + water + " of water at " + hot;
    }
    case StepKind::kDirectHeat:
      return target.empty() ? std::string() : "Heat to " + target;
    case StepKind::kDecoction: {
      const std::string share = Column(step, StepColumn::kDecoctionFraction, units);
      const std::string pulled = Column(step, StepColumn::kDecoctionVolume, units);
      if (share.empty() || pulled.empty()) return {};
      // The boil time is optional, unlike the share and volume: without it the line ends at "and
      // boil".
      const std::string boil = Column(step, StepColumn::kBoil, units);
      return "Pull " + share + " (" + pulled + ") and boil" + (boil.empty() ? "" : " " + boil);
    }
  }
  return {};
}

// The result points into the container passed in and is valid only while that lives; null means no
// message has this severity.
template <typename Messages>
const MashMessage* FirstOf(const Messages& messages, Severity severity) {
  for (const MashMessage& message : messages) {
    if (message.severity == severity) return &message;
  }
  return nullptr;
}

std::string StepLine(const StepInput& input, bool doughIn, const StepResult& step,
                     UnitSystem units) {
  std::string line = Action(input.kind, doughIn, step, units);
  if (line.empty()) {
    // The fault that stops the step, in the summary where the brewer looks first.
    const MashMessage* fault = FirstOf(step.messages, Severity::kFault);
    return fault != nullptr ? fault->text : std::string("No figures yet.");
  }
  const std::string rest = Column(step, StepColumn::kRest, units);
  const std::string target = Column(step, StepColumn::kTarget, units);
  // Direct heat already names its target in the action, so only the rest follows: "Heat to 152 °F;
  // rest 30 min". The other kinds get "; rest 30 min at 152 °F", or "; reach 152 °F" without a
  // rest.
  if (!target.empty() && input.kind != StepKind::kDirectHeat) {
    line += rest.empty() ? "; reach " + target : "; rest " + rest + " at " + target;
  } else if (!rest.empty()) {
    line += "; rest " + rest;
  }
  if (const MashMessage* warning = FirstOf(step.messages, Severity::kWarning)) {
    line += ". " + warning->text;
  }
  return line;
}

std::string SpargeLine(const SpargeResult& sparge, UnitSystem units) {
  const std::string water = WithUnit(sparge.water, Quantity::kVolume, units);
  const std::string hot = WithUnit(sparge.temperature, Quantity::kTemperature, units);
  if (water.empty() || hot.empty()) {
    const MashMessage* fault = FirstOf(sparge.messages, Severity::kFault);
    return "Sparge: " + (fault != nullptr ? fault->text : std::string("no figures yet."));
  }
  const std::string each = WithUnit(sparge.batchWater, Quantity::kVolume, units);
  const std::string later = WithUnit(sparge.laterTemperature, Quantity::kTemperature, units);
  // A single batch, or a missing per-batch figure, falls through to the one-temperature line
  // below.
  if (sparge.batches > 1 && !each.empty() && !later.empty()) {
    return "Sparge " + water + " in " + std::to_string(sparge.batches) + " batches of " + each +
           ", the first at " + hot + ", the others at " + later;
  }
  return "Sparge " + water + " at " + hot;
}

}  // namespace

std::vector<std::string> BrewDaySummary(const MashInputs& inputs, const MashSchedule& schedule) {
  std::vector<std::string> lines;
  // Stopping at the shorter list keeps both indexes in range. Position 0 is the dough-in, shown as
  // "Step 1".
  for (std::size_t i = 0; i < schedule.steps.size() && i < inputs.steps.size(); ++i) {
    lines.push_back("Step " + std::to_string(i + 1) + ": " +
                    StepLine(inputs.steps[i], i == 0, schedule.steps[i], schedule.units));
  }
  // Added unconditionally, so the result holds at least this line even without steps.
  lines.push_back(SpargeLine(schedule.sparge, schedule.units));
  return lines;
}

}  // namespace hopvale::mash
