// Division.
#include "calc/extended80_internal.h"
#include "calc/float_faults.h"

namespace hopvale {

using namespace extended80_internal;

Extended80 Extended80Div(Extended80 a, Extended80 b) {
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  if (x.kind == Kind::kUnsupported || y.kind == Kind::kUnsupported) return InvalidResult();
  if (IsNaNKind(x.kind) || IsNaNKind(y.kind)) return PropagateNaN(a, b);
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::kInfinity) {
    if (y.kind == Kind::kInfinity) return InvalidResult();  // inf / inf
    return PackExtended80(negative, kMaxExponent, kIntegerBit);
  }
  if (y.kind == Kind::kInfinity) return PackExtended80(negative, 0, 0);
  if (y.kind == Kind::kZero) {
    if (x.kind == Kind::kZero) return InvalidResult();  // 0 / 0
    RaiseFloatFault(FloatFault::kZeroDivide);
    return PackExtended80(negative, kMaxExponent, kIntegerBit);
  }
  if (x.kind == Kind::kZero) return PackExtended80(negative, 0, 0);

  // First 64 quotient bits with the integer bit on top, then 64 more as rounding bits; a
  // non-zero final remainder is jammed into the lowest of them.
  std::int32_t exponent = x.exponent - y.exponent + kExtended80Bias;
  QuotientRemainder first{};
  if (x.significand < y.significand) {
    first = Div128By64(x.significand, 0, y.significand);
    --exponent;
  } else {
    first = Div128By64(x.significand >> 1, x.significand << 63, y.significand);
  }
  const QuotientRemainder second = Div128By64(first.remainder, 0, y.significand);
  const std::uint64_t extra = second.quotient | (second.remainder != 0 ? 1u : 0u);
  return RoundPackExtended80(negative, exponent, first.quotient, extra);
}

}  // namespace hopvale
