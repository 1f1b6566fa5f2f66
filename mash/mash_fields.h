// The mash schedule's field table: its own inputs, each step's typed fields, its choices and the
// results besides the steps' columns; keys, labels, units, defaults and store names. The window,
// the store, hopvale-calc and the docs take them from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/field_row.h"
#include "calc/units.h"
#include "mash/quantity.h"

namespace hopvale::mash {

// Each value is the field's position in kMashFields.
enum class MashField : std::uint8_t {
  kTunMass,
  kTunSpecificHeat,
  kTunTemp,
  kInfusionWaterTemp,
  kDecoctionBoilTemp,
  kSpargeTemp,
  kTunCapacity,
  kDoughInReached,
  // The fields after DoughInReached came later: a --batch line holds the ones before them only,
  // and these take their defaults there (kBatchMashFieldCount).
  kBoilingTemp,
  kStrikeUsed,
  kEarlierCalibrations,
  kSpargeBatches,
  kTunHeatLoss,
};

// The store key the mash schedule's values live under, below the program's settings root.
inline constexpr std::string_view kMashStoreKey = "Mash Schedule";

inline constexpr std::size_t kMashFieldCount =
    static_cast<std::size_t>(MashField::kTunHeatLoss) + 1;

// The fields a --batch line holds, in order: the published layout, TunMass to DoughInReached.
inline constexpr std::size_t kBatchMashFieldCount =
    static_cast<std::size_t>(MashField::kDoughInReached) + 1;

// How many calibrations the schedule keeps: enough for a mean that one misread thermometer does
// not swing, few enough that a tun changed (a new lid, preheating) shows within a few brews.
inline constexpr std::size_t kKeptCalibrations = 5;

namespace mash_fields_detail {
// A row whose units are the mash schedule's for its quantity.
constexpr FieldRow Row(std::string_view key, std::string_view label, Quantity quantity,
                       InEachSystem defaultText, std::string_view noun = {},
                       std::string_view whenEmpty = {}, std::string_view landedStoreName = {}) {
  return {.key = key,
          .label = label,
          .unit = {UnitOf(quantity, UnitSystem::kUs), UnitOf(quantity, UnitSystem::kMetric)},
          .defaultText = defaultText,
          .quantity = quantity,
          .noun = noun,
          .whenEmpty = whenEmpty,
          .landedStoreName = landedStoreName};
}
}  // namespace mash_fields_detail

// The schedule's own inputs besides its steps. The store names are the ones the Mash Schedule
// window has always kept them under.
inline constexpr std::array<FieldRow, kMashFieldCount> kMashFields = [] {
  using mash_fields_detail::Row;
  using enum MashField;
  return ByField<MashField>({
      {kTunMass,
       Row("tun-mass", "Tun mass", Quantity::kMass, {"0", "0"}, "the tun mass", {}, "TunMass")},
      {kTunSpecificHeat, Row("tun-specific-heat", "Tun specific heat", Quantity::kSpecificHeat,
                             {"0", "0"}, "the tun specific heat", {}, "TunSpecificHeat")},
      {kTunTemp, Row("tun-temp", "Tun start temperature", Quantity::kTemperature, {"", ""},
                     "the tun start temperature", "the grain temperature", "TunTemp")},
      {kInfusionWaterTemp,
       Row("infusion-water-temp", "Infusion water temperature", Quantity::kTemperature,
           {"212", "100"}, "the infusion water temperature", {}, "InfusionWaterTemp")},
      {kDecoctionBoilTemp,
       Row("decoction-boil-temp", "Decoction boil temperature", Quantity::kTemperature,
           {"212", "100"}, "the decoction boil temperature", {}, "DecoctionBoilTemp")},
      {kSpargeTemp, Row("sparge-temp", "Sparge target", Quantity::kTemperature, {"168", "75.6"},
                        "the sparge target", {}, "SpargeTemp")},
      {kTunCapacity, Row("tun-capacity", "Tun capacity", Quantity::kVolume, {"", ""},
                         "the tun capacity", "not checked", "TunCapacity")},
      {kDoughInReached,
       Row("dough-in-reached", "Dough-in reached", Quantity::kTemperature, {"", ""},
           "the temperature the dough-in reached", "no tun calibration", "DoughInReached")},
      {kBoilingTemp, Row("boiling-temp", "Boiling temperature", Quantity::kTemperature,
                         {"212", "100"}, "the boiling temperature")},
      {kStrikeUsed, Row("strike-used", "Strike water used", Quantity::kTemperature, {"", ""},
                        "the strike water's temperature used", "the strike shown")},
      // Blank-separated tun heat capacities, as masses of water in the view's unit, the oldest
      // first: what keeping a calibration appends to.
      {kEarlierCalibrations, Row("tun-calibrations", "Earlier tun calibrations", Quantity::kMass,
                                 {"", ""}, "the earlier tun calibrations", "none")},
      {kSpargeBatches, Row("sparge-batches", "Batch sparges", Quantity::kCount, {"1", "1"},
                           "the number of batch sparges")},
      // How fast the mash cools in the tun over a rest; 0, the default, keeps every rest at its
      // target.
      {kTunHeatLoss, Row("tun-heat-loss", "Tun heat loss", Quantity::kDegreesPerHour, {"0", "0"},
                         "the tun heat loss")},
  });
}();

constexpr std::size_t Index(MashField field) {
  return static_cast<std::size_t>(field);
}

constexpr const FieldRow& Info(MashField field) {
  return kMashFields[Index(field)];
}

constexpr MashField MashFieldAt(std::size_t index) {
  return static_cast<MashField>(index);
}

// What the brewer types for each step, in the order of the window's columns. The store keeps
// step N's value as "Step N " and the row's store name ("Step 1 Target"); --tsv writes it as
// "step.N." and the key ("step.1.name").
enum class StepField : std::uint8_t { kName, kKind, kTarget, kRest, kBoil, kGrainShare };

inline constexpr std::size_t kStepFieldCount = static_cast<std::size_t>(StepField::kGrainShare) + 1;

// The kind is a choice (StepKindName); the name is free text. The defaults are those of a step
// the brewer adds; the dough-in's own come from the single-infusion template.
inline constexpr std::array<FieldRow, kStepFieldCount> kStepFields = [] {
  using mash_fields_detail::Row;
  using enum StepField;
  return ByField<StepField>({
      {kName, Row("name", "Name", Quantity::kText, {"", ""}, "the step's name", {}, "Name")},
      {kKind, Row("kind", "Kind", Quantity::kChoice, {"infusion", "infusion"}, "the step's kind",
                  {}, "Kind")},
      {kTarget, Row("target", "Target", Quantity::kTemperature, {"", ""}, "the step's target", {},
                    "Target")},
      {kRest,
       Row("rest", "Rest", Quantity::kMinutes, {"", ""}, "the step's rest", "no rest", "Rest")},
      // A decoction's own: how long the pull boils, and how much of it is grain (a thick
      // decoction), by mass in percent.
      {kBoil,
       Row("boil", "Boil", Quantity::kMinutes, {"", ""}, "the decoction's boil", "not given")},
      {kGrainShare, Row("grain-share", "Grain in pull", Quantity::kPercent, {"", ""},
                        "the grain share of the pull", "the mash's own")},
  });
}();

constexpr const FieldRow& Info(StepField field) {
  return kStepFields[static_cast<std::size_t>(field)];
}

// The steps as a command line gives them: each step in one text, or a template's steps by its
// name. --help, the manual page and the docs take the option and its form from these rows.
enum class StepsOption : std::uint8_t { kStep, kTemplate };

inline constexpr std::size_t kStepsOptionCount =
    static_cast<std::size_t>(StepsOption::kTemplate) + 1;

inline constexpr std::array<FieldRow, kStepsOptionCount> kStepsOptions = [] {
  using enum StepsOption;
  return ByField<StepsOption>({
      {kStep,
       {.key = "step",
        .label = "Step",
        .unit = {},
        .defaultText = {},
        .quantity = Quantity::kText,
        .noun = "a step",
        .form = "NAME:KIND:TEMP:MINUTES"}},
      {kTemplate,
       {.key = "template",
        .label = "Template",
        .unit = {},
        .defaultText = {},
        .quantity = Quantity::kChoice,
        .noun = "the steps of a template",
        .form = "NAME"}},
  });
}();

constexpr const FieldRow& Info(StepsOption option) {
  return kStepsOptions[static_cast<std::size_t>(option)];
}

// The schedule's choices: how the grain is rinsed, and how many steps the window shows.
enum class MashChoice : std::uint8_t { kSpargeKind, kStepCount };

inline constexpr std::size_t kMashChoiceCount =
    static_cast<std::size_t>(MashChoice::kStepCount) + 1;

namespace mash_fields_detail {
// --tsv has always written the kind as "sparge.kind", beside the sparge's results.
constexpr FieldRow SpargeKindRow() {
  FieldRow row = Row("sparge", "Sparge kind", Quantity::kChoice, {"batch", "batch"},
                     "the sparge kind", {}, "Sparge Kind");
  row.landedTsvKey = "sparge.kind";
  return row;
}
}  // namespace mash_fields_detail

inline constexpr std::array<FieldRow, kMashChoiceCount> kMashChoices = [] {
  using mash_fields_detail::Row;
  using mash_fields_detail::SpargeKindRow;
  using enum MashChoice;
  return ByField<MashChoice>({
      {kSpargeKind, SpargeKindRow()},
      {kStepCount, Row("steps", "Number of steps", Quantity::kCount, {"1", "1"},
                       "the number of steps", {}, "Steps")},
  });
}();

constexpr const FieldRow& Info(MashChoice choice) {
  return kMashChoices[static_cast<std::size_t>(choice)];
}

// The results besides the steps' columns (mash_schedule.h has those): the sparge and the tun
// calibration. Each key is the result's --tsv key.
enum class MashResult : std::uint8_t {
  kSpargeWater,
  kSpargeTemp,
  kTunHeat,
  kKeepTunMass,
  kKeepTunSpecificHeat,
  kSpargeBatchWater,
  kSpargeLaterTemp,
  kCalibrationMean,
  kCalibrationSpread,
  kKeepCalibrations,
};

inline constexpr std::size_t kMashResultCount =
    static_cast<std::size_t>(MashResult::kKeepCalibrations) + 1;

inline constexpr std::array<FieldRow, kMashResultCount> kMashResults = [] {
  using mash_fields_detail::Row;
  using enum MashResult;
  return ByField<MashResult>({
      {kSpargeWater, Row("sparge.water", "Sparge water", Quantity::kVolume, {})},
      {kSpargeTemp, Row("sparge.temp", "Sparge water temperature", Quantity::kTemperature, {})},
      {kTunHeat, Row("calibration.tun-heat", "Tun heat capacity", Quantity::kMass, {})},
      {kKeepTunMass, Row("calibration.keep-tun-mass", "Tun mass to keep", Quantity::kMass, {})},
      {kKeepTunSpecificHeat, Row("calibration.keep-tun-specific-heat", "Tun specific heat to keep",
                                 Quantity::kSpecificHeat, {})},
      {kSpargeBatchWater, Row("sparge.batch-water", "Water per batch", Quantity::kVolume, {})},
      {kSpargeLaterTemp,
       Row("sparge.later-temp", "Later batches' temperature", Quantity::kTemperature, {})},
      {kCalibrationMean,
       Row("calibration.mean-tun-heat", "Mean tun heat capacity", Quantity::kMass, {})},
      {kCalibrationSpread,
       Row("calibration.spread", "Spread of the calibrations", Quantity::kMass, {})},
      {kKeepCalibrations,
       Row("calibration.keep-calibrations", "Tun calibrations to keep", Quantity::kMass, {})},
  });
}();

constexpr const FieldRow& Info(MashResult result) {
  return kMashResults[static_cast<std::size_t>(result)];
}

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
