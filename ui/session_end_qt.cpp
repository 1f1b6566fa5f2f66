// Qt's session management ends the message loop at the session's end; the normal shutdown then
// stores the inputs, so nothing more is needed here.
#include "ui/session_end.h"

namespace hopvale {

SessionEnd::SessionEnd(std::function<bool()> endNow) : endNow_(std::move(endNow)) {}

SessionEnd::~SessionEnd() = default;

bool SessionEnd::nativeEventFilter(const QByteArray&, void*, qintptr*) {
  return false;
}

}  // namespace hopvale
