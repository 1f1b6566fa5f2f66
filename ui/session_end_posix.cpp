// Qt's session management ends the message loop at the session's end; the normal shutdown then
// stores the inputs. What is left here is to outlive the session manager: libICE's default
// answer to a broken connection is exit(), which would end the program with the brewer's
// inputs unstored.
#include <X11/ICE/ICElib.h>
#include <fcntl.h>
#include <unistd.h>

#include "ui/session_end.h"

namespace hopvale {

namespace {

// A descriptor that never becomes readable: the read end of a pipe whose write end stays open,
// unused.
int QuietDescriptor() {
  static int quiet = [] {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
    return fds[0];
  }();
  return quiet;
}

// The session manager has gone (or dropped the connection). libICE marks the connection dead
// once this returns, so that nothing more is written to it; the program carries on as one
// started without a session manager. Qt still watches the connection's descriptor and would
// wake at its end of file again and again, so the descriptor is swapped for a quiet one; Qt's
// own end of the connection closes it at the program's end.
void CloseLostConnection(IceConn connection) {
  const int fd = IceConnectionNumber(connection);
  const int quiet = QuietDescriptor();
  if (fd >= 0 && quiet >= 0) ::dup3(quiet, fd, O_CLOEXEC);
}

}  // namespace

void OutliveSessionManager() {
  QuietDescriptor();  // made now: a pipe may not be had once things go wrong
  IceSetIOErrorHandler(&CloseLostConnection);
}

SessionEnd::SessionEnd(std::function<bool()> endNow) : endNow_(std::move(endNow)) {}

SessionEnd::~SessionEnd() = default;

bool SessionEnd::nativeEventFilter(const QByteArray&, void*, qintptr*) {
  return false;
}

}  // namespace hopvale
