#include "cli/cli_options.h"

#include <cstddef>

namespace hopvale::cli {

namespace {

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// Splits "--name=value" into name and value; value is empty (no "=") for "--name".
struct OptionParts {
  std::string_view name;
  std::optional<std::string_view> value;
};

OptionParts SplitOption(std::string_view arg) {
  const std::string_view body = arg.substr(2);
  const std::size_t eq = body.find('=');
  if (eq == std::string_view::npos) return {body, std::nullopt};
  return {body.substr(0, eq), body.substr(eq + 1)};
}

std::optional<std::size_t> InputOptionIndex(std::string_view name) {
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    if (kInputFields[i].cliOption == name) return i;
  }
  return std::nullopt;
}

bool HoldsLineBreakOrTab(std::string_view text) {
  return text.find_first_of("\t\r\n") != std::string_view::npos;
}

}  // namespace

bool IsAcceptableDecimalMark(char c) {
  const auto byte = static_cast<unsigned char>(c);
  if (byte < 0x20 || byte == 0x7F) return false;  // TAB, CR, LF and the other controls
  if (c >= '0' && c <= '9') return false;
  switch (c) {
    case ' ':
    case '+':
    case '-':
    case 'e':
    case 'E':
      return false;
    default:
      return true;
  }
}

ParsedCommandLine ParseCommandLine(std::span<const std::string_view> args) {
  ParsedCommandLine parsed;
  CliOptions& options = parsed.options;
  std::optional<RunMode> informational;  // --help / --version, the first one given
  bool tsv = false;
  bool batch = false;
  bool anyInput = false;
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  for (const std::string_view arg : args) {
    if (arg.size() < 3 || arg.substr(0, 2) != "--") {
      return fail("unexpected argument " + Quoted(arg) + " (input texts are given as --name=TEXT)");
    }
    const OptionParts option = SplitOption(arg);
    const std::string dashed = "--" + std::string(option.name);

    if (option.name == "help" || option.name == "version" || option.name == "tsv" ||
        option.name == "batch") {
      if (option.value) return fail("option " + dashed + " takes no value");
      bool& seen = option.name == "tsv" ? tsv : batch;
      if (option.name == "help" || option.name == "version") {
        if (!informational) {
          informational = option.name == "help" ? RunMode::kHelp : RunMode::kVersion;
        }
        continue;
      }
      if (seen) return fail("option " + dashed + " given twice");
      seen = true;
      continue;
    }

    if (option.name == "decimal-mark") {
      if (!option.value) return fail("option --decimal-mark needs a value: --decimal-mark=C");
      if (options.decimalMark) return fail("option --decimal-mark given twice");
      if (option.value->size() != 1) {
        return fail("--decimal-mark takes exactly one byte, not " + Quoted(*option.value));
      }
      if (!IsAcceptableDecimalMark((*option.value)[0])) {
        return fail("--decimal-mark cannot be " + Quoted(*option.value) +
                    " (a digit, sign, exponent letter, blank or control character)");
      }
      options.decimalMark = (*option.value)[0];
      continue;
    }

    const auto input = InputOptionIndex(option.name);
    if (!input) return fail("unknown option " + Quoted(dashed));
    if (!option.value) return fail("option " + dashed + " needs a value: " + dashed + "=TEXT");
    if (options.inputs[*input]) return fail("option " + dashed + " given twice");
    options.inputs[*input] = std::string(*option.value);
    anyInput = true;
  }

  if (informational) {
    options.mode = *informational;
    return parsed;
  }
  if (batch && tsv) return fail("--batch cannot be combined with --tsv (its rows are TSV already)");
  if (batch && anyInput) {
    return fail("--batch takes its input texts from standard input, not from input options");
  }
  if (tsv) {
    for (std::size_t i = 0; i < kInputFields.size(); ++i) {
      if (options.inputs[i] && HoldsLineBreakOrTab(*options.inputs[i])) {
        return fail("with --tsv, --" + std::string(kInputFields[i].cliOption) +
                    " cannot hold a TAB, CR or LF");
      }
    }
  }
  options.mode = batch ? RunMode::kBatch : tsv ? RunMode::kNameText : RunMode::kTable;
  return parsed;
}

}  // namespace hopvale::cli
