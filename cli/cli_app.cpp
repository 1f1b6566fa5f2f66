#include "cli/cli_app.h"

#include <exception>
#include <string>

#include "calc/decimal_mark.h"
#include "cli/command_line.h"
#include "cli/recipe_import.h"
#include "cli/subcommand_table.h"
#include "cli/terminal_text.h"

namespace hopvale::cli {

namespace {

int Run(std::span<const std::string_view> args, ByteSource& input, ByteSink& out,
        ByteSink& errors) {
  ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    WriteMessageLine(errors, parsed.program + ": " + parsed.error);
    WriteMessageLine(errors, "Try '" + parsed.program + " --help'.");
    return 2;
  }
  const CommonOptions& common = parsed.common;
  const SubcommandRow& row = RowOf(parsed.subcommand);
  // Before the help too: it shows the defaults in the mark they are read in.
  if (common.decimalMark) SetDecimalMark(*common.decimalMark);
  if (common.mode == RunMode::kHelp || common.mode == RunMode::kVersion) {
    const std::string text = common.mode == RunMode::kHelp ? row.help(common.units) : VersionText();
    return WriteOutput(out, errors, text) ? 0 : 2;
  }
  if (row.takesImport && common.importFile) {
    const std::string why = ImportIntoCommandLine(parsed);
    if (!why.empty()) {
      WriteImportRefusal(errors, parsed.program, why);
      return 2;
    }
  }
  return row.run(parsed, input, out, errors);
}

}  // namespace

int RunCli(std::span<const std::string_view> args, ByteSource& input, ByteSink& out,
           ByteSink& errors) noexcept {
  try {
    return Run(args, input, out, errors);
  } catch (const std::exception& failure) {
    WriteMessageLine(errors, std::string("hopvale-calc: ") + failure.what());
  } catch (...) {
    WriteMessageLine(errors, "hopvale-calc: unexpected failure");
  }
  return 2;
}

}  // namespace hopvale::cli
