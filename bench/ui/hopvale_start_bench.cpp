// The program's own start-up path (same library, same frame), ending after the first paint.
#include "bench/ui/first_paint.h"
#include "ui/app_frame.h"

int main(int argc, char** argv) {
  return hopvale::RunProgram(argc, argv,
                             [](QWidget& window) { new hopvale::bench::FirstPaintExit(window); });
}
