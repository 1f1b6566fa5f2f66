// The command line of hopvale-calc: one option parser for the volumes (the program itself) and
// its subcommands `mash` and `chemistry` (also called `water`), their rules, and the version.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "cli/chemistry_options.h"
#include "cli/common_options.h"
#include "cli/mash_options.h"

namespace hopvale::cli {

enum class Subcommand : std::uint8_t { kVolumes, kMash, kChemistry, kImport, kSheet };

struct ParsedCommandLine {
  Subcommand subcommand = Subcommand::kVolumes;
  // "hopvale-calc", or it and the subcommand's name as given ("hopvale-calc water"): how the
  // messages name the program.
  std::string program = "hopvale-calc";
  CommonOptions common;
  MashOptions mash;            // with Subcommand::kMash
  ChemistryOptions chemistry;  // with Subcommand::kChemistry
  std::string error;  // empty when the command line is valid; else why it is not (one line)
};

// Parses the arguments after the program name. A first argument "mash", "chemistry" or "water"
// names the subcommand; the rest are its options. Rules, for every subcommand: an option's value
// follows '=' in the same argument or is the next argument, taken as it is even when it starts
// with '-'; "--name=" gives the empty text; each option may be given once, but those that
// repeat (--step, --malt); a flag takes no value; --decimal-mark takes one byte that can be
// neither part of a number nor a separator of the output or of the subcommand's own texts;
// --units takes "us" or "metric"; --help or --version, when the values are valid, decide the
// mode, the first one given winning; --batch does not go with --tsv. Each subcommand adds its
// own rules. The error quotes arguments as given: the caller escapes it for the terminal. Never
// throws except std::bad_alloc.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);

// Whether byte c may serve as --decimal-mark for the volumes.
bool IsAcceptableDecimalMark(char c);

// "hopvale-calc VERSION" and LF, the project's version.
std::string VersionText();

}  // namespace hopvale::cli
