// The text encodings that meet in registry export files: UTF-16 (as Windows writes them) and
// UTF-8 (as the file store keeps texts).
#pragma once

#include <string>
#include <string_view>

namespace hopvale {

// UTF-16 code units (little-endian unless bigEndian) to UTF-8. A lone surrogate becomes
// U+FFFD and an odd last byte is dropped, so any input gives valid UTF-8.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian = false);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or code points past
// U+10FFFF).
bool IsValidUtf8(std::string_view bytes);

}  // namespace hopvale
