#include "cli/standard_streams.h"

#include <cerrno>
#include <climits>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#else
#include <unistd.h>
#endif

namespace hopvale::cli {

void UseBinaryStandardStreams() noexcept {
#ifdef _WIN32
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
#endif
}

std::size_t StandardInput::Read(char* buffer, std::size_t capacity) {
  if (failed_) return 0;
  // Both descriptor calls take a count that must fit their signed result.
  if (capacity > static_cast<std::size_t>(INT_MAX)) capacity = INT_MAX;
  for (;;) {
#ifdef _WIN32
    const int n = _read(0, buffer, static_cast<unsigned>(capacity));
#else
    const ssize_t n = ::read(0, buffer, capacity);
#endif
    if (n >= 0) return static_cast<std::size_t>(n);
    if (errno == EINTR) continue;
    failed_ = true;
    return 0;
  }
}

bool FileSink::Write(std::string_view bytes) {
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
    return false;
  }
  return std::fflush(file_) == 0;
}

}  // namespace hopvale::cli
