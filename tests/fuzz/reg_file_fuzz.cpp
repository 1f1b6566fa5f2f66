// Feeds arbitrary bytes to the store file reader. Whatever it accepts must survive a rewrite:
// writing the document and reading that back gives the same text again, so a file the store
// has read is never changed by merely being rewritten.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "registry/reg_file_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto doc = hopvale::ParseRegFile(bytes);
  if (!doc) return 0;
  const std::string written = hopvale::SerializeRegFile(*doc);
  const auto again = hopvale::ParseRegFile(written);
  if (!again) std::abort();
  if (hopvale::SerializeRegFile(*again) != written) std::abort();
  return 0;
}
