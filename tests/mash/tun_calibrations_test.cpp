// The tun calibration that learns: the strike water's actual temperature, the mean and spread of
// the last few readings, what keeping one writes back, and the list through a unit switch. The
// figures are worked by hand from the water calculation's initial inputs: 22 lb of grain
// (GrainHeat 8.8) at 75 °F in 7.315 gal of mash water (MashHeat 60.78765), the tun at the grain's
// temperature.
#include <gtest/gtest.h>

#include <string>

#include "calc/decimal_mark.h"
#include "calc/extended80_double.h"
#include "mash/mash_schedule.h"
#include "tests/mash/water_run.h"

namespace hopvale::mash {
namespace {

using F = MashField;

class TunCalibrations : public testing::Test {
 protected:
  void SetUp() override { SetDecimalMark('.'); }

  MashSchedule Run(const MashInputs& inputs, UnitSystem units = UnitSystem::kUs) const {
    return ComputeMashSchedule(inputs, test::RunWater(test::InitialWaterTexts(units), units).held,
                               units);
  }

  static double D(const ShownValue& v) { return Extended80ToDouble(*v.value); }
};

// Struck at 162 °F, not the 160.9 shown, the mash reached 147 °F:
// (60.78765 × 162 − (69.58765 × 147 − 75 × 8.8)) ÷ (147 − 75) = 278.22 ÷ 72 = 3.864 lb.
TEST_F(TunCalibrations, TheStrikeUsedReplacesTheStrikeShown) {
  MashInputs inputs = InitialMashInputs(UnitSystem::kUs);
  inputs.Text(F::kDoughInReached) = "147";
  inputs.Text(F::kStrikeUsed) = "162";
  const MashSchedule s = Run(inputs);
  ASSERT_TRUE(s.calibration.tunHeat);
  EXPECT_NEAR(D(s.calibration.tunHeat), 278.2195 / 72, 1e-4);
  EXPECT_EQ(s.calibration.tunHeat.brewDay, "3.86");
  // The strike the schedule asks for is unchanged: the calibration only tells about the tun.
  EXPECT_EQ(s.steps[0].Of(StepColumn::kStrikeTemp).brewDay, "160.9");
  EXPECT_EQ(s.calibration.readings, 1u);
  EXPECT_FALSE(s.calibration.spread);

  inputs.Text(F::kStrikeUsed) = "213";
  const MashSchedule hot = Run(inputs);
  EXPECT_FALSE(hot.calibration.tunHeat);
  ASSERT_EQ(hot.calibration.messages.size(), 1u);
  EXPECT_EQ(hot.calibration.messages[0].text,
            "The strike water used, 213 \xC2\xB0"
            "F, is above the boil, 212 \xC2\xB0"
            "F: no water is hotter than the boil.");
}

// With 3.5 and 4.1 kept before: (3.5 + 4.1 + 3.864) ÷ 3 = 3.8214 lb, spread 4.1 − 3.5 = 0.6.
TEST_F(TunCalibrations, TheMeanOfTheReadingsIsKept) {
  MashInputs inputs = InitialMashInputs(UnitSystem::kUs);
  inputs.Text(F::kDoughInReached) = "147";
  inputs.Text(F::kStrikeUsed) = "162";
  inputs.Text(F::kTunMass) = "8";
  inputs.Text(F::kTunSpecificHeat) = "0.12";
  inputs.Text(F::kEarlierCalibrations) = " 3.5  4.1 ";
  const MashSchedule s = Run(inputs);
  EXPECT_EQ(s.calibration.readings, 3u);
  EXPECT_NEAR(D(s.calibration.mean), (3.5 + 4.1 + 278.2195 / 72) / 3, 1e-4);
  EXPECT_EQ(s.calibration.mean.brewDay, "3.82");
  EXPECT_EQ(s.calibration.spread.brewDay, "0.6");
  ASSERT_TRUE(s.calibration.keep);
  // The mass stays; the specific heat holds the mean: 3.8214 ÷ 8 = 0.47767, to 0.001.
  EXPECT_EQ(s.calibration.keep->tunMass, "8");
  EXPECT_EQ(s.calibration.keep->tunSpecificHeat, "0.478");
  EXPECT_EQ(s.calibration.keep->tunSpecificHeatFull.substr(0, 7), "0.47767");
  EXPECT_EQ(s.calibration.keep->calibrations, "3.5 4.1 3.86");

  KeepTunCalibration(inputs, s.calibration);
  EXPECT_EQ(inputs.Text(F::kTunSpecificHeat), "0.478");
  EXPECT_EQ(inputs.Text(F::kEarlierCalibrations), "3.5 4.1 3.86");
  EXPECT_EQ(inputs.Text(F::kDoughInReached), "");
  EXPECT_EQ(inputs.Text(F::kStrikeUsed), "");
  // Without a new reading the kept ones still show their mean; there is nothing new to keep.
  const MashSchedule after = Run(inputs);
  EXPECT_FALSE(after.calibration.tunHeat);
  EXPECT_FALSE(after.calibration.keep);
  EXPECT_EQ(after.calibration.mean.brewDay, "3.82");
  EXPECT_FALSE(after.HasFault());
}

// Only the newest five count: the oldest reading drops out.
TEST_F(TunCalibrations, OnlyTheLastFiveReadingsCount) {
  MashInputs inputs = InitialMashInputs(UnitSystem::kUs);
  inputs.Text(F::kDoughInReached) = "147";
  inputs.Text(F::kStrikeUsed) = "162";
  inputs.Text(F::kEarlierCalibrations) = "1 2 3 4 5";
  const MashSchedule s = Run(inputs);
  EXPECT_EQ(s.calibration.readings, kKeptCalibrations);
  EXPECT_NEAR(D(s.calibration.mean), (2 + 3 + 4 + 5 + 278.2195 / 72) / 5, 1e-4);
  EXPECT_EQ(s.calibration.spread.brewDay, "3");  // 5 − 2
  ASSERT_TRUE(s.calibration.keep);
  EXPECT_EQ(s.calibration.keep->calibrations, "2 3 4 5 3.86");
  // No tun mass: the mean becomes the mass, a specific heat of 1.
  EXPECT_EQ(s.calibration.keep->tunMass, "3.57");
  EXPECT_EQ(s.calibration.keep->tunSpecificHeat, "1");
}

// The list is in the view's unit and switches with it, reading by reading.
TEST_F(TunCalibrations, TheReadingsAreInTheViewsUnit) {
  MashInputs inputs = InitialMashInputs(UnitSystem::kMetric);
  inputs.Text(F::kEarlierCalibrations) = "1.5 2.5";
  const MashSchedule s = Run(inputs, UnitSystem::kMetric);
  EXPECT_EQ(s.calibration.mean.brewDay, "2");
  EXPECT_EQ(s.calibration.spread.brewDay, "1");
  EXPECT_EQ(ConvertCalibrationsText("1.5 2.5", UnitSystem::kMetric, UnitSystem::kUs), "3.31 5.51");
  EXPECT_EQ(ConvertCalibrationsText("3.31  5.51 ", UnitSystem::kUs, UnitSystem::kMetric),
            "1.5 2.5");
  ConvertMashInputs(inputs, UnitSystem::kMetric, UnitSystem::kUs);
  EXPECT_EQ(inputs.Text(F::kEarlierCalibrations), "3.31 5.51");
}

}  // namespace
}  // namespace hopvale::mash
