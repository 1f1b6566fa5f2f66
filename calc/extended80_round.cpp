// Rounding to an integer, as the x87 FRNDINT does under rounding to nearest.
#include "calc/extended80_internal.h"

namespace hopvale {

using namespace extended80_internal;

Extended80 Extended80RoundToInt(Extended80 a) {
  const Unpacked x = Unpack(a);
  switch (x.kind) {
    case Kind::kUnsupported:
      return InvalidResult();
    case Kind::kSignallingNaN:
    case Kind::kQuietNaN:
      return PropagateNaN(a, a);
    case Kind::kZero:
    case Kind::kInfinity:
      return a;
    case Kind::kFinite:
      break;
  }
  constexpr std::int32_t kHalfExponent = kExtended80Bias - 1;       // 0.5 <= |a| < 1
  constexpr std::int32_t kIntegralExponent = kExtended80Bias + 63;  // no fraction bits left
  if (x.exponent >= kIntegralExponent) return a;
  if (x.exponent < kHalfExponent) return PackExtended80(x.negative, 0, 0);
  if (x.exponent == kHalfExponent) {
    // Exactly one half goes to the even neighbour, zero.
    if (x.significand == kIntegerBit) return PackExtended80(x.negative, 0, 0);
    return PackExtended80(x.negative, kExtended80Bias, kIntegerBit);
  }
  const std::uint64_t unit = std::uint64_t{1} << (kIntegralExponent - x.exponent);
  const std::uint64_t fractionMask = unit - 1;
  const std::uint64_t fraction = x.significand & fractionMask;
  std::uint64_t integral = x.significand & ~fractionMask;
  const std::uint64_t half = unit >> 1;
  if (fraction > half || (fraction == half && (integral & unit) != 0)) {
    integral += unit;
    if (integral == 0) {  // carry out of the top: the next power of two
      return PackExtended80(x.negative, static_cast<std::uint16_t>(x.exponent + 1), kIntegerBit);
    }
  }
  return PackExtended80(x.negative, static_cast<std::uint16_t>(x.exponent), integral);
}

}  // namespace hopvale
