// The chemistry in the words a brewer acts on, first in the window: the estimated mash pH with
// its error, the acid that reaches the target, and the ions of the mash and sparge water. The
// figures are the brew-day texts the result fields show; where a fault leaves a figure out, its
// line tells the fault.
#pragma once

#include <string>
#include <vector>

#include "chemistry/chemistry_results.h"
#include "chemistry/profiles.h"

namespace hopvale::chemistry {

// "Mash pH 5.62 ± 0.2 (target 5.4)", "For pH 5.4 add 2.9 mL of 88 % lactic acid, or 12.2 mL of
// 10 % phosphoric acid to the acids typed", "Mash water: Ca 50, Mg 10, ..., HCO3 120 mg/L", and the
// same for the sparge water, then the target's ions when given ("Target, Pale ale: Ca 110, ...").
// inputs: what results were computed from (the target pH and the acids' strengths as typed).
// Never throws except std::bad_alloc.
std::vector<std::string> BrewDaySummary(const ChemistryInputs& inputs,
                                        const ChemistryResults& results,
                                        const NamedProfile* target = nullptr);

}  // namespace hopvale::chemistry
