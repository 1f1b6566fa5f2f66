// Runs the window tests inside the program's own application object, on Qt's offscreen screen.
#include <gtest/gtest.h>

#include <QtGlobal>

#include "ui/hopvale_application.h"

int main(int argc, char** argv) {
  // Also when ctest lists the tests, which it does without the tests' environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  hopvale::HopvaleApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
