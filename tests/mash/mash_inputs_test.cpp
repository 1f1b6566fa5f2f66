// The schedule's inputs: initial texts in both unit systems, the switch between them, the
// templates, the grain-volume constant, and keeping a tun calibration.
#include "mash/mash_inputs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "calc/decimal_mark.h"
#include "calc/extended80_double.h"
#include "mash/heat_balance.h"
#include "mash/mash_schedule.h"
#include "mash/mash_templates.h"
#include "tests/calc/exact_reference.h"
#include "tests/mash/water_run.h"

namespace hopvale::mash {
namespace {

using F = MashField;

class MashInputsTest : public testing::Test {
 protected:
  void SetUp() override { SetDecimalMark('.'); }
};

TEST_F(MashInputsTest, GrainVolumeIsTheExtended80NearestToEightHundredths) {
  EXPECT_EQ(kGrainVolumePerPound, exact::NearestToDecimal(8, 2));
}

// Both views start alike: each metric initial text is the US one switched.
TEST_F(MashInputsTest, MetricInitialTextsAreTheUsOnesSwitched) {
  MashInputs switched = InitialMashInputs(UnitSystem::kUs);
  ConvertMashInputs(switched, UnitSystem::kUs, UnitSystem::kMetric);
  EXPECT_EQ(switched, InitialMashInputs(UnitSystem::kMetric));
}

TEST_F(MashInputsTest, ASwitchConvertsTemperaturesMassesAndVolumesAndKeepsTheRest) {
  MashInputs inputs = InitialMashInputs(UnitSystem::kUs);
  inputs.Text(F::kTunMass) = "10";
  inputs.Text(F::kTunSpecificHeat) = "0.12";
  inputs.Text(F::kTunCapacity) = "10";
  inputs.Text(F::kTunTemp) = "abc";
  inputs.steps = TemplateSteps(MashTemplate::kProteinRest, UnitSystem::kUs);
  inputs.steps[1].restMinutes = "45";
  ConvertMashInputs(inputs, UnitSystem::kUs, UnitSystem::kMetric);
  EXPECT_EQ(inputs.Text(F::kTunMass), "4.54");
  EXPECT_EQ(inputs.Text(F::kTunSpecificHeat), "0.12");  // relative to water in both systems
  EXPECT_EQ(inputs.Text(F::kTunCapacity), "37.85");
  EXPECT_EQ(inputs.Text(F::kTunTemp), "abc");  // not a number: the other view tells the same fault
  EXPECT_EQ(inputs.Text(F::kSpargeTemp), "75.6");
  EXPECT_EQ(inputs.steps[0].target, "50");
  EXPECT_EQ(inputs.steps[1].target, "66.7");
  EXPECT_EQ(inputs.steps[1].restMinutes, "45");
  EXPECT_EQ(inputs.steps[1].name, "Saccharification");
}

// Each template's metric rests are its US rests in the customary round figures of each system:
// never more than a degree Fahrenheit apart.
TEST_F(MashInputsTest, TemplatesGiveTheSameRestsInBothSystems) {
  for (const TemplateInfo& info : kMashTemplates) {
    SCOPED_TRACE(info.name);
    EXPECT_EQ(ParseMashTemplate(info.name), info.id);
    const std::vector<StepInput> us = TemplateSteps(info.id, UnitSystem::kUs);
    const std::vector<StepInput> metric = TemplateSteps(info.id, UnitSystem::kMetric);
    ASSERT_EQ(us.size(), metric.size());
    ASSERT_FALSE(us.empty());
    EXPECT_EQ(us[0].kind, StepKind::kInfusion);  // the dough-in
    for (std::size_t k = 0; k < us.size(); ++k) {
      EXPECT_EQ(us[k].name, metric[k].name);
      EXPECT_EQ(us[k].kind, metric[k].kind);
      if (us[k].target.empty()) {
        EXPECT_TRUE(metric[k].target.empty());
        continue;
      }
      const double fahrenheit = std::stod(metric[k].target) * 9 / 5 + 32;
      EXPECT_NEAR(fahrenheit, std::stod(us[k].target), 1.0) << us[k].name;
    }
  }
  EXPECT_EQ(ParseMashTemplate("Hochkurz"), std::nullopt);
}

// A calibration kept into the tun fields makes the next dough-in, aimed at the temperature that
// was measured, call for the very strike water that was used.
TEST_F(MashInputsTest, AKeptCalibrationReproducesTheMeasuredDoughIn) {
  for (const UnitSystem units : {UnitSystem::kUs, UnitSystem::kMetric}) {
    for (const char* tunMass : {"0", "8"}) {
      SCOPED_TRACE(std::string(UnitSystemName(units)) + " tun mass " + tunMass);
      const bool metric = units == UnitSystem::kMetric;
      const test::WaterRun water = test::RunWater(test::InitialWaterTexts(units), units);
      MashInputs inputs = InitialMashInputs(units);
      inputs.Text(F::kTunMass) = tunMass;
      inputs.Text(F::kTunSpecificHeat) = "0.12";
      inputs.Text(F::kDoughInReached) = metric ? "63.9" : "147";
      const MashSchedule measured = ComputeMashSchedule(inputs, water.held, units);
      ASSERT_TRUE(measured.calibration.keep.has_value()) << measured.calibration.messages.size();
      if (std::string(tunMass) != "0") {
        EXPECT_EQ(measured.calibration.keep->tunMass, tunMass);
      } else {
        EXPECT_EQ(measured.calibration.keep->tunSpecificHeat, "1");
      }

      // Every digit reproduces the strike that was used; the brew-day texts that are kept, a
      // specific heat to 0.001 and a mass to 0.01, move the next strike by a few thousandths.
      const double used = Extended80ToDouble(*measured.steps[0].Of(StepColumn::kStrikeTemp).value);
      auto nextStrike = [&](MashInputs next) {
        next.steps[0].target = metric ? "63.9" : "147";
        const MashSchedule schedule = ComputeMashSchedule(next, water.held, units);
        return Extended80ToDouble(*schedule.steps[0].Of(StepColumn::kStrikeTemp).value);
      };
      MashInputs exact = inputs;
      exact.Text(F::kTunMass) = measured.calibration.keep->tunMassFull;
      exact.Text(F::kTunSpecificHeat) = measured.calibration.keep->tunSpecificHeatFull;
      exact.Text(F::kDoughInReached).clear();
      EXPECT_NEAR(nextStrike(exact), used, 1e-8);

      KeepTunCalibration(inputs, measured.calibration);
      EXPECT_EQ(inputs.Text(F::kDoughInReached), "");
      EXPECT_EQ(inputs.Text(F::kEarlierCalibrations), measured.calibration.mean.brewDay);
      EXPECT_NEAR(nextStrike(inputs), used, 0.02);
    }
  }
}

TEST_F(MashInputsTest, NothingToKeepLeavesTheInputs) {
  MashInputs inputs = InitialMashInputs(UnitSystem::kUs);
  inputs.Text(F::kDoughInReached) = "150";
  const MashInputs before = inputs;
  KeepTunCalibration(inputs, TunCalibration{});
  EXPECT_EQ(inputs, before);
}

}  // namespace
}  // namespace hopvale::mash
