// The exact operations: classification, sign changes, integer conversion, comparison.
#include "calc/extended80.h"

#include "calc/extended80_internal.h"

namespace hopvale {

using namespace extended80_internal;

bool Extended80IsZero(Extended80 a) {
  return Extended80Exponent(a) == 0 && a.significand == 0;
}

bool Extended80IsInf(Extended80 a) {
  return Extended80Exponent(a) == kMaxExponent && a.significand == kIntegerBit;
}

bool Extended80IsNaN(Extended80 a) {
  return Extended80Exponent(a) == kMaxExponent && (a.significand & kFractionMask) != 0;
}

std::uint64_t Extended80ToUint64(Extended80 a) {
  const Unpacked x = Unpack(a);
  if (x.kind != Kind::kFinite || x.negative || x.exponent < kExtended80Bias) return 0;
  const std::int32_t shift = kExtended80Bias + 63 - x.exponent;
  if (shift < 0) return UINT64_MAX;  // out of range: saturate rather than shift out of bounds
  return x.significand >> shift;
}

Extended80 Extended80Negate(Extended80 a) {
  return {static_cast<std::uint16_t>(a.signExponent ^ 0x8000u), a.significand};
}

Extended80 Extended80Abs(Extended80 a) {
  return {static_cast<std::uint16_t>(a.signExponent & 0x7FFFu), a.significand};
}

namespace {

constexpr bool IsOrdered(Kind kind) {
  return kind == Kind::kZero || kind == Kind::kFinite || kind == Kind::kInfinity;
}

// |x| < |y| for ordered operands.
constexpr bool MagnitudeLess(const Unpacked& x, const Unpacked& y) {
  if (x.kind != y.kind) return static_cast<int>(x.kind) < static_cast<int>(y.kind);
  if (x.kind != Kind::kFinite) return false;
  return x.exponent < y.exponent || (x.exponent == y.exponent && x.significand < y.significand);
}

constexpr bool OrderedLess(const Unpacked& x, const Unpacked& y) {
  if (x.kind == Kind::kZero && y.kind == Kind::kZero) return false;
  if (x.negative != y.negative) return x.negative;
  return x.negative ? MagnitudeLess(y, x) : MagnitudeLess(x, y);
}

}  // namespace

bool Extended80LessEqual(Extended80 a, Extended80 b) {
  const Unpacked x = Unpack(a);
  const Unpacked y = Unpack(b);
  return IsOrdered(x.kind) && IsOrdered(y.kind) && !OrderedLess(y, x);
}

}  // namespace hopvale
