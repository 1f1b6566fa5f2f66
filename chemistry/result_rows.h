// The results as one flat list of labelled rows, and the names of the input fields: what a table,
// a TSV file or a window's layout walks through, so that each label and key is written once.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "calc/units.h"
#include "chemistry/chemistry_fields.h"
#include "chemistry/chemistry_results.h"

namespace hopvale::chemistry {

struct ResultRow {
  std::string key;    // stable, for TSV and batch columns: "mash.calcium", "mash.ph", ...
  std::string label;  // for people: "Mash water calcium"
  std::string unit;   // "mg/L", "pH", "mL", "lb" or "kg", ...; empty for a ratio
  const ShownValue* figure;
};

// The figures of the batch's columns, in the order of kChemistryResults, pointing into `results`:
// no text is made, as a batch row needs only the figures' own.
std::array<const ShownValue*, kChemistryResultCount> BatchFigures(const ChemistryResults& results);

// Every result (kChemistryResults, then kChemistryLaterResults), in a fixed order (the same for
// every run), pointing into `results`.
std::vector<ResultRow> ResultRows(const ChemistryResults& results, UnitSystem units);

// A field's name for messages: "mash gypsum", "source calcium", "malt 2 weight", ...
std::string FieldName(FieldRef field);

}  // namespace hopvale::chemistry
