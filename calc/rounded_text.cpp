#include "calc/rounded_text.h"

#include <cstdint>

#include "calc/decimal_mark.h"
#include "calc/number_text.h"

namespace hopvale {

namespace {

// Values from here up are written in full: the switch's inputs have no fraction left to round.
constexpr Extended80 kRoundingLimit = Extended80FromUint64(std::uint64_t{1} << 56);
// A scaled value must stay below this to be held as an integer.
constexpr Extended80 kScaledLimit = Extended80FromUint64(std::uint64_t{1} << 63);
constexpr Extended80 kTen = Extended80FromUint64(10);

}  // namespace

std::string RoundedText(Extended80 v, int decimals) {
  if (Extended80LessEqual(kRoundingLimit, Extended80Abs(v))) return NumberToText(v);
  Extended80 scaled = v;
  for (int i = 0; i < decimals; ++i) scaled = scaled * kTen;
  if (Extended80LessEqual(kScaledLimit, Extended80Abs(scaled))) return NumberToText(v);
  const bool negative = Extended80Sign(scaled);
  std::uint64_t units = Extended80ToUint64(Extended80RoundToInt(Extended80Abs(scaled)));
  std::string fraction;
  for (int i = 0; i < decimals; ++i) {
    fraction.insert(fraction.begin(), static_cast<char>('0' + units % 10));
    units /= 10;
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = std::to_string(units);
  if (!fraction.empty()) text += DecimalMark() + fraction;
  if (negative && text != "0") text.insert(text.begin(), '-');
  return text;
}

}  // namespace hopvale
