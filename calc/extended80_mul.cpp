// Multiplication.
#include "calc/extended80_internal.h"

namespace hopvale {

using namespace extended80_internal;

Extended80 Extended80Mul(Extended80 a, Extended80 b) {
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  if (x.kind == Kind::kUnsupported || y.kind == Kind::kUnsupported) return InvalidResult();
  if (IsNaNKind(x.kind) || IsNaNKind(y.kind)) return PropagateNaN(a, b);
  const bool negative = x.negative != y.negative;
  if (x.kind == Kind::kInfinity || y.kind == Kind::kInfinity) {
    if (x.kind == Kind::kZero || y.kind == Kind::kZero) return InvalidResult();  // 0 * inf
    return PackExtended80(negative, kMaxExponent, kIntegerBit);
  }
  if (x.kind == Kind::kZero || y.kind == Kind::kZero) return PackExtended80(negative, 0, 0);
  // Two normalised significands give a product in [2^126, 2^128): exact in 128 bits.
  const Significand128 product = Mul64To128(x.significand, y.significand);
  const std::int32_t exponent = x.exponent + y.exponent - kExtended80Bias;
  if ((product.high & kIntegerBit) != 0) {
    return RoundPackExtended80(negative, exponent + 1, product.high, product.extra);
  }
  const Significand128 normal = ShiftLeft128(product.high, product.extra, 1);
  return RoundPackExtended80(negative, exponent, normal.high, normal.extra);
}

}  // namespace hopvale
