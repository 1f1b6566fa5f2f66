// The three windows' inputs as one record, for the exports: each figure carries the field's own
// text in the field's unit, so that an export read back gives every field its text again.
#include "base/exception.h"
#include "calc/extended80_double.h"
#include "calc/number_text.h"
#include "calc/rounded_text.h"
#include "chemistry/salts.h"
#include "recipe/recipe_fields.h"
#include "recipe/recipe_mapping.h"

namespace hopvale::recipe {
namespace {

using chemistry::MaltKind;
using mash::MashField;

std::optional<double> NumberOf(std::string_view text) {
  try {
    return Extended80ToDouble(TextToNumber(text));
  } catch (const Exception&) {
    return std::nullopt;
  }
}

std::optional<Amount> FigureOf(std::string_view text, Quantity quantity, UnitSystem units) {
  const std::optional<std::string> number = TextAsFileNumber(text);
  if (!number) return std::nullopt;
  return Amount{*number, FieldUnit(quantity, units)};
}

int DecimalsOf(std::string_view number) {
  const std::size_t point = number.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// A worked-out figure written with at least the decimals of the text it grew from, the mirror of
// the import's rule, so that "10.0" gallons packaged plus a gallon of losses reads "11.0".
Amount Worked(double value, Unit unit, std::string_view from) {
  std::string number = FileNumber(DoubleToExtended80(value));
  const int wanted = std::min(DecimalsOf(from), 2);
  if (number.find_first_of("eE") == std::string::npos && DecimalsOf(number) < wanted) {
    if (number.find('.') == std::string::npos) number += '.';
    number.append(static_cast<std::size_t>(wanted - DecimalsOf(number)), '0');
  }
  return {number, unit};
}

std::string_view MaltName(MaltKind kind) {
  switch (kind) {
    case MaltKind::kBase:
      return "Base malt";
    case MaltKind::kCrystal:
      return "Crystal malt";
    case MaltKind::kRoasted:
      return "Roasted malt";
    case MaltKind::kAcidulated:
      return "Acidulated malt";
    case MaltKind::kKilned:
      return "Kilned malt";
  }
  return "Base malt";
}

std::string_view MaltGroup(MaltKind kind) {
  switch (kind) {
    case MaltKind::kCrystal:
      return "caramel";
    case MaltKind::kRoasted:
      return "roasted";
    case MaltKind::kAcidulated:
    case MaltKind::kKilned:
      return "specialty";
    case MaltKind::kBase:
      break;
  }
  return "base";
}

}  // namespace

Record FromHopvale(const VolumesTexts& volumes, const mash::MashInputs& mash,
                   const chemistry::ChemistryInputs& chemistry, UnitSystem units,
                   std::string name) {
  Record record;
  record.kind = RecordKind::kRecipe;
  record.name = std::move(name);
  const auto text = [&](InputField field) -> const std::string& { return volumes[Index(field)]; };
  const auto value = [&](InputField field) { return NumberOf(text(field)); };

  // Each slot whose target holds a plain figure carries the field's text.
  for (const SlotRow& row : kSlotRows) {
    if (row.target.table == Target::Table::kNone || row.slot == Slot::kMashTunMass ||
        row.slot == Slot::kEvaporation || row.slot == Slot::kBatchSize) {
      continue;
    }
    const std::string& field = row.target.table == Target::Table::kVolumes
                                   ? volumes[row.target.field]
                                   : mash.texts[row.target.field];
    record.At(row.slot) = FigureOf(field, QuantityOf(row.target), units);
  }

  const Unit volume = FieldUnit(Quantity::kVolume, units);
  const bool us = units == UnitSystem::kUs;
  const auto batch = value(InputField::kBatchSize);
  const auto keg = value(InputField::kKegLoss);
  const auto ferm = value(InputField::kFermLoss);
  const auto boiler = value(InputField::kBoilerLoss);
  const auto hours = value(InputField::kBoilTime);
  const auto evap = value(InputField::kEvapRate);
  // Into the fermenter: the batch with the keg's and the fermenter's losses.
  if (batch && keg && ferm) {
    record.At(Slot::kBatchSize) = Worked(*batch + (us ? (*keg + *ferm) / 4 : *keg + *ferm), volume,
                                         text(InputField::kBatchSize));
  }
  // The boil-off per hour, and the pre-boil volume it is boiled from, as the formats say them.
  if (batch && keg && ferm && boiler && hours && evap) {
    const double afterShrinkage =
        (us ? *batch + (*keg + *ferm + *boiler) / 4 : *batch + *keg + *ferm + *boiler) * 1.04;
    const double perHour = afterShrinkage * *evap / 100;
    record.At(Slot::kEvaporation) = Amount{FileNumber(DoubleToExtended80(perHour)), volume};
    record.At(Slot::kPreBoilSize) =
        Amount{FileNumber(DoubleToExtended80(afterShrinkage + perHour * *hours)), volume};
  }

  // The steps: the dough-in at the Infusion Temp, with the mash water it takes.
  record.hasSteps = !mash.steps.empty();
  for (std::size_t i = 0; i < mash.steps.size(); ++i) {
    const mash::StepInput& in = mash.steps[i];
    RecordStep& step = record.steps.emplace_back();
    step.name = in.name;
    step.type = in.kind == mash::StepKind::kDecoction    ? StepType::kDecoction
                : in.kind == mash::StepKind::kDirectHeat ? StepType::kTemperature
                                                         : StepType::kInfusion;
    step.typeName = std::string(mash::StepKindName(in.kind));
    const std::string& target =
        i == 0 && in.target.empty() ? text(InputField::kInfusionTemp) : in.target;
    step.temperature = FigureOf(target, Quantity::kTemperature, units);
    step.time = FigureOf(in.restMinutes.empty() ? "0" : in.restMinutes, Quantity::kMinutes, units);
    if (i == 0) {
      const auto thickness = value(InputField::kThickness);
      const auto grain = value(InputField::kGrainBill);
      if (thickness && grain) {
        // Thickness x grain is quarts in the US view, litres in the metric one.
        const double water = us ? *thickness * *grain / 4 : *thickness * *grain;
        step.infusion = Amount{FileNumber(DoubleToExtended80(water)), volume};
      }
    }
  }

  // The source water, as bicarbonate whatever way the window gives its alkalinity.
  RecordWater& water = record.waters.emplace_back();
  water.name = "Source water";
  for (std::size_t i = 0; i < chemistry::kIonCount; ++i) {
    water.ions[i] = FigureOf(chemistry.source[i], Quantity::kConcentration, units);
  }
  const std::size_t hco3 = chemistry::Index(chemistry::Ion::kBicarbonate);
  if (chemistry.alkalinityForm == chemistry::AlkalinityForm::kAsCalciumCarbonate) {
    if (const auto alkalinity = NumberOf(chemistry.source[hco3])) {
      // 2 HCO3 per CaCO3: 2 x 61.0168 / 100.0869.
      water.ions[hco3] =
          Amount{FileNumber(DoubleToExtended80(*alkalinity * 122.0336 / 100.0869)), Unit::kPpm};
    }
  }

  // The agents of each water.
  for (std::size_t w = 0; w < chemistry.additions.size(); ++w) {
    const chemistry::WaterAdditions& additions = chemistry.additions[w];
    const Vessel vessel = w == 1 ? Vessel::kSparge : Vessel::kMash;
    for (std::size_t s = 0; s < chemistry::kSaltCount; ++s) {
      const auto grams = FigureOf(additions.saltGrams[s], Quantity::kGrams, units);
      if (!grams || *ReadNumber(grams->number) == Extended80{}) continue;
      record.agents.push_back(
          {std::string(AgentName({AgentMatch::Kind::kSalt, static_cast<std::uint8_t>(s)})),
           grams,
           vessel,
           true,
           {}});
    }
    for (std::size_t a = 0; a < additions.acidMl.size(); ++a) {
      const auto ml = FigureOf(additions.acidMl[a], Quantity::kMillilitres, units);
      if (!ml || *ReadNumber(ml->number) == Extended80{}) continue;
      // Neither format has a field for the strength: the name carries it, as the programs
      // write it ("Lactic Acid 88%"), and Hopvale's import reads it back from there.
      std::string name(AgentName({AgentMatch::Kind::kAcid, static_cast<std::uint8_t>(a)}));
      if (const auto strength = TextAsFileNumber(chemistry.acidStrength[a])) {
        name += " " + *strength + "%";
      }
      record.agents.push_back({std::move(name), ml, vessel, true, {}});
    }
  }

  // The grist, or the grain bill standing in for it.
  record.hasGrist = true;
  for (const chemistry::MaltInput& in : chemistry.grist) {
    RecordMalt& malt = record.malts.emplace_back();
    malt.name = MaltName(in.kind);
    malt.type = "grain";
    malt.group = MaltGroup(in.kind);
    malt.amount = FigureOf(in.weight, Quantity::kMass, units);
    malt.colour = FigureOf(in.colour, Quantity::kColour, units);
    if (malt.colour && in.colourUnit == chemistry::ColourUnit::kEbc) malt.colour->unit = Unit::kEbc;
  }
  if (chemistry.grist.empty()) {
    RecordMalt& malt = record.malts.emplace_back();
    malt.name = "Grain bill";
    malt.type = "grain";
    malt.group = "base";
    malt.amount = FigureOf(text(InputField::kGrainBill), Quantity::kMass, units);
    malt.colour = Amount{"2", Unit::kLovibond};
  }
  return record;
}

}  // namespace hopvale::recipe
