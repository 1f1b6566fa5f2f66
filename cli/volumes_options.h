// The command line of hopvale-calc itself, the volumes: the common options alone, and its rules.
#pragma once

#include <memory>

#include "cli/subcommand_line.h"

namespace hopvale::cli {

// --batch takes no input options; with --tsv no input text may hold TAB, CR or LF.
std::unique_ptr<SubcommandLine> VolumesCommandLine();

}  // namespace hopvale::cli
