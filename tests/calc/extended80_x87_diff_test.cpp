// The software Extended80 against the x87 itself: over a million operand pairs per operation,
// weighted towards the cases where rounding, renormalisation and fault detection are delicate,
// every result must match the hardware bit for bit, and so must the invalid, division-by-zero and
// overflow flags (all faults masked on both sides).
#include <gtest/gtest.h>

#include <algorithm>
#include <cfenv>
#include <cfloat>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>

#include "calc/extended80.h"
#include "calc/float_faults.h"

#if defined(__x86_64__) && !defined(_MSC_VER) && LDBL_MANT_DIG == 64
#define HOPVALE_HAVE_X87 1
#else
#define HOPVALE_HAVE_X87 0
#endif

#include "tests/calc/extended80_values.h"
// Sanitised debug builds run the same cases, fewer of them, to stay within the suite's budget.
#include "tests/common/sanitized_build.h"
#include "tests/common/split_mix.h"

namespace hopvale {
namespace {

constexpr int kPairsPerOperation = HOPVALE_SANITIZED ? (1 << 19) : (1 << 20);
constexpr int kBias = kExtended80Bias;
constexpr std::uint64_t kTop = 0x8000000000000000u;

enum class Operation { kAdd, kSub, kMul, kDiv, kRoundToInt };

using test::Random;

// A significand with its integer bit set, shaped to provoke ties, carries and exact results.
std::uint64_t Significand(Random& random) {
  switch (random.Below(8)) {
    case 0:
      return kTop;  // a power of two
    case 1:
      return ~std::uint64_t{0};  // all ones: any round-up carries out of the top
    case 2: {
      // t significant bits ending in a one: sums and products of these land on exact halves.
      const std::uint32_t t = 1 + random.Below(64);
      std::uint64_t s = random.Next() | kTop;
      if (t < 64) s = (s & ~((std::uint64_t{1} << (64 - t)) - 1)) | (std::uint64_t{1} << (64 - t));
      return s;
    }
    case 3:
      return kTop | (random.Next() & ((std::uint64_t{1} << random.Below(64)) - 1));
    case 4:
      return ~std::uint64_t{0} - (random.Next() & 0xFF);
    default:
      return random.Next() | kTop;
  }
}

std::uint16_t Exponent(Random& random) {
  switch (random.Below(8)) {
    case 0:
      return static_cast<std::uint16_t>(1 + random.Below(0x7FFE));
    case 1:
      return static_cast<std::uint16_t>(0x7FFE - random.Below(4));  // near overflow
    case 2:
      return static_cast<std::uint16_t>(1 + random.Below(70));  // near the denormals
    default:
      return static_cast<std::uint16_t>(kBias - 40 + random.Below(80));
  }
}

Extended80 Denormal(Random& random) {
  return PackExtended80(random.Coin(), 0, Significand(random) >> (1 + random.Below(63)));
}

Extended80 Special(Random& random) {
  const bool negative = random.Coin();
  switch (random.Below(9)) {
    case 0:
      return PackExtended80(negative, 0, 0);
    case 1:
      return PackExtended80(negative, 0x7FFF, kTop);
    case 2:  // quiet NaN with a random payload
      return PackExtended80(negative, 0x7FFF, 0xC000000000000000u | (random.Next() >> 2));
    case 3:  // signalling NaN: quiet bit clear, payload non-zero
      return PackExtended80(negative, 0x7FFF, kTop | (random.Next() >> 2) | 1u);
    case 4:
      return PackExtended80(negative, 0x7FFE, ~std::uint64_t{0});  // largest finite
    case 5:
      return PackExtended80(negative, 0, 1);  // smallest denormal
    case 6:
      return PackExtended80(negative, 0, ~std::uint64_t{0} >> 1);  // largest denormal
    case 7:
      return PackExtended80(negative, 1, kTop);  // smallest normal
    default:
      return Denormal(random);
  }
}

Extended80 Operand(Random& random) {
  const std::uint32_t pick = random.Below(16);
  if (pick == 0) return Special(random);
  if (pick == 1) return Denormal(random);
  return PackExtended80(random.Coin(), Exponent(random), Significand(random));
}

std::uint16_t Clamp(std::int32_t exponent) {
  return static_cast<std::uint16_t>(exponent < 1 ? 1 : exponent > 0x7FFE ? 0x7FFE : exponent);
}

// A result exponent worth aiming at: at the overflow edge, in or below the denormals, or plain.
std::int32_t TargetExponent(Random& random) {
  switch (random.Below(4)) {
    case 0:
      return 0x7FFE - 2 + static_cast<std::int32_t>(random.Below(5));
    case 1:
      return 2 - static_cast<std::int32_t>(random.Below(70));
    case 2:
      return -static_cast<std::int32_t>(random.Below(200));
    default:
      return kBias - 100 + static_cast<std::int32_t>(random.Below(200));
  }
}

struct Pair {
  Extended80 a;
  Extended80 b;
};

Pair AddPair(Random& random) {
  const Extended80 a = Operand(random);
  switch (random.Below(8)) {
    case 0:
    case 1: {  // aligned so that b's bits straddle a's rounding position
      static constexpr int kDistances[] = {0, 1, 2, 62, 63, 64, 65, 66, 67};
      int distance =
          random.Below(4) == 0 ? static_cast<int>(random.Below(140)) : kDistances[random.Below(9)];
      if (random.Coin()) distance = -distance;
      const std::uint16_t exponent = Clamp(Extended80Exponent(a) + distance);
      return {a, PackExtended80(random.Coin(), exponent, Significand(random))};
    }
    case 2: {  // near-equal magnitudes: massive cancellation
      const std::uint64_t delta = random.Next() & ((std::uint64_t{1} << random.Below(20)) - 1);
      std::uint64_t s = a.significand + (random.Coin() ? delta : 0 - delta);
      if (Extended80Exponent(a) != 0 && (s & kTop) == 0) s |= kTop;
      if (Extended80Exponent(a) == 0) s &= ~kTop;
      if (Extended80Exponent(a) == 0x7FFF) s = a.significand;
      return {a, PackExtended80(random.Coin(), Extended80Exponent(a), s)};
    }
    case 3:  // exact cancellation or doubling
      return {a, random.Coin() ? a : Extended80Negate(a)};
    case 4: {  // a power of two against the value just below it
      const std::uint16_t exponent = Clamp(Exponent(random));
      return {PackExtended80(random.Coin(), exponent, kTop),
              PackExtended80(random.Coin(), Clamp(exponent - 1), ~std::uint64_t{0})};
    }
    default:
      return {a, Operand(random)};
  }
}

Pair ProductPair(Random& random, bool divide) {
  if (random.Below(3) == 0) return {Operand(random), Operand(random)};
  // Pick a result exponent, then exponents for a and b that give it.
  const std::int32_t target = TargetExponent(random);
  std::int32_t low = 1, high = 0x7FFE;
  if (divide) {  // target = ea - eb + bias
    low = std::max(low, target - kBias + 1);
    high = std::min(high, target - kBias + 0x7FFE);
  } else {  // target = ea + eb - bias
    low = std::max(low, target + kBias - 0x7FFE);
    high = std::min(high, target + kBias - 1);
  }
  if (low > high) return {Operand(random), Operand(random)};
  const std::int32_t ea =
      low + static_cast<std::int32_t>(random.Below(static_cast<std::uint32_t>(high - low + 1)));
  const std::int32_t eb = divide ? ea - target + kBias : target - ea + kBias;
  Extended80 a = PackExtended80(random.Coin(), static_cast<std::uint16_t>(ea), Significand(random));
  Extended80 b = PackExtended80(random.Coin(), static_cast<std::uint16_t>(eb), Significand(random));
  if (random.Below(8) == 0) (random.Coin() ? a : b) = Denormal(random);
  return {a, b};
}

Extended80 RoundOperand(Random& random) {
  const std::uint32_t pick = random.Below(16);
  if (pick == 0) return Special(random);
  if (pick == 1) {  // the classic ties and their neighbours: 0.5, 1.5, 2.5, 3.5 ...
    const std::int64_t whole = static_cast<std::int64_t>(random.Below(8));
    const Extended80 half = PackExtended80(false, kBias - 1, kTop);
    const Extended80 value = Extended80Add(Extended80FromInt(whole), half);
    return random.Coin() ? Extended80Negate(value) : value;
  }
  const std::uint16_t exponent = static_cast<std::uint16_t>(kBias - 3 + random.Below(70));
  return PackExtended80(random.Coin(), exponent, Significand(random));
}

long double ToLongDouble(Extended80 value) {
  long double result = 0;
  std::memcpy(&result, &value.significand, 8);
  std::memcpy(reinterpret_cast<unsigned char*>(&result) + 8, &value.signExponent, 2);
  return result;
}

Extended80 FromLongDouble(const volatile long double& value) {
  const long double copy = value;
  Extended80 result;
  std::memcpy(&result.significand, &copy, 8);
  std::memcpy(&result.signExponent, reinterpret_cast<const unsigned char*>(&copy) + 8, 2);
  return result;
}

struct Outcome {
  Extended80 value;
  unsigned faults;  // FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

struct Tally {
  int denormals = 0;
  int zeros = 0;
  int overflows = 0;
  int invalids = 0;
  int zeroDivides = 0;
  void Count(const Outcome& outcome) {
    if (Extended80Exponent(outcome.value) == 0)
      ++(outcome.value.significand != 0 ? denormals : zeros);
    if (outcome.faults & FE_OVERFLOW) ++overflows;
    if (outcome.faults & FE_INVALID) ++invalids;
    if (outcome.faults & FE_DIVBYZERO) ++zeroDivides;
  }
};

#if HOPVALE_HAVE_X87

// Operands pass through volatile memory, so the compiler can neither fold nor move the x87
// instruction out from between the flag clear and the flag test.
Outcome OnX87(Operation operation, Extended80 a, Extended80 b) {
  volatile long double x = ToLongDouble(a);
  volatile long double y = ToLongDouble(b);
  volatile long double z = 0;
  std::feclearexcept(FE_ALL_EXCEPT);
  switch (operation) {
    case Operation::kAdd:
      z = x + y;
      break;
    case Operation::kSub:
      z = x - y;
      break;
    case Operation::kMul:
      z = x * y;
      break;
    case Operation::kDiv:
      z = x / y;
      break;
    case Operation::kRoundToInt: {
      long double r = x;
      __asm__ volatile("frndint" : "+t"(r));
      z = r;
      break;
    }
  }
  const int flags = std::fetestexcept(FE_INVALID | FE_DIVBYZERO | FE_OVERFLOW);
  return {FromLongDouble(z), static_cast<unsigned>(flags)};
}

#endif

Outcome InSoftware(Operation operation, Extended80 a, Extended80 b) {
  MaskedFloatFaults masked;
  Extended80 z;
  switch (operation) {
    case Operation::kAdd:
      z = Extended80Add(a, b);
      break;
    case Operation::kSub:
      z = Extended80Sub(a, b);
      break;
    case Operation::kMul:
      z = Extended80Mul(a, b);
      break;
    case Operation::kDiv:
      z = Extended80Div(a, b);
      break;
    case Operation::kRoundToInt:
      z = Extended80RoundToInt(a);
      break;
  }
  unsigned faults = 0;
  if (masked.Recorded(FloatFault::kInvalidOp)) faults |= FE_INVALID;
  if (masked.Recorded(FloatFault::kZeroDivide)) faults |= FE_DIVBYZERO;
  if (masked.Recorded(FloatFault::kOverflow)) faults |= FE_OVERFLOW;
  return {z, faults};
}

Pair Generate(Operation operation, Random& random) {
  switch (operation) {
    case Operation::kAdd:
    case Operation::kSub:
      return AddPair(random);
    case Operation::kMul:
      return ProductPair(random, false);
    case Operation::kDiv:
      return ProductPair(random, true);
    case Operation::kRoundToInt:
      break;
  }
  const Extended80 a = RoundOperand(random);
  return {a, a};
}

struct DiffCase {
  const char* name;
  Operation operation;
  std::uint64_t seed;
};

void PrintTo(const DiffCase& c, std::ostream* out) {
  *out << c.name;
}

class X87DiffTest : public testing::TestWithParam<DiffCase> {};

TEST_P(X87DiffTest, MatchesHardwareBitForBitAndFaultForFault) {
#if !HOPVALE_HAVE_X87
  GTEST_SKIP() << "needs x87 long double";
#else
  const DiffCase& c = GetParam();
  Random random(c.seed);
  int mismatches = 0;
  Tally tally;
  for (int i = 0; i < kPairsPerOperation; ++i) {
    const Pair pair = Generate(c.operation, random);
    const Outcome hardware = OnX87(c.operation, pair.a, pair.b);
    const Outcome software = InSoftware(c.operation, pair.a, pair.b);
    tally.Count(hardware);
    if (hardware == software) continue;
    if (++mismatches <= 10) {
      ADD_FAILURE() << c.name << " " << Hex(pair.a) << " , " << Hex(pair.b) << ": x87 "
                    << Hex(hardware.value) << " faults " << hardware.faults << ", software "
                    << Hex(software.value) << " faults " << software.faults;
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << kPairsPerOperation << " pairs";
  // The operand mix must keep reaching the outcomes that are hard to get right.
  std::printf("%s: %d pairs, %d denormal, %d zero, %d overflow, %d invalid, %d zero-divide\n",
              c.name, kPairsPerOperation, tally.denormals, tally.zeros, tally.overflows,
              tally.invalids, tally.zeroDivides);
  EXPECT_GT(tally.invalids, kPairsPerOperation / 10000);
  if (c.operation != Operation::kRoundToInt) {
    EXPECT_GT(tally.denormals, kPairsPerOperation / 200);
    EXPECT_GT(tally.overflows, kPairsPerOperation / 200);
  }
  if (c.operation == Operation::kDiv) {
    EXPECT_GT(tally.zeroDivides, kPairsPerOperation / 10000);
  }
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Operations, X87DiffTest,
    testing::Values(DiffCase{"add", Operation::kAdd, 1}, DiffCase{"sub", Operation::kSub, 2},
                    DiffCase{"mul", Operation::kMul, 3}, DiffCase{"div", Operation::kDiv, 4},
                    DiffCase{"round", Operation::kRoundToInt, 5}),
    [](const testing::TestParamInfo<DiffCase>& info) { return std::string(info.param.name); });

// The comparisons against the x87's ordered compares, on the same operand mix as addition.
TEST(X87DiffCompareTest, LessAndLessEqualMatchHardware) {
#if !HOPVALE_HAVE_X87
  GTEST_SKIP() << "needs x87 long double";
#else
  Random random(6);
  int mismatches = 0;
  for (int i = 0; i < kPairsPerOperation / 4; ++i) {
    const Pair pair = AddPair(random);
    const volatile long double x = ToLongDouble(pair.a);
    const volatile long double y = ToLongDouble(pair.b);
    const bool less = x < y;
    const bool lessEqual = x <= y;
    if (Extended80Less(pair.a, pair.b) == less &&
        Extended80LessEqual(pair.a, pair.b) == lessEqual) {
      continue;
    }
    if (++mismatches <= 10) ADD_FAILURE() << Hex(pair.a) << " , " << Hex(pair.b);
  }
  std::feclearexcept(FE_ALL_EXCEPT);
  EXPECT_EQ(mismatches, 0);
#endif
}

}  // namespace
}  // namespace hopvale
