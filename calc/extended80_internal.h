// Building blocks shared by the Extended80 operations: wide integer helpers, operand unpacking,
// NaN propagation and the one rounding funnel. The wide helpers are exact integer operations, so
// the compiler's 128-bit type or the processor's divide instruction, where there is one, give
// the very same bits as the plain 64-bit fallback that every other toolchain uses.
#pragma once

#include <bit>
#include <cstdint>
#include <type_traits>

#include "calc/extended80.h"

namespace hopvale::extended80_internal {

constexpr std::uint16_t kMaxExponent = 0x7FFF;
constexpr std::uint64_t kIntegerBit = 0x8000000000000000u;
constexpr std::uint64_t kQuietBit = 0x4000000000000000u;
constexpr std::uint64_t kFractionMask = 0x7FFFFFFFFFFFFFFFu;

// The x87's masked response to an invalid operation: negative quiet NaN, "real indefinite".
constexpr Extended80 kDefaultNaN = PackExtended80(true, kMaxExponent, kIntegerBit | kQuietBit);

// A 64-bit significand with 64 further bits below it; `extra` holds the rounding information
// (its top bit is the half-ulp bit, any lower bit set means "more than nothing").
struct Significand128 {
  std::uint64_t high;
  std::uint64_t extra;
};

// Full product of two 64-bit integers, from four 32-bit partial products.
constexpr Significand128 Mul64To128Portable(std::uint64_t a, std::uint64_t b) {
  const std::uint64_t aLow = a & 0xFFFFFFFFu, aHigh = a >> 32;
  const std::uint64_t bLow = b & 0xFFFFFFFFu, bHigh = b >> 32;
  const std::uint64_t lowLow = aLow * bLow;
  const std::uint64_t lowHigh = aLow * bHigh;
  const std::uint64_t highLow = aHigh * bLow;
  const std::uint64_t highHigh = aHigh * bHigh;
  const std::uint64_t middle = (lowLow >> 32) + (lowHigh & 0xFFFFFFFFu) + (highLow & 0xFFFFFFFFu);
  return {highHigh + (lowHigh >> 32) + (highLow >> 32) + (middle >> 32),
          (middle << 32) | (lowLow & 0xFFFFFFFFu)};
}

// Full product of two 64-bit integers: one multiply instruction where the compiler has a 128-bit
// type.
constexpr Significand128 Mul64To128(std::uint64_t a, std::uint64_t b) {
#if defined(__SIZEOF_INT128__) && !defined(HOPVALE_PORTABLE_WIDE_ARITHMETIC)
  const unsigned __int128 product = static_cast<unsigned __int128>(a) * b;
  return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
#else
  return Mul64To128Portable(a, b);
#endif
}

// (high, extra) shifted right by `distance`; every bit shifted out of `extra` is OR-ed into its
// lowest bit ("jammed"), so rounding still sees that something non-zero was lost.
constexpr Significand128 ShiftRightJam128(std::uint64_t high, std::uint64_t extra,
                                          std::uint32_t distance) {
  if (distance == 0) return {high, extra};
  if (distance < 64) {
    const std::uint64_t lost = extra << (64 - distance);
    return {high >> distance,
            (high << (64 - distance)) | (extra >> distance) | (lost != 0 ? 1u : 0u)};
  }
  if (distance == 64) return {0, high | (extra != 0 ? 1u : 0u)};
  if (distance < 128) {
    const std::uint64_t lost = (high << (128 - distance)) | extra;
    return {0, (high >> (distance - 64)) | (lost != 0 ? 1u : 0u)};
  }
  return {0, (high | extra) != 0 ? 1u : 0u};
}

// (high, extra) shifted left by `distance` < 128; nothing non-zero may be shifted out.
constexpr Significand128 ShiftLeft128(std::uint64_t high, std::uint64_t extra,
                                      std::uint32_t distance) {
  if (distance == 0) return {high, extra};
  if (distance < 64) return {(high << distance) | (extra >> (64 - distance)), extra << distance};
  return {extra << (distance - 64), 0};
}

constexpr Significand128 Sub128(Significand128 a, Significand128 b) {
  return {a.high - b.high - (a.extra < b.extra ? 1u : 0u), a.extra - b.extra};
}

// Quotient and remainder of (high:low) / divisor for high < divisor and divisor >= 2^63, by two
// steps of schoolbook division in 32-bit digits; each step's trial digit is at most two too big.
struct QuotientRemainder {
  std::uint64_t quotient;
  std::uint64_t remainder;
};
constexpr QuotientRemainder Div128By64Portable(std::uint64_t high, std::uint64_t low,
                                               std::uint64_t divisor) {
  const std::uint64_t divisorHigh = divisor >> 32, divisorLow = divisor & 0xFFFFFFFFu;
  std::uint64_t digits[2] = {low >> 32, low & 0xFFFFFFFFu};
  std::uint64_t partial = high;  // invariant: partial < divisor
  std::uint64_t quotient = 0;
  for (std::uint64_t next : digits) {
    std::uint64_t digit = partial / divisorHigh;
    std::uint64_t rest = partial - digit * divisorHigh;
    while (digit > 0xFFFFFFFFu || digit * divisorLow > ((rest << 32) | next)) {
      --digit;
      rest += divisorHigh;
      if (rest > 0xFFFFFFFFu) break;
    }
    // partial:next (96 bits) minus digit * divisor; exact modulo 2^64 since the true
    // remainder is below the divisor.
    partial = ((partial << 32) | next) - digit * divisor;
    quotient = (quotient << 32) | digit;
  }
  return {quotient, partial};
}

// As Div128By64Portable (same precondition, same result). On x86-64 one divide instruction does
// it: high < divisor keeps the quotient within 64 bits, so the instruction cannot fault. A plain
// 128-bit division would call a library routine that handles wider quotients too.
constexpr QuotientRemainder Div128By64(std::uint64_t high, std::uint64_t low,
                                       std::uint64_t divisor) {
#if defined(HOPVALE_PORTABLE_WIDE_ARITHMETIC)
  // The fallback alone, as toolchains without either fast way run it (for checking it here).
#elif (defined(__GNUC__) || defined(__clang__)) && defined(__x86_64__)
  if (!std::is_constant_evaluated()) {
    std::uint64_t quotient, remainder;
    __asm__("divq %4" : "=a"(quotient), "=d"(remainder) : "a"(low), "d"(high), "rm"(divisor));
    return {quotient, remainder};
  }
#elif defined(__SIZEOF_INT128__)
  const unsigned __int128 dividend = (static_cast<unsigned __int128>(high) << 64) | low;
  return {static_cast<std::uint64_t>(dividend / divisor),
          static_cast<std::uint64_t>(dividend % divisor)};
#endif
  return Div128By64Portable(high, low, divisor);
}

// The reciprocal of a divisor >= 2^63 for Div128By64Prepared: floor((2^128 - 1) / divisor) - 2^64.
constexpr std::uint64_t DivisorReciprocal(std::uint64_t divisor) {
  return Div128By64Portable(~divisor, ~std::uint64_t{0}, divisor).quotient;
}

// As Div128By64 (same precondition, same result) for a divisor whose reciprocal is known: two
// multiplications and at most two corrections instead of a division (Moller and Granlund,
// "Improved division by invariant integers", 2011). Plain 64-bit arithmetic where the compiler
// has no 128-bit type.
constexpr QuotientRemainder Div128By64Prepared(std::uint64_t high, std::uint64_t low,
                                               std::uint64_t divisor, std::uint64_t reciprocal) {
  const Significand128 estimate = Mul64To128(reciprocal, high);
  // estimate + (high + 1, low), as a 128-bit sum.
  const std::uint64_t estimateLow = estimate.extra + low;
  std::uint64_t quotient = estimate.high + high + 1 + (estimateLow < low ? 1u : 0u);
  std::uint64_t remainder = low - quotient * divisor;
  if (remainder > estimateLow) {
    --quotient;
    remainder += divisor;
  }
  if (remainder >= divisor) {
    ++quotient;
    remainder -= divisor;
  }
  return {quotient, remainder};
}

// An operand reduced to what the arithmetic needs. A finite non-zero value is always normalised
// (integer bit set); a denormal gets an exponent below 1 instead.
// The first three are in order of magnitude, which the comparisons rely on.
enum class Kind : std::uint8_t {
  kZero,
  kFinite,
  kInfinity,
  kQuietNaN,
  kSignallingNaN,
  kUnsupported
};
struct Unpacked {
  Kind kind;
  bool negative;
  std::int32_t exponent;
  std::uint64_t significand;
};

constexpr Unpacked Unpack(Extended80 a) {
  const bool negative = Extended80Sign(a);
  const std::int32_t exponent = Extended80Exponent(a);
  const std::uint64_t significand = a.significand;
  if (exponent == kMaxExponent) {
    // Without the integer bit these are pseudo-infinities and pseudo-NaNs, which the x87 rejects.
    if ((significand & kIntegerBit) == 0)
      return {Kind::kUnsupported, negative, exponent, significand};
    if ((significand & kFractionMask) == 0)
      return {Kind::kInfinity, negative, exponent, significand};
    return {(significand & kQuietBit) != 0 ? Kind::kQuietNaN : Kind::kSignallingNaN, negative,
            exponent, significand};
  }
  if (exponent == 0) {
    if (significand == 0) return {Kind::kZero, negative, 0, 0};
    // Denormal (and pseudo-denormal, which the x87 reads as exponent 1).
    const int shift = std::countl_zero(significand);
    return {Kind::kFinite, negative, 1 - shift, significand << shift};
  }
  // Unnormals and pseudo-zeros: a non-zero exponent without the integer bit.
  if ((significand & kIntegerBit) == 0)
    return {Kind::kUnsupported, negative, exponent, significand};
  return {Kind::kFinite, negative, exponent, significand};
}

// A finite normal value: what nearly every operand of the calculation is, and what the
// operations take a shorter way for.
constexpr bool IsNormalFinite(Extended80 a) {
  const std::uint16_t exponent = Extended80Exponent(a);
  return exponent != 0 && exponent != kMaxExponent && (a.significand & kIntegerBit) != 0;
}

// Unpack of a finite normal value.
constexpr Unpacked UnpackNormal(Extended80 a) {
  return {Kind::kFinite, Extended80Sign(a), Extended80Exponent(a), a.significand};
}

constexpr bool IsNaNKind(Kind kind) {
  return kind == Kind::kQuietNaN || kind == Kind::kSignallingNaN;
}

// RoundPackExtended80 for the exponents where the result may be denormal or overflow.
Extended80 RoundPackExtended80Edge(bool negative, std::int32_t exponent, std::uint64_t significand,
                                   std::uint64_t extra);

// Nearest, ties to even: up when more than half an ulp is lost, or exactly half and odd. Written
// without branches, since the lost bits of a computed value are as good as random.
constexpr bool RoundsUp(std::uint64_t significand, std::uint64_t extra) {
  return (extra > kIntegerBit) | ((extra == kIntegerBit) & ((significand & 1u) != 0));
}

// Rounds sign * (significand + extra / 2^64) * 2^(exponent - bias - 63) to 64 bits, nearest-even,
// and packs it. `significand` must have its integer bit set. An exponent below 1 gives a denormal
// or zero (silent underflow); beyond the largest finite value raises overflow, whose masked
// response is infinity. Inline for the normal range, which no rounding can leave.
inline Extended80 RoundPackExtended80(bool negative, std::int32_t exponent,
                                      std::uint64_t significand, std::uint64_t extra) {
  if (exponent <= 0 || exponent >= kMaxExponent - 1) {
    return RoundPackExtended80Edge(negative, exponent, significand, extra);
  }
  significand += RoundsUp(significand, extra) ? 1u : 0u;
  if (significand == 0) {  // carry out of the top bit
    significand = kIntegerBit;
    ++exponent;
  }
  return PackExtended80(negative, static_cast<std::uint16_t>(exponent), significand);
}

// As RoundPackExtended80, for a significand that may have leading zeros (or be zero, which
// gives +0).
Extended80 NormRoundPackExtended80(bool negative, std::int32_t exponent, std::uint64_t significand,
                                   std::uint64_t extra);

// Result for an operation with at least one NaN operand, quietened; raises invalid when a
// signalling NaN takes part. `b` may be the same value as `a` for one-operand operations.
Extended80 PropagateNaN(Extended80 a, Extended80 b);

// Raises invalid and returns its masked response.
Extended80 InvalidResult();

// What the next 64 quotient bits mean to rounding at the last bit, as the funnel reads them:
// above, at or below one half, and whether any of them is non-zero. remainder < divisor, and
// divisor >= 2^63.
constexpr std::uint64_t RoundingBits(std::uint64_t remainder, std::uint64_t divisor) {
  // Twice a remainder of 2^63 or more is at least 2^64, beyond any divisor. Without branches:
  // the remainder is as good as random.
  const bool aboveHalf = (remainder >= kIntegerBit) | ((remainder << 1) > divisor);
  const bool half = (remainder < kIntegerBit) & ((remainder << 1) == divisor);
  return ((aboveHalf | half) ? kIntegerBit : 0u) | ((remainder != 0 && !half) ? 1u : 0u);
}

// The quotient of two finite non-zero operands with normalised significands.
template <typename Divide>
Extended80 DivideFinite(const Unpacked& x, const Unpacked& y, Divide divide) {
  const bool negative = x.negative != y.negative;
  // First 64 quotient bits with the integer bit on top. A dividend significand at least the
  // divisor's is halved first, so that the quotient fits; by shifts rather than a branch, as
  // either case is as likely as the other.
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

// DivideFinite with a divisor whose reciprocal is known (DivisorReciprocal of its significand).
inline Extended80 DivideFiniteByPrepared(const Unpacked& x, const Unpacked& y,
                                         std::uint64_t reciprocal) {
  return DivideFinite(x, y,
                      [reciprocal](std::uint64_t high, std::uint64_t low, std::uint64_t divisor) {
                        return Div128By64Prepared(high, low, divisor, reciprocal);
                      });
}

// Extended80Div(a, b) for a finite normal b (integer bit set) whose significand's reciprocal
// (DivisorReciprocal) is known, as for the powers of ten: the same result and faults, without a
// division instruction.
Extended80 DivideByPrepared(Extended80 a, Extended80 b, std::uint64_t reciprocal);

}  // namespace hopvale::extended80_internal
