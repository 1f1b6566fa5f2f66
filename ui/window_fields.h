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
    {InputField::BatchSize, "MaskEditBatchSize", "Mash Data", "Batch Size"},
    {InputField::KegLoss, "EditKegLoss", "Post Boil Losses", "Keg/Bottle Loss"},
    {InputField::FermLoss, "EditFermenterLoss", "Post Boil Losses", "Fermenter Loss"},
    {InputField::BoilerLoss, "EditBoilerLoss", "Hot Side Losses", "Boiler Loss"},
    {InputField::BoilTime, "MaskEditBoilTime", "Mash Data", {}},
    {InputField::EvapRate, "MaskEditEvapRate", "Mash Data", {}},
    {InputField::TunLoss, "EditTunLoss", "Mash Losses", "Lauter Tun Loss"},
    {InputField::GrainBill, "MaskEditGrainBill", "Mash Data", "Grain Bill"},
    {InputField::Thickness, "MaskEditThickness", "Mash Data", "Thickness"},
    {InputField::InfusionTemp, "MaskEditInfusionTemp", "Temperatures", "Infusion Temp"},
    {InputField::GrainTemp, "MaskEditGrainTemp", "Temperatures", "Grain Temp"},
}};

// In kResultFields order. The placeholders are the controls' names as the window was designed,
// two of them left at the designer's "Edit6" and "Edit8"; brewers see them on every start.
inline constexpr std::array<ResultControl, kResultFieldCount> kResultControls{{
    {ResultField::AfterKeg, "EditAfterKeg", "EditAfterKeg"},
    {ResultField::AfterFermenter, "EditAfterFermenter", "Edit6"},
    {ResultField::AfterBoiler, "EditAfterBoiler", "EditAfterBoiler"},
    {ResultField::ShrinkageLoss, "EditShrinkage", "EditShrinkage"},
    {ResultField::AfterShrinkage, "EditAfterShrinkage", "Edit8"},
    {ResultField::EvaporationLoss, "EditEvaporation", "EditEvaporation"},
    {ResultField::AfterEvaporation, "EditAfterEvaporation", "Edit8"},
    {ResultField::IntoBoiler, "EditIntoBoiler", "Edit8"},
    {ResultField::AfterTun, "EditAfterTun", "Edit8"},
    {ResultField::GrainLoss, "EditGrainLoss", "Edit8"},
    {ResultField::AfterGrainLoss, "EditAfterGrainLoss", "Edit8"},
    {ResultField::TotalWaterGal, "EditTotalWater", "Edit8"},
    {ResultField::MashWater, "EditMashWater", "Edit8"},
    {ResultField::SpargeWater, "EditSpargeWater", "Edit8"},
    {ResultField::StrikeTemp, "EditStrikeTemp", "Edit8"},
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
