#include "base/terminal_text.h"

#include <cstddef>

namespace hopvale {

namespace {

// The length of the well-formed UTF-8 character at the start of text, or 0 when it starts with
// no such character (an ASCII byte, a stray continuation byte, an overlong or cut-off form).
std::size_t Utf8CharacterLength(std::string_view text) {
  const auto byte = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const auto continuation = [&](std::size_t i) {
    return i < text.size() && (byte(i) & 0xC0u) == 0x80u;
  };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    // No overlong forms and no surrogates.
    if ((lead == 0xE0 && continuation(1) && byte(1) < 0xA0) ||
        (lead == 0xED && continuation(1) && byte(1) >= 0xA0)) {
      return 0;
    }
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    if ((lead == 0xF0 && continuation(1) && byte(1) < 0x90) ||
        (lead == 0xF4 && continuation(1) && byte(1) >= 0x90)) {
      return 0;
    }
  } else {
    return 0;
  }
  for (std::size_t i = 1; i < length; ++i) {
    if (!continuation(i)) return 0;
  }
  return length;
}

// The code point of a well-formed UTF-8 character of length bytes.
char32_t DecodeUtf8(std::string_view character) {
  const auto byte = [&character](std::size_t i) {
    return static_cast<unsigned char>(character[i]);
  };
  char32_t cp = byte(0) & (0x7Fu >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) cp = (cp << 6) | (byte(i) & 0x3Fu);
  return cp;
}

// Characters that act instead of showing: the bidirectional formatting characters, which
// reorder what a terminal shows after them (U+202E turns "exe.txt" around), and the line and
// paragraph separators.
bool ActsOnTheLine(char32_t cp) {
  return cp == 0x061C || cp == 0x200E || cp == 0x200F || (cp >= 0x2028 && cp <= 0x202E) ||
         (cp >= 0x2066 && cp <= 0x2069);
}

void AppendEscaped(unsigned char byte, std::string& out) {
  constexpr char kHex[] = "0123456789abcdef";
  out += "\\x";
  out += kHex[byte >> 4];
  out += kHex[byte & 0xFu];
}

}  // namespace

std::string EscapeControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) {
        AppendEscaped(byte, out);
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
      continue;
    }
    const std::size_t length = Utf8CharacterLength(text.substr(i));
    if (length == 0) {
      // Not UTF-8: a byte of some 8-bit code page, where 0x80-0x9F are the C1 controls.
      if (byte <= 0x9F) {
        AppendEscaped(byte, out);
      } else {
        out += static_cast<char>(byte);
      }
      ++i;
    } else if ((length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[i + 1]) <= 0x9F) ||
               ActsOnTheLine(DecodeUtf8(text.substr(i, length)))) {
      // U+0080 to U+009F (the C1 controls) and the characters above, encoded.
      for (std::size_t k = 0; k < length; ++k) {
        AppendEscaped(static_cast<unsigned char>(text[i + k]), out);
      }
      i += length;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

std::string EscapeControlsByLine(std::string_view text) {
  std::string out;
  for (;;) {
    const std::size_t lf = text.find('\n');
    out += EscapeControls(text.substr(0, lf));
    if (lf == std::string_view::npos) return out;
    out += '\n';
    text.remove_prefix(lf + 1);
  }
}

}  // namespace hopvale
