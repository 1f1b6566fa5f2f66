// Names compared with ASCII letter case ignored: only a-z fold (to A-Z); every other code unit,
// bytes of UTF-8 sequences and non-ASCII UTF-16 units included, compares by its value. One fold
// for every place that matches names: registry keys and values, component, property, method,
// enumeration, colour and cursor names.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>

namespace hopvale {

// c with a-z turned into A-Z. Never fails.
template <typename Char>
constexpr Char FoldAscii(Char c) {
  return c >= Char('a') && c <= Char('z') ? Char(c - Char('a') + Char('A')) : c;
}

// Negative, zero or positive as a sorts before, with or after b, code unit by code unit with
// ASCII letters folded; a name that begins another sorts first. Never fails.
template <typename Char>
constexpr int CompareTextAscii(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const auto x = FoldAscii(a[i]);
    const auto y = FoldAscii(b[i]);
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

// Equal over the full length with ASCII letter case ignored. Never fails.
template <typename Char>
constexpr bool SameTextAscii(std::basic_string_view<Char> a, std::basic_string_view<Char> b) {
  return a.size() == b.size() && CompareTextAscii(a, b) == 0;
}
constexpr bool SameTextAscii(std::string_view a, std::string_view b) {
  return SameTextAscii<char>(a, b);
}

// text with a-z turned into A-Z: the key under which a name is looked up. Never fails.
inline std::string FoldedAscii(std::string_view text) {
  std::string folded(text);
  for (char& c : folded) c = FoldAscii(c);
  return folded;
}

}  // namespace hopvale
