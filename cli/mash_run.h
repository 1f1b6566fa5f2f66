// One run of `hopvale-calc mash`: the water calculation over its eleven texts, then the
// schedule over the quantities it held.
#pragma once

#include <string>

#include "cli/recorded_run.h"
#include "mash/mash_schedule.h"

namespace hopvale::cli {

struct MashOutcome {
  mash::MashSchedule schedule;
  bool waterFailed = false;
  std::string waterFailureKind;     // Exception::ClassName(), e.g. "EConvertError"
  std::string waterFailureMessage;  // as raised, no full stop
  // Whether anything failed: the water calculation or a fault in the schedule.
  bool Failed() const { return waterFailed || schedule.HasFault(); }
};

// Runs Recalculate over water (kInputFields order) with HeldQuantities, recording its failure,
// then ComputeMashSchedule over inputs; both in the given system, with the current DecimalMark.
// Never throws except std::bad_alloc.
void RunMash(const InputTexts& water, const mash::MashInputs& inputs, UnitSystem units,
             MashOutcome& out);

}  // namespace hopvale::cli
