// Runs the window tests inside the program's own application object, on Qt's offscreen screen.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QtGlobal>

#include "ui/hopvale_application.h"

int main(int argc, char** argv) {
  // Also when ctest lists the tests, which it does without the tests' environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // The windows load and save their inputs: keep that away from the user's own settings.
  QTemporaryDir settings;
  qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
  hopvale::HopvaleApplication application(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
