// The main of the window benchmarks: Qt's offscreen screen unless another is asked for, and a
// store of their own, since the runs type into the windows and closing them stores what was
// typed: the brewer's settings stay out of it.
#pragma once

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include "ui/hopvale_application.h"

namespace hopvale {

inline int RunWindowBenchmarks(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QTemporaryDir store;
  if (!store.isValid()) return 1;
  qputenv("XDG_CONFIG_HOME", store.path().toLocal8Bit());
  HopvaleApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

}  // namespace hopvale
