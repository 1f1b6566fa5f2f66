#include "brewday/brew_day_sheet.h"

#include "base/exception.h"
#include "calc/number_text.h"
#include "calc/recalculate.h"
#include "calc/rounded_text.h"
#include "chemistry/acids.h"
#include "chemistry/chemistry_results.h"
#include "chemistry/salts.h"
#include "mash/mash_schedule.h"
#include "mash/quantity.h"
#include "mash/shown_value.h"

namespace hopvale::brewday {
namespace {

using mash::StepColumn;

class TextsSource final : public InputSource {
 public:
  explicit TextsSource(const std::array<std::string, kInputFieldCount>& texts) : texts_(texts) {}
  std::string_view InputText(InputField field) override { return texts_[Index(field)]; }

 private:
  const std::array<std::string, kInputFieldCount>& texts_;
};

class NoSink final : public ResultSink {
 public:
  void ReplaceResult(ResultField, std::string_view) override {}
};

std::string With(const std::string& text, Quantity quantity, UnitSystem units) {
  const std::string_view unit = mash::UnitOf(quantity, units);
  return unit.empty() ? text : text + " " + std::string(unit);
}

// A figure as the brew day reads it, or a dash where it could not be worked out.
std::string Figure(const ShownValue& shown, Quantity quantity, UnitSystem units) {
  return shown ? With(shown.brewDay, quantity, units) : std::string("-");
}

bool Zero(const std::string& text) {
  try {
    return Extended80IsZero(TextToNumber(text));
  } catch (const Exception&) {
    return false;
  }
}

std::string Agents(const chemistry::WaterAdditions& water,
                   const chemistry::ChemistryInputs& chemistry) {
  std::string line;
  for (std::size_t s = 0; s < chemistry::kSaltCount; ++s) {
    if (Zero(water.saltGrams[s])) continue;
    line += (line.empty() ? "" : ", ") + std::string(chemistry::kSalts[s].name) + " " +
            water.saltGrams[s] + " g";
  }
  static constexpr std::string_view kAcids[2] = {"Lactic acid", "Phosphoric acid"};
  for (std::size_t a = 0; a < 2; ++a) {
    if (Zero(water.acidMl[a])) continue;
    line += (line.empty() ? "" : ", ") + std::string(kAcids[a]) + " " + water.acidMl[a] + " mL (" +
            chemistry.acidStrength[a] + " %)";
  }
  return line.empty() ? "nothing" : line;
}

}  // namespace

Sheet MakeSheet(const SheetInputs& in) {
  const UnitSystem units = in.units;
  Sheet sheet;
  sheet.title = in.title.empty() ? "Brew day" : "Brew day: " + in.title;

  TextsSource source(in.volumes);
  NoSink sink;
  HeldQuantities held;
  std::string failure;
  try {
    Recalculate(source, sink, units, held);
  } catch (const Exception& error) {
    failure = error.Message();
  }
  const mash::MashSchedule schedule = mash::ComputeMashSchedule(in.mash, held, units);
  const chemistry::ChemistryResults chemistry =
      chemistry::ComputeChemistry(in.chemistry, chemistry::FromHeld(held, units));

  SheetSection& water = sheet.sections.emplace_back();
  water.heading = "Water";
  // The volumes' figure as the schedule shows its own: to a jug's 0.01.
  const std::optional<Extended80>& totalWater = held.Of(ResultField::kTotalWaterGal);
  water.lines.push_back("Total water: " +
                        (totalWater ? Figure(mash::Show(*totalWater, Quantity::kVolume, units),
                                             Quantity::kVolume, units)
                                    : std::string("-")));
  for (std::size_t i = 0; i < schedule.steps.size() && i < in.mash.steps.size(); ++i) {
    const mash::StepResult& step = schedule.steps[i];
    const mash::StepInput& input = in.mash.steps[i];
    const std::string name = std::to_string(i + 1) + " " + input.name;
    if (i == 0) {
      water.lines.push_back(
          "Strike: " + Figure(step.Of(StepColumn::kAddedWater), Quantity::kVolume, units) + " at " +
          Figure(step.Of(StepColumn::kStrikeTemp), Quantity::kTemperature, units) + " (" + name +
          ")");
    } else if (input.kind == mash::StepKind::kInfusion) {
      water.lines.push_back(
          "Infusion: " + Figure(step.Of(StepColumn::kAddedWater), Quantity::kVolume, units) +
          " at " + Figure(step.Of(StepColumn::kAddedTemp), Quantity::kTemperature, units) + " (" +
          name + ")");
    } else if (input.kind == mash::StepKind::kDecoction) {
      std::string line =
          "Decoction: pull " +
          Figure(step.Of(StepColumn::kDecoctionVolume), Quantity::kVolume, units) + " (" +
          Figure(step.Of(StepColumn::kDecoctionFraction), Quantity::kFraction, units) +
          " of the mash";
      if (step.Of(StepColumn::kPulledGrain)) {
        line += ", " + Figure(step.Of(StepColumn::kPulledGrain), Quantity::kMass, units) +
                " of it grain";
      }
      line += ") and boil it at " +
              Figure(step.Of(StepColumn::kAddedTemp), Quantity::kTemperature, units);
      if (step.Of(StepColumn::kBoil)) {
        line += " for " + Figure(step.Of(StepColumn::kBoil), Quantity::kMinutes, units);
      }
      water.lines.push_back(line + " (" + name + ")");
    }
  }
  std::string sparge = "Sparge: " + Figure(schedule.sparge.water, Quantity::kVolume, units);
  if (schedule.sparge.batchWater) {
    sparge += " in " + std::to_string(schedule.sparge.batches) + " batches of " +
              Figure(schedule.sparge.batchWater, Quantity::kVolume, units) + ", the first";
  }
  sparge += " at " + Figure(schedule.sparge.temperature, Quantity::kTemperature, units);
  if (schedule.sparge.laterTemperature) {
    sparge += ", the others at " +
              Figure(schedule.sparge.laterTemperature, Quantity::kTemperature, units);
  }
  water.lines.push_back(sparge);

  SheetSection& agents = sheet.sections.emplace_back();
  agents.heading = "Salts and acids";
  agents.lines.push_back("Mash water: " + Agents(in.chemistry.additions[0], in.chemistry));
  agents.lines.push_back("Sparge water: " + Agents(in.chemistry.additions[1], in.chemistry));

  SheetSection& ph = sheet.sections.emplace_back();
  ph.heading = "Mash pH";
  ph.lines.push_back(chemistry.mashPh
                         ? "Expected: " + chemistry.mashPh.brewDay + " +- " +
                               (chemistry.mashPhError ? chemistry.mashPhError.brewDay : "?")
                         : std::string("Expected: - (no grist or no water figures)"));

  SheetSection& steps = sheet.sections.emplace_back();
  steps.heading = "Steps";
  Extended80 restMinutes{};
  for (std::size_t i = 0; i < schedule.steps.size() && i < in.mash.steps.size(); ++i) {
    const mash::StepResult& step = schedule.steps[i];
    const mash::StepInput& input = in.mash.steps[i];
    std::string line = std::to_string(i + 1) + " " + input.name + ": " +
                       std::string(mash::StepKindLabel(input.kind)) + " to " +
                       Figure(step.Of(StepColumn::kTarget), Quantity::kTemperature, units);
    if (step.Of(StepColumn::kRest)) {
      line += ", rest " + Figure(step.Of(StepColumn::kRest), Quantity::kMinutes, units);
      restMinutes = restMinutes + *step.Of(StepColumn::kRest).value;
    }
    steps.lines.push_back(line);
  }
  // The day's time: the rests and the boil (hours in both systems).
  std::optional<Extended80> boilHours = held.Of(InputField::kBoilTime);
  std::string total = "Time: rests " + RoundedText(restMinutes, 0) + " min";
  if (boilHours) {
    const Extended80 boilMinutes = *boilHours * Extended80FromUint64(60);
    total += " + boil " + RoundedText(boilMinutes, 0) +
             " min = " + RoundedText(restMinutes + boilMinutes, 0) + " min";
  }
  steps.lines.push_back(total);

  // What stops a figure, in the windows' own words.
  std::vector<std::string> notes;
  if (!failure.empty()) notes.push_back("the volumes: " + failure);
  for (const mash::MashMessage& message : schedule.messages) {
    if (message.severity == Severity::kFault) notes.push_back(message.text);
  }
  for (const mash::StepResult& step : schedule.steps) {
    for (const mash::MashMessage& message : step.messages) {
      if (message.severity == Severity::kFault) notes.push_back(message.text);
    }
  }
  for (const chemistry::FieldMessage& message : chemistry.messages) {
    if (message.severity == Severity::kFault) notes.push_back(message.text);
  }
  if (!notes.empty()) sheet.sections.push_back({"Not worked out", std::move(notes)});
  return sheet;
}

std::string SheetText(const Sheet& sheet) {
  std::string text = sheet.title + "\n";
  for (const SheetSection& section : sheet.sections) {
    text += "\n" + section.heading + "\n";
    for (const std::string& line : section.lines) text += "  " + line + "\n";
  }
  return text;
}

}  // namespace hopvale::brewday
