// `hopvale-calc mash`: the mash schedule on the command line.
#pragma once

#include <span>
#include <string_view>

#include "cli/streams.h"

namespace hopvale::cli {

// Runs `hopvale-calc mash` for the arguments after "mash" and returns the exit status: 0 no
// fault, 1 a fault in the water calculation or the schedule, 2 a bad command line, a bad batch
// line, a read or write failure. Uses the current DecimalMark unless --decimal-mark sets it.
// Messages to errors, and the table when out is a terminal, show control characters escaped.
// Throws only std::bad_alloc (RunCli reports it).
int RunMashCli(std::span<const std::string_view> args, ByteSource& input, ByteSink& out,
               ByteSink& errors);

}  // namespace hopvale::cli
