// Conversions, comparisons and the failure text of a value, which only the tests need.
#pragma once

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <string>

#include "calc/extended80.h"

namespace hopvale {

// Exact conversion of any int64 value, the minimum -2^63 included: every one fits the 64-bit
// significand.
inline Extended80 Extended80FromInt(std::int64_t value) {
  // Unsigned negation keeps the minimum, whose magnitude has no int64 form.
  if (value < 0) {
    return Extended80Negate(Extended80FromUint64(0 - static_cast<std::uint64_t>(value)));
  }
  return Extended80FromUint64(static_cast<std::uint64_t>(value));
}

// a < b, an ordered comparison of non-NaN values (-0 == +0); NaN compares false.
inline bool Extended80Less(Extended80 a, Extended80 b) {
  return Extended80LessEqual(a, b) && !Extended80LessEqual(b, a);
}

// The value's bits as the failure messages show them: "3FFF:8000000000000000".
inline std::string Hex(Extended80 value) {
  char text[32];
  std::snprintf(text, sizeof text, "%04X:%016" PRIX64, value.signExponent, value.significand);
  return text;
}

}  // namespace hopvale
