// Decarbonation by boiling: bicarbonate above the 80 mg/L floor leaves with calcium as chalk, one
// Ca for two HCO3, worked by hand (delta Ca = delta HCO3 x 40.078 / (2 x 61.016)).
#include <gtest/gtest.h>

#include <cmath>

#include "calc/extended80_double.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

double Ion(const ChemistryResults& r, chemistry::Ion ion) {
  return Extended80ToDouble(*r.mash.ions[Index(ion)].value);
}

struct BoilCase {
  const char* name;
  ByIon<std::string> source;
  double calcium, bicarbonate;  // by hand, mg/L
};

class BoiledSource : public testing::TestWithParam<BoilCase> {};

TEST_P(BoiledSource, TheCalciumAndBicarbonateLeftAreTheHandFigures) {
  ChemistryInputs in = test::TapWaterBrew();
  in.source = GetParam().source;
  in.treatment = SourceTreatment::kBoiled;
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  EXPECT_NEAR(Ion(r, Ion::kCalcium), GetParam().calcium, 1e-9);
  EXPECT_NEAR(Ion(r, Ion::kBicarbonate), GetParam().bicarbonate, 1e-9);
  // Magnesium, sodium, sulfate and chloride stay as reported.
  for (chemistry::Ion ion : {Ion::kMagnesium, Ion::kSodium, Ion::kSulfate, Ion::kChloride}) {
    EXPECT_EQ(r.mash.ions[Index(ion)].full, GetParam().source[Index(ion)]);
  }
  // The report's own balance is the report's, boiled or not.
  in.treatment = SourceTreatment::kNone;
  EXPECT_EQ(r.ionBalance.full, ComputeChemistry(in, test::FourAndFourGallons()).ionBalance.full);
}

constexpr double kPerCalcium = 2 * 61.016 / 40.078;  // the molar masses of docs/water-chemistry.md

INSTANTIATE_TEST_SUITE_P(
    Cases, BoiledSource,
    testing::Values(
        // Hard chalky water: 366 - 80 = 286 mg/L of HCO3 leave with 286 / 3.0449 of Ca.
        BoilCase{"Chalky", {"177", "2.4", "25", "22", "58", "366"}, 177 - 286 / kPerCalcium, 80},
        // Too little calcium for the bicarbonate: all of it leaves, the rest of the HCO3 stays.
        BoilCase{
            "CalciumRunsOut", {"20", "10", "60", "10", "20", "300"}, 0, 300 - 20 * kPerCalcium},
        // At or below the floor boiling takes nothing out.
        BoilCase{"BelowTheFloor", {"50", "10", "15", "40", "30", "75"}, 50, 75}),
    [](const testing::TestParamInfo<BoilCase>& info) { return std::string(info.param.name); });

TEST(BoiledSourcePh, TheReportsPhNoLongerServesTheSparge) {
  ChemistryInputs in = test::TapWaterBrew();
  in.sourcePh = "7.8";
  EXPECT_TRUE(ComputeChemistry(in, test::FourAndFourGallons()).spargePh);
  in.treatment = SourceTreatment::kBoiled;
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  EXPECT_FALSE(r.spargePh);
  EXPECT_FALSE(r.HasFault());
}

}  // namespace
}  // namespace hopvale::chemistry
