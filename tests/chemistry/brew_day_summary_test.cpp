// The chemistry's brew-day summary reads the figures the result fields show, and tells the fault
// in place of a figure a fault prevents.
#include "chemistry/brew_day_summary.h"

#include <gtest/gtest.h>

#include "calc/decimal_mark.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

TEST(ChemistryBrewDaySummary, TellsThePhTheAcidAndTheIons) {
  SetDecimalMark('.');
  const ChemistryInputs in = test::TapWaterBrew();
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  ASSERT_TRUE(r.mashPh && r.mashPhError && r.acidForTarget[0] && r.acidForTarget[1]);
  const std::vector<std::string> lines = BrewDaySummary(in, r);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0],
            "Mash pH " + r.mashPh.brewDay + " \u00B1 " + r.mashPhError.brewDay + " (target 5.4)");
  EXPECT_EQ(lines[1], "For pH 5.4 add " + r.acidForTarget[0].brewDay +
                          " mL of 88 % lactic acid, or " + r.acidForTarget[1].brewDay +
                          " mL of 10 % phosphoric acid to the acids typed");
  const auto& mash = r.mash.ions;
  EXPECT_EQ(lines[2], "Mash water: Ca " + mash[0].brewDay + ", Mg " + mash[1].brewDay + ", Na " +
                          mash[2].brewDay + ", SO4 " + mash[3].brewDay + ", Cl " + mash[4].brewDay +
                          ", HCO3 " + mash[5].brewDay + " mg/L");
  EXPECT_EQ(lines[3].rfind("Sparge water: Ca ", 0), 0u) << lines[3];
  const NamedProfile target{"Pale ale", {"110", "18", "17", "350", "50", "0"}};
  EXPECT_EQ(BrewDaySummary(in, r, &target).back(),
            "Target, Pale ale: Ca 110, Mg 18, Na 17, SO4 350, Cl 50, HCO3 0 mg/L");
}

TEST(ChemistryBrewDaySummary, TellsTheFaultInPlaceOfTheAcid) {
  SetDecimalMark('.');
  ChemistryInputs in = test::TapWaterBrew();
  in.targetPh = "abc";
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  ASSERT_FALSE(r.acidForTarget[0]);
  const FieldMessage* told = r.MessageFor({FieldKind::kTargetPh});
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(BrewDaySummary(in, r).at(1), "Acid for pH abc: " + told->text);
}

// Acid typed past the target leaves no figure to add: the line says how much in all reaches it.
TEST(ChemistryBrewDaySummary, TellsTheAcidsTypedPassTheTarget) {
  SetDecimalMark('.');
  ChemistryInputs in = test::TapWaterBrew();
  in.additions[0].acidMl[0] = "20";
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  ASSERT_FALSE(r.acidForTarget[0]);
  const FieldMessage* told = r.MessageFor({FieldKind::kTargetPh});
  ASSERT_NE(told, nullptr);
  EXPECT_EQ(BrewDaySummary(in, r).at(1), "Acid for pH 5.4: " + told->text);
}

}  // namespace
}  // namespace hopvale::chemistry
