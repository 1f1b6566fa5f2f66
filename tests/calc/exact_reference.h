// Exact arithmetic for checking the rounded results: unsigned big integers, the exact decimal
// expansion of a binary value, and Extended80 operations done exactly and rounded once (to
// nearest, ties to even) for positive normal values. Slow and simple on purpose.
#pragma once

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/extended80.h"

namespace hopvale::exact {

class BigUint {
 public:
  BigUint(std::uint64_t value = 0) {
    while (value != 0) {
      limbs_.push_back(static_cast<std::uint32_t>(value));
      value >>= 32;
    }
  }

  static BigUint Power(std::uint32_t base, unsigned exponent) {
    BigUint result(1);
    for (unsigned i = 0; i < exponent; ++i) result.MulSmall(base);
    return result;
  }

  bool IsZero() const { return limbs_.empty(); }

  unsigned BitLength() const {
    if (limbs_.empty()) return 0;
    unsigned top = 32;
    while (((limbs_.back() >> (top - 1)) & 1u) == 0) --top;
    return static_cast<unsigned>(32 * (limbs_.size() - 1)) + top;
  }

  bool Bit(unsigned i) const {
    return i / 32 < limbs_.size() && ((limbs_[i / 32] >> (i % 32)) & 1u) != 0;
  }

  // Any set bit strictly below position i.
  bool AnyBelow(unsigned i) const {
    for (unsigned b = 0; b < i; ++b) {
      if (Bit(b)) return true;
    }
    return false;
  }

  // Up to 64 bits starting at position `from`.
  std::uint64_t Bits(unsigned from, unsigned count) const {
    std::uint64_t result = 0;
    for (unsigned b = 0; b < count; ++b) {
      if (Bit(from + b)) result |= std::uint64_t{1} << b;
    }
    return result;
  }

  void MulSmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (auto& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
    Trim();
  }

  // Divides in place, returns the remainder.
  std::uint32_t DivSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      const std::uint64_t current = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<std::uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    Trim();
    return static_cast<std::uint32_t>(remainder);
  }

  friend BigUint operator*(const BigUint& a, const BigUint& b) {
    BigUint result;
    result.limbs_.assign(a.limbs_.size() + b.limbs_.size(), 0);
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::uint64_t carry = 0;
      for (std::size_t j = 0; j < b.limbs_.size(); ++j) {
        const std::uint64_t t =
            std::uint64_t{a.limbs_[i]} * b.limbs_[j] + result.limbs_[i + j] + carry;
        result.limbs_[i + j] = static_cast<std::uint32_t>(t);
        carry = t >> 32;
      }
      result.limbs_[i + b.limbs_.size()] += static_cast<std::uint32_t>(carry);
    }
    result.Trim();
    return result;
  }

  friend BigUint operator+(const BigUint& a, const BigUint& b) {
    BigUint result;
    const std::size_t n = std::max(a.limbs_.size(), b.limbs_.size());
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t t = std::uint64_t{a.Limb(i)} + b.Limb(i) + carry;
      result.limbs_.push_back(static_cast<std::uint32_t>(t));
      carry = t >> 32;
    }
    if (carry != 0) result.limbs_.push_back(static_cast<std::uint32_t>(carry));
    return result;
  }

  // a - b for a >= b.
  friend BigUint operator-(const BigUint& a, const BigUint& b) {
    BigUint result;
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.limbs_.size(); ++i) {
      std::int64_t t = std::int64_t{a.limbs_[i]} - b.Limb(i) - borrow;
      borrow = t < 0 ? 1 : 0;
      if (t < 0) t += std::int64_t{1} << 32;
      result.limbs_.push_back(static_cast<std::uint32_t>(t));
    }
    result.Trim();
    return result;
  }

  BigUint operator<<(unsigned shift) const {
    BigUint result;
    result.limbs_.assign(shift / 32, 0);
    std::uint32_t carry = 0;
    const unsigned bits = shift % 32;
    for (std::uint32_t limb : limbs_) {
      result.limbs_.push_back(bits == 0 ? limb : (limb << bits) | carry);
      carry = bits == 0 ? 0 : limb >> (32 - bits);
    }
    if (carry != 0) result.limbs_.push_back(carry);
    result.Trim();
    return result;
  }

  friend int Compare(const BigUint& a, const BigUint& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() < b.limbs_.size() ? -1 : 1;
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
  }

  // Quotient; the remainder goes to *remainder. Binary long division.
  friend BigUint Divide(const BigUint& a, const BigUint& b, BigUint* remainder) {
    BigUint quotient, rest;
    std::vector<bool> bits(a.BitLength());
    for (unsigned i = a.BitLength(); i-- > 0;) {
      rest = rest << 1;
      if (a.Bit(i)) rest = rest + BigUint(1);
      bits[i] = Compare(rest, b) >= 0;
      if (bits[i]) rest = rest - b;
    }
    for (unsigned i = static_cast<unsigned>(bits.size()); i-- > 0;) {
      quotient = quotient << 1;
      if (bits[i]) quotient = quotient + BigUint(1);
    }
    *remainder = rest;
    return quotient;
  }

  std::string ToDecimal() const {
    if (IsZero()) return "0";
    BigUint rest = *this;
    std::string digits;
    while (!rest.IsZero()) digits.push_back(static_cast<char>('0' + rest.DivSmall(10)));
    std::reverse(digits.begin(), digits.end());
    return digits;
  }

 private:
  std::uint32_t Limb(std::size_t i) const { return i < limbs_.size() ? limbs_[i] : 0; }
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<std::uint32_t> limbs_;
};

// A non-negative binary value m * 2^exponent, exactly.
struct Dyadic {
  BigUint mantissa;
  int exponent = 0;
};

inline Dyadic FromExtended80(Extended80 x) {
  if (Extended80Exponent(x) == 0) return {BigUint(x.significand), 1 - kExtended80Bias - 63};
  return {BigUint(x.significand), int{Extended80Exponent(x)} - kExtended80Bias - 63};
}

// The Extended80 nearest to (m * 2^exponent + a positive amount below the last bit of m when
// `sticky`), ties to even. m > 0; the result must be a normal number.
inline Extended80 RoundToExtended80(const BigUint& m, int exponent, bool sticky = false) {
  const unsigned length = m.BitLength();
  std::uint64_t significand;
  int top = static_cast<int>(length) - 1 + exponent;  // value in [2^top, 2^(top+1))
  if (length <= 64) {
    if (sticky) throw std::logic_error("sticky bits need a longer mantissa");
    significand = m.Bits(0, 64) << (64 - length);
  } else {
    const unsigned dropped = length - 64;
    significand = m.Bits(dropped, 64);
    const bool half = m.Bit(dropped - 1);
    const bool rest = sticky || m.AnyBelow(dropped - 1);
    if (half && (rest || (significand & 1u) != 0)) {
      ++significand;
      if (significand == 0) {
        significand = std::uint64_t{1} << 63;
        ++top;
      }
    }
  }
  const int biased = top + kExtended80Bias;
  if (biased <= 0 || biased >= 0x7FFF) throw std::logic_error("outside the normal range");
  return PackExtended80(false, static_cast<std::uint16_t>(biased), significand);
}

// The Extended80 nearest to numerator / denominator (both positive).
inline Extended80 RoundQuotient(const BigUint& numerator, int exponent,
                                const BigUint& denominator) {
  // Shift so that the quotient carries at least 66 bits: 64 kept, a half bit and more.
  const int shift =
      67 + static_cast<int>(denominator.BitLength()) - static_cast<int>(numerator.BitLength());
  const int s = std::max(shift, 0);
  BigUint remainder;
  const BigUint quotient = Divide(numerator << static_cast<unsigned>(s), denominator, &remainder);
  return RoundToExtended80(quotient, exponent - s, !remainder.IsZero());
}

inline Extended80 NearestToPowerOfTen(unsigned n) {
  return RoundToExtended80(BigUint::Power(10, n), 0);
}

// The Extended80 nearest to numerator / 10^decimals.
inline Extended80 NearestToDecimal(std::uint64_t numerator, unsigned decimals) {
  return RoundQuotient(BigUint(numerator), 0, BigUint::Power(10, decimals));
}

// Exactly rounded operations on positive normal values.
inline Extended80 Mul(Extended80 a, Extended80 b) {
  const Dyadic x = FromExtended80(a), y = FromExtended80(b);
  return RoundToExtended80(x.mantissa * y.mantissa, x.exponent + y.exponent);
}

inline Extended80 Div(Extended80 a, Extended80 b) {
  const Dyadic x = FromExtended80(a), y = FromExtended80(b);
  return RoundQuotient(x.mantissa, x.exponent - y.exponent, y.mantissa);
}

inline Extended80 Add(Extended80 a, Extended80 b) {
  if (Extended80IsZero(a)) return b;
  if (Extended80IsZero(b)) return a;
  const Dyadic x = FromExtended80(a), y = FromExtended80(b);
  const int e = std::min(x.exponent, y.exponent);
  const BigUint sum = (x.mantissa << static_cast<unsigned>(x.exponent - e)) +
                      (y.mantissa << static_cast<unsigned>(y.exponent - e));
  return RoundToExtended80(sum, e);
}

// The nearest integer (ties to even) of a non-negative value below 2^64.
inline std::uint64_t RoundToInteger(Extended80 a) {
  if (Extended80IsZero(a)) return 0;
  const Dyadic x = FromExtended80(a);
  if (x.exponent >= 0) return (x.mantissa << static_cast<unsigned>(x.exponent)).Bits(0, 64);
  const unsigned fraction = static_cast<unsigned>(-x.exponent);
  std::uint64_t whole = x.mantissa.Bits(fraction, 64);
  const bool half = x.mantissa.Bit(fraction - 1);
  if (half && (x.mantissa.AnyBelow(fraction - 1) || (whole & 1u) != 0)) ++whole;
  return whole;
}

// ScaleByPowerOfTen's steps, each operation exact and rounded once, on entries computed here.
inline Extended80 Scale(Extended80 x, int n) {
  if (n == 0) return x;
  if (n <= -5120) return Extended80{};
  const unsigned m = static_cast<unsigned>(n < 0 ? -n : n);
  auto apply = [n](Extended80 a, unsigned power) {
    const Extended80 p = NearestToPowerOfTen(power);
    return n < 0 ? Div(a, p) : Mul(a, p);
  };
  x = apply(x, m % 32);
  if ((m / 32) % 16 != 0) x = apply(x, 32 * ((m / 32) % 16));
  if (m / 512 != 0) x = apply(x, 512 * (m / 512));
  return x;
}

// The exact decimal expansion of a finite value, e.g. "-0.100000000000022737367544323206".
inline std::string ExactDecimal(Extended80 x) {
  if (Extended80IsZero(x)) return "0";
  const std::string sign = Extended80Sign(x) ? "-" : "";
  const Dyadic d = FromExtended80(x);
  if (d.exponent >= 0) return sign + (d.mantissa << static_cast<unsigned>(d.exponent)).ToDecimal();
  const unsigned places = static_cast<unsigned>(-d.exponent);
  std::string digits = (d.mantissa * BigUint::Power(5, places)).ToDecimal();
  if (digits.size() <= places) digits = std::string(places + 1 - digits.size(), '0') + digits;
  digits = digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
  while (digits.back() == '0') digits.pop_back();
  if (digits.back() == '.') digits.pop_back();
  return sign + digits;
}

}  // namespace hopvale::exact
