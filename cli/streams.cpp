#include "cli/streams.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <poll.h>
#include <unistd.h>
#endif

namespace hopvale::cli {

std::string SystemReason(int errorNumber) {
  if (errorNumber == 0) return {};
  return ": " + std::generic_category().message(errorNumber);
}

std::size_t MemorySource::Read(char* buffer, std::size_t capacity) {
  const std::size_t n = std::min({capacity, chunk_, bytes_.size()});
  if (n > 0) std::memcpy(buffer, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return n;
}

void UseBinaryStandardStreams() noexcept {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

namespace {
#ifdef _WIN32
constexpr short kForReading = 0;
constexpr short kForWriting = 0;
#else
constexpr short kForReading = POLLIN;
constexpr short kForWriting = POLLOUT;

// Waits until the descriptor is ready for events, or has an error to report; false when even the
// wait fails (its error number is then in errno).
bool WaitFor(int descriptor, short events) {
  pollfd ready{descriptor, events, 0};
  for (;;) {
    if (::poll(&ready, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}
#endif

// Whether a failed call with this errno is worth another try once the descriptor is ready: a
// descriptor set not to block (by whoever shares it) says so when it cannot go on at once.
bool WaitAndRetry([[maybe_unused]] int descriptor, [[maybe_unused]] short events) {
  if (errno == EINTR) return true;
#ifndef _WIN32
  if (errno == EAGAIN || errno == EWOULDBLOCK) return WaitFor(descriptor, events);
#endif
  return false;
}
}  // namespace

std::size_t StandardInput::Read(char* buffer, std::size_t capacity) {
  if (Failed()) return 0;
  // Both descriptor calls take a count that must fit their signed result.
  if (capacity > static_cast<std::size_t>(INT_MAX)) capacity = INT_MAX;
  for (;;) {
#ifdef _WIN32
    const int n = _read(0, buffer, static_cast<unsigned>(capacity));
#else
    const ssize_t n = ::read(0, buffer, capacity);
#endif
    if (n >= 0) return static_cast<std::size_t>(n);
    if (WaitAndRetry(0, kForReading)) continue;
    SetFailed(errno);
    return 0;
  }
}

FileSink::FileSink(std::FILE* file) : descriptor_(fileno(file)) {}

bool FileSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size(), INT_MAX);
#ifdef _WIN32
    const int n = _write(descriptor_, bytes.data(), static_cast<unsigned>(chunk));
#else
    const ssize_t n = ::write(descriptor_, bytes.data(), chunk);
#endif
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (WaitAndRetry(descriptor_, kForWriting)) continue;
    errorNumber_ = errno;
    return false;
  }
  return true;
}

bool FileSink::IsTerminal() const {
#ifdef _WIN32
  return _isatty(descriptor_) != 0;
#else
  return ::isatty(descriptor_) != 0;
#endif
}

}  // namespace hopvale::cli
