// What the brewer types into the mash schedule, as texts in the view's unit system, the way the
// window's cells hold them. Everything is read afresh at every computation.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "calc/units.h"
#include "mash/mash_fields.h"

namespace hopvale::mash {

// A schedule holds at most this many steps, the dough-in included.
inline constexpr std::size_t kMaxSteps = 10;

struct StepInput {
  std::string name;  // free text, only shown
  StepKind kind = StepKind::kInfusion;
  // The temperature the step reaches. For the first step, the dough-in, the empty text means the
  // water calculation's Infusion Temp; for the others it is not a number.
  std::string target;
  std::string restMinutes;  // empty: no rest given
  // A decoction's: the pull's boil in minutes (empty: not given), and the grain's share of the
  // pull by mass in percent (empty: the mash's own, the pull as thick as the mash).
  std::string boilMinutes = {};
  std::string grainShare = {};

  friend bool operator==(const StepInput&, const StepInput&) = default;
};

struct MashInputs {
  std::array<std::string, kMashFields.size()> texts;  // by kMashFields position
  SpargeKind spargeKind = SpargeKind::kBatch;
  std::vector<StepInput> steps;  // the first is the dough-in; more than kMaxSteps is a fault

  std::string& Text(MashField field) { return texts[Index(field)]; }
  const std::string& Text(MashField field) const { return texts[Index(field)]; }

  friend bool operator==(const MashInputs&, const MashInputs&) = default;
};

// The initial inputs in a unit system: each field's initial text, batch sparge, and the single
// infusion template (one step whose target follows the Infusion Temp), so that the strike equals
// the water calculation's Strike Temp. Never throws except std::bad_alloc.
MashInputs InitialMashInputs(UnitSystem units);

// A text of the given quantity as the other system shows it: calc's ConvertMeasureText, the rule
// of a unit switch of the water calculation's inputs (read, converted, rounded to 0.1 degree or
// 0.01 of the unit; the text itself for a quantity that does not convert, a text that is not a
// number, or a conversion that overflows). Never throws except std::bad_alloc.
std::string ConvertText(Quantity quantity, std::string_view text, UnitSystem from, UnitSystem to);

// The earlier calibrations' text as the other system shows it: each blank-separated reading
// converted with ConvertText on its own. Never throws except std::bad_alloc.
std::string ConvertCalibrationsText(std::string_view text, UnitSystem from, UnitSystem to);

// Every text of the inputs switched from one system to the other with ConvertText: the fields
// (each of the earlier calibrations on its own), and each step's target. Names, kinds, rests and
// the sparge kind stay. Never throws except std::bad_alloc.
void ConvertMashInputs(MashInputs& inputs, UnitSystem from, UnitSystem to);

}  // namespace hopvale::mash
