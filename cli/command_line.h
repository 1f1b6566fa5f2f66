// The command line of hopvale-calc: its options, their rules, and the help and version texts.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/water_fields.h"

namespace hopvale::cli {

enum class RunMode { kTable, kNameText, kBatch, kHelp, kVersion };

struct CliOptions {
  RunMode mode = RunMode::kTable;
  // By kInputFields position; empty where the option was not given.
  std::array<std::optional<std::string>, kInputFields.size()> inputs;
  std::optional<char> decimalMark;
  UnitSystem units = UnitSystem::kUs;  // --units: how the input texts are read and results shown
};

struct ParsedCommandLine {
  CliOptions options;
  std::string error;  // empty when the command line is valid; else why it is not (one line)
};

// Parses the arguments after the program name. Rules: an option's value follows '=' in the same
// argument or is the next argument, taken as it is even when it starts with '-'; "--name=" gives
// the empty text; each option may be given once; --help or --version, when the command line is
// otherwise valid, decide the mode, the first one given winning; --batch takes no input options
// and not --tsv; --decimal-mark takes one byte that can be neither part of a number nor a
// separator of the output; --units takes "us" or "metric"; with --tsv no input text may hold TAB,
// CR or LF. The error quotes arguments as given: the caller escapes it for the terminal. Never
// throws except std::bad_alloc.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);

// Whether byte c may serve as --decimal-mark.
bool IsAcceptableDecimalMark(char c);

// The usage text, built from the field tables so that option names, labels, units and initial
// texts are written once; units and initial texts are those of the given system. Ends in LF.
// Never throws except std::bad_alloc.
std::string HelpText(UnitSystem units = UnitSystem::kUs);

// "hopvale-calc VERSION" and LF, the project's version.
std::string VersionText();

}  // namespace hopvale::cli
