// The command line of `hopvale-calc mash`: the schedule's own options, --step repeated or
// --template, and its rules beside the common ones.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/water_fields.h"
#include "cli/subcommand_line.h"
#include "mash/mash_inputs.h"
#include "mash/mash_templates.h"

namespace hopvale::cli {

struct MashOptions {
  // By kMashFields position; empty where the option was not given.
  std::array<std::optional<std::string>, mash::kMashFields.size()> fields;
  std::optional<mash::SpargeKind> sparge;
  std::vector<mash::StepInput> steps;           // from --step, in order; empty when none was given
  std::optional<mash::MashTemplate> stepsFrom;  // --template
};

// The schedule's inputs: the system's defaults in the active mark, the steps of --step or
// --template, then each option given.
mash::MashInputs MashInputsOf(UnitSystem units, const MashOptions& options);

// A step written NAME:KIND:TEMP:MINUTES: the last three ':' end the name, so a name may hold ':'
// itself; KIND is infusion, direct or decoction, a decoction's optionally followed by blank-
// separated "boil=MINUTES" and "grain=PERCENT" (its boil, and the grain's share of a thick pull);
// TEMP and MINUTES are texts as typed (the first step's empty TEMP follows the Infusion Temp).
// nullopt, with why in *error, otherwise.
std::optional<mash::StepInput> ParseStepText(std::string_view text, std::string* error);

// ParseStepText into a step whose strings are reused (a batch reads a schedule a line); false,
// with why in *error and into left part-written, where ParseStepText gives nullopt.
bool ReadStepText(std::string_view text, mash::StepInput& into, std::string* error);

// The schedule's options, read into `into`. Rules: --step at most kMaxSteps times, --step and
// --template not together, --batch taking no input, schedule or step options, the decimal mark
// not ':', and with --tsv no text holding TAB, CR or LF.
std::unique_ptr<SubcommandLine> MashCommandLine(MashOptions& into);

// The columns of a --batch input line, in order: the eleven water inputs, the eight schedule
// fields of the published layout (kBatchMashFieldCount), the sparge kind, then one to kMaxSteps
// steps.
inline constexpr std::size_t kMashBatchFixedColumns =
    kInputFields.size() + mash::kBatchMashFieldCount + 1;

}  // namespace hopvale::cli
