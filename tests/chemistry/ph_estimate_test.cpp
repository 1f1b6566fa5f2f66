// The mash pH estimate against published measured mashes, within the error it claims, and the
// acid it asks for against its own estimate.
#include <gtest/gtest.h>

#include <string>

#include "calc/extended80_double.h"
#include "chemistry/chemistry_results.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

double Value(const Figure& figure) {
  return Extended80ToDouble(*figure.value);
}

// A mash of one malt in distilled water: the estimate is the model's distilled-water pH.
ChemistryResults DistilledMash(const std::string& lovibond, MaltKind kind = MaltKind::kBase) {
  ChemistryInputs in;
  in.grist = {{"10", lovibond, ColourUnit::kLovibond, kind}};
  return ComputeChemistry(in, test::FourAndFourGallons());
}

struct MeasuredMash {
  const char* malt;
  const char* lovibond;  // the maltsters' nominal colour
  double measuredPh;
};

// Distilled-water mashes of barley base malts as measured by Kai Troester (2009) and tabled in
// EZ Water Calculator 3.0; the Rahr 2-row figure is the one the same table's note gives.
class MeasuredDistilledMash : public testing::TestWithParam<MeasuredMash> {};

TEST_P(MeasuredDistilledMash, EstimateIsWithinTheClaimedError) {
  const MeasuredMash& mash = GetParam();
  const ChemistryResults r = DistilledMash(mash.lovibond);
  ASSERT_TRUE(r.mashPh.value && r.mashPhError.value);
  EXPECT_NEAR(Value(r.mashPh), mash.measuredPh, Value(r.mashPhError)) << mash.malt;
}

INSTANTIATE_TEST_SUITE_P(
    Published, MeasuredDistilledMash,
    testing::Values(MeasuredMash{"2-row", "1.8", 5.70}, MeasuredMash{"6-row", "1.8", 5.79},
                    MeasuredMash{"Maris Otter", "3", 5.77}, MeasuredMash{"Pilsner", "1.8", 5.75},
                    MeasuredMash{"Vienna", "3.5", 5.56}, MeasuredMash{"Munich", "10", 5.43},
                    MeasuredMash{"Rahr 2-row", "1.8", 5.56}));

TEST(MashPhEstimate, OnePercentAcidMaltLowersThePhByATenthAsWeyermannMeasured) {
  ChemistryInputs in;
  in.grist = {{"9.9", "2", ColourUnit::kLovibond, MaltKind::kBase},
              {"0.1", "2", ColourUnit::kLovibond, MaltKind::kAcidulated}};
  const ChemistryResults with = ComputeChemistry(in, test::FourAndFourGallons());
  const ChemistryResults without = DistilledMash("2");
  EXPECT_NEAR(Value(without.mashPh) - Value(with.mashPh), 0.1, 0.005);
}

TEST(MashPhEstimate, AlkalineWaterRaisesAndAThickerMashRaisesItLess) {
  ChemistryInputs in = test::TapWaterBrew();
  MainQuantities thin = test::FourAndFourGallons();
  MainQuantities thick = thin;
  thick.mashWaterGallons = Extended80FromUint64(2);
  const double distilled = Value(DistilledMash("2").mashPh);
  const double thinPh = Value(ComputeChemistry(in, thin).mashPh);
  const double thickPh = Value(ComputeChemistry(in, thick).mashPh);
  EXPECT_GT(thinPh, thickPh);
  EXPECT_GT(thickPh, distilled);
  // Linear in the mash water: half the water, half the shift.
  EXPECT_NEAR(thinPh - distilled, 2 * (thickPh - distilled), 1e-12);
}

TEST(MashPhEstimate, TheAcidForTheTargetReachesIt) {
  for (int a = 0; a < 2; ++a) {
    ChemistryInputs in = test::TapWaterBrew();
    in.targetPh = "5.35";
    const ChemistryResults first = ComputeChemistry(in, test::FourAndFourGallons());
    ASSERT_TRUE(first.acidForTarget[a].value);
    in.additions[0].acidMl[a] = first.acidForTarget[a].full;
    const ChemistryResults second = ComputeChemistry(in, test::FourAndFourGallons());
    EXPECT_NEAR(Value(second.mashPh), 5.35, 1e-9) << (a == 0 ? "lactic" : "phosphoric");
    // The acid already typed is part of what is asked for, not added to it.
    EXPECT_EQ(second.acidForTarget[a].full, first.acidForTarget[a].full);
  }
}

TEST(MashPhEstimate, DarkerCrystalMaltsLowerTheGristPhAndRoastedOnesDoNotByColour) {
  const double pale = Value(DistilledMash("2").gristPh);
  const double crystal40 = Value(DistilledMash("40", MaltKind::kCrystal).gristPh);
  const double crystal120 = Value(DistilledMash("120", MaltKind::kCrystal).gristPh);
  EXPECT_GT(pale, crystal40);
  EXPECT_GT(crystal40, crystal120);
  // Roasted malts' acidity hardly follows their colour (Troester, 2009).
  EXPECT_EQ(DistilledMash("300", MaltKind::kRoasted).gristPh.full,
            DistilledMash("550", MaltKind::kRoasted).gristPh.full);
  // EBC converts to Lovibond: 78.8 EBC is 40 SRM, 30.09 °L.
  ChemistryInputs in;
  in.grist = {{"10", "78.8", ColourUnit::kEbc, MaltKind::kCrystal}};
  EXPECT_NEAR(Value(ComputeChemistry(in, test::FourAndFourGallons()).gristPh),
              Value(DistilledMash("30.090063487376344", MaltKind::kCrystal).gristPh), 1e-12);
}

}  // namespace
}  // namespace hopvale::chemistry
