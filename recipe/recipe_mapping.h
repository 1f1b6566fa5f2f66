// A record onto the three calculations' inputs, and their inputs into a record: the one mapping
// between the recipe formats' meanings and Hopvale's, with every change of meaning told. Field
// names, units and kinds come from the field tables (recipe_fields.h).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/units.h"
#include "calc/water_fields.h"
#include "chemistry/chemistry_inputs.h"
#include "mash/mash_inputs.h"
#include "recipe/recipe_record.h"

namespace hopvale::recipe {

// The main window's eleven input texts, by InputField.
using VolumesTexts = std::array<std::string, kInputFieldCount>;

// One line of the summary shown before an import is taken.
struct Note {
  enum class Kind : std::uint8_t {
    kTaken,      // a figure taken as the file gives it
    kConverted,  // a figure whose unit or meaning changed on the way
    kLeftOut,    // something the file holds that Hopvale has no field for, or cannot read
  } kind;
  std::string text;
  friend bool operator==(const Note&, const Note&) = default;
};

// What an import would put into each window: a field left empty here keeps its text.
struct Imported {
  std::array<std::optional<std::string>, kInputFieldCount> volumes;
  std::array<std::optional<std::string>, mash::kMashFields.size()> mash;
  std::optional<std::vector<mash::StepInput>> steps;
  std::optional<chemistry::ByIon<std::string>> source;  // mg/L, bicarbonate
  // The salts' grams, acids' mL and dilution by water; set whole when the file names any agent
  // or gives the volumes of its waters.
  std::optional<std::array<chemistry::WaterAdditions, 2>> additions;
  std::array<std::optional<std::string>, 2> acidStrength;  // %, by Acid, where a name states it
  std::optional<std::vector<chemistry::MaltInput>> grist;
  std::vector<Note> notes;
};

// The record's figures as field texts in `units`, in the active DecimalMark. `current` is what
// the main window holds: the evaporation's basis and a grain bill given in no other way are
// figured against it where the file does not say. Never throws except std::bad_alloc.
Imported ToHopvale(const Record& record, UnitSystem units, const VolumesTexts& current,
                   const chemistry::ChemistryInputs& currentChemistry);

// The import put into each window's inputs (fields the import leaves alone stay as they are).
void Apply(const Imported& imported, VolumesTexts& volumes);
void Apply(const Imported& imported, mash::MashInputs& mash);
void Apply(const Imported& imported, chemistry::ChemistryInputs& chemistry);

// The summary as lines for a dialog, a terminal or a log: "Taken:", "Converted:", "Left out:".
std::string SummaryText(const Imported& imported);

// What the three windows hold as one recipe record in the windows' units, named `name`: the
// equipment, the mash with its steps and the sparge, the water with its agents, the grist. A
// text that is not a number is left out of the record.
Record FromHopvale(const VolumesTexts& volumes, const mash::MashInputs& mash,
                   const chemistry::ChemistryInputs& chemistry, UnitSystem units, std::string name);

}  // namespace hopvale::recipe
