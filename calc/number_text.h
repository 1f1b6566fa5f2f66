// Number texts: reading a text into an Extended80 and writing the general 15-digit text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/extended80.h"

namespace hopvale {

// The decimal form between a binary value and its text: value = 0.d1d2d3... * 10^exponent.
struct DecimalForm {
  std::int16_t exponent = 0;
  bool negative = false;
  std::string digits;  // up to 18 digits before the 15-digit cut; after it, no trailing zero

  friend bool operator==(const DecimalForm&, const DecimalForm&) = default;
};

// The decimal form of x, already cut to 15 significant digits. x finite. Never faults.
DecimalForm ToDecimalForm(Extended80 x);

// The same decimal form with its digits held in place, so that writing a number needs no
// allocation. ToDecimalForm is built on it.
struct CompactDecimalForm {
  std::int16_t exponent = 0;
  bool negative = false;
  std::uint8_t length = 0;  // digits in use, at most 15
  // The digits, then room to spare: writers copy them in fixed blocks of 16 from any position.
  char digits[32] = {};

  std::string_view Digits() const { return {digits, length}; }
};

// ToDecimalForm without the string: same exponent, sign and digits. x finite. Never faults.
CompactDecimalForm ToCompactDecimalForm(Extended80 x);

// Room that WriteDecimalFormText needs beyond the digits, and the size of buffer that
// WriteNumberText needs.
inline constexpr std::size_t kDecimalTextOverhead = 24;
inline constexpr std::size_t kNumberTextCapacity = 15 + kDecimalTextOverhead;

// DecimalFormToText into out (digits.size() + kDecimalTextOverhead chars); returns the length
// written. Uses DecimalMark. Never fails.
std::size_t WriteDecimalFormText(std::int16_t exponent, bool negative, std::string_view digits,
                                 char* out);

// NumberToText into buffer (kNumberTextCapacity chars); returns the length written. Same text,
// same faults; never fails for a finite value.
std::size_t WriteNumberText(Extended80 x, char* buffer);

// The text of a decimal form: fixed notation for -3 <= exponent <= 15, else scientific; uses
// DecimalMark. Never fails.
std::string DecimalFormToText(const DecimalForm& form);

// The general text with at most 15 significant digits (ToDecimalForm, then DecimalFormToText).
// Never fails for a finite value.
std::string NumberToText(Extended80 x);

// Reads a number text with all faults masked; leaves the arithmetic environment as it found it.
// Raises EConvertError ("'%s' is not a valid floating point value", or "Format result longer
// than 4096 characters" for texts of 4059 bytes or more) when the text is not a number,
// including when its value overflows Extended80. Never raises a floating-point fault.
Extended80 TextToNumber(std::string_view text);

// Builds the EConvertError for a text that is not a number (message rule in one place).
[[noreturn]] void ThrowNotANumber(std::string_view text);

}  // namespace hopvale
