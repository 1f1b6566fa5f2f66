// Addition and subtraction.
#include <utility>

#include "calc/extended80_internal.h"

namespace hopvale {

namespace {

using namespace extended80_internal;

// |x| + |y| with the given sign; both finite and non-zero.
Extended80 AddMagnitudes(bool negative, Unpacked x, Unpacked y) {
  if (x.exponent < y.exponent) std::swap(x, y);
  const Significand128 aligned =
      ShiftRightJam128(y.significand, 0, static_cast<std::uint32_t>(x.exponent - y.exponent));
  const std::uint64_t sum = x.significand + aligned.high;
  if (sum >= x.significand) {
    return RoundPackExtended80(negative, x.exponent, sum, aligned.extra);
  }
  // Carry out of the top: shift the carry back in as the integer bit.
  const Significand128 halved = ShiftRightJam128(sum, aligned.extra, 1);
  return RoundPackExtended80(negative, x.exponent + 1, halved.high | kIntegerBit, halved.extra);
}

// x + y for finite, non-zero operands of opposite signs.
Extended80 SubtractMagnitudes(Unpacked x, Unpacked y) {
  const bool xSmaller =
      x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand);
  if (xSmaller) std::swap(x, y);
  if (x.exponent == y.exponent && x.significand == y.significand) {
    return PackExtended80(false, 0, 0);  // exact cancellation is +0 when rounding to nearest
  }
  // 128 bits hold the aligned subtrahend exactly up to a distance of 64; beyond that the jammed
  // bit stays far below the rounding position because the difference needs at most one bit of
  // renormalisation.
  const Significand128 aligned =
      ShiftRightJam128(y.significand, 0, static_cast<std::uint32_t>(x.exponent - y.exponent));
  const Significand128 difference = Sub128({x.significand, 0}, aligned);
  return NormRoundPackExtended80(x.negative, x.exponent, difference.high, difference.extra);
}

Extended80 AddSigned(Extended80 a, Extended80 b, bool negateB) {
  if (IsNormalFinite(a) && IsNormalFinite(b)) {
    const Unpacked x = UnpackNormal(a);
    Unpacked y = UnpackNormal(b);
    y.negative = y.negative != negateB;
    if (x.negative == y.negative) return AddMagnitudes(x.negative, x, y);
    return SubtractMagnitudes(x, y);
  }
  Unpacked x = Unpack(a);
  Unpacked y = Unpack(b);
  if (x.kind == Kind::kUnsupported || y.kind == Kind::kUnsupported) return InvalidResult();
  if (IsNaNKind(x.kind) || IsNaNKind(y.kind)) return PropagateNaN(a, b);
  y.negative = y.negative != negateB;
  if (x.kind == Kind::kInfinity || y.kind == Kind::kInfinity) {
    if (x.kind == y.kind && x.negative != y.negative) return InvalidResult();  // inf - inf
    return PackExtended80(x.kind == Kind::kInfinity ? x.negative : y.negative, kMaxExponent,
                          kIntegerBit);
  }
  if (x.kind == Kind::kZero && y.kind == Kind::kZero) {
    return PackExtended80(x.negative && y.negative, 0, 0);
  }
  // x + 0 is x, re-encoded canonically; the funnel cannot round or overflow here.
  if (y.kind == Kind::kZero) return RoundPackExtended80(x.negative, x.exponent, x.significand, 0);
  if (x.kind == Kind::kZero) return RoundPackExtended80(y.negative, y.exponent, y.significand, 0);
  if (x.negative == y.negative) return AddMagnitudes(x.negative, x, y);
  return SubtractMagnitudes(x, y);
}

}  // namespace

Extended80 Extended80Add(Extended80 a, Extended80 b) {
  return AddSigned(a, b, false);
}

Extended80 Extended80Sub(Extended80 a, Extended80 b) {
  return AddSigned(a, b, true);
}

}  // namespace hopvale
