// The eleven inputs and fifteen results of the water calculation: names, labels, units, initial
// texts. Every other part of the program (window, settings bindings, hopvale-calc) takes these
// names from here, so that each is written once.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace hopvale {

struct InputFieldInfo {
  std::string_view controlName;  // the window's control, e.g. "MaskEditBatchSize"
  std::string_view quantity;     // e.g. "BatchSize"
  std::string_view label;        // e.g. "Batch Size"
  std::string_view unit;         // e.g. "gals."; empty for the temperatures
  std::string_view initialText;  // the text the field holds when the window is built
  std::string_view cliOption;    // hopvale-calc's option, e.g. "batch-size"
};

struct ResultFieldInfo {
  std::string_view controlName;  // e.g. "EditAfterKeg"
  std::string_view quantity;     // e.g. "AfterKeg"
  std::string_view label;        // e.g. "After Keg/Bottle Loss"
  std::string_view unit;         // e.g. "qts."; empty for the strike temperature
  std::string_view placeholder;  // the text shown until a run reaches the field
};

// In the order in which Recalculate reads them.
inline constexpr std::array<InputFieldInfo, 11> kInputFields{{
    {"MaskEditBatchSize", "BatchSize", "Batch Size", "gals.", "10.0", "batch-size"},
    {"EditKegLoss", "KegLoss", "Keg/Bottle Loss", "qts.", "0", "keg-loss"},
    {"EditFermenterLoss", "FermLoss", "Fermenter Loss", "qts.", "4", "fermenter-loss"},
    {"EditBoilerLoss", "BoilerLoss", "Boiler Loss", "qts.", "3.5", "boiler-loss"},
    {"MaskEditBoilTime", "BoilTime", "Boil Time", "hrs.", "2", "boil-time"},
    {"MaskEditEvapRate", "EvapRate", "Evaporation Rate", "%/hr", "10", "evap-rate"},
    {"EditTunLoss", "TunLoss", "Lauter Tun Loss", "qts.", "1.75", "tun-loss"},
    {"MaskEditGrainBill", "GrainBill", "Grain Bill", "lbs.", "22.0", "grain-bill"},
    {"MaskEditThickness", "Thickness", "Thickness", "qts/lb", "1.33", "thickness"},
    {"MaskEditInfusionTemp", "InfusionTemp", "Infusion Temp", "", "150", "infusion-temp"},
    {"MaskEditGrainTemp", "GrainTemp", "Grain Temp", "", "75", "grain-temp"},
}};

// In the order in which Recalculate computes and shows them.
inline constexpr std::array<ResultFieldInfo, 15> kResultFields{{
    {"EditAfterKeg", "AfterKeg", "After Keg/Bottle Loss", "qts.", "EditAfterKeg"},
    {"EditAfterFermenter", "AfterFermenter", "After Fermenter Loss", "qts.", "Edit6"},
    {"EditAfterBoiler", "AfterBoiler", "After Boiler Loss", "qts.", "EditAfterBoiler"},
    {"EditShrinkage", "ShrinkageLoss", "Shrinkage", "qts.", "EditShrinkage"},
    {"EditAfterShrinkage", "AfterShrinkage", "After Shrinkage", "qts.", "Edit8"},
    {"EditEvaporation", "EvaporationLoss", "Evaporation", "qts.", "EditEvaporation"},
    {"EditAfterEvaporation", "AfterEvaporation", "After Evaporation", "qts.", "Edit8"},
    {"EditIntoBoiler", "IntoBoiler", "Wort Into Boiler", "gals.", "Edit8"},
    {"EditAfterTun", "AfterTun", "After Lauter Tun Loss", "qts.", "Edit8"},
    {"EditGrainLoss", "GrainLoss", "Grain Loss", "qts.", "Edit8"},
    {"EditAfterGrainLoss", "AfterGrainLoss", "After Grain Loss", "qts.", "Edit8"},
    {"EditTotalWater", "TotalWaterGal", "Total Water", "gals.", "Edit8"},
    {"EditMashWater", "MashWater", "Mash Water", "gals.", "Edit8"},
    {"EditSpargeWater", "SpargeWater", "Sparge Water", "gals.", "Edit8"},
    {"EditStrikeTemp", "StrikeTemp", "Strike Temp", "", "Edit8"},
}};

// Position of a control in kInputFields / kResultFields, if it is one.
std::optional<std::size_t> InputFieldIndex(std::string_view controlName);
std::optional<std::size_t> ResultFieldIndex(std::string_view controlName);

}  // namespace hopvale
