#include "cli/byte_stream.h"

#include <algorithm>
#include <cstring>

namespace hopvale::cli {

std::size_t MemorySource::Read(char* buffer, std::size_t capacity) {
  const std::size_t n = std::min({capacity, chunk_, bytes_.size()});
  if (n > 0) std::memcpy(buffer, bytes_.data(), n);
  bytes_.remove_prefix(n);
  return n;
}

}  // namespace hopvale::cli
