// What --help and --version print.
#pragma once

#include <string>

namespace hopvale::cli {

// The usage text, built from the field tables so that option names, labels, units and initial
// texts are written once. Ends in LF. Never throws except std::bad_alloc.
std::string HelpText();

// "hopvale-calc VERSION" and LF, the project's version.
std::string VersionText();

}  // namespace hopvale::cli
