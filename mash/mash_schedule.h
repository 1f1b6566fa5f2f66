// The mash schedule: from the water calculation's held quantities and the schedule's own texts,
// every step's strike, infusion or decoction, the mash's volume and thickness, the sparge water
// and its temperature, and the tun calibration, each with the words of any fault. Made to be
// recomputed whole at every keystroke: it keeps nothing between runs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/message.h"
#include "calc/recalculate.h"
#include "mash/mash_inputs.h"
#include "mash/shown_value.h"

namespace hopvale::mash {

// What a message is about, so that a window can mark the cell or field.
enum class Subject : std::uint8_t {
  kStep,    // the step as a whole
  kTarget,  // the step's target text
  kRest,    // the step's rest text
  kKind,    // the step's kind
  kField,   // one of the schedule's fields (MashMessage::field)
  kWater,   // the water calculation's inputs
};

struct MashRef {
  Subject subject = Subject::kStep;
  MashField field = MashField::kTunMass;  // meaningful for Subject::kField only

  friend bool operator==(const MashRef&, const MashRef&) = default;
};

// A message's text is a full sentence, in the units of the view.
using MashMessage = Message<MashRef>;

// The results of a step, in the order of its columns; each value is the column's position.
enum class StepColumn : std::uint8_t {
  kTarget,             // the temperature the step reaches
  kRest,               // the rest, in minutes
  kStrikeTemp,         // the dough-in only: the strike water's temperature
  kAddedWater,         // the water added (the dough-in: the mash water)
  kWaterAfter,         // the water in the mash after the step
  kThicknessAfter,     // the mash's thickness after the step
  kDecoctionFraction,  // decoctions only: the share of the mash pulled
  kDecoctionVolume,    // decoctions only: the volume pulled
  kMashVolume,         // the mash's volume after the step: water and 0.08 gal/lb of grain
  // The columns after MashVolume came later: a --batch row holds the ones before them only
  // (kBatchStepColumnCount).
  kAddedTemp,     // after the dough-in: how hot what is added is, the infusion water or the pull
  kBoil,          // decoctions only: the pull's boil, in minutes, as typed
  kPulledGrain,   // a thick decoction only: the grain in the pull
  kOverCapacity,  // with a tun capacity: how much of the mash the tun cannot hold after the step
  kRestEnd,       // with a tun heat loss: the mash's temperature at the end of the rest
};

inline constexpr std::size_t kStepColumnCount = static_cast<std::size_t>(StepColumn::kRestEnd) + 1;

// The step columns of a --batch row, in order: the published layout, Target to MashVolume.
inline constexpr std::size_t kBatchStepColumnCount =
    static_cast<std::size_t>(StepColumn::kMashVolume) + 1;

// The step columns' rows of the mash schedule's field table (mash_fields.h holds the others);
// --tsv writes step N's result as "step.N." and the key.
inline constexpr std::array<FieldRow, kStepColumnCount> kStepColumns = [] {
  using mash_fields_detail::Row;
  using enum StepColumn;
  return ByField<StepColumn>({
      {kTarget, Row("target", "Target", Quantity::kTemperature, {})},
      {kRest, Row("rest", "Rest", Quantity::kMinutes, {})},
      {kStrikeTemp, Row("strike-temp", "Strike temp", Quantity::kTemperature, {})},
      {kAddedWater, Row("added-water", "Water added", Quantity::kVolume, {})},
      {kWaterAfter, Row("water-after", "Water in mash", Quantity::kVolume, {})},
      {kThicknessAfter, Row("thickness-after", "Thickness", Quantity::kThickness, {})},
      {kDecoctionFraction, Row("decoction-fraction", "Decoction", Quantity::kFraction, {})},
      {kDecoctionVolume, Row("decoction-volume", "Pulled", Quantity::kVolume, {})},
      {kMashVolume, Row("mash-volume", "Mash volume", Quantity::kVolume, {})},
      {kAddedTemp, Row("added-temp", "Added at", Quantity::kTemperature, {})},
      {kBoil, Row("boil", "Boil", Quantity::kMinutes, {})},
      {kPulledGrain, Row("pulled-grain", "Grain pulled", Quantity::kMass, {})},
      {kOverCapacity, Row("over-capacity", "Over the tun", Quantity::kVolume, {})},
      {kRestEnd, Row("rest-end", "End of rest", Quantity::kTemperature, {})},
  });
}();

constexpr std::size_t Index(StepColumn column) {
  return static_cast<std::size_t>(column);
}

struct StepResult {
  // By kStepColumns position; empty where the step has no such result (a strike after the
  // dough-in, a decoction's share of an infusion) or where a fault prevents it.
  std::array<ShownValue, kStepColumns.size()> values;
  bool overCapacity = false;  // the mash no longer fits the tun after this step
  std::vector<MashMessage> messages;

  const ShownValue& Of(StepColumn column) const { return values[Index(column)]; }
  ShownValue& Of(StepColumn column) { return values[Index(column)]; }
};

struct SpargeResult {
  ShownValue water;        // the water left for the sparge: Total Water − W(last)
  ShownValue temperature;  // fly: the target; batch: the heat balance (of the first batch)
  // A batch sparge in equal batches: the water of each, and the temperature of the second and
  // later ones (the grain and the tun are then at the sparge target already). Empty for a fly
  // sparge, a single batch, or where a fault prevents them.
  ShownValue batchWater;
  ShownValue laterTemperature;
  std::size_t batches = 1;  // how many batches the figures are for
  std::vector<MashMessage> messages;
};

// What the window puts into the tun fields when the brewer keeps a calibration: the texts
// rounded for the brew day, and beside them every digit (what --batch writes, as it always has).
struct TunKeep {
  std::string tunMass;          // the text for MashField::kTunMass, in the view's units
  std::string tunSpecificHeat;  // the text for MashField::kTunSpecificHeat
  std::string tunMassFull;
  std::string tunSpecificHeatFull;
  // The text for MashField::kEarlierCalibrations: the kept readings, this one last, the oldest
  // beyond kKeptCalibrations left out.
  std::string calibrations;
};

struct TunCalibration {
  // The tun's heat capacity (as a mass of water) that makes the dough-in reach the temperature
  // the brewer measured; empty without a measured temperature or when a fault prevents it.
  ShownValue tunHeat;
  // The mean and the spread (largest less smallest) of the readings: the earlier calibrations
  // and this one, at most kKeptCalibrations, the newest. The spread needs two readings.
  ShownValue mean;
  ShownValue spread;
  std::size_t readings = 0;
  // The texts that hold the mean: the tun mass kept and the specific heat solved when the tun
  // mass is above 0, else the heat capacity as the mass and a specific heat of 1. Empty when
  // there is nothing to keep (no calibration, a fault, a heat capacity below 0).
  std::optional<TunKeep> keep;
  std::vector<MashMessage> messages;
};

struct MashSchedule {
  UnitSystem units = UnitSystem::kUs;
  std::vector<StepResult> steps;  // one per step computed: the inputs' first kMaxSteps
  SpargeResult sparge;
  TunCalibration calibration;
  // Messages about the schedule as a whole: its fields, the water calculation's missing
  // quantities, too many or no steps.
  std::vector<MashMessage> messages;

  // Whether any message anywhere is a fault.
  bool HasFault() const;
};

// Computes the whole schedule in the given unit system. `water` holds the quantities of the
// water calculation's last run (Recalculate with HeldQuantities): Grain Bill, Thickness, Grain
// Temp, Infusion Temp, Mash Water, Total Water, Grain Loss. A quantity it lacks leaves empty the
// results that need it, with a message saying what is missing. Each input text is read with
// TextToNumber, converted to its US quantity (metric view) and held as Real6; each result is
// held as Real6 before it is shown. A fault (a text that is not a number, a target not above the
// previous one, infusion water not hotter than the target, a sparge that runs out, an overflow
// or a division by zero) is told on its step and empties the results it prevents; the rest
// still computes. out is replaced whole (its storage reused). Never throws except
// std::bad_alloc.
// With ShownTexts::kFullOnly the results carry their full texts alone (a --batch row writes
// no other).
void ComputeMashSchedule(const MashInputs& inputs, const HeldQuantities& water, UnitSystem units,
                         MashSchedule& out, ShownTexts texts = ShownTexts::kBoth);

// The same, returning a new schedule.
MashSchedule ComputeMashSchedule(const MashInputs& inputs, const HeldQuantities& water,
                                 UnitSystem units);

// Puts a calibration's kept texts into the tun fields and the earlier calibrations, and clears
// the measured dough-in temperature and the strike used (a new strike follows from the kept tun,
// so the old measurement no longer fits it). Nothing when the calibration has nothing to keep.
// Never throws except std::bad_alloc.
void KeepTunCalibration(MashInputs& inputs, const TunCalibration& calibration);

}  // namespace hopvale::mash
