// Integer texts of property values.
#pragma once

#include <QStringView>
#include <cstdint>

namespace hopvale {

// Reads optional leading blanks, an optional sign, then decimal digits or "$" and hexadecimal
// digits, and nothing after them. The result lies in -2^31 .. 2^32-1 (a 32-bit value, signed or
// not). Raises EConvertError "'%s' is not a valid integer value" for anything else.
std::int64_t TextToInteger(QStringView text);

}  // namespace hopvale
