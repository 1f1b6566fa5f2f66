// The 128-bit helpers that use the compiler's wide type or the divide instruction must give the
// bits of their plain 64-bit versions, which every other toolchain uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "calc/extended80_internal.h"

namespace hopvale::extended80_internal {
namespace {

bool operator==(Significand128 a, Significand128 b) {
  return a.high == b.high && a.extra == b.extra;
}
bool operator==(QuotientRemainder a, QuotientRemainder b) {
  return a.quotient == b.quotient && a.remainder == b.remainder;
}

TEST(WideArithmetic, ProductMatchesPortableProduct) {
  std::mt19937_64 random(21);
  const std::uint64_t edges[] = {0, 1, 0xFFFFFFFFu, 0x100000000u, kIntegerBit, UINT64_MAX};
  for (std::uint64_t a : edges) {
    for (std::uint64_t b : edges) EXPECT_TRUE(Mul64To128(a, b) == Mul64To128Portable(a, b));
  }
  for (int i = 0; i < 1000000; ++i) {
    const std::uint64_t a = random() >> (random() % 64), b = random();
    ASSERT_TRUE(Mul64To128(a, b) == Mul64To128Portable(a, b)) << a << " * " << b;
  }
}

TEST(WideArithmetic, QuotientMatchesPortableQuotient) {
  std::mt19937_64 random(22);
  for (int i = 0; i < 1000000; ++i) {
    // Divisors with the top bit set; the high word below the divisor, often just below it,
    // where the portable trial digits need the most correction.
    const std::uint64_t divisor = random() | kIntegerBit;
    std::uint64_t high = random() % divisor;
    if (i % 4 == 0) high = divisor - 1 - random() % 3;
    const std::uint64_t low = (i % 8 == 1) ? UINT64_MAX : random();
    const QuotientRemainder fast = Div128By64(high, low, divisor);
    ASSERT_TRUE(fast == Div128By64Portable(high, low, divisor))
        << high << ":" << low << " / " << divisor;
    // And the defining identity, so that both cannot be wrong alike.
    const Significand128 back = Mul64To128(fast.quotient, divisor);
    const std::uint64_t lowSum = back.extra + fast.remainder;
    ASSERT_EQ(lowSum, low);
    ASSERT_EQ(back.high + (lowSum < back.extra ? 1u : 0u), high);
    ASSERT_LT(fast.remainder, divisor);
  }
}

}  // namespace
}  // namespace hopvale::extended80_internal
