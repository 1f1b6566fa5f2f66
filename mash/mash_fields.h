// The mash schedule's own inputs besides its steps: names, labels, initial texts in both unit
// systems, hopvale-calc options. The window, the settings and hopvale-calc take them from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/units.h"
#include "mash/quantity.h"

namespace hopvale::mash {

// Each value is the field's position in kMashFields.
enum class MashField : std::uint8_t {
  TunMass,
  TunSpecificHeat,
  TunTemp,
  InfusionWaterTemp,
  DecoctionBoilTemp,
  SpargeTemp,
  TunCapacity,
  DoughInReached,
};

struct MashFieldInfo {
  MashField field;
  std::string_view key;                // a name for the store and TSV, e.g. "TunMass"
  std::string_view label;              // e.g. "Tun mass"
  std::string_view noun;               // in a sentence: "the tun mass"
  Quantity quantity;                   // what it measures
  std::string_view initialText;        // US system
  std::string_view metricInitialText;  // the US initial text switched to metric
  std::string_view cliOption;          // hopvale-calc mash's option, e.g. "tun-mass"
  // What the empty text means; empty when the field needs a number.
  std::string_view whenEmpty;
};

inline constexpr std::array<MashFieldInfo, 8> kMashFields{{
    {MashField::TunMass,
     "TunMass",
     "Tun mass",
     "the tun mass",
     Quantity::kMass,
     "0",
     "0",
     "tun-mass",
     {}},
    {MashField::TunSpecificHeat,
     "TunSpecificHeat",
     "Tun specific heat",
     "the tun specific heat",
     Quantity::kSpecificHeat,
     "0",
     "0",
     "tun-specific-heat",
     {}},
    {MashField::TunTemp, "TunTemp", "Tun start temperature", "the tun start temperature",
     Quantity::kTemperature, "", "", "tun-temp", "the grain temperature"},
    {MashField::InfusionWaterTemp,
     "InfusionWaterTemp",
     "Infusion water temperature",
     "the infusion water temperature",
     Quantity::kTemperature,
     "212",
     "100",
     "infusion-water-temp",
     {}},
    {MashField::DecoctionBoilTemp,
     "DecoctionBoilTemp",
     "Decoction boil temperature",
     "the decoction boil temperature",
     Quantity::kTemperature,
     "212",
     "100",
     "decoction-boil-temp",
     {}},
    {MashField::SpargeTemp,
     "SpargeTemp",
     "Sparge target",
     "the sparge target",
     Quantity::kTemperature,
     "168",
     "75.6",
     "sparge-temp",
     {}},
    {MashField::TunCapacity, "TunCapacity", "Tun capacity", "the tun capacity", Quantity::kVolume,
     "", "", "tun-capacity", "not checked"},
    {MashField::DoughInReached, "DoughInReached", "Dough-in reached",
     "the temperature the dough-in reached", Quantity::kTemperature, "", "", "dough-in-reached",
     "no tun calibration"},
}};

constexpr std::size_t Index(MashField field) {
  return static_cast<std::size_t>(field);
}

constexpr const MashFieldInfo& Info(MashField field) {
  return kMashFields[Index(field)];
}

constexpr std::string_view InitialTextIn(UnitSystem units, const MashFieldInfo& info) {
  return units == UnitSystem::kMetric ? info.metricInitialText : info.initialText;
}

namespace mash_fields_detail {
constexpr bool EachRowAtItsFieldsPosition() {
  for (std::size_t i = 0; i < kMashFields.size(); ++i) {
    if (Index(kMashFields[i].field) != i) return false;
  }
  return true;
}
}  // namespace mash_fields_detail
static_assert(mash_fields_detail::EachRowAtItsFieldsPosition(),
              "kMashFields must list the fields in MashField order");
static_assert(kMashFields.size() == Index(MashField::DoughInReached) + 1);

// How a step raises the mash to its target.
enum class StepKind : std::uint8_t { kInfusion, kDirectHeat, kDecoction };

// How the grain is rinsed after the mash.
enum class SpargeKind : std::uint8_t { kBatch, kFly };

// "infusion", "direct", "decoction": the names on command lines and in the store.
constexpr std::string_view StepKindName(StepKind kind) {
  switch (kind) {
    case StepKind::kInfusion:
      return "infusion";
    case StepKind::kDirectHeat:
      return "direct";
    case StepKind::kDecoction:
      return "decoction";
  }
  return {};
}

// "Infusion", "Direct heat", "Decoction": for people.
constexpr std::string_view StepKindLabel(StepKind kind) {
  switch (kind) {
    case StepKind::kInfusion:
      return "Infusion";
    case StepKind::kDirectHeat:
      return "Direct heat";
    case StepKind::kDecoction:
      return "Decoction";
  }
  return {};
}

// The kind a name stands for, compared exactly; nullopt for any other text.
constexpr std::optional<StepKind> ParseStepKind(std::string_view name) {
  for (StepKind kind : {StepKind::kInfusion, StepKind::kDirectHeat, StepKind::kDecoction}) {
    if (name == StepKindName(kind)) return kind;
  }
  return std::nullopt;
}

// "batch" or "fly".
constexpr std::string_view SpargeKindName(SpargeKind kind) {
  return kind == SpargeKind::kFly ? "fly" : "batch";
}

constexpr std::optional<SpargeKind> ParseSpargeKind(std::string_view name) {
  if (name == "batch") return SpargeKind::kBatch;
  if (name == "fly") return SpargeKind::kFly;
  return std::nullopt;
}

}  // namespace hopvale::mash
