#include "calc/real6.h"

#include <bit>

#include "calc/float_faults.h"

namespace hopvale {

namespace {
constexpr int kReal6Bias = 129;
// The Extended80 significand holds 64 bits, the Real6 one 40: 24 bits fall away.
constexpr int kDroppedBits = 24;
}  // namespace

Extended80 Real6ToExtended80(Real6 value) {
  const auto& b = value.bytes;
  if (b[0] == 0) return Extended80{};
  std::uint64_t fraction = std::uint64_t{b[1]} | std::uint64_t{b[2]} << 8 |
                           std::uint64_t{b[3]} << 16 | std::uint64_t{b[4]} << 24 |
                           std::uint64_t{b[5] & 0x7Fu} << 32;
  const bool negative = (b[5] & 0x80u) != 0;
  const std::uint64_t significand = (std::uint64_t{1} << 63) | fraction << kDroppedBits;
  const int exponent = int{b[0]} - kReal6Bias + kExtended80Bias;
  return PackExtended80(negative, static_cast<std::uint16_t>(exponent), significand);
}

Real6 Extended80ToReal6(Extended80 value) {
  if (Extended80IsNaN(value)) {
    RaiseFloatFault(FloatFault::kInvalidOp);
    return Real6{};  // only reached with faults masked
  }
  if (Extended80IsZero(value)) return Real6{};

  std::uint64_t significand = value.significand;
  int exponent = Extended80Exponent(value);  // biased
  if (exponent == 0) exponent = 1;           // denormals share the smallest exponent
  if (significand == 0) return Real6{};
  // Normalise denormals and unnormals so that bit 63 leads.
  const int shift = std::countl_zero(significand);
  significand <<= shift;
  exponent -= shift;

  // Nearest, ties away from zero: only the first dropped bit decides, the rest play no part.
  const std::uint64_t roundBit = std::uint64_t{1} << (kDroppedBits - 1);
  std::uint64_t kept = significand >> kDroppedBits;  // 40 bits, bit 39 set
  if ((significand & roundBit) != 0) {
    ++kept;
    if (kept == (std::uint64_t{1} << 40)) {
      kept >>= 1;
      ++exponent;
    }
  }

  const int e = exponent - kExtended80Bias + kReal6Bias;
  if (e <= 0) return Real6{};
  if (e >= 256) {  // infinities land here too, their exponent being the largest
    RaiseFloatFault(FloatFault::kOverflow);
    return Real6{};  // only reached with faults masked
  }
  Real6 result;
  result.bytes[0] = static_cast<std::uint8_t>(e);
  for (int i = 0; i < 5; ++i) result.bytes[1 + i] = static_cast<std::uint8_t>(kept >> (8 * i));
  result.bytes[5] =
      static_cast<std::uint8_t>((result.bytes[5] & 0x7Fu) | (Extended80Sign(value) ? 0x80u : 0u));
  return result;
}

}  // namespace hopvale
