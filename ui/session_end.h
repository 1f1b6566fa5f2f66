// The end of the user's session (log-off, shut-down) while the program runs.
#pragma once

#include <QAbstractNativeEventFilter>
#include <functional>

namespace hopvale {

// Where the system ends the process as soon as it has announced the session's end (Windows,
// after WM_ENDSESSION), runs endNow right then, once, and ends the process with exit code 0, or
// 1 when endNow returns false (the inputs could not be stored). Elsewhere Qt ends the message
// loop at the session's end and the normal shutdown runs. Needs a QCoreApplication; one instance
// at a time.
class SessionEnd : public QAbstractNativeEventFilter {
 public:
  explicit SessionEnd(std::function<bool()> endNow);
  ~SessionEnd() override;
  SessionEnd(const SessionEnd&) = delete;
  SessionEnd& operator=(const SessionEnd&) = delete;

  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

 private:
  std::function<bool()> endNow_;
};

// Makes the program outlive its session manager: a lost connection is closed, and the program
// goes on as one started without one. Called once the application exists, before anything
// (a box at the start) can wait for the brewer. Nothing to do on Windows.
void OutliveSessionManager();

}  // namespace hopvale
