#include <algorithm>
#include <cstdint>
#include <string>

#include "calc/decimal_mark.h"
#include "calc/errors.h"
#include "calc/float_faults.h"
#include "calc/number_text.h"
#include "calc/power_of_ten.h"

namespace hopvale {

namespace {

constexpr std::string_view kNotANumberHead = "'";
constexpr std::string_view kNotANumberTail = "' is not a valid floating point value";
constexpr std::size_t kLongestMessage = 4096;
// Exponent digits stop being read once the exponent reaches this.
constexpr int kExponentStop = 500;
// Any scale at or below this already gives zero; clamping there keeps the count in range.
constexpr std::int64_t kScaleFloor = -6000;
// Digits that always fit the 64-bit accumulator, and the scales of the small power table.
constexpr std::size_t kExactDigits = 19;
constexpr int kSmallScales = 32;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The accumulator of the digits: accumulator * 10 + digit per digit, the multiplication and the
// addition each one rounded Extended80 operation. While the value fits in 64 bits every one of
// those operations is exact, so plain integer arithmetic gives the very same value, faster.
class DigitAccumulator {
 public:
  void Add(int digit) {
    if (!wide_) {
      if (small_ <= (UINT64_MAX - 9) / 10) {
        small_ = small_ * 10 + static_cast<std::uint64_t>(digit);
        return;
      }
      wide_ = true;
      value_ = Extended80FromUint64(small_);
    }
    // Once infinite (overflow already recorded) the value can no longer change.
    if (Extended80IsInf(value_)) return;
    value_ = Extended80Add(Extended80Mul(value_, kTen), kDigits[digit]);
  }

  Extended80 Value() const { return wide_ ? value_ : Extended80FromUint64(small_); }

 private:
  static constexpr Extended80 kTen{0x4002, 0xA000000000000000};
  // A constant, so that readings during the program's static initialisation find it ready.
  static constexpr std::array<Extended80, 10> kDigits = [] {
    std::array<Extended80, 10> digits{};
    for (int d = 0; d < 10; ++d) digits[d] = Extended80FromUint64(static_cast<std::uint64_t>(d));
    return digits;
  }();

  bool wide_ = false;
  std::uint64_t small_ = 0;
  Extended80 value_{};
};

}  // namespace

void ThrowNotANumber(std::string_view text) {
  const std::size_t length = kNotANumberHead.size() + text.size() + kNotANumberTail.size();
  if (length > kLongestMessage) throw EConvertError("Format result longer than 4096 characters");
  std::string message;
  message.reserve(length);
  message.append(kNotANumberHead).append(text).append(kNotANumberTail);
  throw EConvertError(std::move(message));
}

namespace {

// Whether mark can stand in a number text only as the decimal mark: not a blank, sign, exponent
// letter or digit, which the general reading looks for first.
bool OnlyAMark(char mark) {
  return !IsDigit(mark) && mark != ' ' && mark != '+' && mark != '-' && mark != 'e' && mark != 'E';
}

// The common text, digits with at most one decimal mark and nothing else, read in one pass.
// It is the general reading's exact case (at most nineteen digits, one step of the small power
// table), so the value is the same. False for any other text, which the general reading takes.
bool ReadPlainDecimal(std::string_view text, char mark, Extended80& value) {
  if (text.size() > kExactDigits || !OnlyAMark(mark)) return false;
  std::uint64_t accumulator = 0;
  int fractionDigits = 0;
  bool digits = false;
  bool marked = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      accumulator = accumulator * 10 + static_cast<std::uint64_t>(c - '0');
      fractionDigits += marked ? 1 : 0;
      digits = true;
    } else if (c == mark && !marked) {
      marked = true;
    } else {
      return false;
    }
  }
  if (!digits) return false;
  value = ScaleByPowerOfTen(Extended80FromUint64(accumulator), -fractionDigits);
  return true;
}

}  // namespace

Extended80 TextToNumber(std::string_view text) {
  const char mark = DecimalMark();
  if (Extended80 plain; ReadPlainDecimal(text, mark, plain)) return plain;
  std::size_t i = 0;
  const std::size_t end = text.size();
  auto skipSpaces = [&] {
    while (i < end && text[i] == ' ') ++i;
  };
  auto skipDigits = [&] {
    while (i < end && IsDigit(text[i])) ++i;
  };

  // First the syntax, then the value: the digits are found before any arithmetic.
  skipSpaces();
  bool negative = false;
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  const std::size_t integerStart = i;
  skipDigits();
  const std::string_view wholeDigits = text.substr(integerStart, i - integerStart);
  std::string_view fraction;
  bool sawNumber = !wholeDigits.empty();
  if (i < end && text[i] == mark) {
    ++i;
    sawNumber = true;
    const std::size_t fractionStart = i;
    skipDigits();
    fraction = text.substr(fractionStart, i - fractionStart);
  }
  if (!sawNumber) ThrowNotANumber(text);

  int exponent = 0;
  if (i < end && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    while (i < end && IsDigit(text[i]) && exponent < kExponentStop) {
      exponent = exponent * 10 + (text[i++] - '0');
    }
    if (negativeExponent) exponent = -exponent;
  }
  skipSpaces();
  if (i != end) ThrowNotANumber(text);

  const auto fractionDigits = static_cast<std::int64_t>(fraction.size());
  const auto scale =
      static_cast<int>(std::max<std::int64_t>(exponent - fractionDigits, kScaleFloor));

  // Scaled this far down any digits give zero, even digits that alone overflow the range: the
  // text is a number, however long.
  if (scale <= kScaleToZero) return negative ? Extended80Negate(Extended80{}) : Extended80{};

  // Nineteen digits or fewer keep the accumulator below 10^19 < 2^64, where every step is exact,
  // and a scale within the small table is one multiplication or division of such an integer:
  // no fault can arise, so there is nothing to mask or to check.
  if (wholeDigits.size() + fraction.size() <= kExactDigits && scale > -kSmallScales &&
      scale < kSmallScales) {
    std::uint64_t accumulator = 0;
    for (char c : wholeDigits) accumulator = accumulator * 10 + static_cast<std::uint64_t>(c - '0');
    for (char c : fraction) accumulator = accumulator * 10 + static_cast<std::uint64_t>(c - '0');
    const Extended80 value = ScaleByPowerOfTen(Extended80FromUint64(accumulator), scale);
    return negative ? Extended80Negate(value) : value;
  }

  Extended80 value;
  {
    MaskedFloatFaults masked;
    DigitAccumulator accumulator;
    for (char c : wholeDigits) accumulator.Add(c - '0');
    for (char c : fraction) accumulator.Add(c - '0');
    value = ScaleByPowerOfTen(accumulator.Value(), scale);
    if (negative) value = Extended80Negate(value);
    // An overflow anywhere on the way, even one that a later scaling to zero hid, makes the
    // text too large to be a number.
    if (masked.Recorded(FloatFault::kOverflow) || masked.Recorded(FloatFault::kInvalidOp) ||
        Extended80IsInf(value) || Extended80IsNaN(value)) {
      ThrowNotANumber(text);
    }
  }
  return value;
}

}  // namespace hopvale
