// The 128-bit helpers that use the compiler's wide type or the divide instruction must give the
// bits of their plain 64-bit versions, which every other toolchain uses.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <utility>

#include "calc/errors.h"
#include "calc/extended80_internal.h"
#include "calc/power_of_ten.h"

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

TEST(WideArithmetic, PreparedQuotientMatchesPortableQuotient) {
  std::mt19937_64 random(23);
  for (int i = 0; i < 1000000; ++i) {
    std::uint64_t divisor = random() | kIntegerBit;
    if (i % 8 == 0) divisor = kIntegerBit + random() % 4;  // reciprocals near their largest
    if (i % 8 == 1) divisor = UINT64_MAX - random() % 4;   // and near their smallest
    std::uint64_t high = random() % divisor;
    if (i % 4 == 2) high = divisor - 1 - random() % 3;
    const std::uint64_t low = (i % 16 == 3) ? UINT64_MAX : (i % 16 == 5) ? 0 : random();
    ASSERT_TRUE(Div128By64Prepared(high, low, divisor, DivisorReciprocal(divisor)) ==
                Div128By64Portable(high, low, divisor))
        << high << ":" << low << " / " << divisor;
  }
}

// The division through a known reciprocal is the division: every operand kind, every power of
// ten and random normal divisors, faults included.
TEST(WideArithmetic, DivisionByPreparedDivisorIsTheDivision) {
  std::mt19937_64 random(24);
  auto outcome = [](auto divide) -> std::pair<Extended80, int> {
    try {
      return {divide(), 0};
    } catch (const EZeroDivide&) {
      return {{}, 1};
    } catch (const EInvalidOp&) {
      return {{}, 2};
    } catch (const EOverflow&) {
      return {{}, 3};
    }
  };
  for (int i = 0; i < 300000; ++i) {
    const Extended80 b =
        (i % 2 == 0)
            ? kPowersOfTenSmall[random() % 32]
            : PackExtended80(random() & 1, static_cast<std::uint16_t>(1 + random() % 0x7FFE),
                             random() | kIntegerBit);
    Extended80 a =
        PackExtended80(random() & 1, static_cast<std::uint16_t>(random() % 0x8000), random());
    if (i % 5 == 0) a.significand |= kIntegerBit;
    if (i % 7 == 0) a = PackExtended80(false, 0, 0);
    const auto prepared =
        outcome([&] { return DivideByPrepared(a, b, DivisorReciprocal(b.significand)); });
    const auto plain = outcome([&] { return Extended80Div(a, b); });
    ASSERT_TRUE(prepared.first == plain.first && prepared.second == plain.second)
        << std::hex << a.signExponent << ":" << a.significand << " / " << b.signExponent << ":"
        << b.significand;
  }
}

}  // namespace
}  // namespace hopvale::extended80_internal
