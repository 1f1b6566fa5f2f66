// The subcommands of hopvale-calc, a row each: the name that starts its command line, the words of
// hopvale-calc's usage line, its own options, its help and its run. The parser, the help and the
// program read them from here, so that adding a subcommand is a row.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "calc/units.h"
#include "cli/command_line.h"
#include "cli/streams.h"
#include "cli/subcommand_line.h"

namespace hopvale::cli {

struct SubcommandRow {
  Subcommand id;
  std::string_view name;         // empty for the volumes: hopvale-calc itself
  std::string_view alias;        // another name it answers to, or empty
  std::string_view usage;        // what follows the name in the usage line: "[OPTIONS]", "FILE"
  std::string_view description;  // what it gives, in the usage line: "the mash schedule"
  // Whether --import fills its inputs before it runs (import reads its file its own way).
  bool takesImport;
  std::unique_ptr<SubcommandLine> (*commandLine)(ParsedCommandLine& into);
  std::string (*help)(UnitSystem units);
  int (*run)(const ParsedCommandLine& parsed, ByteSource& input, ByteSink& out, ByteSink& errors);
};

// Every row, the volumes first, then in the order the usage line lists them.
std::span<const SubcommandRow> SubcommandRows();

// The row whose name or alias is arg, compared exactly; nullptr for any other text (and for the
// empty one: the volumes are named by no argument).
const SubcommandRow* SubcommandNamed(std::string_view arg);

const SubcommandRow& RowOf(Subcommand id);

// The usage line of each named subcommand, "  or:  hopvale-calc mash [OPTIONS]       (the mash
// schedule)", each ending in LF.
std::string SubcommandUsageLines();

}  // namespace hopvale::cli
