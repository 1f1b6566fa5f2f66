// The recipe tests' shared helpers: a file of files/ read whole, and an import of its one record
// into the windows' starting inputs.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "chemistry/chemistry_inputs.h"
#include "recipe/recipe_files.h"
#include "recipe/recipe_mapping.h"

namespace hopvale::recipe::testing {

inline std::string FileText(const std::string& name) {
  std::ifstream in(std::string(HOPVALE_RECIPE_FILES) + "/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The main window's default texts in a unit system.
inline VolumesTexts DefaultVolumes(UnitSystem units) {
  VolumesTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = std::string(kInputFields[i].defaultText.In(units));
  }
  return texts;
}

inline Imported ImportRecord(const Record& record, UnitSystem units) {
  return ToHopvale(record, units, DefaultVolumes(units), chemistry::ChemistryInputs{});
}

}  // namespace hopvale::recipe::testing
