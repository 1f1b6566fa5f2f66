// The main window's own names for the volumes' fields: each input's and result's control (the
// object name its store bindings, layout and tests know it by), the store section an input is
// kept under, and the text a result shows until a run reaches it. What the fields are (labels,
// units, defaults) is in calc/water_fields.h.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "calc/water_fields.h"

namespace hopvale {

struct InputControl {
  InputField field;
  std::string_view name;          // e.g. "MaskEditBatchSize"
  std::string_view storeSection;  // below kSettingsRoot, e.g. "Mash Data"
  // The converted field's values in the units store, "Batch Size (metric)" and "Batch Size (US)";
  // fixed here, not taken from the label, so that a new label keeps a brewer's stored texts.
  std::string_view unitsValueStem;
};

struct ResultControl {
  ResultField field;
  std::string_view name;         // e.g. "EditAfterKeg"
  std::string_view placeholder;  // the text shown until a run reaches the field
};

// In kInputFields order.
inline constexpr std::array<InputControl, kInputFieldCount> kInputControls{{
    {InputField::kBatchSize, "MaskEditBatchSize", "Mash Data", "Batch Size"},
    {InputField::kKegLoss, "EditKegLoss", "Post Boil Losses", "Keg/Bottle Loss"},
    {InputField::kFermLoss, "EditFermenterLoss", "Post Boil Losses", "Fermenter Loss"},
    {InputField::kBoilerLoss, "EditBoilerLoss", "Hot Side Losses", "Boiler Loss"},
    {InputField::kBoilTime, "MaskEditBoilTime", "Mash Data", {}},
    {InputField::kEvapRate, "MaskEditEvapRate", "Mash Data", {}},
    {InputField::kTunLoss, "EditTunLoss", "Mash Losses", "Lauter Tun Loss"},
    {InputField::kGrainBill, "MaskEditGrainBill", "Mash Data", "Grain Bill"},
    {InputField::kThickness, "MaskEditThickness", "Mash Data", "Thickness"},
    {InputField::kInfusionTemp, "MaskEditInfusionTemp", "Temperatures", "Infusion Temp"},
    {InputField::kGrainTemp, "MaskEditGrainTemp", "Temperatures", "Grain Temp"},
}};

// In kResultFields order. The placeholders are the controls' names as the window was designed,
// two of them left at the designer's "Edit6" and "Edit8"; brewers see them on every start.
inline constexpr std::array<ResultControl, kResultFieldCount> kResultControls{{
    {ResultField::kAfterKeg, "EditAfterKeg", "EditAfterKeg"},
    {ResultField::kAfterFermenter, "EditAfterFermenter", "Edit6"},
    {ResultField::kAfterBoiler, "EditAfterBoiler", "EditAfterBoiler"},
    {ResultField::kShrinkageLoss, "EditShrinkage", "EditShrinkage"},
    {ResultField::kAfterShrinkage, "EditAfterShrinkage", "Edit8"},
    {ResultField::kEvaporationLoss, "EditEvaporation", "EditEvaporation"},
    {ResultField::kAfterEvaporation, "EditAfterEvaporation", "Edit8"},
    {ResultField::kIntoBoiler, "EditIntoBoiler", "Edit8"},
    {ResultField::kAfterTun, "EditAfterTun", "Edit8"},
    {ResultField::kGrainLoss, "EditGrainLoss", "Edit8"},
    {ResultField::kAfterGrainLoss, "EditAfterGrainLoss", "Edit8"},
    {ResultField::kTotalWaterGal, "EditTotalWater", "Edit8"},
    {ResultField::kMashWater, "EditMashWater", "Edit8"},
    {ResultField::kSpargeWater, "EditSpargeWater", "Edit8"},
    {ResultField::kStrikeTemp, "EditStrikeTemp", "Edit8"},
}};

namespace window_fields_detail {
template <typename Table>
constexpr bool EachRowAtItsFieldsPosition(const Table& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (Index(table[i].field) != i) return false;
  }
  return true;
}
}  // namespace window_fields_detail
static_assert(window_fields_detail::EachRowAtItsFieldsPosition(kInputControls),
              "kInputControls must list the inputs in InputField order");
static_assert(window_fields_detail::EachRowAtItsFieldsPosition(kResultControls),
              "kResultControls must list the results in ResultField order");

constexpr const InputControl& Control(InputField field) {
  return kInputControls[Index(field)];
}
constexpr const ResultControl& Control(ResultField field) {
  return kResultControls[Index(field)];
}

// Position of a control in kInputFields / kResultFields, if it is one (for the layout and the
// store bindings, which know their controls by name).
std::optional<std::size_t> InputFieldIndex(std::string_view controlName);
std::optional<std::size_t> ResultFieldIndex(std::string_view controlName);

}  // namespace hopvale
