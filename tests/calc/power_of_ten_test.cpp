#include "calc/power_of_ten.h"

#include <gtest/gtest.h>

#include <random>

#include "exact_reference.h"
#include "tests/calc/extended80_values.h"

namespace hopvale {
namespace {

TEST(PowerOfTenTables, EveryEntryIsTheNearestToTheExactPower) {
  for (unsigned k = 0; k < kPowersOfTenSmall.size(); ++k) {
    EXPECT_EQ(kPowersOfTenSmall[k], exact::NearestToPowerOfTen(k)) << "10^" << k;
  }
  for (unsigned k = 1; k < kPowersOfTenMiddle.size(); ++k) {
    EXPECT_EQ(kPowersOfTenMiddle[k], exact::NearestToPowerOfTen(32 * k)) << "10^" << 32 * k;
  }
  for (unsigned k = 1; k < kPowersOfTenLarge.size(); ++k) {
    EXPECT_EQ(kPowersOfTenLarge[k], exact::NearestToPowerOfTen(512 * k)) << "10^" << 512 * k;
  }
}

TEST(PowerOfTenTables, PowersUpToTwentySevenAreExact) {
  for (unsigned k = 0; k <= 27; ++k) {
    EXPECT_EQ(exact::ExactDecimal(kPowersOfTenSmall[k]), exact::BigUint::Power(10, k).ToDecimal());
  }
  EXPECT_NE(exact::ExactDecimal(kPowersOfTenSmall[28]), exact::BigUint::Power(10, 28).ToDecimal());
}

Extended80 ReferenceScale(Extended80 x, int n) {
  return exact::Scale(x, n);
}

TEST(ScaleByPowerOfTen, MatchesTheStepsDoneExactlyOnRandomValues) {
  std::mt19937_64 random(7);
  std::uniform_int_distribution<int> scale(-4900, 4900);
  for (int i = 0; i < 300; ++i) {
    // Values near 1 keep every step normal over the whole range of n.
    const Extended80 x = PackExtended80(false, kExtended80Bias, random() | (1ull << 63));
    const int n = scale(random);
    ASSERT_EQ(ScaleByPowerOfTen(x, n), ReferenceScale(x, n)) << "n = " << n;
  }
}

TEST(ScaleByPowerOfTen, NegativePowersDivideRatherThanMultiplyByAReciprocal) {
  const Extended80 nine = Extended80FromInt(9);
  const Extended80 quotient = exact::Div(nine, Extended80FromInt(10));
  EXPECT_EQ(ScaleByPowerOfTen(nine, -1), quotient);
  // Multiplying by the rounded 0.1 would be one unit off here.
  EXPECT_NE(exact::Mul(nine, exact::NearestToDecimal(1, 1)), quotient);
}

TEST(ScaleByPowerOfTen, WholeMultiplesOf32StillTakeTheSmallStep) {
  const Extended80 x = PackExtended80(false, kExtended80Bias, 0xFFFFFFFFFFFFFFFFu);
  EXPECT_EQ(ScaleByPowerOfTen(x, 32), ReferenceScale(x, 32));
  EXPECT_EQ(ScaleByPowerOfTen(x, -512), ReferenceScale(x, -512));
  EXPECT_EQ(ScaleByPowerOfTen(x, 4608), ReferenceScale(x, 4608));
  EXPECT_EQ(ScaleByPowerOfTen(x, 0), x);
}

TEST(ScaleByPowerOfTen, FarBelowGivesZero) {
  const Extended80 huge = PackExtended80(false, 0x7FFE, 0xFFFFFFFFFFFFFFFFu);
  EXPECT_TRUE(Extended80IsZero(ScaleByPowerOfTen(huge, -5120)));
  EXPECT_TRUE(Extended80IsZero(ScaleByPowerOfTen(huge, -100000)));
  EXPECT_FALSE(Extended80IsZero(ScaleByPowerOfTen(huge, -5119)));
}

}  // namespace
}  // namespace hopvale
