// The formulas bit for bit against the exact reference, on operands with all 64 bits of
// significand in use: once rounded to Real6 a wrong grouping hardly ever shows in a result, so
// each formula is checked on its own, before any Real6.
#include "mash/heat_balance.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "tests/common/sanitized_build.h"
#include "tests/common/split_mix.h"
#include "tests/mash/mash_reference.h"

namespace hopvale::mash {
namespace {

using mash_reference::Bits;
using mash_reference::FromBits;
using metric_reference::Num;

// A value between 2^lowBits and 2^highBits in magnitude with a random full significand,
// negative now and then when `signed`.
Extended80 RandomValue(test::Random& random, int lowBits, int highBits, bool negative) {
  const auto span = static_cast<std::uint32_t>(highBits - lowBits + 1);
  const int exponent = lowBits + static_cast<int>(random.Below(span));
  return PackExtended80(negative && random.Coin(),
                        static_cast<std::uint16_t>(kExtended80Bias + exponent),
                        random.Next() | (std::uint64_t{1} << 63));
}

// The library's value, or the failure's class, and the same of the reference.
struct Outcome {
  std::string failure;
  Extended80 value{};
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

void PrintTo(const Outcome& o, std::ostream* out) {
  *out << (o.failure.empty() ? "value" : o.failure) << " " << std::hex << o.value.signExponent
       << ":" << o.value.significand;
}

// The reference carries no sign on a zero; nor does a held result, a Real6.
Outcome Library(const std::function<Extended80()>& formula) {
  try {
    const Extended80 value = formula();
    return {{}, Extended80IsZero(value) ? Extended80{} : value};
  } catch (const Exception& e) {
    return {std::string(e.ClassName()), {}};
  }
}

Outcome Reference(const std::function<Num()>& formula) {
  try {
    return {{}, Bits(formula())};
  } catch (const metric_reference::Failure& f) {
    return {f.kind, {}};
  }
}

struct Formula {
  const char* name;
  std::function<Extended80(const std::vector<Extended80>&)> library;
  std::function<Num(const std::vector<Num>&)> reference;
};

using V = std::vector<Extended80>;
using N = std::vector<Num>;
namespace r = mash_reference;

const std::vector<Formula>& Formulas() {
  static const std::vector<Formula> formulas{
      {"StrikeTemperature",
       [](const V& a) { return StrikeTemperature(a[0], a[1], a[2], a[3], a[4], a[5]); },
       [](const N& a) { return r::Strike(a[0], a[1], a[2], a[3], a[4], a[5]); }},
      {"InfusionWater",
       [](const V& a) { return InfusionWater(a[0], a[1], a[2], a[3], a[4], a[5]); },
       [](const N& a) { return r::Infusion(a[0], a[1], a[2], a[3], a[4], a[5]); }},
      {"DecoctionFraction", [](const V& a) { return DecoctionFraction(a[0], a[1], a[2]); },
       [](const N& a) { return r::Fraction(a[0], a[1], a[2]); }},
      {"MashVolume", [](const V& a) { return MashVolume(a[0], a[1]); },
       [](const N& a) { return r::MashVolumeOf(a[0], a[1]); }},
      {"DecoctionVolume", [](const V& a) { return DecoctionVolume(a[0], a[1], a[2]); },
       [](const N& a) { return r::Pulled(a[0], a[1], a[2]); }},
      {"Thickness", [](const V& a) { return Thickness(a[0], a[1]); },
       [](const N& a) { return r::ThicknessOf(a[0], a[1]); }},
      {"SpargeWater", [](const V& a) { return SpargeWater(a[0], a[1]); },
       [](const N& a) { return r::SpargeWaterOf(a[0], a[1]); }},
      {"BatchSpargeTemperature",
       [](const V& a) { return BatchSpargeTemperature(a[0], a[1], a[2], a[3], a[4], a[5]); },
       [](const N& a) { return r::BatchSparge(a[0], a[1], a[2], a[3], a[4], a[5]); }},
      {"TunHeatFromDoughIn",
       [](const V& a) { return TunHeatFromDoughIn(a[0], a[1], a[2], a[3], a[4], a[5]); },
       [](const N& a) { return r::TunFromDoughIn(a[0], a[1], a[2], a[3], a[4], a[5]); }},
      {"TunHeat", [](const V& a) { return TunHeat(a[0], a[1]); },
       [](const N& a) { return r::TunHeatOf(a[0], a[1]); }},
      {"ThickDecoctionGrain",
       [](const V& a) { return ThickDecoction(a[0], a[1], a[2], a[3]).grain; },
       [](const N& a) {
         Num water;
         return r::ThickPullGrain(a[0], a[1], a[2], a[3], &water);
       }},
      {"ThickDecoctionWater",
       [](const V& a) { return ThickDecoction(a[0], a[1], a[2], a[3]).water; },
       [](const N& a) {
         Num water;
         r::ThickPullGrain(a[0], a[1], a[2], a[3], &water);
         return water;
       }},
      {"ThickDecoctionVolume",
       [](const V& a) { return ThickDecoction(a[0], a[1], a[2], a[3]).volume; },
       [](const N& a) {
         Num water;
         const Num grain = r::ThickPullGrain(a[0], a[1], a[2], a[3], &water);
         return metric_reference::Add(
             metric_reference::Mul(grain, metric_reference::Decimal(8, 100)), water);
       }},
      {"SpargeBatchWater", [](const V& a) { return SpargeBatchWater(a[0], a[1]); },
       [](const N& a) { return metric_reference::Div(a[0], a[1]); }},
  };
  return formulas;
}

TEST(HeatBalance, FormulasAreTheReferencesBitForBit) {
  test::Random random(808);
  const int rounds = HOPVALE_SANITIZED ? 200 : 1500;
  for (const Formula& formula : Formulas()) {
    SCOPED_TRACE(formula.name);
    int failures = 0;
    for (int round = 0; round < rounds; ++round) {
      // Brewing sizes (1/16 to 512) most of the time; now and then tiny or huge operands, where
      // the arithmetic overflows or divides by zero.
      V operands;
      for (int i = 0; i < 6; ++i) {
        operands.push_back(
            random.Below(6) == 0
                ? (random.Coin() ? Extended80{} : RandomValue(random, 8000, 9000, true))
                : RandomValue(random, -4, 9, true));
      }
      N exact;
      for (const Extended80& v : operands) exact.push_back(FromBits(v));
      const Outcome library = Library([&] { return formula.library(operands); });
      const Outcome reference = Reference([&] { return formula.reference(exact); });
      ASSERT_EQ(library, reference) << "round " << round;
      failures += !reference.failure.empty();
    }
    // The faults were reached as well, where a product or a quotient can fault (a sum of two
    // values this size cannot leave the range).
    const std::string name = formula.name;
    if (name != "MashVolume" && name != "SpargeWater") {
      EXPECT_GT(failures, 0);
    }
  }
}

}  // namespace
}  // namespace hopvale::mash
