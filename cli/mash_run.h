// One run of `hopvale-calc mash`: the volumes over their eleven texts, then the
// schedule over the quantities it held.
#pragma once

#include <string>

#include "cli/recorded_run.h"
#include "mash/mash_schedule.h"

namespace hopvale::cli {

struct MashOutcome {
  mash::MashSchedule schedule;
  bool volumesFailed = false;
  std::string volumesFailureKind;     // Exception::ClassName(), e.g. "EConvertError"
  std::string volumesFailureMessage;  // as raised, no full stop
  // Whether anything failed: the volumes or a fault in the schedule.
  bool Failed() const { return volumesFailed || schedule.HasFault(); }
};

// Runs Recalculate over the volumes (kInputFields order) with HeldQuantities, recording its
// failure, then ComputeMashSchedule over inputs; both in the given system, with the current
// DecimalMark; the results carry the texts asked for. Never throws except std::bad_alloc.
void RunMash(const InputTexts& volumes, const mash::MashInputs& inputs, UnitSystem units,
             MashOutcome& out, mash::ShownTexts texts = mash::ShownTexts::kBoth);

}  // namespace hopvale::cli
