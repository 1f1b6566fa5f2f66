// The number texts and the Real6 rounding written step by step on the public Extended80
// operations, the way the rules read: the reference that the allocation-free and integer fast
// paths of the library must match bit for bit and character for character.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/decimal_mark.h"
#include "calc/float_faults.h"
#include "calc/number_text.h"
#include "calc/power_of_ten.h"
#include "calc/real6.h"
#include "tests/calc/extended80_values.h"

namespace hopvale::straight {

inline constexpr Extended80 kTen{0x4002, 0xA000000000000000};
inline constexpr Extended80 kTenTo18{0x403A, 0xDE0B6B3A76400000};

// The decimal form with its digits in a string, as the steps build it and tests compare it.
struct DecimalForm {
  std::int16_t exponent = 0;
  bool negative = false;
  std::string digits;  // up to 18 digits before the 15-digit cut; after it, no trailing zero

  friend bool operator==(const DecimalForm&, const DecimalForm&) = default;
};

// The library's decimal form, comparable with the steps' one.
inline DecimalForm FormOf(const hopvale::DecimalForm& form) {
  return DecimalForm{form.exponent, form.negative, std::string(form.Digits())};
}

// ScaleByPowerOfTen by the rule: small entry, middle entry, large entry, each one plain
// Extended80Mul or Extended80Div.
inline Extended80 Scale(Extended80 x, int n) {
  if (n == 0) return x;
  if (n <= -5120) return Extended80{};
  const bool divide = n < 0;
  const unsigned m = static_cast<unsigned>(divide ? -n : n), q = m / 32;
  auto apply = [divide](Extended80 a, Extended80 p) {
    return divide ? Extended80Div(a, p) : Extended80Mul(a, p);
  };
  x = apply(x, kPowersOfTenSmall[m % 32]);
  if (q % 16 != 0) x = apply(x, kPowersOfTenMiddle[q % 16]);
  if (q / 16 != 0) x = apply(x, kPowersOfTenLarge[q / 16]);
  return x;
}

inline DecimalForm ToDecimalForm(Extended80 x) {
  DecimalForm form;
  if (Extended80Exponent(x) == 0 || x.significand == 0) return form;
  const int b = int{Extended80Exponent(x)} - kExtended80Bias - std::countl_zero(x.significand);
  int n = ((b * 19728) >> 16) + 1;
  Extended80 y = Extended80RoundToInt(straight::Scale(Extended80Abs(x), 18 - n));
  if (Extended80LessEqual(kTenTo18, y)) {
    y = Extended80Div(y, kTen);
    ++n;
  }
  y = Extended80RoundToInt(y);
  form.exponent = static_cast<std::int16_t>(n);
  form.negative = Extended80Sign(x);
  char digits[18];
  std::uint64_t value = Extended80ToUint64(y);
  for (int i = 17; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  int length = 15;
  if (digits[15] >= '5') {
    while (length > 0 && digits[length - 1] == '9') --length;
    if (length == 0) {
      form.digits = "1";
      ++form.exponent;
      return form;
    }
    ++digits[length - 1];
  }
  while (length > 0 && digits[length - 1] == '0') --length;
  form.digits.assign(digits, static_cast<std::size_t>(length));
  return form;
}

inline std::string DecimalFormToText(const DecimalForm& form) {
  if (form.digits.empty()) return "0";
  const char mark = DecimalMark();
  const std::string& digits = form.digits;
  const int n = form.exponent;
  std::string text = form.negative ? "-" : "";
  if (n > 15 || n < -3) {
    text += digits[0];
    if (digits.size() > 1) text.append(1, mark).append(digits, 1);
    text += 'E';
    text += std::to_string(n - 1);
  } else if (n >= 1) {
    const auto whole = static_cast<std::size_t>(n);
    if (digits.size() <= whole) {
      text.append(digits).append(whole - digits.size(), '0');
    } else {
      text.append(digits, 0, whole).append(1, mark).append(digits, whole);
    }
  } else {
    text.append("0").append(1, mark).append(static_cast<std::size_t>(-n), '0').append(digits);
  }
  return text;
}

inline std::string NumberToText(Extended80 x) {
  if (Extended80IsNaN(x)) return "NAN";
  if (Extended80IsInf(x)) return Extended80Sign(x) ? "-INF" : "INF";
  return straight::DecimalFormToText(straight::ToDecimalForm(x));
}

// TextToNumber with every digit taken through Extended80Mul and Extended80Add.
inline Extended80 TextToNumber(std::string_view text) {
  const char mark = DecimalMark();
  std::size_t i = 0;
  const std::size_t end = text.size();
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  while (i < end && text[i] == ' ') ++i;
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  MaskedFloatFaults masked;
  Extended80 accumulator{};
  auto add = [&](char c) {
    accumulator = Extended80Add(Extended80Mul(accumulator, kTen), Extended80FromInt(c - '0'));
  };
  bool sawNumber = false;
  std::int64_t fractionDigits = 0;
  for (; i < end && isDigit(text[i]); ++i) {
    add(text[i]);
    sawNumber = true;
  }
  if (i < end && text[i] == mark) {
    ++i;
    sawNumber = true;
    for (; i < end && isDigit(text[i]); ++i) {
      add(text[i]);
      ++fractionDigits;
    }
  }
  if (!sawNumber) ThrowNotANumber(text);
  int exponent = 0;
  if (i < end && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    while (i < end && isDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    if (negativeExponent) exponent = -exponent;
  }
  while (i < end && text[i] == ' ') ++i;
  if (i != end) ThrowNotANumber(text);
  const std::int64_t scale = std::max<std::int64_t>(exponent - fractionDigits, -6000);
  Extended80 value = straight::Scale(accumulator, static_cast<int>(scale));
  if (negative) value = Extended80Negate(value);
  if (masked.Recorded(FloatFault::kOverflow) || masked.Recorded(FloatFault::kInvalidOp) ||
      Extended80IsInf(value) || Extended80IsNaN(value)) {
    ThrowNotANumber(text);
  }
  return value;
}

// Extended80ToReal6 byte by byte; faults through RaiseFloatFault as the library does.
inline Real6 ToReal6(Extended80 value) {
  if (Extended80IsNaN(value)) {
    RaiseFloatFault(FloatFault::kInvalidOp);
    return Real6{};
  }
  if (Extended80IsZero(value)) return Real6{};
  std::uint64_t significand = value.significand;
  int exponent = Extended80Exponent(value);
  if (exponent == 0) exponent = 1;
  if (significand == 0) return Real6{};
  const int shift = std::countl_zero(significand);
  significand <<= shift;
  exponent -= shift;
  std::uint64_t kept = significand >> 24;
  if ((significand & (std::uint64_t{1} << 23)) != 0) {
    ++kept;
    if (kept == (std::uint64_t{1} << 40)) {
      kept >>= 1;
      ++exponent;
    }
  }
  const int e = exponent - kExtended80Bias + 129;
  if (e <= 0) return Real6{};
  if (e >= 256) {
    RaiseFloatFault(FloatFault::kOverflow);
    return Real6{};
  }
  Real6 result;
  result.bytes[0] = static_cast<std::uint8_t>(e);
  for (int i = 0; i < 5; ++i) result.bytes[1 + i] = static_cast<std::uint8_t>(kept >> (8 * i));
  result.bytes[5] =
      static_cast<std::uint8_t>((result.bytes[5] & 0x7Fu) | (Extended80Sign(value) ? 0x80u : 0u));
  return result;
}

}  // namespace hopvale::straight
