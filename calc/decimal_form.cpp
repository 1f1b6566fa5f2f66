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

// The 18 decimal digits of value < 10^18, leading zeros included.
void WriteEighteenDigits(std::uint64_t value, char* digits) {
  for (int i = kFormDigits - 1; i >= 0; --i) {
    digits[i] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
}

// Rounds the 18 digits to 15 on the 16th digit alone, carrying leftwards, and drops trailing
// zeros. Returns the number of digits kept; a carry past the first digit raises the exponent.
int CutToShownDigits(char* digits, std::int16_t& exponent) {
  int length = kShownDigits;
  if (digits[kShownDigits] >= '5') {
    while (length > 0 && digits[length - 1] == '9') --length;  // each 9 passes over
    if (length == 0) {
      digits[0] = '1';
      ++exponent;
      return 1;
    }
    ++digits[length - 1];
  }
  while (length > 0 && digits[length - 1] == '0') --length;
  return length;
}
}  // namespace

DecimalForm ToDecimalForm(Extended80 x) {
  DecimalForm form;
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
  char digits[kFormDigits];
  WriteEighteenDigits(Extended80ToUint64(y), digits);
  // Fifteen digits or fewer stay within the string's own buffer: no allocation.
  form.digits.assign(digits, static_cast<std::size_t>(CutToShownDigits(digits, form.exponent)));
  return form;
}

}  // namespace hopvale
