// hopvale-calc itself: the volumes, the main window's calculation, on the command line.
#pragma once

#include "cli/common_options.h"
#include "cli/streams.h"

namespace hopvale::cli {

// Runs the volumes in the options' mode (table, --tsv or --batch), with the DecimalMark set, and
// returns the exit status: 0, 1 the calculation failed, 2 a bad batch line, a read or write
// failure. The table, when out is a terminal, shows control characters escaped; --tsv and
// --batch output is written as it is. Throws only std::bad_alloc.
int RunVolumes(const CommonOptions& options, ByteSource& input, ByteSink& out, ByteSink& errors);

}  // namespace hopvale::cli
