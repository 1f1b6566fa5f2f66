// A results object computed into again (as a batch does row after row) holds exactly what a fresh
// one would: no figure or message of the earlier run survives where the later run has none.
#include <gtest/gtest.h>

#include "chemistry/result_rows.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

void ExpectSame(const ChemistryResults& reused, const ChemistryResults& fresh) {
  const std::vector<ResultRow> a = ResultRows(reused, UnitSystem::kUs);
  const std::vector<ResultRow> b = ResultRows(fresh, UnitSystem::kUs);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    SCOPED_TRACE(a[i].key);
    EXPECT_EQ(a[i].figure->value.has_value(), b[i].figure->value.has_value());
    EXPECT_EQ(a[i].figure->full, b[i].figure->full);
    EXPECT_EQ(a[i].figure->brewDay, b[i].figure->brewDay);
  }
  ASSERT_EQ(reused.messages.size(), fresh.messages.size());
  for (std::size_t i = 0; i < reused.messages.size(); ++i) {
    EXPECT_EQ(reused.messages[i].text, fresh.messages[i].text);
  }
  EXPECT_EQ(reused.ranges.size(), fresh.ranges.size());
}

TEST(ResultsReuse, AFullRunThenAFaultyOneLeavesNothingOfTheFirst) {
  const MainQuantities main = test::FourAndFourGallons();
  ChemistryInputs full = test::TapWaterBrew();
  full.additions[0].acidMl[0] = "2";
  full.sourcePh = "7.8";
  // No grist and a bad acid strength: the pH, the grist and the acid figures all stay empty.
  ChemistryInputs faulty = test::TapWaterBrew();
  faulty.grist.clear();
  faulty.acidStrength[0] = "x";
  for (ChemistryScope scope : {ChemistryScope::kEverything, ChemistryScope::kBatchColumns}) {
    ChemistryResults reused;
    ComputeChemistry(full, main, scope, reused);
    ASSERT_TRUE(reused.mashPh);
    ComputeChemistry(faulty, main, scope, reused);
    ExpectSame(reused, ComputeChemistry(faulty, main, scope));
    ComputeChemistry(full, main, scope, reused);
    ExpectSame(reused, ComputeChemistry(full, main, scope));
  }
}

}  // namespace
}  // namespace hopvale::chemistry
