// The bars of the ion chart: the report as the computation reads it, the mash and sparge water as
// the profiles show them and the target's figures, against figures worked by hand; and the same
// in words for a screen reader.
#include "chemistry/ion_bars.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/decimal_mark.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

// mg of calcium and of sulfate in a gram of gypsum, CaSO4·2H2O (IUPAC abridged atomic weights),
// and the litres of a US gallon: a reference apart from the library's arithmetic.
constexpr double kGypsum = 40.078 + 32.06 + 4 * 15.999 + 2 * (2 * 1.008 + 15.999);
constexpr double kCalciumPerGram = 1000 * 40.078 / kGypsum;
constexpr double kSulfatePerGram = 1000 * (32.06 + 4 * 15.999) / kGypsum;
constexpr double kLitres = 4 * 3.785411784;

const IonBarSet& Of(const IonBars& bars, BarWater water) {
  return bars.waters[static_cast<std::size_t>(water)];
}

TEST(IonBars, TheFourWatersSideBySide) {
  SetDecimalMark('.');
  ChemistryInputs in = test::TapWaterBrew();
  in.additions[0].saltGrams[Index(Salt::kGypsum)] = "3";
  in.additions[1].dilution = "50";
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  const NamedProfile target{"Pale ale", {"110", "18", "17", "350", "50", "0"}};
  const IonBars bars = ChartIonBars(in, r, &target);

  const IonBarSet& source = Of(bars, BarWater::kSource);
  EXPECT_EQ(source.name, "Source water");
  EXPECT_EQ(source.shown, (ByIon<std::string>{"50", "10", "15", "40", "30", "120"}));
  EXPECT_EQ(source.mgPerLitre[5], 120.0);

  // The bars are the figures the profiles show, whole mg/L.
  const IonBarSet& mash = Of(bars, BarWater::kMash);
  EXPECT_EQ(std::lround(50 + 3 * kCalciumPerGram / kLitres), 96);   // 96.12
  EXPECT_EQ(std::lround(40 + 3 * kSulfatePerGram / kLitres), 151);  // 150.54
  EXPECT_EQ(mash.shown, (ByIon<std::string>{"96", "10", "15", "151", "30", "120"}));
  EXPECT_EQ(mash.mgPerLitre, (ByIon<std::optional<double>>{96, 10, 15, 151, 30, 120}));
  EXPECT_EQ(mash.shown[0], r.mash.ions[0].brewDay);

  // Half RO water halves every ion; 7.5 rounds to the even 8, as the profiles round.
  const IonBarSet& sparge = Of(bars, BarWater::kSparge);
  EXPECT_EQ(sparge.mgPerLitre, (ByIon<std::optional<double>>{25, 5, 8, 20, 15, 60}));
  EXPECT_EQ(sparge.shown, (ByIon<std::string>{"25", "5", "8", "20", "15", "60"}));

  const IonBarSet& aimed = Of(bars, BarWater::kTarget);
  EXPECT_EQ(aimed.name, "Target, Pale ale");
  EXPECT_EQ(aimed.mgPerLitre, (ByIon<std::optional<double>>{110, 18, 17, 350, 50, 0}));

  const std::vector<std::string> lines = DescribeIonBars(bars);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "Target, Pale ale");
  EXPECT_EQ(lines[1], "Calcium, mg/L: source water 50, mash water 96, sparge water 25, target 110");
  EXPECT_EQ(lines[6],
            "Bicarbonate, mg/L: source water 120, mash water 120, sparge water 60, target 0");
}

TEST(IonBars, AlkalinityAsBicarbonateAndNoFigureWhereAFaultIs) {
  SetDecimalMark('.');
  ChemistryInputs in = test::TapWaterBrew();
  in.alkalinityForm = AlkalinityForm::kAsCalciumCarbonate;
  in.source[Index(Ion::kBicarbonate)] = "100";  // 100 x 2 x 61.016 / 100.087 = 121.93
  in.source[Index(Ion::kCalcium)] = "-5";
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  const IonBars bars = ChartIonBars(in, r, nullptr);

  const IonBarSet& source = Of(bars, BarWater::kSource);
  EXPECT_EQ(std::lround(100 * 2 * (1.008 + 12.011 + 3 * 15.999) / (40.078 + 12.011 + 3 * 15.999)),
            122);
  EXPECT_EQ(source.mgPerLitre[5], 122);
  EXPECT_EQ(source.shown[5], "122");
  // A negative amount is a fault: neither the source nor the waters built on it have a bar.
  EXPECT_FALSE(source.mgPerLitre[0]);
  EXPECT_FALSE(Of(bars, BarWater::kMash).mgPerLitre[0]);
  EXPECT_TRUE(Of(bars, BarWater::kMash).mgPerLitre[1]);
  EXPECT_EQ(Of(bars, BarWater::kTarget).mgPerLitre, ByIon<std::optional<double>>{});

  const std::vector<std::string> lines = DescribeIonBars(bars);
  ASSERT_EQ(lines.size(), 6u);  // no target: no line of its name, no figure of it
  EXPECT_EQ(lines[0],
            "Calcium, mg/L: source water no figure, mash water no figure, sparge water "
            "no figure");
  EXPECT_EQ(lines[5], "Bicarbonate, mg/L: source water 122, mash water 122, sparge water 122");
}

}  // namespace
}  // namespace hopvale::chemistry
