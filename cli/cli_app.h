// The whole of hopvale-calc over given streams, so that it can run inside a test.
#pragma once

#include <span>
#include <string_view>

#include "cli/streams.h"

namespace hopvale::cli {

// Runs the program for the arguments after its name and returns the exit status: 0 success,
// 1 the calculation failed, 2 bad command line, bad batch line, read or write failure. Uses
// the current DecimalMark unless --decimal-mark sets it. Messages to errors, and the table when
// out is a terminal, show control characters escaped; --tsv and --batch output is written as it
// is. Never throws: an unexpected failure (e.g. out of memory) is reported to errors with
// status 2.
int RunCli(std::span<const std::string_view> args, ByteSource& input, ByteSink& out,
           ByteSink& errors) noexcept;

}  // namespace hopvale::cli
