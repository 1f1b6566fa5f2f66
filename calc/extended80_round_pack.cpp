// The rounding funnel every Extended80 operation ends in: its edges, where results turn denormal
// or overflow (the normal range is inline in extended80_internal.h), and renormalisation.
#include <bit>

#include "calc/extended80_internal.h"
#include "calc/float_faults.h"

namespace hopvale::extended80_internal {

Extended80 RoundPackExtended80Edge(bool negative, std::int32_t exponent, std::uint64_t significand,
                                   std::uint64_t extra) {
  if (exponent <= 0) {
    // Too small for a normal result: denormalise first and round once, which is what the x87
    // does with underflow masked. A round-up into the integer bit yields the smallest normal.
    const Significand128 shifted =
        ShiftRightJam128(significand, extra, static_cast<std::uint32_t>(1 - exponent));
    std::uint64_t denormal = shifted.high;
    if (RoundsUp(denormal, shifted.extra)) ++denormal;
    return PackExtended80(negative, (denormal & kIntegerBit) != 0 ? 1 : 0, denormal);
  }
  if (RoundsUp(significand, extra)) {
    ++significand;
    if (significand == 0) {  // carry out of the top bit
      significand = kIntegerBit;
      ++exponent;
    }
  }
  if (exponent >= kMaxExponent) {
    RaiseFloatFault(FloatFault::kOverflow);
    return PackExtended80(negative, kMaxExponent, kIntegerBit);
  }
  return PackExtended80(negative, static_cast<std::uint16_t>(exponent), significand);
}

Extended80 NormRoundPackExtended80(bool negative, std::int32_t exponent, std::uint64_t significand,
                                   std::uint64_t extra) {
  if (significand == 0) {
    if (extra == 0) return PackExtended80(false, 0, 0);
    significand = extra;
    extra = 0;
    exponent -= 64;
  }
  const int shift = std::countl_zero(significand);
  const Significand128 normal = ShiftLeft128(significand, extra, static_cast<std::uint32_t>(shift));
  return RoundPackExtended80(negative, exponent - shift, normal.high, normal.extra);
}

}  // namespace hopvale::extended80_internal
