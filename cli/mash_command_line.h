// The command line of `hopvale-calc mash`: the water calculation's eleven input options, the
// schedule's own options, --step repeated or --template, and the modes of hopvale-calc.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/water_fields.h"
#include "mash/mash_inputs.h"
#include "mash/mash_templates.h"

namespace hopvale::cli {

enum class MashRunMode { kTable, kTsv, kBatch, kHelp, kVersion };

struct MashCliOptions {
  MashRunMode mode = MashRunMode::kTable;
  // By kInputFields / kMashFields position; empty where the option was not given.
  std::array<std::optional<std::string>, kInputFields.size()> water;
  std::array<std::optional<std::string>, mash::kMashFields.size()> fields;
  std::optional<mash::SpargeKind> sparge;
  std::vector<mash::StepInput> steps;           // from --step, in order; empty when none was given
  std::optional<mash::MashTemplate> stepsFrom;  // --template
  std::optional<char> decimalMark;
  UnitSystem units = UnitSystem::kUs;
};

struct ParsedMashCommandLine {
  MashCliOptions options;
  std::string error;  // empty when the command line is valid; else why not (one line)
};

// A step written NAME:KIND:TEMP:MINUTES: the last three ':' end the name, so a name may hold ':'
// itself; KIND is infusion, direct or decoction; TEMP and MINUTES are texts as typed (the first
// step's empty TEMP follows the Infusion Temp). nullopt, with why in *error, otherwise.
std::optional<mash::StepInput> ParseStepText(std::string_view text, std::string* error);

// Parses the arguments after "mash", by hopvale-calc's rules: a value after '=' or as the next
// argument (taken as it is), "--name=" the empty text, each option once but --step (at most
// kMaxSteps times), --help or --version deciding the mode when the rest is valid (the first
// given winning), --batch taking no input, schedule or step options and not --tsv, --step and
// --template not together, --decimal-mark one byte that is no part of a number, no separator of
// the output and not ':', and with --tsv no text holding TAB, CR or LF. Never throws except
// std::bad_alloc.
ParsedMashCommandLine ParseMashCommandLine(std::span<const std::string_view> args);

// The usage text of `hopvale-calc mash`, with the defaults of the given system. Ends in LF.
std::string MashHelpText(UnitSystem units = UnitSystem::kUs);

// The columns of a --batch input line, in order: the eleven water inputs, the eight schedule
// fields, the sparge kind, then one to kMaxSteps steps.
inline constexpr std::size_t kMashBatchFixedColumns =
    kInputFields.size() + mash::kMashFields.size() + 1;

}  // namespace hopvale::cli
