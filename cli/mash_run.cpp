#include "cli/mash_run.h"

namespace hopvale::cli {

void RunMash(const InputTexts& water, const mash::MashInputs& inputs, UnitSystem units,
             MashOutcome& out) {
  HeldQuantities held;
  out.waterFailed = !RunHolding(water, units, held, out.waterFailureKind, out.waterFailureMessage);
  mash::ComputeMashSchedule(inputs, held, units, out.schedule);
}

}  // namespace hopvale::cli
