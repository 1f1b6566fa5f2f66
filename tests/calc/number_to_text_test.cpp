#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

#include "calc/number_text.h"
#include "exact_reference.h"
#include "straight_number_text.h"
#include "tests/calc/extended80_values.h"
#include "tests/common/print_text.h"

namespace hopvale {
namespace {

Extended80 Integer(std::uint64_t value) {
  // Every integer below 2^64 is exact in Extended80.
  return exact::RoundToExtended80(exact::BigUint(value), 0);
}

struct TextCase {
  const char* name;
  Extended80 value;
  const char* text;
};

void PrintTo(const TextCase& c, std::ostream* out) {
  *out << Hex(c.value) << " shows " << c.text;
}

class ShowsAsText : public testing::TestWithParam<TextCase> {};

TEST_P(ShowsAsText, WithFifteenSignificantDigits) {
  EXPECT_EQ(NumberToText(GetParam().value), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    NumberToText, ShowsAsText,
    testing::Values(
        TextCase{"TenThousandth", TextToNumber("0.0001"), "0.0001"},
        TextCase{"HundredThousandth", TextToNumber("0.00001"), "1E-5"},
        TextCase{"SixteenthDigitFiveThenZeros", Integer(1234567890123445), "1.23456789012345E15"},
        TextCase{"CarryPassesFirstDigit", TextToNumber("9.9999999999999999"), "10"},
        TextCase{"NegativeSmall", TextToNumber("-1.5E-7"), "-1.5E-7"},
        TextCase{"Googol", TextToNumber("1E100"), "1E100"},
        // 16th digit 4, then 99 and a 6: the 18-digit rounding makes the 16th a 5.
        TextCase{"EighteenDigitRoundingFeedsTheCut", Integer(1234567890123444996),
                 "1.23456789012345E18"},
        // 16th digit 4, then 99 and a 4: the 17th and 18th digits alone do not round up.
        TextCase{"SeventeenthAndEighteenthPlayNoPart", Integer(1234567890123444994),
                 "1.23456789012344E18"},
        TextCase{"CarryStopsAtFirstNonNine", Integer(1299999999999999600), "1.3E18"},
        TextCase{"CarryToNewDigit", Integer(999999999999999500), "1E18"},
        TextCase{"FifteenNinesKept", Integer(999999999999999499), "9.99999999999999E17"},
        TextCase{"ExactlyTenToTheEighteen", Integer(1000000000000000000), "1E18"},
        TextCase{"EighteenNines", Integer(999999999999999999), "1E18"},
        TextCase{"FixedWithPaddingZeros", Integer(100), "100"},
        TextCase{"FifteenDigitsFixed", Integer(123456789012345), "123456789012345"},
        TextCase{"SixteenDigitsScientific", Integer(1000000000000000), "1E15"},
        TextCase{"Largest", PackExtended80(false, 0x7FFE, 0xFFFFFFFFFFFFFFFFu),
                 "1.18973149535723E4932"},
        TextCase{"SmallestNormal", PackExtended80(true, 1, 1ull << 63), "-3.36210314311209E-4932"},
        TextCase{"Denormal", PackExtended80(false, 0, 0x7FFFFFFFFFFFFFFFu), "0"},
        TextCase{"NegativeDenormal", PackExtended80(true, 0, 1), "0"},
        TextCase{"NegativeZero", PackExtended80(true, 0, 0), "0"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// Where the text switches between fixed and scientific notation, and how fixed notation pads.
INSTANTIATE_TEST_SUITE_P(
    NumberToTextLayout, ShowsAsText,
    testing::Values(TextCase{"Empty", PackExtended80(true, 0, 1ull << 63), "0"},
                    TextCase{"FifteenPadded", Integer(123000000000000), "123000000000000"},
                    TextCase{"SixteenScientific", Integer(1230000000000000), "1.23E15"},
                    TextCase{"SingleDigitScientific", TextToNumber("-7E15"), "-7E15"},
                    TextCase{"OneWhole", TextToNumber("2.5"), "2.5"},
                    TextCase{"ZeroExponent", TextToNumber("0.25"), "0.25"},
                    TextCase{"MinusThree", TextToNumber("-0.00025"), "-0.00025"},
                    TextCase{"MinusFour", TextToNumber("0.000025"), "2.5E-5"},
                    TextCase{"ExponentEOne", Integer(10), "10"},
                    TextCase{"LargeExponent", TextToNumber("1.1E4932"), "1.1E4932"},
                    TextCase{"SmallExponent", PackExtended80(false, 1, 1ull << 63),
                             "3.36210314311209E-4932"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// The metric view's texts: the same rule with 11 significant digits, rounded on the 12th alone,
// and fixed notation up to 11 whole digits.
class ShowsAsMetricText : public testing::TestWithParam<TextCase> {};

TEST_P(ShowsAsMetricText, WithElevenSignificantDigits) {
  EXPECT_EQ(NumberToText(GetParam().value, SignificantDigits::kMetric), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    NumberToText, ShowsAsMetricText,
    testing::Values(
        // What a Real6 holds of a typed 23 L once in gallons and back, and the metric defaults.
        TextCase{"NoiseBelowTheEleventhDigitGoes", TextToNumber("22.9999999999864"), "23"},
        TextCase{"MetricDefaultBatch", TextToNumber("37.8499999999734"), "37.85"},
        TextCase{"TwelfthDigitFourKeeps", TextToNumber("1.23456789014"), "1.2345678901"},
        TextCase{"TwelfthDigitFiveRoundsUp", TextToNumber("1.234567890150"), "1.2345678902"},
        TextCase{"ThirteenthDigitPlaysNoPart", TextToNumber("1.2345678901499"), "1.2345678901"},
        TextCase{"CarryPassesFirstDigit", TextToNumber("9.99999999996"), "10"},
        TextCase{"ElevenWholeDigitsFixed", Integer(12345678901), "12345678901"},
        TextCase{"TwelveWholeDigitsScientific", Integer(123456789012), "1.2345678901E11"},
        TextCase{"PaddedToElevenDigits", Integer(12300000000), "12300000000"},
        TextCase{"PowerOfTenTwelveDigits", Integer(100000000000), "1E11"},
        TextCase{"MinusThreeFixed", TextToNumber("-0.000123456789012"), "-0.00012345678901"},
        TextCase{"MinusFourScientific", TextToNumber("0.0000123"), "1.23E-5"},
        TextCase{"Zero", PackExtended80(true, 0, 0), "0"},
        TextCase{"Largest", PackExtended80(false, 0x7FFE, 0xFFFFFFFFFFFFFFFFu),
                 "1.1897314954E4932"}),
    [](const testing::TestParamInfo<TextCase>& info) { return info.param.name; });

// The library's decimal form of x with its digits in a string.
straight::DecimalForm FormOf(Extended80 x, SignificantDigits shown = SignificantDigits::kFull) {
  return straight::FormOf(ToDecimalForm(x, shown));
}

TEST(ToDecimalForm, HoldsExponentSignAndDigits) {
  EXPECT_EQ(FormOf(TextToNumber("-47.5")), (straight::DecimalForm{2, true, "475"}));
  EXPECT_EQ(FormOf(TextToNumber("0.001")), (straight::DecimalForm{-2, false, "1"}));
  EXPECT_EQ(FormOf(Integer(999999999999999999)), (straight::DecimalForm{19, false, "1"}));
  EXPECT_EQ(FormOf(PackExtended80(true, 0, 0)), (straight::DecimalForm{0, false, ""}));
}

// The decimal form rebuilt from exactly rounded operations, for positive normal values, cut to
// `cut` significant digits.
straight::DecimalForm ReferenceForm(Extended80 x, std::size_t cut = 15) {
  const int b = int{Extended80Exponent(x)} - kExtended80Bias;
  int n = static_cast<int>(std::floor(b * 19728.0 / 65536.0)) + 1;
  std::uint64_t y = exact::RoundToInteger(exact::Scale(x, 18 - n));
  if (y >= 1000000000000000000u) {
    y = exact::RoundToInteger(exact::Div(Integer(y), Integer(10)));
    ++n;
  }
  std::string digits = std::to_string(y);
  digits.insert(0, 18 - digits.size(), '0');
  // Round half up on the digit after the cut through exact decimal arithmetic.
  exact::BigUint kept(std::stoull(digits.substr(0, cut)));
  if (digits[cut] >= '5') kept = kept + exact::BigUint(1);
  std::string shown = kept.ToDecimal();
  if (shown.size() > cut) {
    shown = "1";
    ++n;
  } else {
    shown.insert(0, cut - shown.size(), '0');
  }
  while (!shown.empty() && shown.back() == '0') shown.pop_back();
  return straight::DecimalForm{static_cast<std::int16_t>(n), false, shown};
}

TEST(ToDecimalForm, MatchesExactStepsOnRandomValues) {
  std::mt19937_64 random(3);
  std::uniform_int_distribution<int> exponent(1, 0x7FFE);
  for (int i = 0; i < 300; ++i) {
    const Extended80 x = PackExtended80(false, static_cast<std::uint16_t>(exponent(random)),
                                        random() | (1ull << 63));
    ASSERT_EQ(FormOf(x), ReferenceForm(x)) << exact::ExactDecimal(x).substr(0, 30);
  }
  // Values a Real6 can hold, where the results are shown.
  std::uniform_int_distribution<int> real6Exponent(kExtended80Bias - 128, kExtended80Bias + 126);
  for (int i = 0; i < 2000; ++i) {
    const Extended80 x = PackExtended80(false, static_cast<std::uint16_t>(real6Exponent(random)),
                                        (random() | (1ull << 63)) & ~0xFFFFFFull);
    ASSERT_EQ(FormOf(x), ReferenceForm(x)) << exact::ExactDecimal(x);
    ASSERT_NE(ToDecimalForm(x).digits[0], '0');
    ASSERT_EQ(FormOf(x, SignificantDigits::kMetric), ReferenceForm(x, 11))
        << exact::ExactDecimal(x);
  }
}

}  // namespace
}  // namespace hopvale
