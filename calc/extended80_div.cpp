// Division.
#include "calc/extended80_internal.h"
#include "calc/float_faults.h"

namespace hopvale {

using namespace extended80_internal;

namespace {

// What the next 64 quotient bits mean to rounding at the last bit, as the funnel reads them:
// above, at or below one half, and whether any of them is non-zero. remainder < divisor, and
// divisor >= 2^63.
constexpr std::uint64_t RoundingBits(std::uint64_t remainder, std::uint64_t divisor) {
  // Twice a remainder of 2^63 or more is at least 2^64, beyond any divisor.
  // Without branches: the remainder is as good as random.
  const bool aboveHalf = (remainder >= kIntegerBit) | ((remainder << 1) > divisor);
  const bool half = (remainder < kIntegerBit) & ((remainder << 1) == divisor);
  return (aboveHalf | half ? kIntegerBit : 0u) | (remainder != 0 && !half ? 1u : 0u);
}

// The division with the 128-by-64 step given: divide(high, low, divisor) for high < divisor.
template <typename Divide>
Extended80 DivideFinite(const Unpacked& x, const Unpacked& y, Divide divide);

template <typename Divide>
Extended80 DivideWith(Extended80 a, Extended80 b, Divide divide) {
  if (IsNormalFinite(a) && IsNormalFinite(b)) {
    return DivideFinite(UnpackNormal(a), UnpackNormal(b), divide);
  }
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
  return DivideFinite(x, y, divide);
}

// The quotient of two finite non-zero operands with normalised significands.
template <typename Divide>
Extended80 DivideFinite(const Unpacked& x, const Unpacked& y, Divide divide) {
  const bool negative = x.negative != y.negative;
  // First 64 quotient bits with the integer bit on top.
  // A dividend significand at least the divisor's is halved first, so that the quotient fits;
  // by shifts rather than a branch, as either case is as likely as the other.
  const auto halve = static_cast<std::uint32_t>(x.significand >= y.significand ? 1 : 0);
  const std::int32_t exponent =
      x.exponent - y.exponent + kExtended80Bias - 1 + static_cast<std::int32_t>(halve);
  const QuotientRemainder first = divide(
      x.significand >> halve, (x.significand << 63) & (0 - std::uint64_t{halve}), y.significand);
  if (exponent > 0) {
    // A normal result is rounded on the half-ulp bit and "anything below it" alone, and the
    // remainder already tells both.
    return RoundPackExtended80(negative, exponent, first.quotient,
                               RoundingBits(first.remainder, y.significand));
  }
  // A denormal result shifts the rounding position down into the next 64 quotient bits: a
  // non-zero final remainder is jammed into the lowest of them.
  const QuotientRemainder second = divide(first.remainder, 0, y.significand);
  const std::uint64_t extra = second.quotient | (second.remainder != 0 ? 1u : 0u);
  return RoundPackExtended80(negative, exponent, first.quotient, extra);
}

}  // namespace

Extended80 Extended80Div(Extended80 a, Extended80 b) {
  return DivideWith(a, b, [](std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
    return Div128By64(high, low, divisor);
  });
}

namespace extended80_internal {

Extended80 DivideByPrepared(Extended80 a, Extended80 b, std::uint64_t reciprocal) {
  return DivideWith(a, b,
                    [reciprocal](std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
                      return Div128By64Prepared(high, low, divisor, reciprocal);
                    });
}

}  // namespace extended80_internal

}  // namespace hopvale
