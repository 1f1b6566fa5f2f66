// Number texts: reading a text into an Extended80 and writing the general text of 15 significant
// digits, or of 11 for a metric view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/extended80.h"

namespace hopvale {

// How many significant digits a number text shows. kFull is the calculation's own rule, for the
// quantities it holds. kMetric is the same rule with 11 in place of 15, for the metric view of
// those quantities: a Real6 holds about 12 decimal digits, and a conversion to litres,
// kilograms or degrees Celsius and back must not show a digit the quantity cannot hold, so
// that a typed 23 L comes back as 23, not 22.9999999999864.
enum class SignificantDigits : std::uint8_t { kFull = 15, kMetric = 11 };

// The decimal form between a binary value and its text: value = 0.d1d2d3... * 10^exponent,
// already cut to its significant digits with no trailing zero. The digits are held in place so
// that writing a number needs no allocation.
struct DecimalForm {
  std::int16_t exponent = 0;
  bool negative = false;
  std::uint8_t length = 0;  // digits in use, at most 15
  // The digits, then room to spare: writers copy them in fixed blocks of 16 from any position.
  char digits[32] = {};

  std::string_view Digits() const { return {digits, length}; }
};

// The decimal form of x, cut to `digits` significant digits (rounded on the next digit alone):
// zero and the denormals have no digits. x finite. Never faults.
DecimalForm ToDecimalForm(Extended80 x, SignificantDigits digits = SignificantDigits::kFull);

// The size of buffer that WriteNumberText needs: the longest text (23 chars) and room for the
// 16-char blocks its copies write past the end.
inline constexpr std::size_t kNumberTextCapacity = 39;

// NumberToText into buffer (kNumberTextCapacity chars); returns the length written. Same text,
// same faults; never fails for a finite value.
std::size_t WriteNumberText(Extended80 x, char* buffer,
                            SignificantDigits digits = SignificantDigits::kFull);

// The general text with at most 15 (or 11) significant digits: fixed notation for decimal
// exponents -3 to 15 (or 11) of the form (0.000ddd to ddd...000), else scientific; uses
// DecimalMark. Never fails for a finite value.
std::string NumberToText(Extended80 x, SignificantDigits digits = SignificantDigits::kFull);

// Reads a number text with all faults masked; leaves the arithmetic environment as it found it.
// Raises EConvertError ("'%s' is not a valid floating point value", or "Format result longer
// than 4096 characters" for texts of 4059 bytes or more) when the text is not a number,
// including when its value overflows Extended80. Never raises a floating-point fault.
Extended80 TextToNumber(std::string_view text);

// Builds the EConvertError for a text that is not a number (message rule in one place).
[[noreturn]] void ThrowNotANumber(std::string_view text);

}  // namespace hopvale
