// The ions of the mash, sparge and kettle water against an exact rational reference computed
// from the atomic weights: source x (100 - share) / 100 + sum of grams x 1000 x n x M(ion) /
// M(salt) / litres, litres = gallons x 3.785411784, the kettle the volume-weighted mix. Each
// library figure must lie within a few units in the last place of the exact value, and its
// brew-day text must be the exact value rounded to the nearest mg/L.
#include <gtest/gtest.h>

#include <string>

#include "chemistry/chemistry_results.h"
#include "chemistry/result_rows.h"
#include "tests/calc/exact_reference.h"
#include "tests/chemistry/chemistry_fixture.h"
#include "tests/common/split_mix.h"

namespace hopvale::chemistry {
namespace {

using exact::BigUint;

// A non-negative rational num / den.
struct Rational {
  BigUint num;
  BigUint den{1};
};

Rational Add(const Rational& a, const Rational& b) {
  return {a.num * b.den + b.num * a.den, a.den * b.den};
}
Rational Mul(const Rational& a, const Rational& b) {
  return {a.num * b.num, a.den * b.den};
}
Rational Div(const Rational& a, const Rational& b) {
  return {a.num * b.den, a.den * b.num};
}
Rational Int(std::uint64_t v) {
  return {BigUint(v), BigUint(1)};
}
Rational Decimal(std::uint64_t v, unsigned places) {
  return {BigUint(v), BigUint::Power(10, places)};
}

// |x - q| <= scale x 2^-bits, exactly. The scale is the exact value plus the source figure: the
// share read from its text (99.9 is not a binary fraction) carries the source's size into the
// difference 100 - share, so a nearly complete dilution is exact only relative to the source.
bool Near(Extended80 x, const Rational& q, const Rational& scale, unsigned bits) {
  const exact::Dyadic d = exact::FromExtended80(x);
  BigUint a = d.mantissa * q.den * scale.den, b = q.num * scale.den;
  BigUint bound = scale.num * q.den;
  if (d.exponent >= 0) {
    a = a << static_cast<unsigned>(d.exponent);
  } else {
    b = b << static_cast<unsigned>(-d.exponent);
    bound = bound << static_cast<unsigned>(-d.exponent);
  }
  const BigUint diff = Compare(a, b) >= 0 ? a - b : b - a;
  return Compare(diff << bits, bound) <= 0;
}

// The nearest integer to q, and whether q lies within scale x 2^-50 of a half: there the
// library's rounding may fairly go either way.
std::string RoundedExact(const Rational& q, const Rational& scale, bool* nearHalf) {
  BigUint rest;
  const BigUint twice = Divide(q.num << 1, q.den, &rest);  // floor(2q)
  // 2q = twice + rest / den; q's nearest integer is floor((twice + 1) / 2).
  BigUint unused;
  const BigUint whole = Divide(twice + BigUint(1), BigUint(2), &unused);
  // Distance of 2q from the odd integer below or above it.
  const bool odd = twice.Bit(0);
  const BigUint toOdd = odd ? rest : q.den - rest;  // den x distance to the half point
  *nearHalf = Compare((toOdd * scale.den) << 49, scale.num * q.den) <= 0;
  return whole.ToDecimal();
}

std::uint64_t Weight(Element e) {
  return AtomicWeight(e);
}
Rational Molar(Formula f) {
  return Decimal(MolarMass(f), 9);
}

struct Case {
  std::array<std::uint64_t, kIonCount> sourceTenths;  // mg/L x 10
  std::array<std::uint64_t, 2> shareTenths;           // % x 10
  std::array<std::array<std::uint64_t, kSaltCount>, 2> gramsHundredths;
  std::array<std::uint64_t, 2> quarterGallons;
};

std::string Tenths(std::uint64_t v, unsigned places) {
  std::string digits = std::to_string(v);
  if (digits.size() <= places) digits = std::string(places + 1 - digits.size(), '0') + digits;
  return digits.substr(0, digits.size() - places) + "." + digits.substr(digits.size() - places);
}

void Check(const Case& c) {
  ChemistryInputs in = test::TapWaterBrew();
  for (std::size_t i = 0; i < kIonCount; ++i) in.source[i] = Tenths(c.sourceTenths[i], 1);
  MainQuantities main;
  main.grainBillPounds = Extended80FromUint64(10);
  std::array<Rational, 2> litres;
  std::array<ByIon<Rational>, 2> expected;
  for (std::size_t w = 0; w < 2; ++w) {
    in.additions[w].dilution = Tenths(c.shareTenths[w], 1);
    for (std::size_t s = 0; s < kSaltCount; ++s) {
      in.additions[w].saltGrams[s] = Tenths(c.gramsHundredths[w][s], 2);
    }
    const Extended80 gallons =
        Extended80FromUint64(c.quarterGallons[w]) / Extended80FromUint64(4);  // exact
    (w == 0 ? main.mashWaterGallons : main.spargeWaterGallons) = gallons;
    litres[w] = Mul(Rational{BigUint(c.quarterGallons[w]), BigUint(4)}, Decimal(3785411784, 9));
    const Rational keep = Decimal(1000 - c.shareTenths[w], 3);
    for (std::size_t i = 0; i < kIonCount; ++i) {
      Rational mg = Int(0);
      for (const SaltInfo& salt : kSalts) {
        if (salt.ions[i] == 0) continue;
        const Rational perGram =
            Div(Mul(Int(1000 * salt.ions[i]), Molar(kIons[i].formula)), Molar(salt.composition));
        mg = Add(mg, Mul(Decimal(c.gramsHundredths[w][Index(salt.salt)], 2), perGram));
      }
      expected[w][i] = Add(Mul(Decimal(c.sourceTenths[i], 1), keep), Div(mg, litres[w]));
    }
  }
  const ChemistryResults r = ComputeChemistry(in, main);
  for (const FieldMessage& m : r.messages) {
    if (m.about.kind == FieldKind::kTargetPh) continue;  // the pH is not this test's
    ASSERT_EQ(m.severity, Severity::kWarning) << FieldName(m.about) << ": " << m.text;
  }
  for (std::size_t i = 0; i < kIonCount; ++i) {
    const Rational kettle = Div(Add(Mul(expected[0][i], litres[0]), Mul(expected[1][i], litres[1])),
                                Add(litres[0], litres[1]));
    const std::array<std::pair<const ShownValue*, Rational>, 3> checks{
        {{&r.mash.ions[i], expected[0][i]},
         {&r.sparge.ions[i], expected[1][i]},
         {&r.kettle.ions[i], kettle}}};
    for (const auto& [figure, q] : checks) {
      ASSERT_TRUE(figure->value) << kIons[i].name;
      if (q.num.IsZero()) {
        EXPECT_TRUE(Extended80IsZero(*figure->value)) << kIons[i].name;
        continue;
      }
      const Rational scale = Add(q, Decimal(c.sourceTenths[i], 1));
      EXPECT_TRUE(Near(*figure->value, q, scale, 56))
          << kIons[i].name << ": " << figure->full << " against the exact value";
      bool nearHalf = false;
      const std::string rounded = RoundedExact(q, scale, &nearHalf);
      if (!nearHalf) {
        EXPECT_EQ(figure->brewDay, rounded) << kIons[i].name;
      }
    }
  }
}

TEST(IonArithmetic, TypedCasesMatchTheExactReference) {
  // Tap water, half RO in the mash, every salt once; a sparge of distilled water only.
  Check({{501, 102, 153, 404, 305, 1206},
         {500, 1000},
         {{{150, 75, 40, 30, 20, 10, 0, 5}, {0, 100, 0, 0, 0, 0, 0, 0}}},
         {16, 20}});
  // Source water alone, no dilution: the kettle equals the source.
  Check({{750, 180, 20, 100, 20, 1480}, {0, 0}, {}, {12, 12}});
}

TEST(IonArithmetic, SeededRandomCasesMatchTheExactReference) {
  hopvale::test::Random random(0x5EED'C4E3'0000'0025u);
  for (int round = 0; round < 200; ++round) {
    Case c{};
    for (auto& v : c.sourceTenths) v = random.Below(5000);
    for (auto& v : c.shareTenths) v = random.Below(1001);
    for (auto& water : c.gramsHundredths) {
      for (auto& g : water) g = random.Coin() ? 0 : random.Below(2000);
    }
    for (auto& q : c.quarterGallons) q = 1 + random.Below(80);
    SCOPED_TRACE("round " + std::to_string(round));
    Check(c);
  }
}

TEST(IonArithmetic, ReferenceMolarMassesAreTheAtomicWeightsSums) {
  // The one check of the table itself: gypsum and the sulfate ion, by hand from the weights.
  EXPECT_EQ(MolarMass(kSulfateIon), Weight(Element::kS) + 4 * Weight(Element::kO));
  EXPECT_EQ(MolarMass(Info(Salt::kGypsum).composition), 172'164'000'000u);  // 172.164 g/mol
}

}  // namespace
}  // namespace hopvale::chemistry
