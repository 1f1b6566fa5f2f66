// Hopvale: the water calculator's window.
#include "ui/app_frame.h"
#include "ui/help_version.h"

int main(int argc, char** argv) {
  if (const auto status = hopvale::AnswerHelpOrVersion(argc, argv)) return *status;
  return hopvale::RunProgram(argc, argv);
}
