// hopvale-calc chemistry's words on what the salt solver leaves: after the results, a small table
// of each ion's target, reached figure and difference, the furthest first, and what to do about
// each ion the salts miss; in --tsv, one "remedy" line for each.
#pragma once

#include <string>

#include "chemistry/solver_report.h"

namespace hopvale::cli {

// The table's lines:
//   Left from the target, mg/L  Target  Reached  Difference
//   Mash water HCO3             0       120      +120
//   ...
//   Mash water: bicarbonate stays 120 mg/L above the target; ...
void AppendSolverTable(const chemistry::SolverReport& report, std::string& out);

// "remedy<TAB>mash<TAB>bicarbonate<TAB>text" for each remedy.
void AppendSolverTsv(const chemistry::SolverReport& report, std::string& out);

}  // namespace hopvale::cli
