// The standard streams' descriptor calls on Windows (the C runtime's descriptors).
#include <fcntl.h>
#include <io.h>

#include <cerrno>
#include <cstdio>

#include "cli/stream_descriptors.h"
#include "cli/streams.h"

namespace hopvale::cli {

void UseBinaryStandardStreams() noexcept {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

namespace descriptors {

long Read(int descriptor, char* buffer, std::size_t capacity) {
  return _read(descriptor, buffer, static_cast<unsigned>(capacity));
}

long Write(int descriptor, const char* bytes, std::size_t count) {
  return _write(descriptor, bytes, static_cast<unsigned>(count));
}

bool WaitAndRetry(int /*descriptor*/, bool /*writing*/) {
  // The C runtime's descriptors do not block-or-fail: only an interrupted call is tried again.
  return errno == EINTR;
}

bool IsTerminal(int descriptor) {
  return _isatty(descriptor) != 0;
}

}  // namespace descriptors

}  // namespace hopvale::cli
