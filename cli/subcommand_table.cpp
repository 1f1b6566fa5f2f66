#include "cli/subcommand_table.h"

#include <algorithm>
#include <array>

#include "cli/chemistry_command.h"
#include "cli/help_texts.h"
#include "cli/mash_command.h"
#include "cli/recipe_import.h"
#include "cli/sheet_command.h"
#include "cli/volumes_command.h"
#include "cli/volumes_options.h"

namespace hopvale::cli {

namespace {

constexpr std::array<SubcommandRow, 5> kSubcommands{{
    {Subcommand::kVolumes,
     {},
     {},
     {},
     {},
     true,
     [](ParsedCommandLine&) { return VolumesCommandLine(); },
     [](UnitSystem units) { return HelpText(units); },
     [](const ParsedCommandLine& parsed, ByteSource& input, ByteSink& out, ByteSink& errors) {
       return RunVolumes(parsed.common, input, out, errors);
     }},
    {Subcommand::kMash,
     "mash",
     {},
     "[OPTIONS]",
     "the mash schedule",
     true,
     [](ParsedCommandLine& into) { return MashCommandLine(into.mash); },
     [](UnitSystem units) { return MashHelpText(units); },
     [](const ParsedCommandLine& parsed, ByteSource& input, ByteSink& out, ByteSink& errors) {
       return RunMashCommand({parsed.program, parsed.common, parsed.mash}, input, out, errors);
     }},
    // The chemistry answers to the name it had before it had its own library, as brewers'
    // scripts call it.
    {Subcommand::kChemistry, "chemistry", "water", "[OPTIONS]", "the water chemistry", true,
     [](ParsedCommandLine& into) { return ChemistryCommandLine(into.chemistry); },
     [](UnitSystem units) { return ChemistryHelpText(units); },
     [](const ParsedCommandLine& parsed, ByteSource& input, ByteSink& out, ByteSink& errors) {
       return RunChemistry({parsed.program, parsed.common, parsed.chemistry}, input, out, errors);
     }},
    {Subcommand::kImport,
     "import",
     {},
     "FILE",
     "what a recipe file gives each input",
     false,
     [](ParsedCommandLine& into) { return ImportCommandLine(into.common); },
     [](UnitSystem) { return ImportHelpText(); },
     [](const ParsedCommandLine& parsed, ByteSource&, ByteSink& out, ByteSink& errors) {
       return RunImportCommand(parsed, out, errors);
     }},
    {Subcommand::kSheet,
     "sheet",
     {},
     "[OPTIONS]",
     "the brew-day sheet",
     true,
     [](ParsedCommandLine& into) { return SheetCommandLine(into.mash, into.chemistry); },
     [](UnitSystem) { return SheetHelpText(); },
     [](const ParsedCommandLine& parsed, ByteSource&, ByteSink& out, ByteSink& errors) {
       return RunSheetCommand(parsed, out, errors);
     }},
}};

// The usage lines' descriptions start in one column, two blanks after the longest name and its
// usage.
constexpr std::size_t kUsageWidth = 21;

}  // namespace

std::span<const SubcommandRow> SubcommandRows() {
  return kSubcommands;
}

const SubcommandRow* SubcommandNamed(std::string_view arg) {
  if (arg.empty()) return nullptr;
  for (const SubcommandRow& row : kSubcommands) {
    if (arg == row.name || arg == row.alias) return &row;
  }
  return nullptr;
}

const SubcommandRow& RowOf(Subcommand id) {
  for (const SubcommandRow& row : kSubcommands) {
    if (row.id == id) return row;
  }
  return kSubcommands.front();
}

std::string SubcommandUsageLines() {
  std::string lines;
  for (const SubcommandRow& row : kSubcommands) {
    if (row.name.empty()) continue;
    std::string words = std::string(row.name) + " " + std::string(row.usage);
    words.resize(std::max(words.size() + 2, kUsageWidth), ' ');
    lines += "  or:  hopvale-calc " + words + "(" + std::string(row.description);
    if (!row.alias.empty()) lines += ", also called " + std::string(row.alias);
    lines += ")\n";
  }
  return lines;
}

}  // namespace hopvale::cli
