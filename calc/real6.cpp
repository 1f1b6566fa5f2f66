#include "calc/real6.h"

#include <cstddef>
#include "calc/bit_cast.h"

#include "calc/float_faults.h"

namespace hopvale {

namespace {
constexpr int kReal6Bias = 129;
// The Extended80 significand holds 64 bits, the Real6 one 40: 24 bits fall away.
constexpr int kDroppedBits = 24;

// The six bytes as three 16-bit words: the compiler moves these whole, where it would take six
// bytes one by one.
struct Real6Words {
  std::uint16_t word[3];
};
static_assert(sizeof(Real6) == sizeof(Real6Words));

// The six bytes as one integer, byte 0 lowest.
std::uint64_t Real6Bits(const Real6& value) {
  if constexpr (std::endian::native == std::endian::little) {
    const Real6Words words = BitCast<Real6Words>(value);
    return std::uint64_t{words.word[0]} | std::uint64_t{words.word[1]} << 16 |
           std::uint64_t{words.word[2]} << 32;
  } else {
    std::uint64_t bits = 0;
    for (std::size_t i = value.bytes.size(); i-- > 0;) bits = bits << 8 | value.bytes[i];
    return bits;
  }
}

// The six bytes of a Real6 from its biased exponent (1-255), 39 fraction bits (bits above them
// are ignored) and sign.
Real6 PackReal6(int biasedExponent, std::uint64_t fraction, bool negative) {
  const std::uint64_t bits = static_cast<std::uint64_t>(biasedExponent) |
                             (fraction & 0x7FFFFFFFFFu) << 8 |
                             (negative ? std::uint64_t{1} << 47 : 0u);
  if constexpr (std::endian::native == std::endian::little) {
    return BitCast<Real6>(
        Real6Words{{static_cast<std::uint16_t>(bits), static_cast<std::uint16_t>(bits >> 16),
                    static_cast<std::uint16_t>(bits >> 32)}});
  } else {
    Real6 result;
    for (std::size_t i = 0; i < result.bytes.size(); ++i) {
      result.bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    return result;
  }
}

}  // namespace

// Kept out of line (external linkage) so that the common case pays nothing for it.
namespace real6_detail {
Real6 NarrowUnusual(Extended80 value);
}  // namespace real6_detail

Extended80 Real6ToExtended80(Real6 value) {
  const std::uint64_t bits = Real6Bits(value);
  const auto e = static_cast<unsigned>(bits & 0xFFu);
  // Exponent byte 0 is zero, whatever the other bytes hold; a mask rather than a branch, as
  // stored quantities come in no predictable order.
  const std::uint64_t keep = e != 0 ? ~std::uint64_t{0} : 0;
  const std::uint64_t fraction = (bits >> 8) & 0x7FFFFFFFFFu;  // 39 bits
  const std::uint64_t significand = ((std::uint64_t{1} << 63) | fraction << kDroppedBits) & keep;
  const auto signExponent = static_cast<std::uint16_t>(
      (((bits >> 32) & 0x8000u) | (e - kReal6Bias + kExtended80Bias)) & keep);
  return Extended80{signExponent, significand};
}

Real6 Extended80ToReal6(Extended80 value) {
  const int biased = Extended80Exponent(value);
  if (biased != 0 && biased != 0x7FFF && (value.significand >> 63) != 0) {
    // A normal value, every computed quantity: round, then check the range.
    std::uint64_t kept = (value.significand >> kDroppedBits) +
                         ((value.significand >> (kDroppedBits - 1)) & 1u);  // ties away
    int e = biased - kExtended80Bias + kReal6Bias;
    if ((kept >> 40) != 0) {  // rounded up to the next power of two
      kept >>= 1;
      ++e;
    }
    if (e <= 0) return Real6{};
    if (e >= 256) {
      RaiseFloatFault(FloatFault::kOverflow);
      return Real6{};  // only reached with faults masked
    }
    return PackReal6(e, kept, Extended80Sign(value));
  }
  return real6_detail::NarrowUnusual(value);
}

Extended80 Extended80ThroughReal6(Extended80 value) {
  const int biased = Extended80Exponent(value);
  if (biased != 0 && biased != 0x7FFF && (value.significand >> 63) != 0) {
    // As in Extended80ToReal6, and the kept 40 bits put back at the top of the significand.
    std::uint64_t kept = (value.significand >> kDroppedBits) +
                         ((value.significand >> (kDroppedBits - 1)) & 1u);  // ties away
    int e = biased;
    if ((kept >> 40) != 0) {
      kept >>= 1;
      ++e;
    }
    const int stored = e - kExtended80Bias + kReal6Bias;
    if (stored <= 0) return Extended80{};
    if (stored >= 256) {
      RaiseFloatFault(FloatFault::kOverflow);
      return Extended80{};  // only reached with faults masked: the zero Real6, widened
    }
    return PackExtended80(Extended80Sign(value), static_cast<std::uint16_t>(e),
                          kept << kDroppedBits);
  }
  return Real6ToExtended80(real6_detail::NarrowUnusual(value));
}

namespace real6_detail {

// Extended80ToReal6 of zeros, denormals, unnormals, infinities and NaNs.
Real6 NarrowUnusual(Extended80 value) {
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
  return PackReal6(e, kept, Extended80Sign(value));
}

}  // namespace real6_detail

}  // namespace hopvale
