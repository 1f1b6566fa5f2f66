#include "cli/mash_run.h"

namespace hopvale::cli {

void RunMash(const InputTexts& volumes, const mash::MashInputs& inputs, UnitSystem units,
             MashOutcome& out, mash::ShownTexts texts) {
  HeldQuantities held;
  out.volumesFailed =
      !RunHolding(volumes, units, held, out.volumesFailureKind, out.volumesFailureMessage);
  mash::ComputeMashSchedule(inputs, held, units, out.schedule, texts);
}

}  // namespace hopvale::cli
