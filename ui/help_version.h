// `hopvale --help` and `hopvale --version`: answered before Qt starts, so that they work without
// a display.
#pragma once

#include <optional>
#include <string>

#include "calc/units.h"

namespace hopvale {

// When an argument is exactly --help or --version (the first of them wins), prints the help or
// the version text to standard output (on Windows, to the console the program was started from
// when its output is not redirected) and returns the exit status: 0, or 1 when the text could
// not be written. Otherwise prints nothing and returns nothing; the other arguments are Qt's.
std::optional<int> AnswerHelpOrVersion(int argc, char** argv);

// The unit system asked for by --units=us|metric or "--units us|metric" (given once), or why the
// arguments cannot be taken (one line, without the program's name): a value that is no system,
// and -units with one dash. Never fails.
struct UnitsArgument {
  std::optional<UnitSystem> units;
  std::string error;
};
UnitsArgument ReadUnitsArgument(int argc, char** argv);

}  // namespace hopvale
