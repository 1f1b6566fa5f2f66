// Hopvale: the water calculator's window.
#include <cstdio>

#include "ui/app_frame.h"
#include "ui/help_version.h"

int main(int argc, char** argv) {
  if (const auto status = hopvale::AnswerHelpOrVersion(argc, argv)) return *status;
  const hopvale::UnitsArgument units = hopvale::ReadUnitsArgument(argc, argv);
  if (!units.error.empty()) {
    std::fprintf(stderr, "hopvale: %s\n", units.error.c_str());
    return 2;
  }
  return hopvale::RunProgram(argc, argv, {}, units.units);
}
