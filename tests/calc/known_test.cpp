// A missing quantity carries its reason through the arithmetic: a result lacking several
// quantities names the first, and a fault of the arithmetic itself names the fault.
#include <gtest/gtest.h>

#include "calc/known.h"

namespace hopvale {
namespace {

constexpr Extended80 kSix = Extended80FromUint64(6);
constexpr Extended80 kThree = Extended80FromUint64(3);

Extended80 Quotient(Extended80 a, Extended80 b) {
  return a / b;
}

TEST(Lift, ComputesWhenAllAreKnownElseNamesTheFirstLack) {
  const Known six = Known::Of(kSix), three = Known::Of(kThree);
  const Known noTun = Known::Lacking("the tun mass");
  const Known noBill = Known::Lacking("Grain Bill", true);

  const Known quotient = Lift(Quotient, six, three);
  ASSERT_TRUE(quotient);
  EXPECT_EQ(*quotient, Extended80FromUint64(2));
  EXPECT_EQ(quotient.need, "");

  const Known second = Lift(Quotient, six, noBill);
  EXPECT_FALSE(second);
  EXPECT_EQ(second.need, "Grain Bill");
  EXPECT_TRUE(second.upstream);

  const Known both = Lift(Quotient, noTun, noBill);
  EXPECT_EQ(both.need, "the tun mass");
  EXPECT_FALSE(both.upstream);
}

TEST(Lift, AnArithmeticFaultLacksWithTheFaultsWords) {
  const Known zero = Lift(Quotient, Known::Of(kSix), Known::Of(Extended80{}));
  EXPECT_FALSE(zero);
  EXPECT_EQ(zero.need, "Floating point division by zero");
  EXPECT_FALSE(zero.upstream);
}

}  // namespace
}  // namespace hopvale
