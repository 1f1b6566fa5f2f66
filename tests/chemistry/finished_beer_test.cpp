// The finished beer's ions from the kettle water, the boil and the kettle salts, and the waters'
// ions told against their usual ranges.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/extended80_double.h"
#include "chemistry/chemistry_results.h"
#include "chemistry/result_rows.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

double Value(const ShownValue& figure) {
  return Extended80ToDouble(*figure.value);
}

// The main window's default boil: 59.28 qt into the boil, 47.5 qt cooled at knock-out.
MainQuantities WithBoil() {
  MainQuantities main = test::FourAndFourGallons();
  main.boilStartQuarts = Extended80FromUint64(5928) / Extended80FromUint64(100);
  main.knockOutQuarts = Extended80FromUint64(475) / Extended80FromUint64(10);
  return main;
}

TEST(FinishedBeer, TheBoilConcentratesTheKettleWaterAndTheKettleSaltsAreAdded) {
  ChemistryInputs in = test::TapWaterBrew();
  in.kettleSaltGrams[static_cast<std::size_t>(Salt::kGypsum)] = "2";
  const ChemistryResults r = ComputeChemistry(in, WithBoil());
  // Ca: 50 x 59.28 / 47.5 + 2 g x 232.789665667619 mg/g / (47.5 qt x 0.946352946 L/qt).
  EXPECT_NEAR(Value(r.beer.ions[Index(Ion::kCalcium)]),
              50 * 59.28 / 47.5 + 2 * 232.789665667619 / (47.5 * 0.946352946), 1e-9);
  // Chloride has no kettle salt: concentrated alone.
  EXPECT_NEAR(Value(r.beer.ions[Index(Ion::kChloride)]), 30 * 59.28 / 47.5, 1e-9);
  EXPECT_NEAR(Value(r.beer.sulfateToChloride),
              Value(r.beer.ions[Index(Ion::kSulfate)]) / Value(r.beer.ions[Index(Ion::kChloride)]),
              1e-12);
  // Kettle salts stay out of the mash and sparge waters.
  EXPECT_EQ(r.kettle.ions[Index(Ion::kCalcium)].full, "50");
}

TEST(FinishedBeer, WithoutTheBoilVolumesTheBeerIsEmptyAndNothingElseIs) {
  const ChemistryResults r = ComputeChemistry(test::TapWaterBrew(), test::FourAndFourGallons());
  EXPECT_FALSE(r.beer.ions[0].value);
  EXPECT_TRUE(r.kettle.ions[0].value);
  EXPECT_FALSE(r.HasFault());
}

TEST(FinishedBeer, AKettleSaltThatIsNotANumberIsAFaultOnItsField) {
  ChemistryInputs in = test::TapWaterBrew();
  in.kettleSaltGrams[static_cast<std::size_t>(Salt::kTableSalt)] = "-1";
  const ChemistryResults r = ComputeChemistry(in, WithBoil());
  const FieldMessage* m = r.MessageFor(
      {FieldKind::kKettleSaltGrams, Water::kMash, static_cast<std::uint16_t>(Salt::kTableSalt)});
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->text, "An amount cannot be negative");
  EXPECT_EQ(FieldName(m->about), "kettle table-salt");
  EXPECT_FALSE(r.beer.ions[Index(Ion::kSodium)].value);
  EXPECT_TRUE(r.beer.ions[Index(Ion::kCalcium)].value);
}

// Ca 10, Mg 80, Na 300, SO4 900 mg/L: each outside its usual range, in every water and the beer.
TEST(UsualRanges, EachIonOutsideItsRangeIsAWarningApartFromTheMessages) {
  ChemistryInputs in = test::TapWaterBrew();
  in.source = {"10", "80", "300", "900", "30", "120"};
  const ChemistryResults r = ComputeChemistry(in, WithBoil());
  std::vector<std::string> told;
  for (const FieldMessage& m : r.ranges) {
    EXPECT_EQ(m.severity, Severity::kWarning);
    told.push_back(FieldName(m.about) + ": " + m.text);
  }
  const std::vector<std::string> expected{
      "mash water calcium: 10 mg/L is below the usual 50 to 150 mg/L",
      "mash water magnesium: 80 mg/L is above the usual 10 to 30 mg/L",
      "mash water sodium: 300 mg/L is above the usual 0 to 150 mg/L",
      "mash water sulfate: 900 mg/L is above the usual 0 to 350 mg/L",
      "sparge water calcium: 10 mg/L is below the usual 50 to 150 mg/L",
      "sparge water magnesium: 80 mg/L is above the usual 10 to 30 mg/L",
      "sparge water sodium: 300 mg/L is above the usual 0 to 150 mg/L",
      "sparge water sulfate: 900 mg/L is above the usual 0 to 350 mg/L",
      "finished beer calcium: 12 mg/L is below the usual 50 to 150 mg/L",
      "finished beer magnesium: 100 mg/L is above the usual 10 to 30 mg/L",
      "finished beer sodium: 374 mg/L is above the usual 0 to 150 mg/L",
      "finished beer sulfate: 1123 mg/L is above the usual 0 to 350 mg/L",
  };
  EXPECT_EQ(told, expected);
  // The inputs' own messages (a batch row's column) hold the ion balance's alone.
  for (const FieldMessage& m : r.messages) EXPECT_EQ(m.about.kind, FieldKind::kSourceReport);
}

TEST(UsualRanges, TheBoundsThemselvesAreInRangeAndNoSpargeIsNotChecked) {
  ChemistryInputs in = test::TapWaterBrew();
  in.source = {"150", "10", "150", "350", "250", "250"};
  MainQuantities main = test::FourAndFourGallons();
  main.spargeWaterGallons = Extended80FromUint64(0);
  EXPECT_TRUE(ComputeChemistry(in, main).ranges.empty());
  in.source[0] = "5";
  const ChemistryResults r = ComputeChemistry(in, main);
  ASSERT_EQ(r.ranges.size(), 1U);
  EXPECT_EQ(r.ranges[0].about.water, Water::kMash);
}

}  // namespace
}  // namespace hopvale::chemistry
