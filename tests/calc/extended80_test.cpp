// Boundary cases of the software Extended80, each checked for its exact result bits and for the
// fault it raises, in both the masked environment (recorded fault, x87 masked response) and the
// normal one (exception at the operation).
#include "calc/extended80.h"

#include <gtest/gtest.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <limits>
#include <ostream>
#include <string>
#include <thread>

#include "calc/errors.h"
#include "calc/float_faults.h"
#include "tests/calc/extended80_values.h"

namespace hopvale {

// Readable failure output for bit-exact comparisons.
void PrintTo(const Extended80& value, std::ostream* out) {
  *out << Hex(value);
}

namespace {

constexpr std::uint64_t kTop = 0x8000000000000000u;
constexpr std::uint64_t kOnes = ~std::uint64_t{0};

constexpr Extended80 X(std::uint16_t signExponent, std::uint64_t significand) {
  return {signExponent, significand};
}

// Named values. Exponent field 0x3FFF is 2^0.
constexpr Extended80 kPlusZero = X(0x0000, 0);
constexpr Extended80 kMinusZero = X(0x8000, 0);
constexpr Extended80 kOne = X(0x3FFF, kTop);
constexpr Extended80 kMinusOne = X(0xBFFF, kTop);
constexpr Extended80 kTwo = X(0x4000, kTop);
constexpr Extended80 kThree = X(0x4000, 0xC000000000000000u);
constexpr Extended80 kHalf = X(0x3FFE, kTop);
constexpr Extended80 kOnePlusUlp = X(0x3FFF, kTop | 1);  // 1 + 2^-63
constexpr Extended80 kTwoMinusUlp = X(0x3FFF, kOnes);    // 2 - 2^-63
constexpr Extended80 kHalfUlpOfOne = X(0x3FBF, kTop);    // 2^-64
constexpr Extended80 kLargest = X(0x7FFE, kOnes);
constexpr Extended80 kSmallestNormal = X(0x0001, kTop);
constexpr Extended80 kSmallestDenormal = X(0x0000, 1);
constexpr Extended80 kPlusInf = X(0x7FFF, kTop);
constexpr Extended80 kMinusInf = X(0xFFFF, kTop);
constexpr Extended80 kDefaultNaN = X(0xFFFF, 0xC000000000000000u);  // the x87's "indefinite"
constexpr Extended80 kQuietNaN = X(0x7FFF, 0xC000000000001234u);
constexpr Extended80 kSignallingNaN = X(0x7FFF, 0x8000000000005678u);

enum class Op { kAdd, kSub, kMul, kDiv, kRound };

Extended80 Apply(Op op, Extended80 a, Extended80 b) {
  switch (op) {
    case Op::kAdd:
      return a + b;
    case Op::kSub:
      return a - b;
    case Op::kMul:
      return a * b;
    case Op::kDiv:
      return a / b;
    case Op::kRound:
      break;
  }
  return Extended80RoundToInt(a);
}

constexpr std::uint8_t kNone = 0;
constexpr std::uint8_t kInvalid = static_cast<std::uint8_t>(FloatFault::kInvalidOp);
constexpr std::uint8_t kZeroDivide = static_cast<std::uint8_t>(FloatFault::kZeroDivide);
constexpr std::uint8_t kOverflow = static_cast<std::uint8_t>(FloatFault::kOverflow);

struct Case {
  const char* what;
  Op op;
  Extended80 a;
  Extended80 b;
  Extended80 expected;  // the result, or the masked response when a fault is raised
  std::uint8_t fault;
};

void PrintTo(const Case& c, std::ostream* out) {
  *out << c.what;
}

// clang-format off
const Case kCases[] = {
    // Ties at the 64th bit go to the even neighbour; just past the tie goes up.
    {"1 + 2^-64 ties down to even 1", Op::kAdd, kOne, kHalfUlpOfOne, kOne, kNone},
    {"(1 + 2^-63) + 2^-64 ties up to even", Op::kAdd, kOnePlusUlp, kHalfUlpOfOne, X(0x3FFF, kTop | 2), kNone},
    {"1 + 2^-64 (1 + 2^-63) is past the tie", Op::kAdd, kOne, X(0x3FBF, kTop | 1), kOnePlusUlp, kNone},
    {"far smaller addend only makes the result inexact", Op::kAdd, kOne, X(0x0100, kOnes), kOne, kNone},
    {"1 - (2^-65 + 2^-128): the jammed bit breaks the tie", Op::kSub, kOne, X(0x3FBE, kTop | 1), X(0x3FFE, kOnes), kNone},
    // Carries out of the top of the significand.
    {"(2 - 2^-63) + 2^-64 rounds up and carries to 2", Op::kAdd, kTwoMinusUlp, kHalfUlpOfOne, kTwo, kNone},
    {"1.5 + 1.5 carries without rounding", Op::kAdd, X(0x3FFF, 0xC000000000000000u), X(0x3FFF, 0xC000000000000000u), kThree, kNone},
    {"(2 - 2^-63)(1 + 2^-63) = 2 - 2^-126 rounds to 2", Op::kMul, kTwoMinusUlp, kOnePlusUlp, kTwo, kNone},
    {"1.75 rounds to 2 with a carry", Op::kRound, X(0x3FFF, 0xE000000000000000u), kPlusZero, kTwo, kNone},
    // Ties of products.
    {"(1 + 2^-32)^2 ties down to even", Op::kMul, X(0x3FFF, 0x8000000080000000u), X(0x3FFF, 0x8000000080000000u), X(0x3FFF, 0x8000000100000000u), kNone},
    {"3 (1 + 2^-63) ties up to even", Op::kMul, kThree, kOnePlusUlp, X(0x4000, 0xC000000000000002u), kNone},
    // Cancellation and the sign of zero.
    {"x - x is +0", Op::kSub, kThree, kThree, kPlusZero, kNone},
    {"-x + x is +0", Op::kAdd, X(0xC000, 0xC000000000000000u), kThree, kPlusZero, kNone},
    {"-x - -x is +0", Op::kSub, X(0xC000, 0xC000000000000000u), X(0xC000, 0xC000000000000000u), kPlusZero, kNone},
    {"-0 + -0 is -0", Op::kAdd, kMinusZero, kMinusZero, kMinusZero, kNone},
    {"-0 - +0 is -0", Op::kSub, kMinusZero, kPlusZero, kMinusZero, kNone},
    {"+0 + -0 is +0", Op::kAdd, kPlusZero, kMinusZero, kPlusZero, kNone},
    {"-0 * 5 keeps the sign", Op::kMul, kMinusZero, X(0x4001, 0xA000000000000000u), kMinusZero, kNone},
    {"1 - (1 - 2^-64) is exactly 2^-64", Op::kSub, kOne, X(0x3FFE, kOnes), kHalfUlpOfOne, kNone},
    {"-1 + 0 is -1", Op::kAdd, kMinusOne, kPlusZero, kMinusOne, kNone},
    // Denormal results (silent underflow) and denormal operands.
    {"smallest normal - smallest denormal is the largest denormal", Op::kSub, kSmallestNormal, kSmallestDenormal, X(0x0000, kOnes >> 1), kNone},
    {"two denormals add up to the smallest normal", Op::kAdd, X(0x0000, 0x4000000000000000u), X(0x0000, 0x4000000000000000u), kSmallestNormal, kNone},
    {"smallest denormal doubled", Op::kAdd, kSmallestDenormal, kSmallestDenormal, X(0x0000, 2), kNone},
    {"smallest normal / 2 is a denormal", Op::kMul, kSmallestNormal, kHalf, X(0x0000, 0x4000000000000000u), kNone},
    {"half the smallest denormal ties to +0", Op::kMul, kSmallestDenormal, kHalf, kPlusZero, kNone},
    {"1.5 smallest denormals ties to 2", Op::kMul, kSmallestDenormal, X(0x3FFF, 0xC000000000000000u), X(0x0000, 2), kNone},
    {"0.75 of the smallest denormal rounds up to it", Op::kMul, kSmallestDenormal, X(0x3FFE, 0xC000000000000000u), kSmallestDenormal, kNone},
    {"-5 denormal units / 2 ties to -2 units", Op::kDiv, X(0x8000, 5), kTwo, X(0x8000, 2), kNone},
    {"far below the denormals underflows to -0", Op::kMul, X(0x8001, kTop), X(0x0001, kTop), kMinusZero, kNone},
    {"denormal operand scaled into the normals", Op::kMul, kSmallestDenormal, X(0x403F, kTop), X(0x0002, kTop), kNone},
    {"denormal / denormal", Op::kDiv, X(0x0000, 6), X(0x0000, 3), kTwo, kNone},
    // The top of the range and overflow.
    {"largest finite reached exactly", Op::kMul, X(0x7FFE, kTop), kTwoMinusUlp, kLargest, kNone},
    {"largest + a quarter ulp stays finite", Op::kAdd, kLargest, X(0x7FBD, kTop), kLargest, kNone},
    {"largest + half an ulp ties up into overflow", Op::kAdd, kLargest, X(0x7FBE, kTop), kPlusInf, kOverflow},
    {"largest + largest overflows", Op::kAdd, kLargest, kLargest, kPlusInf, kOverflow},
    {"largest * -2 overflows negative", Op::kMul, kLargest, X(0xC000, kTop), kMinusInf, kOverflow},
    {"largest / 0.5 overflows", Op::kDiv, kLargest, kHalf, kPlusInf, kOverflow},
    {"largest rounded to an integer is itself", Op::kRound, kLargest, kPlusZero, kLargest, kNone},
    // Division.
    {"1 / 3 rounds up", Op::kDiv, kOne, kThree, X(0x3FFD, 0xAAAAAAAAAAAAAAABu), kNone},
    {"2 / 3 rounds up", Op::kDiv, kTwo, kThree, X(0x3FFE, 0xAAAAAAAAAAAAAAABu), kNone},
    {"3 / 2 is exact", Op::kDiv, kThree, kTwo, X(0x3FFF, 0xC000000000000000u), kNone},
    {"0 / 0 is invalid", Op::kDiv, kPlusZero, kPlusZero, kDefaultNaN, kInvalid},
    {"1 / 0 divides by zero", Op::kDiv, kOne, kPlusZero, kPlusInf, kZeroDivide},
    {"-1 / 0 gives -inf", Op::kDiv, kMinusOne, kPlusZero, kMinusInf, kZeroDivide},
    {"1 / -0 gives -inf", Op::kDiv, kOne, kMinusZero, kMinusInf, kZeroDivide},
    {"denormal / 0 divides by zero", Op::kDiv, kSmallestDenormal, kPlusZero, kPlusInf, kZeroDivide},
    {"inf / 0 is just inf", Op::kDiv, kPlusInf, kPlusZero, kPlusInf, kNone},
    {"0 / inf is 0", Op::kDiv, kPlusZero, kMinusInf, kMinusZero, kNone},
    {"inf / inf is invalid", Op::kDiv, kPlusInf, kMinusInf, kDefaultNaN, kInvalid},
    // Infinities.
    {"inf - inf is invalid", Op::kSub, kPlusInf, kPlusInf, kDefaultNaN, kInvalid},
    {"-inf + inf is invalid", Op::kAdd, kMinusInf, kPlusInf, kDefaultNaN, kInvalid},
    {"inf + inf is inf", Op::kAdd, kPlusInf, kPlusInf, kPlusInf, kNone},
    {"1 - inf is -inf", Op::kSub, kOne, kPlusInf, kMinusInf, kNone},
    {"0 * inf is invalid", Op::kMul, kMinusZero, kPlusInf, kDefaultNaN, kInvalid},
    {"-2 * inf is -inf", Op::kMul, X(0xC000, kTop), kPlusInf, kMinusInf, kNone},
    // NaNs: quiet ones pass through, signalling ones are quietened and raise invalid.
    {"quiet NaN + 1 passes the NaN", Op::kAdd, kQuietNaN, kOne, kQuietNaN, kNone},
    {"1 - quiet NaN passes the NaN unchanged in sign", Op::kSub, kOne, kQuietNaN, kQuietNaN, kNone},
    {"signalling NaN * 1 is quietened and invalid", Op::kMul, kSignallingNaN, kOne, X(0x7FFF, 0xC000000000005678u), kInvalid},
    {"quiet beats signalling", Op::kDiv, kSignallingNaN, kQuietNaN, kQuietNaN, kInvalid},
    {"of two quiet NaNs the larger significand", Op::kAdd, kQuietNaN, X(0xFFFF, 0xC000000000009999u), X(0xFFFF, 0xC000000000009999u), kNone},
    {"of two equal NaNs the positive one", Op::kAdd, X(0xFFFF, 0xC000000000001234u), kQuietNaN, kQuietNaN, kNone},
    {"inf - inf with a NaN gives the NaN", Op::kSub, kQuietNaN, kPlusInf, kQuietNaN, kNone},
    // Rounding to an integer: nearest, ties to even, sign kept.
    {"0.5 rounds to +0", Op::kRound, kHalf, kPlusZero, kPlusZero, kNone},
    {"1.5 rounds to 2", Op::kRound, X(0x3FFF, 0xC000000000000000u), kPlusZero, kTwo, kNone},
    {"2.5 rounds to 2", Op::kRound, X(0x4000, 0xA000000000000000u), kPlusZero, kTwo, kNone},
    {"3.5 rounds to 4", Op::kRound, X(0x4000, 0xE000000000000000u), kPlusZero, X(0x4001, kTop), kNone},
    {"-0.5 rounds to -0", Op::kRound, X(0xBFFE, kTop), kPlusZero, kMinusZero, kNone},
    {"-1.5 rounds to -2", Op::kRound, X(0xBFFF, 0xC000000000000000u), kPlusZero, X(0xC000, kTop), kNone},
    {"just above 0.5 rounds to 1", Op::kRound, X(0x3FFE, kTop | 1), kPlusZero, kOne, kNone},
    {"just below 0.5 rounds to 0", Op::kRound, X(0x3FFD, kOnes), kPlusZero, kPlusZero, kNone},
    {"a denormal rounds to a signed zero", Op::kRound, X(0x8000, 12345), kPlusZero, kMinusZero, kNone},
    {"2^62 + 0.5 ties to even 2^62", Op::kRound, X(0x403D, kTop | 1), kPlusZero, X(0x403D, kTop), kNone},
    {"2^62 + 1.5 ties to 2^62 + 2", Op::kRound, X(0x403D, kTop | 3), kPlusZero, X(0x403D, kTop | 4), kNone},
    {"2^63 + 1 is already integral", Op::kRound, X(0x403E, kTop | 1), kPlusZero, X(0x403E, kTop | 1), kNone},
    {"2^64 - 1 is already integral", Op::kRound, X(0x403E, kOnes), kPlusZero, X(0x403E, kOnes), kNone},
    {"-0 stays -0", Op::kRound, kMinusZero, kPlusZero, kMinusZero, kNone},
    {"-inf stays -inf", Op::kRound, kMinusInf, kPlusZero, kMinusInf, kNone},
    {"a signalling NaN is invalid", Op::kRound, kSignallingNaN, kPlusZero, X(0x7FFF, 0xC000000000005678u), kInvalid},
    // Encodings the x87 refuses as operands: an unnormal and a pseudo-infinity.
    {"an unnormal operand is invalid", Op::kAdd, X(0x3FFF, 0x4000000000000000u), kOne, kDefaultNaN, kInvalid},
    {"a pseudo-infinity operand is invalid", Op::kMul, X(0x7FFF, 0), kOne, kDefaultNaN, kInvalid},
};
// clang-format on

class Extended80CaseTest : public testing::TestWithParam<Case> {};

TEST_P(Extended80CaseTest, MaskedGivesTheMaskedResponseAndRecordsTheFault) {
  const Case& c = GetParam();
  MaskedFloatFaults masked;
  EXPECT_EQ(Apply(c.op, c.a, c.b), c.expected);
  EXPECT_EQ(masked.Recorded(), c.fault);
}

// Outside a masked scope a fault becomes its exception; anything else gives the same bits.
TEST_P(Extended80CaseTest, UnmaskedThrowsTheFaultOrGivesTheResult) {
  const Case& c = GetParam();
  switch (c.fault) {
    case kNone:
      EXPECT_EQ(Apply(c.op, c.a, c.b), c.expected);
      break;
    case kInvalid:
      EXPECT_THROW(Apply(c.op, c.a, c.b), EInvalidOp);
      break;
    case kZeroDivide:
      EXPECT_THROW(Apply(c.op, c.a, c.b), EZeroDivide);
      break;
    case kOverflow:
      EXPECT_THROW(Apply(c.op, c.a, c.b), EOverflow);
      break;
    default:
      FAIL() << "a case lists more than one fault";
  }
  // Nothing stays pending after a throw: the next operation is clean.
  EXPECT_EQ(kOne + kOne, kTwo);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, Extended80CaseTest, testing::ValuesIn(kCases));

struct Thrown {
  std::string className;
  std::string message;
};

template <typename Operation>
Thrown Catch(Operation operation) {
  try {
    operation();
  } catch (const EMathError& error) {
    return {std::string(error.ClassName()), error.Message()};
  }
  return {"nothing", ""};
}

TEST(Extended80FaultTest, EachFaultThrowsItsClassWithItsMessage) {
  const Thrown invalid = Catch([] { Extended80Sub(kPlusInf, kPlusInf); });
  EXPECT_EQ(invalid.className, "EInvalidOp");
  EXPECT_EQ(invalid.message, "Invalid floating point operation");
  const Thrown zeroDivide = Catch([] { Extended80Div(kOne, kPlusZero); });
  EXPECT_EQ(zeroDivide.className, "EZeroDivide");
  EXPECT_EQ(zeroDivide.message, "Floating point division by zero");
  const Thrown overflow = Catch([] { Extended80Mul(kLargest, kTwo); });
  EXPECT_EQ(overflow.className, "EOverflow");
  EXPECT_EQ(overflow.message, "Floating point overflow");
}

TEST(Extended80FaultTest, MaskedScopesNestAndRestoreTheEnvironment) {
  {
    MaskedFloatFaults outer;
    EXPECT_EQ(Extended80Div(kOne, kPlusZero), kPlusInf);
    {
      MaskedFloatFaults inner;
      EXPECT_EQ(inner.Recorded(), kNone) << "a scope starts with no recorded fault";
      EXPECT_EQ(Extended80Mul(kLargest, kLargest), kPlusInf);
      EXPECT_EQ(Extended80Div(kPlusZero, kPlusZero), kDefaultNaN);
      EXPECT_EQ(inner.Recorded(), kOverflow | kInvalid);
      EXPECT_TRUE(inner.Recorded(FloatFault::kOverflow));
      EXPECT_FALSE(inner.Recorded(FloatFault::kZeroDivide));
    }
    EXPECT_EQ(outer.Recorded(), kZeroDivide) << "the inner scope's faults are dropped";
    EXPECT_EQ(Extended80Sub(kPlusInf, kPlusInf), kDefaultNaN) << "still masked";
  }
  EXPECT_THROW(Extended80Sub(kPlusInf, kPlusInf), EInvalidOp) << "unmasked again";
}

TEST(Extended80FaultTest, EnvironmentIsPerThread) {
  MaskedFloatFaults masked;
  Thrown other;
  std::thread([&other] { other = Catch([] { Extended80Div(kOne, kPlusZero); }); }).join();
  EXPECT_EQ(other.className, "EZeroDivide");
  EXPECT_EQ(masked.Recorded(), kNone);
}

TEST(Extended80ConversionTest, FromIntIsExactOverTheWholeRange) {
  EXPECT_EQ(Extended80FromInt(0), kPlusZero);
  EXPECT_EQ(Extended80FromInt(1), kOne);
  EXPECT_EQ(Extended80FromInt(-1), kMinusOne);
  EXPECT_EQ(Extended80FromInt(3), kThree);
  EXPECT_EQ(Extended80FromInt(std::numeric_limits<std::int64_t>::max()),
            X(0x403D, 0xFFFFFFFFFFFFFFFEu));
  EXPECT_EQ(Extended80FromInt(std::numeric_limits<std::int64_t>::min()), X(0xC03E, kTop));
}

TEST(Extended80ConversionTest, ToUint64TakesIntegralValuesBelow2To64) {
  EXPECT_EQ(Extended80ToUint64(kPlusZero), 0u);
  EXPECT_EQ(Extended80ToUint64(kOne), 1u);
  EXPECT_EQ(Extended80ToUint64(X(0x4002, 0xA000000000000000u)), 10u);
  EXPECT_EQ(Extended80ToUint64(X(0x403A, 0xDE0B6B3A76400000u)), 1000000000000000000u);
  EXPECT_EQ(Extended80ToUint64(X(0x403E, kOnes)), kOnes);
  const std::int64_t big = 0x123456789ABCDEFLL;
  EXPECT_EQ(Extended80ToUint64(Extended80FromInt(big)), static_cast<std::uint64_t>(big));
}

TEST(Extended80ConversionTest, SignChangesAreExactEvenForNaNs) {
  EXPECT_EQ(Extended80Negate(kPlusZero), kMinusZero);
  EXPECT_EQ(Extended80Negate(kMinusInf), kPlusInf);
  EXPECT_EQ(Extended80Abs(kMinusOne), kOne);
  EXPECT_EQ(Extended80Abs(kDefaultNaN), X(0x7FFF, 0xC000000000000000u));
}

TEST(Extended80ClassifyTest, RecognisesZerosInfinitiesAndNaNs) {
  EXPECT_TRUE(Extended80IsZero(kMinusZero));
  EXPECT_FALSE(Extended80IsZero(kSmallestDenormal));
  EXPECT_TRUE(Extended80IsInf(kMinusInf));
  EXPECT_FALSE(Extended80IsInf(kQuietNaN));
  EXPECT_FALSE(Extended80IsInf(kLargest));
  EXPECT_TRUE(Extended80IsNaN(kSignallingNaN));
  EXPECT_TRUE(Extended80IsNaN(kDefaultNaN));
  EXPECT_FALSE(Extended80IsNaN(kPlusInf));
}

TEST(Extended80CompareTest, OrdersSignedZerosDenormalsAndInfinities) {
  const Extended80 ascending[] = {kMinusInf,
                                  X(0xFFFE, kOnes),
                                  kMinusOne,
                                  X(0x8000, 1),
                                  kPlusZero,
                                  kSmallestDenormal,
                                  X(0x0000, kOnes >> 1),
                                  kSmallestNormal,
                                  kOne,
                                  kOnePlusUlp,
                                  kLargest,
                                  kPlusInf};
  for (std::size_t i = 0; i < std::size(ascending); ++i) {
    for (std::size_t j = 0; j < std::size(ascending); ++j) {
      EXPECT_EQ(Extended80Less(ascending[i], ascending[j]), i < j) << i << " < " << j;
      EXPECT_EQ(Extended80LessEqual(ascending[i], ascending[j]), i <= j) << i << " <= " << j;
    }
  }
  EXPECT_FALSE(Extended80Less(kMinusZero, kPlusZero));
  EXPECT_TRUE(Extended80LessEqual(kMinusZero, kPlusZero));
  EXPECT_TRUE(Extended80LessEqual(kPlusZero, kMinusZero));
  EXPECT_FALSE(Extended80Less(kQuietNaN, kOne));
  EXPECT_FALSE(Extended80LessEqual(kOne, kQuietNaN));
  EXPECT_FALSE(Extended80LessEqual(kQuietNaN, kQuietNaN));
}

}  // namespace
}  // namespace hopvale
