#include "cli/streams.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <system_error>

#include "cli/stream_descriptors.h"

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

std::size_t StandardInput::Read(char* buffer, std::size_t capacity) {
  if (Failed()) return 0;
  // Both descriptor calls take a count that must fit their signed result.
  if (capacity > static_cast<std::size_t>(INT_MAX)) capacity = INT_MAX;
  for (;;) {
    const long n = descriptors::Read(0, buffer, capacity);
    if (n >= 0) return static_cast<std::size_t>(n);
    if (descriptors::WaitAndRetry(0, false)) continue;
    SetFailed(errno);
    return 0;
  }
}

FileSink::FileSink(std::FILE* file) : descriptor_(fileno(file)) {}

bool FileSink::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    const std::size_t chunk = std::min<std::size_t>(bytes.size(), INT_MAX);
    const long n = descriptors::Write(descriptor_, bytes.data(), chunk);
    if (n >= 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
      continue;
    }
    if (descriptors::WaitAndRetry(descriptor_, true)) continue;
    errorNumber_ = errno;
    return false;
  }
  return true;
}

bool FileSink::IsTerminal() const {
  return descriptors::IsTerminal(descriptor_);
}

}  // namespace hopvale::cli
