// Extended80: the x87 80-bit double-extended format, in software, bit-exact on every compiler
// and CPU. Sign bit, 15-bit exponent (bias 16383), 64-bit significand with an explicit leading
// bit; denormals supported. Every arithmetic operation rounds its exact result once to 64
// significant bits, to nearest, ties to even, and raises faults through RaiseFloatFault
// (float_faults.h): invalid operation, division by zero, overflow. Underflow and inexact
// results are silent.
#pragma once

#include <bit>
#include <cstdint>

namespace hopvale {

struct Extended80 {
  std::uint16_t signExponent = 0;  // bit 15: sign; bits 0-14: biased exponent
  std::uint64_t significand = 0;   // bit 63 is the explicit integer bit

  friend bool operator==(const Extended80&, const Extended80&) = default;
};

// Field helpers. Exact, never fault.
constexpr Extended80 PackExtended80(bool negative, std::uint16_t biasedExponent,
                                    std::uint64_t significand) {
  return Extended80{static_cast<std::uint16_t>((negative ? 0x8000u : 0u) | (biasedExponent & 0x7FFFu)),
                    significand};
}
constexpr bool Extended80Sign(Extended80 a) { return (a.signExponent & 0x8000u) != 0; }
constexpr std::uint16_t Extended80Exponent(Extended80 a) { return a.signExponent & 0x7FFFu; }
constexpr int kExtended80Bias = 16383;

// Classification. Exact, never fault.
bool Extended80IsZero(Extended80 a);
bool Extended80IsInf(Extended80 a);
bool Extended80IsNaN(Extended80 a);

// Exact conversion of any 64-bit unsigned integer: every one fits the significand. Never
// faults.
constexpr Extended80 Extended80FromUint64(std::uint64_t value) {
  if (value == 0) return Extended80{};
  const int shift = std::countl_zero(value);
  return PackExtended80(false, static_cast<std::uint16_t>(kExtended80Bias + 63 - shift),
                        value << shift);
}

// The integer value of a = integral, 0 <= a < 2^64; the result for anything else is unspecified
// (callers pass rounded, in-range values). Never faults.
std::uint64_t Extended80ToUint64(Extended80 a);

// Sign changes: exact, never fault.
Extended80 Extended80Negate(Extended80 a);
Extended80 Extended80Abs(Extended80 a);

// a + b, a - b, a * b, a / b: rounded once to 64 bits, nearest-even. Faults: invalid operation
// (inf - inf, 0 * inf, 0 / 0, inf / inf, signalling NaN operand), division by zero (finite
// non-zero / 0), overflow (rounded result beyond the largest finite value).
Extended80 Extended80Add(Extended80 a, Extended80 b);
Extended80 Extended80Sub(Extended80 a, Extended80 b);
Extended80 Extended80Mul(Extended80 a, Extended80 b);
Extended80 Extended80Div(Extended80 a, Extended80 b);

// a rounded to an integer, nearest, ties to even (x87 FRNDINT). Faults: invalid operation on a
// signalling NaN only.
Extended80 Extended80RoundToInt(Extended80 a);

// a <= b, an ordered comparison of non-NaN values (-0 == +0). Never faults; NaN compares false.
bool Extended80LessEqual(Extended80 a, Extended80 b);

inline Extended80 operator+(Extended80 a, Extended80 b) { return Extended80Add(a, b); }
inline Extended80 operator-(Extended80 a, Extended80 b) { return Extended80Sub(a, b); }
inline Extended80 operator*(Extended80 a, Extended80 b) { return Extended80Mul(a, b); }
inline Extended80 operator/(Extended80 a, Extended80 b) { return Extended80Div(a, b); }

}  // namespace hopvale
