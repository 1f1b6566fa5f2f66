// Hopvale: the water calculator's window.
#include "ui/app_frame.h"
#include "ui/help_version.h"
#include "ui/standard_error.h"

int main(int argc, char** argv) {
  hopvale::EscapeQtMessages();
  if (const auto status = hopvale::AnswerHelpOrVersion(argc, argv)) return *status;
  const hopvale::UnitsArgument units = hopvale::ReadUnitsArgument(argc, argv);
  if (!units.error.empty()) {
    hopvale::WriteStandardErrorLine(units.error);
    return 2;
  }
  return hopvale::RunProgram(argc, argv, {}, units.units);
}
