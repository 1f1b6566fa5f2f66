#include <bit>

#include "calc/extended80_internal.h"
#include "calc/number_text.h"
#include "calc/power_of_ten.h"

namespace hopvale {

namespace {
constexpr int kFormDigits = 18;
constexpr int kShownDigits = static_cast<int>(SignificantDigits::kFull);
// 19728 / 65536 lies just below log10(2), so the estimate is never too high by more than one.
constexpr int kLog10Of2Numerator = 19728;
constexpr int kLog10Of2Shift = 16;
constexpr Extended80 kTen{0x4002, 0xA000000000000000};
constexpr Extended80 kTenTo18{0x403A, 0xDE0B6B3A76400000};
constexpr std::uint64_t kEighteenDigits = 1000000000000000000u;  // 10^18

// "00" to "99", for writing digits two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The digits of n < 10^(2 * pairs - 1) or < 10^(2 * pairs), leading zeros included: n / 10^6 as
// a fixed-point number with 48 fraction bits (the multiplier is 2^48 / 10^6 rounded up) gives
// the first pair as its integer part and each further pair from the fraction times 100; the
// multiplier's excess stays below one unit of the last pair for every n < 10^8 (checked
// exhaustively). Seven digits write the first pair's second character only. Each character is
// stored where it stays, so that nothing is read back through a wider load.
template <int kDigits>
void WriteDigits(std::uint32_t n, char* out) {
  static_assert(kDigits == 7 || kDigits == 8);
  constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << 48) - 1;
  std::uint64_t y = std::uint64_t{n} * 281474977u;
  if constexpr (kDigits == 8) *out++ = kDigitPairs[2 * (y >> 48)];
  *out++ = kDigitPairs[2 * (y >> 48) + 1];
  for (int pair = 0; pair < 3; ++pair) {
    y = (y & kFractionMask) * 100;
    *out++ = kDigitPairs[2 * (y >> 48)];
    *out++ = kDigitPairs[2 * (y >> 48) + 1];
  }
}

// The number of trailing decimal zeros of 0 < n < 10^8, by halving the candidates rather than
// digit by digit, with selections the compiler can make without branches.
int TrailingZeros(std::uint32_t n) {
  int zeros = 0;
  const bool four = n % 10000 == 0;
  n = four ? n / 10000 : n;
  zeros += four ? 4 : 0;
  const bool two = n % 100 == 0;
  n = two ? n / 100 : n;
  zeros += two ? 2 : 0;
  zeros += n % 10 == 0 ? 1 : 0;
  return zeros;
}

constexpr std::uint64_t PowerOfTen(int n) {
  std::uint64_t power = 1;
  for (int i = 0; i < n; ++i) power *= 10;
  return power;
}

// The 18-digit integer (leading zeros included) cut to kShown digits. Rounds on the digit after
// the last kept one alone: adding one to the kept digits as an integer carries leftwards exactly
// as digit-by-digit carrying does, and a carry past the first digit (10^kShown) leaves the
// single digit 1 and raises the exponent. Then the trailing zeros go.
template <int kShown>
void CutToShownDigits(std::uint64_t eighteen, DecimalForm& form) {
  static_assert(kShown >= 1 && kShown <= kShownDigits);
  // Only the lowest 18 digits are ever written out, whatever the value.
  if (eighteen >= kEighteenDigits) eighteen %= kEighteenDigits;
  const std::uint64_t withNext = eighteen / PowerOfTen(kFormDigits - kShown - 1);
  const std::uint64_t head = withNext / 10;
  // The carry as a number, not a branch: the next digit is as good as random.
  const std::uint64_t kept = head + static_cast<std::uint64_t>(withNext - head * 10 >= 5);
  if (kept == PowerOfTen(kShown)) {
    form.digits[0] = '1';
    form.length = 1;
    ++form.exponent;
    return;
  }
  // Written as fifteen digits, the kept ones padded with zeros, then the trailing zeros dropped.
  const std::uint64_t fifteen = kept * PowerOfTen(kShownDigits - kShown);
  const auto high = static_cast<std::uint32_t>(fifteen / 100000000u);
  const auto low = static_cast<std::uint32_t>(fifteen % 100000000u);
  WriteDigits<7>(high, form.digits);
  WriteDigits<8>(low, form.digits + 7);
  int length = 0;
  if (low != 0) {
    length = kShownDigits - TrailingZeros(low);
  } else if (high != 0) {
    length = 7 - TrailingZeros(high);
  }
  form.length = static_cast<std::uint8_t>(length);
}

// Nearest, ties to even, of value / 2^shift for 0 <= shift < 64.
constexpr std::uint64_t RoundShiftRight(std::uint64_t value, int shift) {
  if (shift == 0) return value;
  const std::uint64_t whole = value >> shift;
  const std::uint64_t fraction = value & ((std::uint64_t{1} << shift) - 1);
  const std::uint64_t half = std::uint64_t{1} << (shift - 1);
  return whole + (((fraction > half) | ((fraction == half) & ((whole & 1) != 0))) ? 1u : 0u);
}

// RoundToInt(Div(y, 10)) for an integer 10^18 <= y < 2^64. The quotient lies in [10^17, 2^61),
// so the division keeps f = 64 - (bits of its integer part) fraction bits: rounding y * 2^f / 10
// to an integer is that division's rounding. Its remainder, (y mod 10) * 2^f mod 10, is even, so
// it is never a tie. Then the integer rounding of the result.
std::uint64_t TenthRounded(std::uint64_t y) {
  const std::uint64_t whole = y / 10;
  const std::uint64_t rest = y % 10;
  const int f = std::countl_zero(whole);
  const std::uint64_t scaledRest = rest << f;
  std::uint64_t significand = (whole << f) + scaledRest / 10;
  const bool up = scaledRest % 10 > 5;
  // A carry out of the top is the next power of two, an integer that needs no rounding.
  if (up && significand == UINT64_MAX) return std::uint64_t{1} << (64 - f);
  significand += static_cast<std::uint64_t>(up);
  return RoundShiftRight(significand, f);
}

// The 18-digit integer of the steps, RoundToInt(|x| * 10^k) (then the division by ten and the
// second RoundToInt when it reaches 10^18, which raise the decimal exponent), computed in
// integers for a normal x and 0 <= k < 32: the multiplication and each rounding reproduced bit
// for bit. False when x or the result falls outside that, for the general steps to take over.
bool EighteenDigitsDirect(Extended80 x, int k, std::uint64_t& digits, int& exponent) {
  if (k < 0 || k >= static_cast<int>(kPowersOfTenSmall.size())) return false;
  if ((x.significand & (std::uint64_t{1} << 63)) == 0) return false;
  const Extended80 power = kPowersOfTenSmall[static_cast<std::size_t>(k)];
  // The multiplication: the full product, normalised, rounded to 64 bits, nearest-even.
  const extended80_internal::Significand128 product =
      extended80_internal::Mul64To128(x.significand, power.significand);
  // A product below 2^127 moves up one bit (by shifts, not a branch).
  const auto low = static_cast<unsigned>(1 - (product.high >> 63));
  int biased = int{Extended80Exponent(x)} + int{Extended80Exponent(power)} - kExtended80Bias + 1 -
               static_cast<int>(low);
  std::uint64_t significand = (product.high << low) | ((product.extra >> 63) & low);
  const std::uint64_t extra = product.extra << low;
  significand += extended80_internal::RoundsUp(significand, extra) ? 1u : 0u;
  if (significand == 0) {  // carry out of the top bit
    significand = extended80_internal::kIntegerBit;
    ++biased;
  }
  // The integer rounding, for a product of at least 1 and below 2^64.
  const int shift = kExtended80Bias + 63 - biased;
  if (shift < 0 || shift > 62) return false;
  const std::uint64_t y = RoundShiftRight(significand, shift);
  // Whether the estimate of the exponent was one too low depends on the value alone, so both
  // outcomes are computed and one is chosen, without a branch.
  const bool tenth = y >= kEighteenDigits;
  const std::uint64_t divided = TenthRounded(tenth ? y : kEighteenDigits);
  digits = tenth ? divided : y;
  exponent += tenth ? 1 : 0;
  return true;
}
}  // namespace

DecimalForm ToDecimalForm(Extended80 x, SignificantDigits shown) {
  DecimalForm form;
  // Zero and the denormals (exponent field 0) have the empty form.
  if (Extended80Exponent(x) == 0 || x.significand == 0) return form;

  // Binary exponent of the magnitude; an unnormal significand counts from its top set bit.
  const int b = int{Extended80Exponent(x)} - kExtended80Bias - std::countl_zero(x.significand);
  int n = ((b * kLog10Of2Numerator) >> kLog10Of2Shift) + 1;  // arithmetic shift: floor

  std::uint64_t digits = 0;
  if (!EighteenDigitsDirect(x, kFormDigits - n, digits, n)) {
    Extended80 y = Extended80RoundToInt(ScaleByPowerOfTen(Extended80Abs(x), kFormDigits - n));
    if (Extended80LessEqual(kTenTo18, y)) {
      y = Extended80Div(y, kTen);
      ++n;
    }
    digits = Extended80ToUint64(Extended80RoundToInt(y));
  }

  form.exponent = static_cast<std::int16_t>(n);
  form.negative = Extended80Sign(x);
  if (shown == SignificantDigits::kMetric) {
    CutToShownDigits<static_cast<int>(SignificantDigits::kMetric)>(digits, form);
  } else {
    CutToShownDigits<kShownDigits>(digits, form);
  }
  return form;
}

}  // namespace hopvale
