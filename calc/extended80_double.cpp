#include "calc/extended80_double.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include "calc/bit_cast.h"

#include "calc/errors.h"

namespace hopvale {

namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

// Rounds value to a binary format of Precision significant bits whose normal exponents run
// from MinExponent to MaxExponent.
template <typename Float, int Precision, int MinExponent, int MaxExponent>
Float RoundExtended80(Extended80 value) {
  const bool negative = Extended80Sign(value);
  const int biased = Extended80Exponent(value);
  std::uint64_t significand = value.significand;
  const Float sign = negative ? Float(-1) : Float(1);
  if (biased == 0x7FFF) {
    if ((significand << 1) == 0) return sign * std::numeric_limits<Float>::infinity();
    return std::copysign(std::numeric_limits<Float>::quiet_NaN(), sign);
  }
  if (significand == 0) return sign * Float(0);
  // value = significand / 2^63 * 2^exponent with the significand's top bit set.
  const int leadingZeros = std::countl_zero(significand);
  significand <<= leadingZeros;
  const int exponent = (biased == 0 ? 1 : biased) - kExtended80Bias - leadingZeros;

  const int kept = exponent >= MinExponent ? Precision : Precision - (MinExponent - exponent);
  if (kept < 0) return sign * Float(0);
  std::uint64_t quotient = kept == 0 ? 0 : significand >> (64 - kept);
  const std::uint64_t rest = kept == 0 ? significand : significand << kept;
  if (rest > kTopBit || (rest == kTopBit && (quotient & 1))) ++quotient;
  if (exponent > MaxExponent ||
      (exponent == MaxExponent && quotient == (std::uint64_t{1} << Precision))) {
    throw EOverflow();
  }
  return sign * std::ldexp(static_cast<Float>(quotient), exponent - kept + 1);
}

}  // namespace

Extended80 DoubleToExtended80(double value) {
  const auto bits = BitCast<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0x7FF) {
    const std::uint64_t payload = fraction == 0 ? 0 : (std::uint64_t{1} << 62) | (fraction << 11);
    return PackExtended80(negative, 0x7FFF, kTopBit | payload);
  }
  if (biased == 0) {
    if (fraction == 0) return PackExtended80(negative, 0, 0);
    const int shift = std::countl_zero(fraction);
    return PackExtended80(negative, static_cast<std::uint16_t>(15372 - shift), fraction << shift);
  }
  return PackExtended80(negative, static_cast<std::uint16_t>(biased + 15360),
                        kTopBit | (fraction << 11));
}

double Extended80ToDouble(Extended80 value) {
  return RoundExtended80<double, 53, -1022, 1023>(value);
}

float Extended80ToFloat(Extended80 value) {
  return RoundExtended80<float, 24, -126, 127>(value);
}

}  // namespace hopvale
