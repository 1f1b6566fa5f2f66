#include <bit>

#include "calc/number_text.h"
#include "calc/power_of_ten.h"

namespace hopvale {

namespace {
constexpr int kFormDigits = 18;
constexpr int kShownDigits = 15;
// 19728 / 65536 lies just below log10(2), so the estimate is never too high by more than one.
constexpr int kLog10Of2Numerator = 19728;
constexpr int kLog10Of2Shift = 16;
constexpr Extended80 kTen{0x4002, 0xA000000000000000};
constexpr Extended80 kTenTo18{0x403A, 0xDE0B6B3A76400000};
constexpr std::uint64_t kEighteenDigits = 1000000000000000000u;  // 10^18
constexpr std::uint64_t kFifteenDigits = 1000000000000000u;      // 10^15

// "00" to "99", for writing digits two at a time.
constexpr char kDigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The 18-digit integer (leading zeros included) cut to the shown digits. Rounds on the 16th
// digit alone: adding one to the first fifteen as an integer carries leftwards exactly as
// digit-by-digit carrying does, and a carry past the first digit (10^15) leaves the single
// digit 1 and raises the exponent. Then the trailing zeros go.
void CutToShownDigits(std::uint64_t eighteen, CompactDecimalForm& form) {
  // Only the lowest 18 digits are ever written out, whatever the value.
  if (eighteen >= kEighteenDigits) eighteen %= kEighteenDigits;
  std::uint64_t kept = eighteen / 1000;
  if ((eighteen / 100) % 10 >= 5) {
    ++kept;
    if (kept == kFifteenDigits) {
      form.digits[0] = '1';
      form.length = 1;
      ++form.exponent;
      return;
    }
  }
  int length = kShownDigits;
  if (kept == 0) length = 0;
  while (length > 0 && kept % 10 == 0) {
    kept /= 10;
    --length;
  }
  int at = length;
  while (at >= 2) {
    const std::uint64_t pair = kept % 100;
    kept /= 100;
    at -= 2;
    form.digits[at] = kDigitPairs[2 * pair];
    form.digits[at + 1] = kDigitPairs[2 * pair + 1];
  }
  if (at == 1) form.digits[0] = static_cast<char>('0' + kept);
  form.length = static_cast<std::uint8_t>(length);
}
}  // namespace

CompactDecimalForm ToCompactDecimalForm(Extended80 x) {
  CompactDecimalForm form;
  // Zero and the denormals (exponent field 0) have the empty form.
  if (Extended80Exponent(x) == 0 || x.significand == 0) return form;

  // Binary exponent of the magnitude; an unnormal significand counts from its top set bit.
  const int b = int{Extended80Exponent(x)} - kExtended80Bias - std::countl_zero(x.significand);
  int n = ((b * kLog10Of2Numerator) >> kLog10Of2Shift) + 1;  // arithmetic shift: floor

  Extended80 y = Extended80RoundToInt(ScaleByPowerOfTen(Extended80Abs(x), kFormDigits - n));
  if (Extended80LessEqual(kTenTo18, y)) {
    y = Extended80Div(y, kTen);
    ++n;
  }
  y = Extended80RoundToInt(y);

  form.exponent = static_cast<std::int16_t>(n);
  form.negative = Extended80Sign(x);
  CutToShownDigits(Extended80ToUint64(y), form);
  return form;
}

DecimalForm ToDecimalForm(Extended80 x) {
  const CompactDecimalForm compact = ToCompactDecimalForm(x);
  return DecimalForm{compact.exponent, compact.negative, std::string(compact.Digits())};
}

}  // namespace hopvale
