// NaN results, chosen as the x87 chooses them.
#include "calc/extended80_internal.h"
#include "calc/float_faults.h"

namespace hopvale::extended80_internal {

namespace {

constexpr Extended80 Quieted(Extended80 a) {
  return {a.signExponent, a.significand | kQuietBit};
}

// Of two NaNs of the same kind the x87 keeps the larger significand; on a tie, the positive one.
constexpr Extended80 LargerSignificand(Extended80 a, Extended80 b) {
  const std::uint64_t fractionA = a.significand & kFractionMask;
  const std::uint64_t fractionB = b.significand & kFractionMask;
  if (fractionA != fractionB) return Quieted(fractionA > fractionB ? a : b);
  return Quieted(a.signExponent <= b.signExponent ? a : b);
}

}  // namespace

Extended80 PropagateNaN(Extended80 a, Extended80 b) {
  const Kind kindA = Unpack(a).kind;
  const Kind kindB = Unpack(b).kind;
  if (kindA == Kind::kSignallingNaN || kindB == Kind::kSignallingNaN) {
    RaiseFloatFault(FloatFault::kInvalidOp);
  }
  if (!IsNaNKind(kindA)) return Quieted(b);
  if (!IsNaNKind(kindB)) return Quieted(a);
  if (kindA == kindB) return LargerSignificand(a, b);
  // One quiet, one signalling: the quiet one wins.
  return Quieted(kindA == Kind::kQuietNaN ? a : b);
}

Extended80 InvalidResult() {
  RaiseFloatFault(FloatFault::kInvalidOp);
  return kDefaultNaN;
}

}  // namespace hopvale::extended80_internal
