// Hopvale: the water calculator's window.
#include "ui/app_frame.h"

int main(int argc, char** argv) {
  return hopvale::RunProgram(argc, argv);
}
