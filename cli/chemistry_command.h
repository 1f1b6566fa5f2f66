// `hopvale-calc chemistry` (also `water`): the water chemistry on the command line.
#pragma once

#include <string>

#include "cli/chemistry_options.h"
#include "cli/common_options.h"
#include "cli/streams.h"

namespace hopvale::cli {

// What one run reads from its command line.
struct ChemistryCommand {
  const std::string& program;  // how messages name it: "hopvale-calc water", ...
  const CommonOptions& common;
  const ChemistryOptions& options;
};

// Runs the chemistry in the command's mode (table, --tsv or --batch), with the DecimalMark set,
// and returns the exit status: 0, 1 a field has a fault, 2 a bad batch line, a saved profile not
// found, or a read or write failure. Throws only std::bad_alloc.
int RunChemistry(const ChemistryCommand& command, ByteSource& input, ByteSink& out,
                 ByteSink& errors);

}  // namespace hopvale::cli
