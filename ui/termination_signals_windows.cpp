// Windows has no SIGTERM: a console's Ctrl+C, Ctrl+Break and close button reach the program as
// console control events, on a thread of the system's own. The handler wakes the message loop
// through an event object, the loop ends the program the orderly way, and for the close button
// (after which the system ends the process as soon as the handler returns) the handler waits
// until that shutdown is done. (The registry has no lock to wait for during the save.)
#include <windows.h>

#include <QCoreApplication>
#include <QWinEventNotifier>

#include "ui/termination_signals.h"

namespace hopvale {

namespace {

// Made once and never closed: a handler thread may still be waiting on them at the very end.
HANDLE WakeEvent() {
  static const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  return event;
}
HANDLE ShutDownEvent() {
  static const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  return event;
}

// The system waits about five seconds for a close; the shutdown stores eleven values.
constexpr DWORD kShutdownWaitMs = 10000;

bool ShutDown() {
  return WaitForSingleObject(ShutDownEvent(), 0) == WAIT_OBJECT_0;
}

BOOL WINAPI OnConsoleControl(DWORD type) {
  switch (type) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
      // After the shutdown: ignored, the outcome is decided.
      if (!ShutDown()) SetEvent(WakeEvent());
      return TRUE;
    case CTRL_CLOSE_EVENT:
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
      if (!ShutDown()) SetEvent(WakeEvent());
      WaitForSingleObject(ShutDownEvent(), kShutdownWaitMs);
      // The system ends the process when this returns: let the program's own end, with its
      // exit status, come first.
      Sleep(kShutdownWaitMs);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  ResetEvent(WakeEvent());
  ResetEvent(ShutDownEvent());
  auto* notifier = new QWinEventNotifier(WakeEvent(), this);
  connect(notifier, &QWinEventNotifier::activated, this, &TerminationSignals::Drain);
  SetConsoleCtrlHandler(OnConsoleControl, TRUE);
}

// The handler stays: events from here on are ignored.
TerminationSignals::~TerminationSignals() {
  SetEvent(ShutDownEvent());
}

void TerminationSignals::Drain() noexcept {
  received_ = true;
  // exit, not quit: it also ends a nested loop (an open error box) and works before exec.
  QCoreApplication::exit(0);
}

}  // namespace hopvale
