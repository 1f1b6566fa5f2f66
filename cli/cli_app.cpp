#include "cli/cli_app.h"

#include <exception>
#include <string>

#include "calc/decimal_mark.h"
#include "cli/chemistry_command.h"
#include "cli/command_line.h"
#include "cli/help_texts.h"
#include "cli/mash_command.h"
#include "cli/recipe_import.h"
#include "cli/sheet_command.h"
#include "cli/terminal_text.h"
#include "cli/volumes_command.h"

namespace hopvale::cli {

namespace {

std::string HelpOf(Subcommand subcommand, UnitSystem units) {
  switch (subcommand) {
    case Subcommand::kMash:
      return MashHelpText(units);
    case Subcommand::kChemistry:
      return ChemistryHelpText(units);
    case Subcommand::kImport:
      return ImportHelpText();
    case Subcommand::kSheet:
      return SheetHelpText();
    case Subcommand::kVolumes:
      break;
  }
  return HelpText(units);
}

int Run(std::span<const std::string_view> args, ByteSource& input, ByteSink& out,
        ByteSink& errors) {
  ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    WriteMessageLine(errors, parsed.program + ": " + parsed.error);
    WriteMessageLine(errors, "Try '" + parsed.program + " --help'.");
    return 2;
  }
  const CommonOptions& common = parsed.common;
  // Before the help too: it shows the defaults in the mark they are read in.
  if (common.decimalMark) SetDecimalMark(*common.decimalMark);
  if (common.mode == RunMode::kHelp || common.mode == RunMode::kVersion) {
    const std::string text =
        common.mode == RunMode::kHelp ? HelpOf(parsed.subcommand, common.units) : VersionText();
    return WriteOutput(out, errors, text) ? 0 : 2;
  }
  if (parsed.subcommand == Subcommand::kImport) return RunImportCommand(parsed, out, errors);
  if (common.importFile) {
    const std::string why = ImportIntoCommandLine(parsed);
    if (!why.empty()) {
      WriteImportRefusal(errors, parsed.program, why);
      return 2;
    }
  }
  switch (parsed.subcommand) {
    case Subcommand::kMash:
      return RunMashCommand({parsed.program, common, parsed.mash}, input, out, errors);
    case Subcommand::kChemistry:
      return RunChemistry({parsed.program, common, parsed.chemistry}, input, out, errors);
    case Subcommand::kSheet:
      return RunSheetCommand(parsed, out, errors);
    case Subcommand::kImport:
    case Subcommand::kVolumes:
      break;
  }
  return RunVolumes(common, input, out, errors);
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
