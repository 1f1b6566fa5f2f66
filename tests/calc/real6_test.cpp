#include "calc/real6.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>

#include "calc/errors.h"
#include "calc/float_faults.h"
#include "calc/number_text.h"
#include "exact_reference.h"
#include "tests/common/print_text.h"
#include "tests/calc/extended80_values.h"

namespace hopvale {
namespace {

Real6 Bytes(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2, std::uint8_t b3, std::uint8_t b4,
            std::uint8_t b5) {
  return Real6{{b0, b1, b2, b3, b4, b5}};
}

std::string ShownText(Real6 value) {
  return NumberToText(Real6ToExtended80(value));
}

struct StoredCase {
  const char* name;
  const char* text;  // read by TextToNumber
  Real6 bytes;
  const char* shown;
};

// The six bytes in order of address, in hex.
std::string BytesText(const Real6& value) {
  std::string text;
  for (const std::uint8_t byte : value.bytes) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02X", byte);
    text += text.empty() ? "" : " ";
    text += hex;
  }
  return text;
}

void PrintTo(const StoredCase& c, std::ostream* out) {
  *out << test::PrintableText(c.text) << " stores as " << BytesText(c.bytes) << ", shows "
       << c.shown;
}

class StoredValueTable : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredValueTable, TextStoresAsTheseBytesAndShowsThisText) {
  const StoredCase& c = GetParam();
  const Real6 stored = Extended80ToReal6(TextToNumber(c.text));
  EXPECT_EQ(stored, c.bytes);
  EXPECT_EQ(ShownText(stored), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Real6, StoredValueTable,
    testing::Values(StoredCase{"Zero", "0", Bytes(0, 0, 0, 0, 0, 0), "0"},
                    StoredCase{"MinusZero", "-0", Bytes(0, 0, 0, 0, 0, 0), "0"},
                    StoredCase{"BelowSmallest", "1E-39", Bytes(0, 0, 0, 0, 0, 0), "0"},
                    StoredCase{"NegativeBelowSmallest", "-1E-40", Bytes(0, 0, 0, 0, 0, 0), "0"},
                    StoredCase{"Forty", "40", Bytes(0x86, 0, 0, 0, 0, 0x20), "40"},
                    StoredCase{"FortySevenAndAHalf", "47.5", Bytes(0x86, 0, 0, 0, 0, 0x3E), "47.5"},
                    StoredCase{"MinusTwoAndAHalf", "-2.5", Bytes(0x82, 0, 0, 0, 0, 0xA0), "-2.5"},
                    StoredCase{"OnePointNine", "1.9", Bytes(0x81, 0x33, 0x33, 0x33, 0x33, 0x73),
                               "1.89999999999964"},
                    StoredCase{"EightPointThreeOne", "8.31",
                               Bytes(0x84, 0x5C, 0x8F, 0xC2, 0xF5, 0x04), "8.30999999999767"},
                    StoredCase{"OneTenth", "0.1", Bytes(0x7D, 0xCD, 0xCC, 0xCC, 0xCC, 0x4C),
                               "0.100000000000023"},
                    StoredCase{"OneThousandth", "0.001", Bytes(0x77, 0x8D, 0x97, 0x6E, 0x12, 0x03),
                               "0.000999999999999446"},
                    StoredCase{"OneTenThousandth", "0.0001",
                               Bytes(0x73, 0xE2, 0x58, 0x17, 0xB7, 0x51), "9.9999999999989E-5"},
                    StoredCase{"FifteenDigits", "123456789012345",
                               Bytes(0xAF, 0xBF, 0x1B, 0x0C, 0x91, 0x60), "123456789012352"},
                    StoredCase{"FifteenNines", "999999999999999",
                               Bytes(0xB2, 0xA0, 0x31, 0xA9, 0x5F, 0x63), "1E15"},
                    StoredCase{"TwentyDigits", "12345678901234567890",
                               Bytes(0xC0, 0xEB, 0x8C, 0xA9, 0x54, 0x2B), "1.23456789012325E19"},
                    StoredCase{"Smallest", "2.93873587705572E-39", Bytes(0x01, 0, 0, 0, 0, 0),
                               "2.93873587705572E-39"},
                    StoredCase{"Largest", "1.70141183460314E38",
                               Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F), "1.70141183460314E38"},
                    StoredCase{"ThreeE39", "3E-39", Bytes(0x01, 0xFF, 0x27, 0x1E, 0xAB, 0x02),
                               "2.99999999999964E-39"}),
    [](const testing::TestParamInfo<StoredCase>& info) { return info.param.name; });

// Exact values behind the texts: the widening adds nothing and loses nothing.
TEST(Real6Widening, IsExact) {
  EXPECT_EQ(exact::ExactDecimal(Real6ToExtended80(Bytes(0x81, 0x33, 0x33, 0x33, 0x33, 0x73))),
            "1.899999999999636202119290828704833984375");
  EXPECT_EQ(exact::ExactDecimal(Real6ToExtended80(Bytes(0x84, 0x5C, 0x8F, 0xC2, 0xF5, 0x04))),
            "8.3099999999976716935634613037109375");
  EXPECT_EQ(Real6ToExtended80(Bytes(0x01, 0, 0, 0, 0, 0)),
            PackExtended80(false, kExtended80Bias - 128, std::uint64_t{1} << 63));
  EXPECT_EQ(Real6ToExtended80(Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF)),
            PackExtended80(true, kExtended80Bias + 126, 0xFFFFFFFFFF000000u));
}

TEST(Real6Widening, ExponentByteZeroIsZeroWhateverTheOtherBytes) {
  EXPECT_TRUE(Extended80IsZero(Real6ToExtended80(Bytes(0, 0x12, 0x34, 0x56, 0x78, 0x9A))));
  EXPECT_FALSE(Extended80Sign(Real6ToExtended80(Bytes(0, 0, 0, 0, 0, 0x80))));
}

TEST(Real6Widening, StoringTheWidenedValueGivesTheSameBytes) {
  std::mt19937_64 random(20240611);
  for (int i = 0; i < 20000; ++i) {
    Real6 value;
    for (auto& b : value.bytes) b = static_cast<std::uint8_t>(random());
    if (value.bytes[0] == 0) continue;
    ASSERT_EQ(Extended80ToReal6(Real6ToExtended80(value)), value);
  }
}

// The one-step store and widening against the two steps, over random bit patterns of every
// kind (normal, denormal, unnormal, zero, infinity, NaN) and the edges of the Real6 range.
TEST(Real6Store, ThroughReal6IsStoreThenWiden) {
  std::mt19937_64 random(20261216);
  auto twoSteps = [](Extended80 x) { return Real6ToExtended80(Extended80ToReal6(x)); };
  for (int i = 0; i < 200000; ++i) {
    const std::uint64_t bits = random();
    // Exponents near the Real6 range most of the time, anywhere now and then.
    const auto exponent = static_cast<std::uint16_t>(
        i % 8 == 0 ? bits & 0x7FFF : kExtended80Bias - 140 + (bits & 0xFF) % 280);
    const std::uint64_t significand = i % 16 == 0 ? random() >> (bits >> 60) : random();
    const Extended80 x = PackExtended80((bits >> 20) & 1, exponent, significand);
    MaskedFloatFaults oneStep;
    const Extended80 once = Extended80ThroughReal6(x);
    const std::uint8_t faultOnce = oneStep.Recorded();
    MaskedFloatFaults steps;
    ASSERT_EQ(once, twoSteps(x)) << x.signExponent << " " << x.significand;
    ASSERT_EQ(faultOnce, steps.Recorded()) << x.signExponent << " " << x.significand;
  }
  EXPECT_THROW(Extended80ThroughReal6(TextToNumber("1e39")), EOverflow);
  EXPECT_EQ(NumberToText(Extended80ThroughReal6(TextToNumber("1.9"))), "1.89999999999964");
}

// Storing: the 41st significant bit alone decides, and a tie goes away from zero.
struct RoundingCase {
  const char* name;
  Extended80 value;
  Real6 stored;
};

constexpr std::uint16_t kOne = kExtended80Bias;  // biased exponent of [1, 2)

void PrintTo(const RoundingCase& c, std::ostream* out) {
  *out << Hex(c.value) << " stores as " << BytesText(c.stored);
}

class StoreRounding : public testing::TestWithParam<RoundingCase> {};

TEST_P(StoreRounding, RoundsToFortyBitsTiesAwayFromZero) {
  EXPECT_EQ(Extended80ToReal6(GetParam().value), GetParam().stored);
}

INSTANTIATE_TEST_SUITE_P(
    Real6, StoreRounding,
    testing::Values(
        // 1 + 2^-40: exactly half a unit of the 40th bit, on an even 40th bit (ties to even
        // would keep 1).
        RoundingCase{"TieGoesUp", PackExtended80(false, kOne, 0x8000000000800000u),
                     Bytes(0x81, 0x01, 0, 0, 0, 0)},
        RoundingCase{"NegativeTieGoesDown", PackExtended80(true, kOne, 0x8000000000800000u),
                     Bytes(0x81, 0x01, 0, 0, 0, 0x80)},
        RoundingCase{"TieOnOddBitGoesUp", PackExtended80(false, kOne, 0x8000000001800000u),
                     Bytes(0x81, 0x02, 0, 0, 0, 0)},
        RoundingCase{"JustBelowTieIsDropped", PackExtended80(false, kOne, 0x80000000007FFFFFu),
                     Bytes(0x81, 0, 0, 0, 0, 0)},
        RoundingCase{"NegativeJustBelowTieIsDropped",
                     PackExtended80(true, kOne, 0x80000000007FFFFFu),
                     Bytes(0x81, 0, 0, 0, 0, 0x80)},
        RoundingCase{"CarryRaisesTheExponent", PackExtended80(false, kOne, 0xFFFFFFFFFF800000u),
                     Bytes(0x82, 0, 0, 0, 0, 0)},
        RoundingCase{"LargestBelowOverflow",
                     PackExtended80(false, kExtended80Bias + 126, 0xFFFFFFFFFF7FFFFFu),
                     Bytes(0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F)},
        // 2^-129 * (2 - 2^-40) rounds up to 2^-128, the smallest Real6.
        RoundingCase{"RoundsUpIntoTheRange",
                     PackExtended80(false, kExtended80Bias - 129, 0xFFFFFFFFFF800000u),
                     Bytes(0x01, 0, 0, 0, 0, 0)},
        RoundingCase{"JustBelowTheRangeIsZero",
                     PackExtended80(true, kExtended80Bias - 129, 0xFFFFFFFFFF7FFFFFu),
                     Bytes(0, 0, 0, 0, 0, 0)},
        RoundingCase{"DenormalIsZero", PackExtended80(false, 0, 0x0000000000001234u),
                     Bytes(0, 0, 0, 0, 0, 0)}),
    [](const testing::TestParamInfo<RoundingCase>& info) { return info.param.name; });

TEST(Real6Store, MagnitudesThatRoundToTwoToThe127Overflow) {
  // 2^127 - 2^86: the smallest magnitude that rounds up out of the range.
  const Extended80 smallest = PackExtended80(false, kExtended80Bias + 126, 0xFFFFFFFFFF800000u);
  EXPECT_THROW(Extended80ToReal6(smallest), EOverflow);
  EXPECT_THROW(Extended80ToReal6(Extended80Negate(smallest)), EOverflow);
  EXPECT_THROW(Extended80ToReal6(PackExtended80(false, kExtended80Bias + 127, 1ull << 63)),
               EOverflow);
  EXPECT_THROW(Extended80ToReal6(PackExtended80(false, 0x7FFF, 1ull << 63)), EOverflow);
  EXPECT_THROW(Extended80ToReal6(PackExtended80(false, 0x7FFF, 0xC000000000000000u)), EInvalidOp);
  try {
    Extended80ToReal6(TextToNumber("1e39"));
    FAIL() << "no overflow";
  } catch (const EOverflow& e) {
    EXPECT_EQ(e.Message(), "Floating point overflow");
  }
}

}  // namespace
}  // namespace hopvale
