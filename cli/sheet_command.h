// `hopvale-calc sheet`: the brew-day sheet as plain text, from the three calculations' options
// (or a recipe file's figures with --import), the same lines the windows print.
#pragma once

#include <memory>

#include "cli/command_line.h"
#include "cli/streams.h"
#include "cli/subcommand_line.h"

namespace hopvale::cli {

// The sheet's command line: the volumes' options, the mash schedule's and the chemistry's
// together; their rules but --batch and --tsv, which a sheet has no use for.
std::unique_ptr<SubcommandLine> SheetCommandLine(MashOptions& mash, ChemistryOptions& chemistry);

// Writes the sheet; returns 0, or 2 when it cannot be written.
int RunSheetCommand(const ParsedCommandLine& parsed, ByteSink& out, ByteSink& errors);

}  // namespace hopvale::cli
