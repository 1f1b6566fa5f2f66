// `hopvale-calc mash`: the mash schedule on the command line.
#pragma once

#include <string>

#include "cli/common_options.h"
#include "cli/mash_options.h"
#include "cli/streams.h"

namespace hopvale::cli {

// What one run reads from its command line.
struct MashCommand {
  const std::string& program;  // how messages name it
  const CommonOptions& common;
  const MashOptions& options;
};

// Runs the schedule in the command's mode (table, --tsv or --batch), with the DecimalMark set,
// and returns the exit status: 0 no fault, 1 a fault in the water calculation or the schedule,
// 2 a bad batch line, a read or write failure. The table, when out is a terminal, shows control
// characters escaped. Throws only std::bad_alloc (RunCli reports it).
int RunMashCommand(const MashCommand& command, ByteSource& input, ByteSink& out, ByteSink& errors);

}  // namespace hopvale::cli
