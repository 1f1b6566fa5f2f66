// The sparge water's pH and acid from the carbonate system at the source's pH, against a hand
// computation with the same constants, and the power of ten it rests on.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/extended80_double.h"
#include "chemistry/carbonate.h"
#include "chemistry/chemistry_results.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

double Value(const ShownValue& figure) {
  return Extended80ToDouble(*figure.value);
}

TEST(Carbonate, PowerOfTenMatchesTheLibraryAndIsExactOnIntegers) {
  for (const double x : {-14.0, -10.329, -6.352, -5.8, -0.5, 0.0, 0.49, 3.0, 7.25}) {
    const double got = Extended80ToDouble(PowerOfTen(DoubleToExtended80(x)));
    // The platform's pow is the reference: glibc's is correctly rounded, MinGW's good to a few
    // units in the last place, which a wrong series term would miss by far more.
    EXPECT_NEAR(got / std::pow(10.0, x), 1.0, 1e-14) << x;
  }
  EXPECT_EQ(Extended80ToDouble(PowerOfTen(Extended80FromUint64(2))), 100.0);
}

TEST(Carbonate, ThePhFoundForAnAlkalinityGivesItBack) {
  const Extended80 carbonate = TotalCarbonate(DoubleToExtended80(1.9667), DoubleToExtended80(7.8));
  EXPECT_NEAR(Extended80ToDouble(PhAtAlkalinity(carbonate, DoubleToExtended80(1.9667))), 7.8,
              1e-12);
  // Free acid beyond the carbonate: the pH of the acid's own H+ (and water's 1e-8 mmol/L of OH-).
  EXPECT_NEAR(Extended80ToDouble(PhAtAlkalinity(Extended80FromUint64(0), DoubleToExtended80(-1.0))),
              3.0 - std::log10(1 + 1e-8), 1e-12);
}

// The tap water (HCO3 120 mg/L) at pH 7.8 in 4 gallons of sparge water, aimed at 5.8.
ChemistryInputs TapAtPh(const char* ph) {
  ChemistryInputs in = test::TapWaterBrew();
  in.sourcePh = ph;
  return in;
}

TEST(SpargePh, TheAcidForTheTargetIsTheAlkalinityAboveItsOwnAtTheTarget) {
  const ChemistryResults r = ComputeChemistry(TapAtPh("7.8"), test::FourAndFourGallons());
  // By hand, in double: H = 10^-pH, a1 + 2 a2 = (K1 H + 2 K1 K2) / (H^2 + K1 H + K1 K2).
  const auto bound = [](double ph) {
    const double h = std::pow(10, -ph), k1 = std::pow(10, -6.352), k2 = std::pow(10, -10.329);
    return (k1 * h + 2 * k1 * k2) / (h * h + k1 * h + k1 * k2);
  };
  const auto hydroxide = [](double ph) { return 1e-14 / std::pow(10, -ph) * 1000; };
  const auto hydrogen = [](double ph) { return std::pow(10, -ph) * 1000; };
  const double alkalinity = 120 / 61.016;
  const double carbonate = (alkalinity - hydroxide(7.8) + hydrogen(7.8)) / bound(7.8);
  const double atTarget = carbonate * bound(5.8) + hydroxide(5.8) - hydrogen(5.8);
  const double litres = 4 * 3.785411784;
  const double lacticPerMl = 1.205 * 88 * 10 / 90.078;
  ASSERT_TRUE(r.spargeAcid[0].value);
  EXPECT_NEAR(Value(r.spargeAcid[0]), (alkalinity - atTarget) * litres / lacticPerMl, 1e-9);
  EXPECT_EQ(r.spargePh.full, "7.8");
}

TEST(SpargePh, TheAcidItAsksForBringsTheSpargeWaterToTheTarget) {
  for (std::size_t a = 0; a < 2; ++a) {
    ChemistryInputs in = TapAtPh("8.1");
    const ChemistryResults first = ComputeChemistry(in, test::FourAndFourGallons());
    ASSERT_TRUE(first.spargeAcid[a].value);
    // Half typed, the figure is the other half; the two together land on the target.
    in.additions[1].acidMl[a] = NumberToText(*first.spargeAcid[a].value / Extended80FromUint64(2));
    const ChemistryResults half = ComputeChemistry(in, test::FourAndFourGallons());
    ASSERT_TRUE(half.spargeAcid[a].value);
    EXPECT_NEAR(Value(half.spargeAcid[a]), Value(first.spargeAcid[a]) / 2, 1e-9) << a;
    in.additions[1].acidMl[a] = first.spargeAcid[a].full;
    const ChemistryResults second = ComputeChemistry(in, test::FourAndFourGallons());
    EXPECT_NEAR(Value(second.spargePh), 5.8, 1e-9) << a;
  }
}

TEST(SpargePh, WithoutASourcePhOrASpargeNothingIsSaid) {
  const ChemistryResults none = ComputeChemistry(test::TapWaterBrew(), test::FourAndFourGallons());
  EXPECT_FALSE(none.spargePh.value);
  EXPECT_FALSE(none.HasFault());
  MainQuantities noSparge = test::FourAndFourGallons();
  noSparge.spargeWaterGallons = Extended80FromUint64(0);
  EXPECT_FALSE(ComputeChemistry(TapAtPh("7.8"), noSparge).spargePh.value);
  const ChemistryResults bad = ComputeChemistry(TapAtPh("15"), test::FourAndFourGallons());
  ASSERT_NE(bad.MessageFor({FieldKind::kSourcePh}), nullptr);
  EXPECT_FALSE(bad.spargeAcid[0].value);
}

// 40 mL of 10 % phosphoric acid (42.8 mEq) alone take the sparge water below 5.8, so no lactic
// acid can bring it there, and there is no phosphoric acid left to add: the warning tells how
// much of it in all would.
TEST(SpargePh, AWaterAlreadyBelowTheTargetIsToldSo) {
  ChemistryInputs in = TapAtPh("7.8");
  in.additions[1].acidMl[1] = "40";
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  EXPECT_LT(Value(r.spargePh), 5.8);
  const FieldMessage* m = r.MessageFor({FieldKind::kSpargeTargetPh});
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->severity, Severity::kWarning);
  EXPECT_EQ(m->text, "The sparge water is below this pH without lactic acid");
  EXPECT_FALSE(r.spargeAcid[0].value);
  EXPECT_FALSE(r.spargeAcid[1].value);
  std::size_t told = 0;
  for (const FieldMessage& message : r.messages) {
    if (message.text.starts_with("The acids typed take the sparge water below this pH: ") &&
        message.text.ends_with(
            " mL of phosphoric acid in all, with the others as typed, reaches it"))
      ++told;
  }
  EXPECT_EQ(told, 1u);
  EXPECT_FALSE(r.HasFault());
}

}  // namespace
}  // namespace hopvale::chemistry
