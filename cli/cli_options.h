// The command line of hopvale-calc and its rules (see HelpText for the user's view of them).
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
};

struct ParsedCommandLine {
  CliOptions options;
  std::string error;  // empty when the command line is valid; else why it is not (one line)
};

// Parses the arguments after the program name. Rules: every option is "--name" or
// "--name=VALUE" and may be given once; --help or --version, when valid, decide the mode over
// the others; --batch takes no input options and not --tsv; --decimal-mark takes one byte that
// can be neither part of a number nor a separator of the output; with --tsv no input text may
// hold TAB, CR or LF. Never throws except std::bad_alloc.
ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args);

// Whether byte c may serve as --decimal-mark.
bool IsAcceptableDecimalMark(char c);

}  // namespace hopvale::cli
