#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "cli/batch.h"

#ifndef HOPVALE_VERSION
#error "HOPVALE_VERSION must come from the build (the project's version)"
#endif

namespace hopvale::cli {

namespace {

constexpr std::string_view kDecimalMarkName = "decimal-mark";
constexpr std::string_view kUnitsName = "units";
// The options that take no value.
constexpr std::array<std::string_view, 4> kFlagNames{"help", "version", "tsv", "batch"};

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::string Dashed(std::string_view name) {
  return "--" + std::string(name);
}

bool TakesValue(std::string_view name) {
  return name == kDecimalMarkName || name == kUnitsName ||
         std::any_of(kInputFields.begin(), kInputFields.end(),
                     [name](const FieldRow& field) { return field.key == name; });
}

bool IsFlag(std::string_view name) {
  return std::find(kFlagNames.begin(), kFlagNames.end(), name) != kFlagNames.end();
}

bool HoldsLineBreakOrTab(std::string_view text) {
  return text.find_first_of("\t\r\n") != std::string_view::npos;
}

// The arguments as the option library is to see them, or why they cannot be taken. The library
// reads "--name=" as "--name" and then takes the next argument as the value, and it reads
// "--flag=true" as the flag; here "--name=" is the empty text and a flag takes no value. An
// argument in the place of a value is passed on untouched.
struct PreparedArguments {
  std::vector<std::string> args;  // in reverse order, as the library takes them
  std::string error;
};

PreparedArguments PrepareArguments(std::span<const std::string_view> args) {
  PreparedArguments prepared;
  std::vector<std::string> inOrder;
  bool valueNext = false;
  for (std::size_t at = 0; at < args.size(); ++at) {
    const std::string_view arg = args[at];
    if (valueNext) {
      valueNext = false;
      inOrder.emplace_back(arg);
      continue;
    }
    const bool longForm = arg.size() > 2 && arg.substr(0, 2) == "--";
    const std::size_t eq = longForm ? arg.find('=') : std::string_view::npos;
    const std::string_view name = longForm ? arg.substr(2, eq - 2) : std::string_view{};
    if (longForm && eq == std::string_view::npos && TakesValue(name)) {
      if (at + 1 == args.size()) {
        prepared.error = "option " + Dashed(name) + " needs a value: " + Dashed(name) + "=TEXT";
        return prepared;
      }
      valueNext = true;
    } else if (longForm && eq != std::string_view::npos && IsFlag(name)) {
      prepared.error = "option " + Dashed(name) + " takes no value";
      return prepared;
    } else if (longForm && eq == arg.size() - 1 && TakesValue(name)) {
      inOrder.push_back(Dashed(name));
      inOrder.emplace_back();
      continue;
    }
    inOrder.emplace_back(arg);
  }
  prepared.args.assign(inOrder.rbegin(), inOrder.rend());
  return prepared;
}

// Why an argument that no option took is wrong.
std::string LeftOverArgument(std::string_view arg) {
  if (arg.size() > 2 && arg.substr(0, 2) == "--") {
    return "unknown option " + Quoted(arg.substr(0, arg.find('=')));
  }
  return "unexpected argument " + Quoted(arg) + " (input texts are given as --name=TEXT)";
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
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };

  PreparedArguments prepared = PrepareArguments(args);
  if (!prepared.error.empty()) return fail(prepared.error);

  CLI::App app("hopvale-calc");
  app.set_help_flag();  // --help is an option like the others here: see HelpText
  app.allow_extras();   // left-over arguments are reported below, in this program's words
  // Every option collects each time it is given, so that a repeat is found and named.
  auto option = [&app](std::string_view name) {
    return app.add_option(Dashed(name))
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
  };
  std::array<CLI::Option*, kInputFields.size()> inputOptions{};
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    inputOptions[i] = option(kInputFields[i].key);
  }
  CLI::Option* decimalMark = option(kDecimalMarkName);
  CLI::Option* units = option(kUnitsName);
  std::array<CLI::Option*, kFlagNames.size()> flags{};
  for (std::size_t i = 0; i < kFlagNames.size(); ++i) {
    flags[i] = app.add_flag(Dashed(kFlagNames[i]));
  }
  CLI::Option* const help = flags[0];
  CLI::Option* const version = flags[1];
  CLI::Option* const tsv = flags[2];
  CLI::Option* const batch = flags[3];

  try {
    app.parse(prepared.args);
  } catch (const CLI::ParseError& failure) {
    return fail(failure.what());  // not reached with the arguments prepared as above
  }
  if (!app.remaining().empty()) return fail(LeftOverArgument(app.remaining().front()));
  for (CLI::Option* given : {tsv, batch, decimalMark, units}) {
    if (given->count() > 1) return fail("option " + given->get_name() + " given twice");
  }
  bool anyInput = false;
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    const CLI::Option& input = *inputOptions[i];
    if (input.count() > 1) return fail("option " + input.get_name() + " given twice");
    if (input.count() == 1) {
      options.inputs[i] = input.results().front();
      anyInput = true;
    }
  }
  if (decimalMark->count() == 1) {
    const std::string& mark = decimalMark->results().front();
    if (mark.size() != 1) return fail("--decimal-mark takes exactly one byte, not " + Quoted(mark));
    if (!IsAcceptableDecimalMark(mark[0])) {
      return fail("--decimal-mark cannot be " + Quoted(mark) +
                  " (a digit, sign, exponent letter, blank or control character)");
    }
    options.decimalMark = mark[0];
  }
  if (units->count() == 1) {
    const std::string& name = units->results().front();
    const std::optional<UnitSystem> system = ParseUnitSystem(name);
    if (!system) return fail("--units takes 'us' or 'metric', not " + Quoted(name));
    options.units = *system;
  }

  // --help and --version, the first one given, over whatever else is valid.
  for (const CLI::Option* given : app.parse_order()) {
    if (given == help || given == version) {
      options.mode = given == help ? RunMode::kHelp : RunMode::kVersion;
      return parsed;
    }
  }
  if (batch->count() > 0 && tsv->count() > 0) {
    return fail("--batch cannot be combined with --tsv (its rows are TSV already)");
  }
  if (batch->count() > 0 && anyInput) {
    return fail("--batch takes its input texts from standard input, not from input options");
  }
  if (tsv->count() > 0) {
    for (std::size_t i = 0; i < kInputFields.size(); ++i) {
      if (options.inputs[i] && HoldsLineBreakOrTab(*options.inputs[i])) {
        return fail("with --tsv, " + Dashed(kInputFields[i].key) + " cannot hold a TAB, CR or LF");
      }
    }
  }
  options.mode = batch->count() > 0 ? RunMode::kBatch
                 : tsv->count() > 0 ? RunMode::kNameText
                                    : RunMode::kTable;
  return parsed;
}

std::string HelpText(UnitSystem units) {
  std::string text =
      "Usage: hopvale-calc [INPUT OPTIONS] [--units=us|metric] [--decimal-mark=C] [--tsv]\n"
      "  or:  hopvale-calc --batch [--units=us|metric] [--decimal-mark=C] < ROWS\n"
      "  or:  hopvale-calc --help | --version\n"
      "  or:  hopvale-calc mash [OPTIONS]   (the mash schedule: hopvale-calc mash --help)\n"
      "  or:  hopvale-calc water [OPTIONS]  (the water chemistry: hopvale-calc water --help)\n"
      "\n"
      "Runs the Hopvale water calculation once, as the window does, and prints the\n"
      "results it replaced, each with its label and unit.\n"
      "\n"
      "Input options (each takes the exact text a field would hold; default in brackets;\n"
      "units of the " +
      std::string(units == UnitSystem::kMetric ? "metric" : "US") + " system):\n";
  for (const auto& field : kInputFields) {
    std::string line = "  --" + std::string(field.key) + "=TEXT";
    line.resize(std::max<std::size_t>(line.size() + 1, 26), ' ');
    line += std::string(field.label);
    const std::string_view unit = field.unit.In(units);
    if (!unit.empty()) line += " (" + std::string(unit) + ")";
    line += " [" + std::string(field.defaultText.In(units)) + "]\n";
    text += line;
  }
  text +=
      "\n"
      "Other options:\n"
      "  --units=us|metric       the unit system of the input texts and the results:\n"
      "                          us (gallons, quarts, pounds, degrees F; the default) or\n"
      "                          metric (litres, kilograms, L/kg, degrees C). A metric\n"
      "                          run converts each input to its US quantity, runs the\n"
      "                          same calculation and converts each result back\n"
      "  --decimal-mark=C        the decimal separator for reading and writing numbers:\n"
      "                          exactly one byte, not a digit, sign, 'e', 'E', blank or\n"
      "                          control character; default: the system's (locale)\n"
      "  --tsv                   print \"ControlName<TAB>text\" lines instead of the table\n"
      "  --batch                 run once per line of standard input (see below)\n"
      "  --help, --version       print this text or the version, and exit 0\n"
      "\n"
      "Each option may be given once; a second one is an error. An option takes its value\n"
      "after '=' (--keg-loss=-2) or as the next argument (--keg-loss -2), which is taken\n"
      "as it is even when it starts with '-'; --keg-loss= gives the empty text.\n"
      "--help and --version win over the other options.\n"
      "\n"
      // Each kind of output a tagged paragraph of its own (help2man makes a list of them).
      "Output:\n"
      "  table (default)  one line per result the run replaced. When the calculation\n"
      "                   fails, the results before the failure are printed, then the\n"
      "                   message and a full stop on standard error; exit status 1.\n"
      "  --tsv            one \"ControlName<TAB>text\" line per replaced result, then,\n"
      "                   on failure, \"error<TAB>Kind<TAB>message\" on standard output\n"
      "                   (no full stop); exit status 1. No input text may hold a TAB,\n"
      "                   CR or LF.\n"
      "\n"
      "Batch (--batch): each line of standard input holds the eleven input texts in the\n"
      "order of the input options above, separated by TAB. Lines end in LF or CR LF; a\n"
      "last line without LF counts. For each line one output line of 17 TAB-separated\n"
      "columns: the fifteen result texts in result order (empty where the run did not\n"
      "reach the result), then the failure's kind (EConvertError, EOverflow,\n"
      "EZeroDivide, EInvalidOp) and its message, both empty on success. A line with\n"
      "another number of columns, or longer than " +
      std::to_string(kMaxBatchLineBytes >> 20) +
      " MiB, is reported on standard error\n"
      "with its line number and gets an empty output line; the other lines go on. --batch\n"
      "takes no input options and not --tsv. Output is written in large blocks and\n"
      "whenever the program waits for more input.\n"
      "\n"
      // "*Exit status*" is help2man's mark of a section of its own (EXIT STATUS), and
      // "Examples:" its EXAMPLES section, which docs/man/hopvale-calc.h2m writes out: every
      // command below must be a line of it (tests/man/man_pages_test.sh).
      "*Exit status*\n"
      "  0  success (in --batch also when rows fail to calculate: the failure is in the\n"
      "     row)\n"
      "  1  the calculation failed\n"
      "  2  a bad command line, a bad batch line, or a read or write error\n"
      "\n"
      "Examples:\n"
      "  hopvale-calc --grain-bill=22.05 --tsv\n"
      "  hopvale-calc --units=metric --batch-size=40 --grain-bill=10\n"
      "  printf '10.0\\t0\\t4\\t3.5\\t2\\t10\\t1.75\\t22.0\\t1.33\\t150\\t75\\n' | hopvale-calc "
      "--batch\n";
  return text;
}

std::string VersionText() {
  return std::string("hopvale-calc ") + HOPVALE_VERSION + "\n";
}

}  // namespace hopvale::cli
