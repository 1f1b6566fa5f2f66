#include "cli/command_line.h"

#include <CLI/CLI.hpp>
#include <array>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "cli/field_texts.h"
#include "cli/option_table.h"
#include "cli/subcommand_table.h"

#ifndef HOPVALE_VERSION
#error "HOPVALE_VERSION must come from the build (the project's version)"
#endif

namespace hopvale::cli {

namespace {

std::string Quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

std::string Dashed(std::string_view name) {
  return "--" + std::string(name);
}

// The common options' texts as given, before their values are checked.
struct CommonTexts {
  std::optional<std::string> units;
  std::optional<std::string> decimalMark;
  bool help = false;
  bool version = false;
  bool tsv = false;
  bool batch = false;
};

void DeclareCommon(OptionTable& table, CommonTexts& texts, CommonOptions& options) {
  table.Flag("help", texts.help);
  table.Flag("version", texts.version);
  table.Flag("tsv", texts.tsv);
  table.Flag("batch", texts.batch);
  table.Text("decimal-mark", texts.decimalMark);
  table.Text("units", texts.units);
  table.Text("import", options.importFile);
  table.Text("recipe", options.recipe);
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    table.Text(OptionName(kInputFields[i]), options.volumes[i]);
  }
}

// The arguments as the option library is to see them, or why they cannot be taken. The library
// reads "--name=" as "--name" and then takes the next argument as the value, and it reads
// "--flag=true" as the flag; here "--name=" is the empty text and a flag takes no value. An
// argument in the place of a value is passed on untouched.
struct PreparedArguments {
  std::vector<std::string> args;  // in reverse order, as the library takes them
  std::string error;
  // The first argument, not a value, that names a subcommand: the library would start that
  // subcommand again there, where it is a stray argument.
  std::string subcommandName;
};

PreparedArguments PrepareArguments(std::span<const std::string_view> args,
                                   const OptionTable& table) {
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
    if (longForm && eq == std::string_view::npos && table.TakesValue(name)) {
      if (at + 1 == args.size()) {
        prepared.error = "option " + Dashed(name) + " needs a value: " + Dashed(name) + "=TEXT";
        return prepared;
      }
      valueNext = true;
    } else if (SubcommandNamed(arg) != nullptr && prepared.subcommandName.empty()) {
      prepared.subcommandName = arg;
    } else if (longForm && eq != std::string_view::npos && table.IsFlag(name)) {
      prepared.error = "option " + Dashed(name) + " takes no value";
      return prepared;
    } else if (longForm && eq == arg.size() - 1 && table.TakesValue(name)) {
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
std::string LeftOverArgument(std::string_view arg, std::string_view hint) {
  if (arg.size() > 2 && arg.substr(0, 2) == "--") {
    return "unknown option " + Quoted(arg.substr(0, arg.find('=')));
  }
  return "unexpected argument " + Quoted(arg) + " " + std::string(hint);
}

std::string CheckDecimalMark(const std::string& mark, const SubcommandWords& words) {
  if (mark.size() != 1) return "--decimal-mark takes exactly one byte, not " + Quoted(mark);
  if (!IsAcceptableDecimalMark(mark[0]) ||
      words.refusedMarks.find(mark[0]) != std::string_view::npos) {
    return "--decimal-mark cannot be " + Quoted(mark) + " " + std::string(words.refusedMarksWhy);
  }
  return {};
}

// Reads the common options' values; why one is wrong, or "".
std::string ReadCommon(const CommonTexts& texts, const SubcommandWords& words,
                       CommonOptions& options) {
  if (texts.decimalMark) {
    std::string why = CheckDecimalMark(*texts.decimalMark, words);
    if (!why.empty()) return why;
    options.decimalMark = (*texts.decimalMark)[0];
  }
  if (texts.units) {
    const std::optional<UnitSystem> system = ParseUnitSystem(*texts.units);
    if (!system) return "--units takes 'us' or 'metric', not " + Quoted(*texts.units);
    options.units = *system;
  }
  return {};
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
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  const SubcommandRow* const first = args.empty() ? nullptr : SubcommandNamed(args.front());
  parsed.subcommand = first != nullptr ? first->id : Subcommand::kVolumes;
  const bool named = first != nullptr;
  if (named) parsed.program += " " + std::string(args.front());

  CLI::App root("hopvale-calc");
  CLI::App* app = &root;
  const auto settle = [](CLI::App& each) {
    each.set_help_flag();  // --help is an option like the others here: see the help texts
    each.allow_extras();   // left-over arguments are reported below, in this program's words
    each.fallthrough(false);
    // Options are "--name" on every system: on Windows, where CLI11 would also take "/name" for
    // one, an argument "/recipes/ale.xml" is a file from the drive's root.
    each.allow_windows_style_options(false);
  };
  settle(root);
  for (const SubcommandRow& row : SubcommandRows()) {
    if (row.name.empty()) continue;
    CLI::App* const sub = root.add_subcommand(std::string(row.name));
    if (!row.alias.empty()) sub->alias(std::string(row.alias));
    settle(*sub);
    // Only the subcommand named first is one; elsewhere its name is a stray argument.
    sub->disabled(row.id != parsed.subcommand);
    if (row.id == parsed.subcommand) app = sub;
  }
  const std::unique_ptr<SubcommandLine> own = RowOf(parsed.subcommand).commandLine(parsed);
  OptionTable table(*app);
  CommonTexts common;
  DeclareCommon(table, common, parsed.common);
  own->Declare(table);
  const SubcommandWords words = own->Words();

  PreparedArguments prepared = PrepareArguments(args.subspan(named ? 1 : 0), table);
  if (!prepared.error.empty()) return fail(prepared.error);
  if (named) prepared.args.emplace_back(args.front());
  try {
    root.parse(prepared.args);
  } catch (const CLI::ParseError& failure) {
    return fail(failure.what());  // not reached with the arguments prepared as above
  }
  const std::vector<std::string> left = root.remaining(true);
  if (!left.empty()) return fail(LeftOverArgument(left.front(), words.argumentHint));
  if (!prepared.subcommandName.empty()) {
    return fail(LeftOverArgument(prepared.subcommandName, words.argumentHint));
  }
  std::string why = table.Collect();
  if (why.empty()) why = ReadCommon(common, words, parsed.common);
  if (why.empty()) why = own->ReadValues();
  if (!why.empty()) return fail(why);

  // --help and --version, the first one given, over whatever else is valid.
  if (const std::optional<std::string_view> first = table.FirstGiven({"help", "version"})) {
    parsed.common.mode = *first == "help" ? RunMode::kHelp : RunMode::kVersion;
    return parsed;
  }
  if (common.batch && common.tsv) {
    return fail("--batch cannot be combined with --tsv (its rows are TSV already)");
  }
  parsed.common.mode = common.batch ? RunMode::kBatch
                       : common.tsv ? RunMode::kTsv
                                    : RunMode::kTable;
  why = own->CheckTogether(parsed.common);
  if (!why.empty()) return fail(why);
  // Every subcommand's answer quotes its texts in its messages: one of these bytes in a text
  // would forge a line or a column of the TSV. (A batch line cannot hold them: TAB and LF
  // split it.)
  if (parsed.common.mode == RunMode::kTsv) {
    if (const std::optional<std::string_view> name = table.FirstTextHolding("\t\r\n")) {
      return fail("with --tsv, --" + std::string(*name) + " cannot hold a TAB, CR or LF");
    }
  }
  return parsed;
}

std::string VersionText() {
  return std::string("hopvale-calc ") + HOPVALE_VERSION + "\n";
}

}  // namespace hopvale::cli
