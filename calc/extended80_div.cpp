// Division.
#include "calc/extended80_internal.h"
#include "calc/float_faults.h"

namespace hopvale {

using namespace extended80_internal;

namespace {

// The division with the 128-by-64 step given: divide(high, low, divisor) for high < divisor.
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
