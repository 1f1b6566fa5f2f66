#include <gtest/gtest.h>

#include <random>
#include <string>

#include "calc/decimal_mark.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/real6.h"
#include "exact_reference.h"
#include "tests/calc/extended80_values.h"
#include "tests/common/print_text.h"

namespace hopvale {
namespace {

using namespace std::string_literals;

struct ReadCase {
  const char* name;
  std::string text;
  const char* shown;        // NumberToText of the value read
  const char* shownStored;  // NumberToText after storing as Real6, or nullptr: overflows
};

void PrintTo(const ReadCase& c, std::ostream* out) {
  *out << test::PrintableText(c.text) << " shows " << c.shown << ", stored "
       << (c.shownStored == nullptr ? "overflows" : c.shownStored);
}

class ReadsANumber : public testing::TestWithParam<ReadCase> {};

TEST_P(ReadsANumber, GivesThisValue) {
  const ReadCase& c = GetParam();
  const Extended80 value = TextToNumber(c.text);
  EXPECT_EQ(NumberToText(value), c.shown);
  if (c.shownStored == nullptr) {
    EXPECT_THROW(Extended80ToReal6(value), EOverflow);
  } else {
    EXPECT_EQ(NumberToText(Real6ToExtended80(Extended80ToReal6(value))), c.shownStored);
  }
}

INSTANTIATE_TEST_SUITE_P(
    TextToNumber, ReadsANumber,
    testing::Values(
        ReadCase{"SpacesAround", "  12.5   ", "12.5", "12.5"},
        ReadCase{"SignAndFractionOnly", "+.5", "0.5", "0.5"},
        ReadCase{"TrailingMark", "5.", "5", "5"}, ReadCase{"LoneMark", ".", "0", "0"},
        ReadCase{"MinusLoneMark", "-.", "0", "0"}, ReadCase{"ExponentLetterAlone", "1e", "1", "1"},
        ReadCase{"ExponentSignAlone", "1E+", "1", "1"},
        ReadCase{"ExponentPlus", "1E+2", "100", "100"},
        ReadCase{"ExponentMinus", "1e-2", "0.01", "0.0100000000000051"},
        ReadCase{"TenThousandth", "0.0001", "0.0001", "9.9999999999989E-5"},
        ReadCase{"HundredThousandth", "0.00001", "1E-5", "9.99999999999612E-6"},
        ReadCase{"NegativeScientific", "-1.5E-7", "-1.5E-7", "-1.49999999999977E-7"},
        ReadCase{"CarryPastFirstDigit", "9.9999999999999999", "10", "10"},
        ReadCase{"Googol", "1E100", "1E100", nullptr},
        ReadCase{"ExponentStopsAt500", "1e500", "1E500", nullptr},
        ReadCase{"ExponentLeadingZeros", "1e0500", "1E500", nullptr},
        ReadCase{"LargestExtended", "1.18973149535723E4932", "1.18973149535723E4932", nullptr},
        ReadCase{"BelowReal6", "1E-39", "1E-39", "0"},
        ReadCase{"SmallReal6", "3E-39", "3E-39", "2.99999999999964E-39"},
        ReadCase{"DenormalExtended", "1e-4940", "0", "0"},
        ReadCase{"FarBelowExtended", "1e-4999", "0", "0"},
        ReadCase{"LeadingZeros", "000000000000000000000000042", "42", "42"},
        ReadCase{"FractionDigitsBeyondScale", "0."s + std::string(6000, '0') + "7", "0", "0"}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

struct InvalidCase {
  const char* name;
  std::string text;
};

void PrintTo(const InvalidCase& c, std::ostream* out) {
  *out << test::PrintableText(c.text);
}

class NotANumber : public testing::TestWithParam<InvalidCase> {};

TEST_P(NotANumber, RaisesConvertErrorQuotingTheWholeText) {
  try {
    TextToNumber(GetParam().text);
    FAIL() << "read a number";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), "'" + GetParam().text + "' is not a valid floating point value");
  }
}

INSTANTIATE_TEST_SUITE_P(
    TextToNumber, NotANumber,
    testing::Values(InvalidCase{"Empty", ""}, InvalidCase{"Spaces", "   "},
                    InvalidCase{"Plus", "+"}, InvalidCase{"Minus", "-"},
                    InvalidCase{"ExponentOnly", "e5"}, InvalidCase{"SpaceAfterSign", "- 5"},
                    InvalidCase{"SpaceBeforeExponent", "1 e5"},
                    InvalidCase{"SpaceInExponent", "1e 5"}, InvalidCase{"Comma", "1,5"},
                    InvalidCase{"TwoMarks", "1.2.3"}, InvalidCase{"Hex", "0x10"},
                    InvalidCase{"LeadingTab", "\t12.5"}, InvalidCase{"TrailingTab", "12.5\t"},
                    InvalidCase{"Grouping", "1 000"}, InvalidCase{"Letter", "12a"},
                    InvalidCase{"TwoSigns", "+-1"}, InvalidCase{"ExponentTwoSigns", "1e+-1"},
                    InvalidCase{"DigitLeftAfterStop", "1e5000"},
                    InvalidCase{"NegativeDigitLeftAfterStop", "1e-5000"},
                    InvalidCase{"OverflowsExtended", "1e4999"},
                    InvalidCase{"JustAboveLargest", "1.18973149535724E4932"},
                    InvalidCase{"NegativeOverflow", "-1e4999"},
                    InvalidCase{"NulInside", "12\0"s + "5"}, InvalidCase{"Infinity", "INF"},
                    InvalidCase{"NaN", "NAN"}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return info.param.name; });

TEST(TextToNumberMessage, BecomesTheLengthMessageFrom4059Bytes) {
  const std::string longest(4058, 'x');
  try {
    TextToNumber(longest);
    FAIL();
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message().size(), 4096u);
    EXPECT_EQ(e.Message(), "'" + longest + "' is not a valid floating point value");
  }
  for (std::size_t length : {4059u, 4060u, 100000u}) {
    try {
      TextToNumber(std::string(length, 'x'));
      FAIL();
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message(), "Format result longer than 4096 characters") << length;
    }
  }
  // Bytes count, not characters: 2030 two-byte letters are 4060 bytes.
  std::string umlauts;
  for (int i = 0; i < 2030; ++i) umlauts += "\xC3\xA4";
  EXPECT_THROW(
      {
        try {
          TextToNumber(umlauts);
        } catch (const EConvertError& e) {
          EXPECT_EQ(e.Message(), "Format result longer than 4096 characters");
          throw;
        }
      },
      EConvertError);
}

// Long texts: a number of any length gives its value; only a text that is not a number gets
// a message, the length message once the quoting one would pass 4096 characters.
struct LongTextCase {
  const char* name;
  std::string text;
  const char* shown;   // NumberToText of the value, or nullptr: not a number
  bool lengthMessage;  // for a text that is not a number
};

void PrintTo(const LongTextCase& c, std::ostream* out) {
  *out << c.text.size() << " bytes: " << test::PrintableText(c.text.substr(0, 12)) << "...";
}

class LongText : public testing::TestWithParam<LongTextCase> {};

TEST_P(LongText, IsReadOrRefusedWithItsMessage) {
  const LongTextCase& c = GetParam();
  if (c.shown != nullptr) {
    EXPECT_EQ(NumberToText(TextToNumber(c.text)), c.shown);
    return;
  }
  try {
    TextToNumber(c.text);
    FAIL() << "read as a number";
  } catch (const EConvertError& e) {
    EXPECT_EQ(e.Message(), c.lengthMessage
                               ? "Format result longer than 4096 characters"
                               : "'" + c.text + "' is not a valid floating point value");
  }
}

const std::string kNines5200(5200, '9');

INSTANTIATE_TEST_SUITE_P(
    TextToNumber, LongText,
    testing::Values(
        LongTextCase{"Fraction4058Bytes", "0." + std::string(4056, '9'), "1", false},
        LongTextCase{"Fraction4059Bytes", "0." + std::string(4057, '9'), "1", false},
        LongTextCase{"Fraction4097Bytes", "0." + std::string(4095, '9'), "1", false},
        LongTextCase{"LeadingZeros", "0." + std::string(4900, '0') + "25", "2.5E-4901", false},
        LongTextCase{"PaddedWithSpaces", std::string(3000, ' ') + "12.5" + std::string(3000, ' '),
                     "12.5", false},
        LongTextCase{"IntegerScaledDown", "1" + std::string(4100, '0') + "e-499", "1E3601", false},
        // The digits alone overflow, but a scale of -5120 or below gives zero whatever they are.
        LongTextCase{"DigitsOverflowScaledToZero", "0." + kNines5200, "0", false},
        LongTextCase{"NegativeScaledToZero", "-0." + kNines5200, "0", false},
        LongTextCase{"ScaleExactlyMinus5120", "." + std::string(5120, '9'), "0", false},
        LongTextCase{"ScaleMinus5119StillOverflows", "." + std::string(5119, '9'), nullptr, true},
        LongTextCase{"DigitsOverflow", "0." + std::string(5100, '9'), nullptr, true},
        LongTextCase{"IntegerJustBelowLargest", "1" + std::string(4932, '0'), "1E4932", false},
        LongTextCase{"IntegerOverflows", "2" + std::string(4932, '0'), nullptr, true},
        LongTextCase{"LetterAtTheEnd4058Bytes", "0." + std::string(4055, '9') + "x", nullptr,
                     false},
        LongTextCase{"LetterAtTheEnd4059Bytes", "0." + std::string(4056, '9') + "x", nullptr, true},
        LongTextCase{"LetterAfterZeroScale", "0." + kNines5200 + "x", nullptr, true},
        LongTextCase{"SecondMark", "0." + kNines5200 + ".", nullptr, true}),
    [](const testing::TestParamInfo<LongTextCase>& info) { return info.param.name; });

// The accumulator rebuilt from exactly rounded operations: times ten, then plus the digit.
Extended80 ReferenceAccumulate(const std::string& digits) {
  Extended80 acc{};
  for (char c : digits) {
    if (!Extended80IsZero(acc)) acc = exact::Mul(acc, Extended80FromInt(10));
    acc = exact::Add(acc, Extended80FromInt(c - '0'));
  }
  return acc;
}

TEST(TextToNumberAccumulator, RoundsTwicePerDigitNotOnceOverall) {
  const std::string text = "3982597919074833788762";
  exact::BigUint value;
  for (char c : text) {
    value.MulSmall(10);
    value = value + exact::BigUint(static_cast<std::uint64_t>(c - '0'));
  }
  const Extended80 once = exact::RoundToExtended80(value, 0);
  const Extended80 read = TextToNumber(text);
  EXPECT_EQ(read, ReferenceAccumulate(text));
  EXPECT_EQ(read, PackExtended80(false, 0x4046, 0xD7E5A61AB0C15DF0u));
  EXPECT_EQ(once, PackExtended80(false, 0x4046, 0xD7E5A61AB0C15DEFu));
}

TEST(TextToNumberAccumulator, MatchesExactStepsOnRandomTexts) {
  std::mt19937_64 random(11);
  for (int i = 0; i < 400; ++i) {
    std::string whole, fraction;
    const int wholeDigits = 1 + static_cast<int>(random() % 25);
    const int fractionDigits = static_cast<int>(random() % 12);
    for (int d = 0; d < wholeDigits; ++d) whole.push_back(static_cast<char>('0' + random() % 10));
    for (int d = 0; d < fractionDigits; ++d) {
      fraction.push_back(static_cast<char>('0' + random() % 10));
    }
    const int exponent = static_cast<int>(random() % 601) - 300;
    const std::string text = whole + "." + fraction + "e" + std::to_string(exponent);
    const Extended80 acc = ReferenceAccumulate(whole + fraction);
    const Extended80 expected =
        Extended80IsZero(acc) ? acc : exact::Scale(acc, exponent - fractionDigits);
    ASSERT_EQ(TextToNumber(text), expected) << text;
    ASSERT_EQ(TextToNumber("-" + text), Extended80Negate(expected)) << text;
  }
}

TEST(TextToNumberHugeTexts, MegabytesOfDigitsAreReadOrRejectedWithoutHanging) {
  const std::string zeros(1 << 20, '0');
  EXPECT_TRUE(Extended80IsZero(TextToNumber("0." + zeros + "1")));
  EXPECT_EQ(NumberToText(TextToNumber(zeros + "25")), "25");
  // The accumulator overflows, but a scale of -5120 or below gives zero whatever the digits.
  EXPECT_THROW(TextToNumber("1" + zeros), EConvertError);
  EXPECT_TRUE(Extended80IsZero(TextToNumber("0.1" + zeros)));
  EXPECT_THROW(TextToNumber(std::string(1 << 20, ' ')), EConvertError);
  // Exponent zeros never bring the exponent to 500, so all of them are read.
  EXPECT_EQ(NumberToText(TextToNumber("1e" + zeros + "7")), "10000000");
}

TEST(TextToNumberEnvironment, LeavesFaultsRaisingAfterwards) {
  EXPECT_THROW(TextToNumber("1e4999"), EConvertError);
  EXPECT_THROW(Extended80Div(Extended80FromInt(1), Extended80{}), EZeroDivide);
  EXPECT_EQ(NumberToText(TextToNumber("2")), "2");
  EXPECT_THROW(Extended80Mul(PackExtended80(false, 0x7FFE, 1ull << 63), Extended80FromInt(4)),
               EOverflow);
}

class CommaMark : public testing::Test {
 protected:
  void SetUp() override { SetDecimalMark(','); }
  void TearDown() override { SetDecimalMark('.'); }
};

TEST_F(CommaMark, ReadsAndWritesWithTheComma) {
  EXPECT_EQ(TextToNumber("1,5"), TextToNumber("1,50"));
  EXPECT_EQ(NumberToText(TextToNumber("1,5")), "1,5");
  EXPECT_EQ(NumberToText(TextToNumber("47,5")), "47,5");
  EXPECT_EQ(NumberToText(TextToNumber(",5e-7")), "5E-8");
  EXPECT_EQ(NumberToText(TextToNumber("0,001")), "0,001");
  EXPECT_THROW(TextToNumber("1.5"), EConvertError);
  SetDecimalMark('.');
  EXPECT_EQ(NumberToText(TextToNumber("1.5")), "1.5");
  EXPECT_THROW(TextToNumber("1,5"), EConvertError);
}

}  // namespace
}  // namespace hopvale
