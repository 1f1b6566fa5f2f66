// The brew-day sheet: the day on one page, in its order: the water (the strike, each infusion
// with its water's temperature, each decoction pulled, the sparge), the salts and acids of each
// water, the expected mash pH with its error, the steps with their rests and the day's time. The
// same lines for hopvale-calc sheet, the printed page and the PDF, so that they cannot differ.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/units.h"
#include "calc/water_fields.h"
#include "chemistry/chemistry_inputs.h"
#include "mash/mash_inputs.h"

namespace hopvale::brewday {

struct SheetInputs {
  std::string title;  // the recipe's name, or empty
  std::array<std::string, kInputFieldCount> volumes;
  mash::MashInputs mash;
  chemistry::ChemistryInputs chemistry;
  UnitSystem units = UnitSystem::kUs;
};

struct SheetSection {
  std::string heading;
  std::vector<std::string> lines;
};

struct Sheet {
  std::string title;
  std::vector<SheetSection> sections;
};

// Runs the three calculations over the inputs (the volumes, the schedule on their held
// quantities, the chemistry on the same) and writes each figure as its window shows it for the
// brew day, in the inputs' units and the active DecimalMark. A figure a fault prevents is told
// as missing, with the fault's words, never as an old number. Never throws except
// std::bad_alloc.
Sheet MakeSheet(const SheetInputs& inputs);

// The sheet as plain text: the title, then each section's heading and its lines indented, each
// ending in LF.
std::string SheetText(const Sheet& sheet);

}  // namespace hopvale::brewday
