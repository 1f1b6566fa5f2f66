#include "calc/decimal_mark.h"

#include <algorithm>
#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

namespace hopvale {

namespace {
// Written on the GUI thread only, between conversions; atomic so that a stray reader elsewhere
// still sees a whole character.
std::atomic<char> gDecimalMark{'.'};

// The first character of a separator text, or '.' when there is none or it is too long.
char MarkFromSeparator(const char* separator) {
  if (separator == nullptr || separator[0] == '\0') return '.';
  // Longer than one byte (a multi-byte UTF-8 separator included) cannot be held in one char.
  if (separator[1] != '\0') return '.';
  return separator[0];
}
}  // namespace

char DecimalMark() noexcept {
  return gDecimalMark.load(std::memory_order_relaxed);
}

std::string InDecimalMark(std::string_view canonical) {
  std::string text(canonical);
  std::replace(text.begin(), text.end(), '.', DecimalMark());
  return text;
}

void SetDecimalMark(char mark) noexcept {
  gDecimalMark.store(mark, std::memory_order_relaxed);
}

char ReadSystemDecimalMark() noexcept {
#ifdef _WIN32
  // Two characters: the separator and its terminator. A longer separator does not fit, the call
  // fails, and the default stands.
  char buffer[2] = {};
  if (GetLocaleInfoA(GetSystemDefaultLCID(), LOCALE_SDECIMAL, buffer, sizeof buffer) == 0) {
    return '.';
  }
  return MarkFromSeparator(buffer);
#else
  // The environment's locale, independent of whatever setlocale the process has made.
  locale_t locale = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
  if (locale == static_cast<locale_t>(0)) return '.';
  const char mark = MarkFromSeparator(nl_langinfo_l(RADIXCHAR, locale));
  freelocale(locale);
  return mark;
#endif
}

void RefreshDecimalMark() noexcept {
  SetDecimalMark(ReadSystemDecimalMark());
}

}  // namespace hopvale
