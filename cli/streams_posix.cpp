// The standard streams' descriptor calls on POSIX systems.
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "cli/stream_descriptors.h"
#include "cli/streams.h"

namespace hopvale::cli {

void UseBinaryStandardStreams() noexcept {
  // Every stream is binary here already.
}

namespace descriptors {

namespace {

// Waits until the descriptor is ready for events, or has an error to report; false when even the
// wait fails (its error number is then in errno).
bool WaitFor(int descriptor, short events) {
  pollfd ready{descriptor, events, 0};
  for (;;) {
    if (::poll(&ready, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

long Read(int descriptor, char* buffer, std::size_t capacity) {
  return static_cast<long>(::read(descriptor, buffer, capacity));
}

long Write(int descriptor, const char* bytes, std::size_t count) {
  return static_cast<long>(::write(descriptor, bytes, count));
}

bool WaitAndRetry(int descriptor, bool writing) {
  if (errno == EINTR) return true;
  if (errno == EAGAIN || errno == EWOULDBLOCK) {
    return WaitFor(descriptor, writing ? POLLOUT : POLLIN);
  }
  return false;
}

bool IsTerminal(int descriptor) {
  return ::isatty(descriptor) != 0;
}

}  // namespace descriptors

}  // namespace hopvale::cli
