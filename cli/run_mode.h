// What a hopvale-calc command line asks for, the same for every subcommand.
#pragma once

#include <cstdint>

namespace hopvale::cli {

enum class RunMode : std::uint8_t {
  kTable,    // the results for people
  kTsv,      // --tsv: one line of keys and texts per result
  kBatch,    // --batch: one run per line of standard input
  kHelp,     // --help
  kVersion,  // --version
};

}  // namespace hopvale::cli
