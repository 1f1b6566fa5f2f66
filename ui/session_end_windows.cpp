// Qt answers WM_QUERYENDSESSION itself (yes, after its commitDataRequest) and on WM_ENDSESSION
// only asks its loop to quit; but Windows may end the process as soon as that message returns,
// long before the loop would get there. So the inputs are stored while the message is handled.
#include <windows.h>

#include <QCoreApplication>
#include <utility>

#include "ui/session_end.h"

namespace hopvale {

SessionEnd::SessionEnd(std::function<bool()> endNow) : endNow_(std::move(endNow)) {
  QCoreApplication::instance()->installNativeEventFilter(this);
}

SessionEnd::~SessionEnd() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    application->removeNativeEventFilter(this);
  }
}

bool SessionEnd::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
  if (eventType != "windows_generic_MSG") return false;
  const MSG* msg = static_cast<const MSG*>(message);
  // wParam FALSE: the end was called off, and the program goes on.
  if (msg->message != WM_ENDSESSION || msg->wParam == FALSE) return false;
  // Sent to every top-level window: the first one ends the program.
  const bool stored = !endNow_ || std::exchange(endNow_, nullptr)();
  ExitProcess(stored ? 0 : 1);
}

void OutliveSessionManager() {}

}  // namespace hopvale
