// The schedule in the words a brewer acts on at the kettle, one line a step and one for the
// sparge: "Strike 7.32 gal at 160.9 °F", "Add 2.40 gal of water at 212 °F", "Pull 30 % (4.95 L)
// and boil". The figures are the brew-day texts the step's columns show, so the summary and the
// table never disagree; where a fault leaves a step without its figures, the line tells the
// fault instead, so that it is read where the brewer looks first.
#pragma once

#include <string>
#include <vector>

#include "mash/mash_inputs.h"
#include "mash/mash_schedule.h"

namespace hopvale::mash {

// One line per step computed ("Step 2: Add 2.40 gal of water at 212 °F; rest 30 min at 152 °F"),
// then the sparge's. inputs: what the schedule was computed from (each step's kind). Never throws
// except std::bad_alloc.
std::vector<std::string> BrewDaySummary(const MashInputs& inputs, const MashSchedule& schedule);

}  // namespace hopvale::mash
