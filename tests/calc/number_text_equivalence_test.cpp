// The library's number texts and Real6 rounding against the step-by-step reference of
// straight_number_text.h, over millions of values and texts weighted towards the places where
// the fast paths could part from the rules: powers of ten, digit carries, binades that straddle
// a decade, the edges of the Real6 and Extended80 ranges, long digit strings. Outcomes compare
// as bits or characters, and failures compare by kind and message.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <variant>

#include "calc/decimal_mark.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/real6.h"
#include "straight_number_text.h"

#include "tests/calc/extended80_values.h"
#include "tests/common/sanitized_build.h"
#include "tests/common/split_mix.h"

namespace hopvale {
namespace {

// HOPVALE_EQUIVALENCE_ROUNDS raises the count for a longer run by hand.
int Rounds() {
  if (const char* rounds = std::getenv("HOPVALE_EQUIVALENCE_ROUNDS")) return std::atoi(rounds);
  return HOPVALE_SANITIZED ? (1 << 15) : (1 << 18);
}

using test::Random;

// The kind and message of what an operation raised.
struct Failure {
  std::string what;
  friend bool operator==(const Failure&, const Failure&) = default;
  friend std::ostream& operator<<(std::ostream& out, const Failure& failure) {
    return out << failure.what;
  }
};

// What an operation gave: its result, or what it raised.
template <typename T>
using Outcome = std::variant<T, Failure>;

template <typename Operation>
auto Capture(Operation operation) -> Outcome<decltype(operation())> {
  try {
    return operation();
  } catch (const Exception& failure) {
    return Failure{std::string(failure.ClassName()) + ": " + failure.Message()};
  }
}

const std::uint64_t kPowersOfTen[] = {1u,
                                      10u,
                                      100u,
                                      1000u,
                                      10000u,
                                      100000u,
                                      1000000u,
                                      10000000u,
                                      100000000u,
                                      1000000000u,
                                      10000000000u,
                                      100000000000u,
                                      1000000000000u,
                                      10000000000000u,
                                      100000000000000u,
                                      1000000000000000u,
                                      10000000000000000u,
                                      100000000000000000u,
                                      1000000000000000000u,
                                      10000000000000000000u};

// A value from one of several families, all signs.
Extended80 SomeValue(Random& random) {
  const bool negative = (random.Next() & 1) != 0;
  switch (random.Below(8)) {
    case 0: {  // anything finite, denormals and unnormals included
      return PackExtended80(negative, static_cast<std::uint16_t>(random.Below(0x7FFF)),
                            random.Next());
    }
    case 1: {  // a stored quantity of the calculation's range, widened
      const std::uint64_t significand = (random.Next() | (1ull << 63)) & ~0xFFFFFFull;
      return PackExtended80(negative,
                            static_cast<std::uint16_t>(kExtended80Bias - 128 + random.Below(255)),
                            significand);
    }
    case 2: {  // everyday magnitudes, full significand
      return PackExtended80(negative,
                            static_cast<std::uint16_t>(kExtended80Bias - 40 + random.Below(100)),
                            random.Next() | (1ull << 63));
    }
    case 3: {  // an integer near a power of ten
      const std::uint64_t power = kPowersOfTen[random.Below(20)];
      const std::uint64_t offset = random.Next() % 2000;
      const std::uint64_t value = (random.Next() & 1) ? power + offset : power - offset;
      if (value == 0) return Extended80{};
      Extended80 x = Extended80FromInt(static_cast<std::int64_t>(value >> 1));
      x = Extended80Add(Extended80Add(x, x),
                        Extended80FromInt(static_cast<std::int64_t>(value & 1)));
      return negative ? Extended80Negate(x) : x;
    }
    case 4: {  // a few ulps from a power of ten of any size
      const int power = static_cast<int>(random.Below(80)) - 40;
      Extended80 x = straight::TextToNumber("1E" + std::to_string(power));
      x.significand += random.Next() % 9 - 4;
      if ((x.significand >> 63) == 0) x.significand |= 1ull << 63;
      return negative ? Extended80Negate(x) : x;
    }
    case 5: {  // fifteen digits with carries waiting: runs of nines, a 16th digit near 5
      std::string text = std::to_string(1 + random.Below(9));
      for (int i = 0; i < 13; ++i)
        text.push_back(random.Below(3) == 0 ? '9' : '0' + random.Below(10));
      text += std::to_string(4 + random.Below(2)) + std::to_string(random.Below(1000));
      text += "E" + std::to_string(static_cast<int>(random.Below(60)) - 40);
      return straight::TextToNumber((negative ? "-" : "") + text);
    }
    case 6: {  // the ends of the range
      const std::uint16_t exponent = (random.Next() & 1)
                                         ? static_cast<std::uint16_t>(1 + random.Below(64))
                                         : static_cast<std::uint16_t>(0x7FFE - random.Below(64));
      return PackExtended80(negative, exponent, random.Next() | (1ull << 63));
    }
    default: {  // the binades that straddle a decade: 2^b just below or above 10^k
      const int b = static_cast<int>(random.Below(400)) - 200;
      return PackExtended80(negative, static_cast<std::uint16_t>(kExtended80Bias + b),
                            (random.Next() & 1)
                                ? ~(random.Next() >> (random.Below(40) + 20))
                                : (1ull << 63) | (random.Next() >> (random.Below(40) + 20)));
    }
  }
}

// A text from the reading grammar, valid or nearly so.
std::string SomeText(Random& random, char mark) {
  std::string text;
  const auto digits = [&](int most) {
    const int count = static_cast<int>(random.Below(static_cast<std::uint32_t>(most + 1)));
    for (int i = 0; i < count; ++i) {
      text.push_back(static_cast<char>(random.Below(4) == 0 ? '9' : '0' + random.Below(10)));
    }
  };
  if (random.Below(8) == 0) text.append(random.Below(3), ' ');
  if (random.Below(3) == 0) text.push_back(random.Below(2) ? '-' : '+');
  // Mostly short inputs; now and then beyond 19 digits, where the accumulator stops being exact.
  digits(random.Below(6) == 0 ? 30 : 8);
  if (random.Below(3) != 0) {
    text.push_back(mark);
    digits(random.Below(6) == 0 ? 30 : 6);
  }
  if (random.Below(5) == 0) {
    text.push_back(random.Below(2) ? 'E' : 'e');
    if (random.Below(2)) text.push_back(random.Below(2) ? '-' : '+');
    digits(4);
  }
  if (random.Below(8) == 0) text.append(random.Below(3), ' ');
  if (random.Below(40) == 0) {
    const char junk[] = ".,eE+- x\t09";
    text.insert(random.Below(static_cast<std::uint32_t>(text.size() + 1)), 1,
                junk[random.Below(sizeof junk - 1)]);
  }
  return text;
}

class DecimalMarkScope {
 public:
  explicit DecimalMarkScope(char mark) : previous_(DecimalMark()) { SetDecimalMark(mark); }
  ~DecimalMarkScope() { SetDecimalMark(previous_); }

 private:
  char previous_;
};

TEST(NumberTextEquivalence, NumberToTextAndDecimalFormMatchTheSteps) {
  Random random(11);
  const int rounds = Rounds();
  for (int i = 0; i < rounds; ++i) {
    const Extended80 x = SomeValue(random);
    DecimalMarkScope mark(i % 16 == 0 ? ',' : '.');
    const auto text = Capture([&] { return NumberToText(x); });
    ASSERT_EQ(text, Capture([&] { return straight::NumberToText(x); })) << Hex(x);
    if (!Extended80IsNaN(x) && !Extended80IsInf(x)) {
      ASSERT_EQ(Capture([&] { return straight::FormOf(ToDecimalForm(x)); }),
                Capture([&] { return straight::ToDecimalForm(x); }))
          << Hex(x);
      char buffer[kNumberTextCapacity];
      ASSERT_EQ(Capture([&] { return std::string(buffer, WriteNumberText(x, buffer)); }), text)
          << Hex(x);
    }
  }
}

TEST(NumberTextEquivalence, StoredQuantitiesShowAsTheStepsShowThem) {
  Random random(12);
  const int rounds = Rounds();
  for (int i = 0; i < rounds; ++i) {
    Real6 stored;
    for (auto& byte : stored.bytes) byte = static_cast<std::uint8_t>(random.Next());
    if (stored.bytes[0] == 0) stored.bytes[0] = 1;
    const Extended80 x = Real6ToExtended80(stored);
    ASSERT_EQ(NumberToText(x), straight::NumberToText(x)) << Hex(x);
  }
}

// The library lays out its decimal forms as the steps do, for forms of every length across the
// whole exponent range: values made from random forms, each shown by the library and compared
// with the steps' layout of the library's own form of it.
TEST(NumberTextEquivalence, DecimalFormTextMatchesTheSteps) {
  Random random(13);
  for (int i = 0; i < 100000; ++i) {
    DecimalMarkScope mark(i % 16 == 0 ? ',' : '.');
    straight::DecimalForm form;
    form.exponent = static_cast<std::int16_t>(random.Below(2) != 0
                                                  ? static_cast<int>(random.Below(49)) - 24
                                                  : static_cast<int>(random.Below(9841)) - 4920);
    form.negative = (random.Next() & 1) != 0;
    form.digits.assign(1 + random.Below(15), '0');
    for (char& digit : form.digits) digit = static_cast<char>('0' + random.Below(10));
    form.digits.front() = static_cast<char>('1' + random.Below(9));
    form.digits.back() = static_cast<char>('1' + random.Below(9));
    const Extended80 x = straight::TextToNumber(straight::DecimalFormToText(form));
    ASSERT_EQ(NumberToText(x), straight::DecimalFormToText(straight::FormOf(ToDecimalForm(x))))
        << Hex(x);
  }
}

TEST(NumberTextEquivalence, TextToNumberMatchesTheSteps) {
  Random random(14);
  const int rounds = Rounds();
  for (int i = 0; i < rounds; ++i) {
    const char markChar = i % 16 == 0 ? ',' : '.';
    DecimalMarkScope mark(markChar);
    const std::string text = SomeText(random, markChar);
    const auto value = Capture([&] { return TextToNumber(text); });
    ASSERT_EQ(value, Capture([&] { return straight::TextToNumber(text); })) << '"' << text << '"';
  }
}

TEST(NumberTextEquivalence, Real6RoundingMatchesTheSteps) {
  Random random(15);
  const int rounds = Rounds();
  for (int i = 0; i < rounds; ++i) {
    Extended80 x = SomeValue(random);
    // Also every exponent around the Real6 limits and the rounding bit on its own.
    if (i % 4 == 0) {
      x.signExponent = static_cast<std::uint16_t>((x.signExponent & 0x8000u) |
                                                  (kExtended80Bias - 140 + random.Below(24)));
    } else if (i % 4 == 1) {
      x.signExponent = static_cast<std::uint16_t>((x.signExponent & 0x8000u) |
                                                  (kExtended80Bias + 120 + random.Below(12)));
      if (random.Below(2)) x.significand |= 0xFFFFFFFFFF800000u;
    }
    const auto stored = Capture([&] { return Extended80ToReal6(x); });
    ASSERT_EQ(stored, Capture([&] { return straight::ToReal6(x); })) << Hex(x);
  }
  // Infinities and NaNs fail as the steps fail.
  for (const Extended80 x : {PackExtended80(false, 0x7FFF, 1ull << 63),
                             PackExtended80(true, 0x7FFF, 0xC000000000000000u),
                             PackExtended80(false, 0x7FFF, 0x8000000000000001u)}) {
    EXPECT_EQ(Capture([&] { return Extended80ToReal6(x); }),
              Capture([&] { return straight::ToReal6(x); }))
        << Hex(x);
  }
}

}  // namespace
}  // namespace hopvale
