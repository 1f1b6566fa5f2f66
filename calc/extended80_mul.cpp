// Multiplication.
#include "calc/extended80_internal.h"

namespace hopvale {

using namespace extended80_internal;

namespace {

// The product of two finite non-zero operands with normalised significands.
Extended80 MultiplyFinite(const Unpacked& x, const Unpacked& y) {
  const bool negative = x.negative != y.negative;
  // Two normalised significands give a product in [2^126, 2^128): exact in 128 bits.
  const Significand128 product = Mul64To128(x.significand, y.significand);
  // A product below 2^127 moves up one bit: by shifts rather than a branch, as either case is
  // as likely as the other.
  const auto low = static_cast<std::uint32_t>(1 - (product.high >> 63));
  const std::int32_t exponent =
      x.exponent + y.exponent - kExtended80Bias + 1 - static_cast<std::int32_t>(low);
  return RoundPackExtended80(negative, exponent,
                             (product.high << low) | ((product.extra >> 63) & low),
                             product.extra << low);
}

}  // namespace

Extended80 Extended80Mul(Extended80 a, Extended80 b) {
  if (IsNormalFinite(a) && IsNormalFinite(b))
    return MultiplyFinite(UnpackNormal(a), UnpackNormal(b));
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
  return MultiplyFinite(x, y);
}

}  // namespace hopvale
