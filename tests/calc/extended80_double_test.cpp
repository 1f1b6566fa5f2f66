// Floating-point property values through Extended80: exact widening, correctly rounded
// narrowing, overflow as a failure.
#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <limits>

#include "calc/errors.h"
#include "calc/extended80_double.h"

namespace hopvale {
namespace {

constexpr std::uint64_t kTop = std::uint64_t{1} << 63;

Extended80 Ext(int unbiasedExponent, std::uint64_t significand, bool negative = false) {
  return PackExtended80(negative, static_cast<std::uint16_t>(unbiasedExponent + kExtended80Bias),
                        significand);
}

TEST(Extended80Double, WideningIsExact) {
  EXPECT_EQ(DoubleToExtended80(1.0), Ext(0, kTop));
  EXPECT_EQ(DoubleToExtended80(-0.75), Ext(-1, kTop | (kTop >> 1), true));
  EXPECT_EQ(DoubleToExtended80(std::numeric_limits<double>::denorm_min()), Ext(-1074, kTop));
  EXPECT_EQ(DoubleToExtended80(-0.0), PackExtended80(true, 0, 0));
  EXPECT_EQ(DoubleToExtended80(INFINITY), PackExtended80(false, 0x7FFF, kTop));
  for (double x : {0.1, -3.5, DBL_MAX, DBL_MIN, std::numeric_limits<double>::denorm_min(), 1e-310,
                   -2.5e-320, 123456789.125, -0.0}) {
    const double back = Extended80ToDouble(DoubleToExtended80(x));
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back), std::bit_cast<std::uint64_t>(x)) << x;
  }
  EXPECT_TRUE(std::isnan(Extended80ToDouble(DoubleToExtended80(NAN))));
}

TEST(Extended80Double, NarrowingRoundsToNearestEven) {
  const std::uint64_t halfUlp = std::uint64_t{1} << 10;  // 2^-53 relative to 1.0
  EXPECT_EQ(Extended80ToDouble(Ext(0, kTop | halfUlp)), 1.0);
  EXPECT_EQ(Extended80ToDouble(Ext(0, kTop | halfUlp | 1)), std::nextafter(1.0, 2.0));
  EXPECT_EQ(Extended80ToDouble(Ext(0, kTop | 3 * halfUlp)), 1.0 + 0x1p-51);
  EXPECT_EQ(Extended80ToDouble(Ext(0, kTop | (halfUlp - 1))), 1.0);
  // Into the subnormal range: 2^-1075 is a tie with zero, 1.5 * 2^-1075 rounds up.
  EXPECT_EQ(Extended80ToDouble(Ext(-1075, kTop)), 0.0);
  EXPECT_EQ(Extended80ToDouble(Ext(-1075, kTop | (kTop >> 1))),
            std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(Extended80ToDouble(Ext(-1076, kTop | 1)), 0.0);
  EXPECT_EQ(Extended80ToDouble(Ext(-1074, kTop | (kTop >> 1))),
            2 * std::numeric_limits<double>::denorm_min());
  EXPECT_EQ(Extended80ToFloat(DoubleToExtended80(0.1)), 0.1f);
  EXPECT_EQ(Extended80ToFloat(Ext(-150, kTop | 1)), std::numeric_limits<float>::denorm_min());
}

TEST(Extended80Double, OverflowFails) {
  EXPECT_THROW(Extended80ToDouble(Ext(1024, kTop)), EOverflow);
  // DBL_MAX plus half an ulp is a tie that rounds to the (odd) significand's next: overflow.
  EXPECT_THROW(Extended80ToDouble(Ext(1023, ~std::uint64_t{0} << 10 | (std::uint64_t{1} << 10))),
               EOverflow);
  EXPECT_EQ(Extended80ToDouble(Ext(1023, ~std::uint64_t{0} << 11 | ((std::uint64_t{1} << 10) - 1))),
            DBL_MAX);
  EXPECT_THROW(Extended80ToFloat(DoubleToExtended80(1e39)), EOverflow);
  EXPECT_EQ(Extended80ToFloat(DoubleToExtended80(-FLT_MAX)), -FLT_MAX);
}

}  // namespace
}  // namespace hopvale
