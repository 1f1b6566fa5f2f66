// The worked examples of docs/water-chemistry.md, reproduced: each salt's mg per gram, a dilution,
// an acid, the pH estimate.
#include <gtest/gtest.h>

#include "calc/rounded_text.h"
#include "calc/unit_conversion.h"
#include "chemistry/acids.h"
#include "chemistry/chemistry_results.h"
#include "chemistry/salts.h"
#include "chemistry/water_factors.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

struct SaltRow {
  Salt salt;
  Ion ion;
  const char* mgPerGram;  // to 0.1, as the documentation's table shows it
};

class SaltTable : public testing::TestWithParam<SaltRow> {};

TEST_P(SaltTable, OneGramInOneLitreAddsTheDocumentedFigure) {
  const SaltRow& row = GetParam();
  EXPECT_EQ(RoundedText(IonMgPerGram(row.salt, row.ion), 1), row.mgPerGram);
}

INSTANTIATE_TEST_SUITE_P(Documented, SaltTable,
                         testing::Values(SaltRow{Salt::kGypsum, Ion::kCalcium, "232.8"},
                                         SaltRow{Salt::kGypsum, Ion::kSulfate, "557.9"},
                                         SaltRow{Salt::kCalciumChloride, Ion::kCalcium, "272.6"},
                                         SaltRow{Salt::kCalciumChloride, Ion::kChloride, "482.3"},
                                         SaltRow{Salt::kEpsomSalt, Ion::kMagnesium, "98.6"},
                                         SaltRow{Salt::kEpsomSalt, Ion::kSulfate, "389.7"},
                                         SaltRow{Salt::kMagnesiumChloride, Ion::kMagnesium,
                                                 "119.6"},
                                         SaltRow{Salt::kMagnesiumChloride, Ion::kChloride, "348.8"},
                                         SaltRow{Salt::kTableSalt, Ion::kSodium, "393.4"},
                                         SaltRow{Salt::kTableSalt, Ion::kChloride, "606.6"},
                                         SaltRow{Salt::kBakingSoda, Ion::kSodium, "273.7"},
                                         SaltRow{Salt::kBakingSoda, Ion::kBicarbonate, "726.3"},
                                         SaltRow{Salt::kChalk, Ion::kCalcium, "400.4"},
                                         SaltRow{Salt::kChalk, Ion::kBicarbonate, "1219.3"},
                                         SaltRow{Salt::kSlakedLime, Ion::kCalcium, "540.9"},
                                         SaltRow{Salt::kSlakedLime, Ion::kBicarbonate, "1647"}));

TEST(WorkedExample, GypsumInOneGallonThroughTheWholeCalculation) {
  // 3.785411784 g in one US gallon (3.785411784 L) is 1 g per litre.
  ChemistryInputs in = test::TapWaterBrew();
  in.source = {"0", "0", "0", "0", "0", "0"};
  in.additions[0].saltGrams[Index(Salt::kGypsum)] = "3.785411784";
  MainQuantities main = test::FourAndFourGallons();
  main.mashWaterGallons = Extended80FromUint64(1);
  const ChemistryResults r = ComputeChemistry(in, main);
  EXPECT_EQ(RoundedText(*r.mash.ions[Index(Ion::kCalcium)].value, 1), "232.8");
  EXPECT_EQ(RoundedText(*r.mash.ions[Index(Ion::kSulfate)].value, 1), "557.9");
  EXPECT_EQ(r.mash.ions[Index(Ion::kCalcium)].brewDay, "233");
  EXPECT_EQ(r.mash.ions[Index(Ion::kCalcium)].full, "232.789665667619");
}

TEST(WorkedExample, DilutionHalvesTheSourceAndMixesIntoTheKettle) {
  ChemistryInputs in = test::TapWaterBrew();
  in.additions[0].dilution = "50";
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  EXPECT_EQ(r.mash.ions[Index(Ion::kBicarbonate)].brewDay, "60");
  EXPECT_EQ(r.sparge.ions[Index(Ion::kBicarbonate)].brewDay, "120");
  EXPECT_EQ(r.kettle.ions[Index(Ion::kBicarbonate)].brewDay, "90");
  EXPECT_EQ(r.mash.alkalinity.brewDay, "49");
  EXPECT_EQ(r.mash.residualMeq.brewDay, "0.57");
}

TEST(WorkedExample, AlkalinityAsCalciumCarbonateConvertsToBicarbonate) {
  ChemistryInputs in = test::TapWaterBrew();
  in.alkalinityForm = AlkalinityForm::kAsCalciumCarbonate;
  in.source[Index(Ion::kBicarbonate)] = "100";
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  EXPECT_EQ(RoundedText(*r.mash.ions[Index(Ion::kBicarbonate)].value, 1), "121.9");
  EXPECT_EQ(r.mash.alkalinity.brewDay, "100");
}

TEST(WorkedExample, LacticAcidEightyEightPercent) {
  // 1 mL of 88 % lactic acid: 1.205 g/mL x 88 % = 1.0604 g, / 90.078 g/mol = 11.77 mmol.
  const Extended80 eightyEight = Extended80FromUint64(88);
  EXPECT_EQ(RoundedText(AcidDensity(Acid::kLactic, eightyEight), 3), "1.205");
  EXPECT_EQ(RoundedText(AcidMmolPerMl(Acid::kLactic, eightyEight), 2), "11.77");
  // 10 % phosphoric acid: 1.053 g/mL, 1.07 mmol per mL.
  EXPECT_EQ(RoundedText(AcidMmolPerMl(Acid::kPhosphoric, Extended80FromUint64(10)), 2), "1.07");
  // Halfway between two table points the density is halfway too.
  EXPECT_EQ(RoundedText(AcidDensity(Acid::kPhosphoric, Extended80FromUint64(20)), 3), "1.117");
}

TEST(WorkedExample, LacticAcidInTheMashWaterTakesItsAlkalinity) {
  ChemistryInputs in = test::TapWaterBrew();
  in.additions[0].acidMl[0] = std::string("2");
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  EXPECT_EQ(r.mash.alkalinity.brewDay, "98");
  EXPECT_EQ(r.mash.alkalinityAfterAcids.brewDay, "21");
  EXPECT_EQ(r.sparge.alkalinityAfterAcids.brewDay, "98");
}

TEST(WorkedExample, MashPhOfTheTapWaterBrew) {
  const ChemistryResults r = ComputeChemistry(test::TapWaterBrew(), test::FourAndFourGallons());
  EXPECT_EQ(r.gristPh.brewDay, "5.73");
  EXPECT_EQ(r.mash.residualMeq.brewDay, "1.14");
  EXPECT_EQ(r.mashPh.brewDay, "5.84");
  EXPECT_EQ(r.mashPhError.brewDay, "0.2");
  EXPECT_EQ(r.acidForTarget[0].brewDay, "5.9");
}

}  // namespace
}  // namespace hopvale::chemistry
