// DecimalMark: the one-character decimal separator that both number conversions use.
#pragma once

#include <string>
#include <string_view>

namespace hopvale {

// The current separator. Read by every conversion at each call.
char DecimalMark() noexcept;

// A canonical text (written with '.') in the active DecimalMark. Throws only std::bad_alloc.
std::string InDecimalMark(std::string_view canonical);

// Sets the separator (tests, and the refresh below).
void SetDecimalMark(char mark) noexcept;

// The system's separator: on Windows the system default locale's LOCALE_SDECIMAL, elsewhere the
// POSIX locale of the environment (LC_ALL, LC_NUMERIC, LANG). The first character, or '.' when
// the separator cannot be read or is longer than one character. Never fails.
char ReadSystemDecimalMark() noexcept;

// SetDecimalMark(ReadSystemDecimalMark()): at start, and whenever the system's settings change.
void RefreshDecimalMark() noexcept;

}  // namespace hopvale
