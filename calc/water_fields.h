// The volumes' field table: the eleven inputs and fifteen results of the water calculation. Every
// other part of the program (window, store, hopvale-calc, docs) takes their keys, labels, units
// and defaults from here, so that each is written once.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "calc/field_row.h"
#include "calc/units.h"

namespace hopvale {

// The inputs by quantity, in the order in which Recalculate reads them; each value is the
// field's position in kInputFields.
enum class InputField : std::uint8_t {
  kBatchSize,
  kKegLoss,
  kFermLoss,
  kBoilerLoss,
  kBoilTime,
  kEvapRate,
  kTunLoss,
  kGrainBill,
  kThickness,
  kInfusionTemp,
  kGrainTemp,
};

// The results by quantity, in the order in which Recalculate computes and shows them; each value
// is the field's position in kResultFields.
enum class ResultField : std::uint8_t {
  kAfterKeg,
  kAfterFermenter,
  kAfterBoiler,
  kShrinkageLoss,
  kAfterShrinkage,
  kEvaporationLoss,
  kAfterEvaporation,
  kIntoBoiler,
  kAfterTun,
  kGrainLoss,
  kAfterGrainLoss,
  kTotalWaterGal,
  kMashWater,
  kSpargeWater,
  kStrikeTemp,
};

inline constexpr std::size_t kInputFieldCount =
    static_cast<std::size_t>(InputField::kGrainTemp) + 1;
inline constexpr std::size_t kResultFieldCount =
    static_cast<std::size_t>(ResultField::kStrikeTemp) + 1;

namespace water_fields_detail {
// The window shows the US temperatures bare (its layout has no label there) and the metric ones
// in degrees Celsius.
inline constexpr InEachSystem kTemperatureUnit{"", kDegreesCelsius};
}  // namespace water_fields_detail

// In the order in which Recalculate reads them. The store names are the main window's, which
// brewers' stores already hold.
inline constexpr std::array<FieldRow, kInputFieldCount> kInputFields = ByField<InputField>({
    {InputField::kBatchSize,
     {.key = "batch-size",
      .label = "Batch Size",
      .unit = {"gals.", "L"},
      .defaultText = {"10.0", "37.85"},
      .quantity = Quantity::kVolume,
      .landedStoreName = "Batch Size"}},
    {InputField::kKegLoss,
     {.key = "keg-loss",
      .label = "Keg/Bottle Loss",
      .unit = {"qts.", "L"},
      .defaultText = {"0", "0"},
      .quantity = Quantity::kSmallVolume,
      .landedStoreName = "Keg/Bottle Loss"}},
    {InputField::kFermLoss,
     {.key = "fermenter-loss",
      .label = "Fermenter Loss",
      .unit = {"qts.", "L"},
      .defaultText = {"4", "3.79"},
      .quantity = Quantity::kSmallVolume,
      .landedStoreName = "Fermenter Loss"}},
    {InputField::kBoilerLoss,
     {.key = "boiler-loss",
      .label = "Boiler Loss",
      .unit = {"qts.", "L"},
      .defaultText = {"3.5", "3.31"},
      .quantity = Quantity::kSmallVolume,
      .landedStoreName = "boiler loss"}},
    {InputField::kBoilTime,
     {.key = "boil-time",
      .label = "Boil Time",
      .unit = {"hrs.", "hrs."},
      .defaultText = {"2", "2"},
      .quantity = Quantity::kHours,
      .landedStoreName = "Boil Time"}},
    {InputField::kEvapRate,
     {.key = "evap-rate",
      .label = "Evaporation Rate",
      .unit = {"%/hr", "%/hr"},
      .defaultText = {"10", "10"},
      .quantity = Quantity::kPercentPerHour,
      .landedStoreName = "Evaporation Rate"}},
    {InputField::kTunLoss,
     {.key = "tun-loss",
      .label = "Lauter Tun Loss",
      .unit = {"qts.", "L"},
      .defaultText = {"1.75", "1.66"},
      .quantity = Quantity::kSmallVolume,
      .landedStoreName = "Lauter Tun Loss"}},
    {InputField::kGrainBill,
     {.key = "grain-bill",
      .label = "Grain Bill",
      .unit = {"lbs.", "kg"},
      .defaultText = {"22.0", "9.98"},
      .quantity = Quantity::kMass,
      .landedStoreName = "Grain Bill"}},
    {InputField::kThickness,
     {.key = "thickness",
      .label = "Thickness",
      .unit = {"qts/lb", "L/kg"},
      .defaultText = {"1.33", "2.77"},
      .quantity = Quantity::kThickness,
      .landedStoreName = "Thickness"}},
    {InputField::kInfusionTemp,
     {.key = "infusion-temp",
      .label = "Infusion Temp",
      .unit = water_fields_detail::kTemperatureUnit,
      .defaultText = {"150", "65.6"},
      .quantity = Quantity::kTemperature,
      .landedStoreName = "Infusion Temp"}},
    {InputField::kGrainTemp,
     {.key = "grain-temp",
      .label = "Grain Temp",
      .unit = water_fields_detail::kTemperatureUnit,
      .defaultText = {"75", "23.9"},
      .quantity = Quantity::kTemperature,
      .landedStoreName = "Grain Temp"}},
});

namespace water_fields_detail {
// A result: it has no default, and hopvale-calc's --tsv has always named it by the window's
// control.
constexpr PlacedRow<ResultField> Result(ResultField field, std::string_view key,
                                        std::string_view label, InEachSystem unit,
                                        Quantity quantity, std::string_view landedTsvKey) {
  return {field,
          {.key = key,
           .label = label,
           .unit = unit,
           .defaultText = {},
           .quantity = quantity,
           .landedTsvKey = landedTsvKey}};
}
inline constexpr InEachSystem kQuarts{"qts.", "L"};
inline constexpr InEachSystem kGallons{"gals.", "L"};
}  // namespace water_fields_detail

// In the order in which Recalculate computes and shows them.
inline constexpr std::array<FieldRow, kResultFieldCount> kResultFields = [] {
  using namespace water_fields_detail;
  using enum ResultField;
  constexpr Quantity kSmall = Quantity::kSmallVolume;
  constexpr Quantity kLarge = Quantity::kVolume;
  return ByField<ResultField>({
      Result(kAfterKeg, "after-keg", "After Keg/Bottle Loss", kQuarts, kSmall, "EditAfterKeg"),
      Result(kAfterFermenter, "after-fermenter", "After Fermenter Loss", kQuarts, kSmall,
             "EditAfterFermenter"),
      Result(kAfterBoiler, "after-boiler", "After Boiler Loss", kQuarts, kSmall, "EditAfterBoiler"),
      Result(kShrinkageLoss, "shrinkage", "Shrinkage", kQuarts, kSmall, "EditShrinkage"),
      Result(kAfterShrinkage, "after-shrinkage", "After Shrinkage", kQuarts, kSmall,
             "EditAfterShrinkage"),
      Result(kEvaporationLoss, "evaporation", "Evaporation", kQuarts, kSmall, "EditEvaporation"),
      Result(kAfterEvaporation, "after-evaporation", "After Evaporation", kQuarts, kSmall,
             "EditAfterEvaporation"),
      Result(kIntoBoiler, "into-boiler", "Wort Into Boiler", kGallons, kLarge, "EditIntoBoiler"),
      Result(kAfterTun, "after-tun", "After Lauter Tun Loss", kQuarts, kSmall, "EditAfterTun"),
      Result(kGrainLoss, "grain-loss", "Grain Loss", kQuarts, kSmall, "EditGrainLoss"),
      Result(kAfterGrainLoss, "after-grain-loss", "After Grain Loss", kQuarts, kSmall,
             "EditAfterGrainLoss"),
      Result(kTotalWaterGal, "total-water", "Total Water", kGallons, kLarge, "EditTotalWater"),
      Result(kMashWater, "mash-water", "Mash Water", kGallons, kLarge, "EditMashWater"),
      Result(kSpargeWater, "sparge-water", "Sparge Water", kGallons, kLarge, "EditSpargeWater"),
      Result(kStrikeTemp, "strike-temp", "Strike Temp", kTemperatureUnit, Quantity::kTemperature,
             "EditStrikeTemp"),
  });
}();

// A field's position in its table.
constexpr std::size_t Index(InputField field) {
  return static_cast<std::size_t>(field);
}
constexpr std::size_t Index(ResultField field) {
  return static_cast<std::size_t>(field);
}

// The field at a position of its table.
constexpr InputField InputFieldAt(std::size_t index) {
  return static_cast<InputField>(index);
}
constexpr ResultField ResultFieldAt(std::size_t index) {
  return static_cast<ResultField>(index);
}

// A field's row.
constexpr const FieldRow& Info(InputField field) {
  return kInputFields[Index(field)];
}
constexpr const FieldRow& Info(ResultField field) {
  return kResultFields[Index(field)];
}

}  // namespace hopvale
