// The eleven inputs and fifteen results of the water calculation: names, labels, units, initial
// texts. Every other part of the program (window, settings bindings, hopvale-calc) takes these
// names from here, so that each is written once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/units.h"

namespace hopvale {

// The inputs by quantity, in the order in which Recalculate reads them; each value is the
// field's position in kInputFields.
enum class InputField : std::uint8_t {
  BatchSize,
  KegLoss,
  FermLoss,
  BoilerLoss,
  BoilTime,
  EvapRate,
  TunLoss,
  GrainBill,
  Thickness,
  InfusionTemp,
  GrainTemp,
};

// The results by quantity, in the order in which Recalculate computes and shows them; each value
// is the field's position in kResultFields.
enum class ResultField : std::uint8_t {
  AfterKeg,
  AfterFermenter,
  AfterBoiler,
  ShrinkageLoss,
  AfterShrinkage,
  EvaporationLoss,
  AfterEvaporation,
  IntoBoiler,
  AfterTun,
  GrainLoss,
  AfterGrainLoss,
  TotalWaterGal,
  MashWater,
  SpargeWater,
  StrikeTemp,
};

struct InputFieldInfo {
  InputField field;
  std::string_view controlName;  // the window's control, e.g. "MaskEditBatchSize"
  std::string_view label;        // e.g. "Batch Size"
  std::string_view unit;         // e.g. "gals."; empty for the temperatures
  std::string_view initialText;  // the text the field holds when the window is built
  std::string_view cliOption;    // hopvale-calc's option, e.g. "batch-size"
  Measure measure;               // how the field converts between the unit systems
  // The initial text in the metric view: the initial text converted as a switch converts it.
  std::string_view metricInitialText;
};

struct ResultFieldInfo {
  ResultField field;
  std::string_view controlName;  // e.g. "EditAfterKeg"
  std::string_view label;        // e.g. "After Keg/Bottle Loss"
  std::string_view unit;         // e.g. "qts."; empty for the strike temperature
  std::string_view placeholder;  // the text shown until a run reaches the field
  Measure measure;               // how the result converts to the metric view
};

// In the order in which Recalculate reads them.
inline constexpr std::array<InputFieldInfo, 11> kInputFields{{
    {InputField::BatchSize, "MaskEditBatchSize", "Batch Size", "gals.", "10.0", "batch-size",
     Measure::kGallons, "37.85"},
    {InputField::KegLoss, "EditKegLoss", "Keg/Bottle Loss", "qts.", "0", "keg-loss",
     Measure::kQuarts, "0"},
    {InputField::FermLoss, "EditFermenterLoss", "Fermenter Loss", "qts.", "4", "fermenter-loss",
     Measure::kQuarts, "3.79"},
    {InputField::BoilerLoss, "EditBoilerLoss", "Boiler Loss", "qts.", "3.5", "boiler-loss",
     Measure::kQuarts, "3.31"},
    {InputField::BoilTime, "MaskEditBoilTime", "Boil Time", "hrs.", "2", "boil-time",
     Measure::kSame, "2"},
    {InputField::EvapRate, "MaskEditEvapRate", "Evaporation Rate", "%/hr", "10", "evap-rate",
     Measure::kSame, "10"},
    {InputField::TunLoss, "EditTunLoss", "Lauter Tun Loss", "qts.", "1.75", "tun-loss",
     Measure::kQuarts, "1.66"},
    {InputField::GrainBill, "MaskEditGrainBill", "Grain Bill", "lbs.", "22.0", "grain-bill",
     Measure::kPounds, "9.98"},
    {InputField::Thickness, "MaskEditThickness", "Thickness", "qts/lb", "1.33", "thickness",
     Measure::kQuartsPerPound, "2.77"},
    {InputField::InfusionTemp, "MaskEditInfusionTemp", "Infusion Temp", "", "150", "infusion-temp",
     Measure::kFahrenheit, "65.6"},
    {InputField::GrainTemp, "MaskEditGrainTemp", "Grain Temp", "", "75", "grain-temp",
     Measure::kFahrenheit, "23.9"},
}};

// In the order in which Recalculate computes and shows them.
inline constexpr std::array<ResultFieldInfo, 15> kResultFields{{
    {ResultField::AfterKeg, "EditAfterKeg", "After Keg/Bottle Loss", "qts.", "EditAfterKeg",
     Measure::kQuarts},
    {ResultField::AfterFermenter, "EditAfterFermenter", "After Fermenter Loss", "qts.", "Edit6",
     Measure::kQuarts},
    {ResultField::AfterBoiler, "EditAfterBoiler", "After Boiler Loss", "qts.", "EditAfterBoiler",
     Measure::kQuarts},
    {ResultField::ShrinkageLoss, "EditShrinkage", "Shrinkage", "qts.", "EditShrinkage",
     Measure::kQuarts},
    {ResultField::AfterShrinkage, "EditAfterShrinkage", "After Shrinkage", "qts.", "Edit8",
     Measure::kQuarts},
    {ResultField::EvaporationLoss, "EditEvaporation", "Evaporation", "qts.", "EditEvaporation",
     Measure::kQuarts},
    {ResultField::AfterEvaporation, "EditAfterEvaporation", "After Evaporation", "qts.", "Edit8",
     Measure::kQuarts},
    {ResultField::IntoBoiler, "EditIntoBoiler", "Wort Into Boiler", "gals.", "Edit8",
     Measure::kGallons},
    {ResultField::AfterTun, "EditAfterTun", "After Lauter Tun Loss", "qts.", "Edit8",
     Measure::kQuarts},
    {ResultField::GrainLoss, "EditGrainLoss", "Grain Loss", "qts.", "Edit8", Measure::kQuarts},
    {ResultField::AfterGrainLoss, "EditAfterGrainLoss", "After Grain Loss", "qts.", "Edit8",
     Measure::kQuarts},
    {ResultField::TotalWaterGal, "EditTotalWater", "Total Water", "gals.", "Edit8",
     Measure::kGallons},
    {ResultField::MashWater, "EditMashWater", "Mash Water", "gals.", "Edit8", Measure::kGallons},
    {ResultField::SpargeWater, "EditSpargeWater", "Sparge Water", "gals.", "Edit8",
     Measure::kGallons},
    {ResultField::StrikeTemp, "EditStrikeTemp", "Strike Temp", "", "Edit8", Measure::kFahrenheit},
}};

// A field's position in its table.
constexpr std::size_t Index(InputField field) {
  return static_cast<std::size_t>(field);
}
constexpr std::size_t Index(ResultField field) {
  return static_cast<std::size_t>(field);
}

// A field's row.
constexpr const InputFieldInfo& Info(InputField field) {
  return kInputFields[Index(field)];
}
constexpr const ResultFieldInfo& Info(ResultField field) {
  return kResultFields[Index(field)];
}

namespace water_fields_detail {
template <typename Table>
constexpr bool EachRowAtItsFieldsPosition(const Table& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (Index(table[i].field) != i) return false;
  }
  return true;
}
}  // namespace water_fields_detail
static_assert(water_fields_detail::EachRowAtItsFieldsPosition(kInputFields),
              "kInputFields must list the inputs in InputField order");
static_assert(water_fields_detail::EachRowAtItsFieldsPosition(kResultFields),
              "kResultFields must list the results in ResultField order");
static_assert(kInputFields.size() == Index(InputField::GrainTemp) + 1);
static_assert(kResultFields.size() == Index(ResultField::StrikeTemp) + 1);

// The unit label of a field in a unit system: the table's US label, or the metric one of its
// measure. Empty where the field shows no unit (the temperatures in the US system).
template <typename FieldInfo>
constexpr std::string_view UnitIn(UnitSystem units, const FieldInfo& info) {
  if (units == UnitSystem::kUs || info.measure == Measure::kSame) return info.unit;
  return MetricUnit(info.measure);
}

// A field's initial text in a unit system.
constexpr std::string_view InitialTextIn(UnitSystem units, const InputFieldInfo& info) {
  return units == UnitSystem::kMetric ? info.metricInitialText : info.initialText;
}

// A field's initial text in a unit system written with the current DecimalMark in place of the
// table's point, so that a first start reads its defaults in any locale. Throws only
// std::bad_alloc.
std::string DefaultTextIn(UnitSystem units, const InputFieldInfo& info);

// Position of a control in kInputFields / kResultFields, if it is one (for the window and the
// settings bindings, which know their controls by name).
std::optional<std::size_t> InputFieldIndex(std::string_view controlName);
std::optional<std::size_t> ResultFieldIndex(std::string_view controlName);

}  // namespace hopvale
