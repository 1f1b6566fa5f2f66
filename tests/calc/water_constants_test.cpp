#include "calc/water_constants.h"

#include <gtest/gtest.h>

#include "exact_reference.h"

namespace hopvale {
namespace {

TEST(WaterConstants, DecimalsAreTheNearestExtended80) {
  EXPECT_EQ(kShrinkageFraction, exact::NearestToDecimal(4, 2));
  EXPECT_EQ(kPercent, exact::NearestToDecimal(1, 2));
  EXPECT_EQ(kGrainLossPerPound, exact::NearestToDecimal(85, 2));
  EXPECT_EQ(kGrainHeatPerPound, exact::NearestToDecimal(4, 1));
}

TEST(WaterConstants, UnitFactorsAreExact) {
  EXPECT_EQ(exact::ExactDecimal(kQuartsPerGallon), "4");
  EXPECT_EQ(exact::ExactDecimal(kGallonsPerQuart), "0.25");
}

TEST(WaterConstants, WaterFactorIsTheNearestReal6) {
  EXPECT_EQ(exact::ExactDecimal(Real6ToExtended80(kWaterFactor)),
            "8.3099999999976716935634613037109375");
  // 8.31 is no tie at the 40th bit, so rounding its nearest Extended80 gives the nearest Real6.
  EXPECT_EQ(Extended80ToReal6(exact::NearestToDecimal(831, 2)), kWaterFactor);
}

}  // namespace
}  // namespace hopvale
