// A second water blended into each water by its share: a volume-weighted mean of the two reports,
// worked by hand; distilled or RO water is the second water with a report of all 0.
#include <gtest/gtest.h>

#include "chemistry/chemistry_fields.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

// The tap water of the fixture blended 25 % with a soft spring water in the mash; the sparge
// takes none of it.
ChemistryInputs SpringBlend() {
  ChemistryInputs in = test::TapWaterBrew();
  in.secondSource = {"10", "2", "5", "8", "6", "30"};
  in.additions[0].dilution = "25";
  return in;
}

TEST(SecondWater, EachIonIsTheSharesMeanOfTheTwoReports) {
  const ChemistryResults r = ComputeChemistry(SpringBlend(), test::FourAndFourGallons());
  // 50 x 0.75 + 10 x 0.25, ... (every figure exact in binary).
  const ByIon<std::string> mash{"40", "8", "12.5", "32", "24", "97.5"};
  const ByIon<std::string> sparge{"50", "10", "15", "40", "30", "120"};
  for (std::size_t i = 0; i < kIonCount; ++i) {
    EXPECT_EQ(r.mash.ions[i].full, mash[i]) << kIons[i].key;
    EXPECT_EQ(r.sparge.ions[i].full, sparge[i]) << kIons[i].key;
  }
  // Alkalinity 97.5 / 61.016 mEq/L x 50.0435: the blend's, not the source's.
  EXPECT_EQ(r.mash.alkalinity.brewDay, "80");
  EXPECT_TRUE(r.messages.empty());
}

TEST(SecondWater, AllZeroIsTheDilutionBitForBit) {
  ChemistryInputs blended = SpringBlend();
  blended.secondSource.fill("0");
  ChemistryInputs diluted = SpringBlend();
  diluted.secondSource = DefaultChemistryInputs().secondSource;
  const ChemistryResults a = ComputeChemistry(blended, test::FourAndFourGallons());
  const ChemistryResults b = ComputeChemistry(diluted, test::FourAndFourGallons());
  for (std::size_t i = 0; i < kIonCount; ++i) {
    EXPECT_EQ(a.mash.ions[i].value, b.mash.ions[i].value);
    // 50 x 0.75: the dilution alone.
    EXPECT_EQ(*a.mash.ions[i].value, TextToNumber(test::TapWaterBrew().source[i]) *
                                         (Extended80FromUint64(75) / Extended80FromUint64(100)));
  }
}

TEST(SecondWater, ABadIonFaultsOnItsFieldAndEmptiesOnlyThatIon) {
  ChemistryInputs in = SpringBlend();
  in.secondSource[Index(Ion::kSulfate)] = "-3";
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  const FieldMessage* fault =
      r.MessageFor({FieldKind::kSecondIon, Water::kMash, Index(Ion::kSulfate)});
  ASSERT_NE(fault, nullptr);
  EXPECT_EQ(fault->text, "An amount cannot be negative");
  EXPECT_FALSE(r.mash.ions[Index(Ion::kSulfate)]);
  EXPECT_FALSE(r.mash.sulfateToChloride);
  EXPECT_EQ(r.mash.ions[Index(Ion::kCalcium)].full, "40");
  // The sparge takes none of the second water, so needs none of its report.
  EXPECT_EQ(r.sparge.ions[Index(Ion::kSulfate)].full, "40");
}

}  // namespace
}  // namespace hopvale::chemistry
