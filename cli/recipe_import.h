// Recipe files on the command line: `--import=FILE` on every subcommand, so that a script can
// compute from a recipe, and `hopvale-calc import FILE`, which prints what an import takes.
#pragma once

#include <memory>
#include <string>

#include "cli/command_line.h"
#include "cli/streams.h"
#include "cli/subcommand_line.h"

namespace hopvale::cli {

// Puts the figures of the file named by --import (the record --recipe picks, by its number from
// 1 or its name, where the file holds several) into the parsed command line wherever no option
// gave them: an option given always wins over the file. Returns why it cannot, naming the file
// (unreadable, refused, several records and none picked, --batch), else "".
std::string ImportIntoCommandLine(ParsedCommandLine& parsed);

// `hopvale-calc import FILE`: the summary of what an import of the file takes, converts and
// leaves out, in the units and decimal mark asked for; with --tsv the fields' keys and texts.
// Returns the exit status: 0, or 2 when the file cannot be imported.
int RunImportCommand(const ParsedCommandLine& parsed, ByteSink& out, ByteSink& errors);

// Writes why an import cannot be done: its first line after the program's name, then the lines
// that follow it (the file's records to pick from), each escaped for the terminal.
void WriteImportRefusal(ByteSink& errors, std::string_view program, std::string_view why);

// The import subcommand's own command line: the file, as its one argument or --import.
std::unique_ptr<SubcommandLine> ImportCommandLine(CommonOptions& common);

}  // namespace hopvale::cli
