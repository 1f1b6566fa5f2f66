// `hopvale-calc water`: the water chemistry on the command line.
#pragma once

#include <span>
#include <string_view>

#include "cli/streams.h"

namespace hopvale::cli {

// Runs the water subcommand for the arguments after "water" and returns the exit status (0, 1
// a field has a fault, 2 bad command line or batch line, read or write failure). Throws only
// std::bad_alloc.
int RunWater(std::span<const std::string_view> args, ByteSource& input, ByteSink& out,
             ByteSink& errors);

}  // namespace hopvale::cli
