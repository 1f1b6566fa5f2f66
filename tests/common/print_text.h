// Texts as test output shows them: quoted, with control and non-ASCII bytes escaped and long
// texts cut, so that a parameter printed into a test's name stays one short readable line.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>

namespace hopvale::testdata {

inline std::string PrintableText(std::string_view text, std::size_t longest = 24) {
  std::string shown = "\"";
  for (std::size_t i = 0; i < text.size() && i < longest; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte == '"' || byte == '\\') {
      shown += '\\';
      shown += static_cast<char>(byte);
    } else if (byte < 0x20 || byte >= 0x7F) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
      shown += escaped;
    } else {
      shown += static_cast<char>(byte);
    }
  }
  shown += '"';
  if (text.size() > longest) shown += "... (" + std::to_string(text.size()) + " bytes)";
  return shown;
}

}  // namespace hopvale::testdata
