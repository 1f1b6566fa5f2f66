// The mash's temperature over time: each step's target held for its rest, a decoction's boil at
// the temperature before it, the curve stopped at a step in fault; against the templates'
// figures worked by hand, in both systems.
#include "mash/temperature_curve.h"

#include <gtest/gtest.h>

#include "calc/decimal_mark.h"
#include "mash/mash_templates.h"
#include "tests/mash/water_run.h"

namespace hopvale::mash {
namespace {

TemperatureCurve Curve(MashInputs& inputs, UnitSystem units) {
  SetDecimalMark('.');
  const test::WaterRun water = test::RunWater(test::InitialWaterTexts(units), units);
  return MashTemperatureCurve(inputs, ComputeMashSchedule(inputs, water.held, units));
}

MashInputs Template(MashTemplate which, UnitSystem units) {
  MashInputs inputs = InitialMashInputs(units);
  inputs.steps = TemplateSteps(which, units);
  return inputs;
}

void ExpectPoints(const TemperatureCurve& curve, const std::vector<CurvePoint>& expected) {
  ASSERT_EQ(curve.points.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(curve.points[i].minutes, expected[i].minutes) << "point " << i;
    // A metric target passes through the schedule's US Real6: equal to a few units of the last
    // place.
    EXPECT_NEAR(curve.points[i].temperature, expected[i].temperature, 1e-6) << "point " << i;
  }
}

TEST(TemperatureCurve, InfusionsRiseAtTheEndOfEachRest) {
  MashInputs inputs = Template(MashTemplate::kProteinRest, UnitSystem::kUs);
  const TemperatureCurve curve = Curve(inputs, UnitSystem::kUs);
  EXPECT_EQ(curve.unit, "°F");
  ExpectPoints(curve, {{0, 122}, {20, 122}, {20, 152}, {80, 152}, {80, 168}, {90, 168}});
  EXPECT_EQ(curve.lines, (std::vector<std::string>{"Step 1: 122 °F from 0 to 20 min",
                                                   "Step 2: 152 °F from 20 to 80 min",
                                                   "Step 3: 168 °F from 80 to 90 min"}));
}

TEST(TemperatureCurve, ARestFallsByWhatTheTunLoses) {
  MashInputs inputs = Template(MashTemplate::kProteinRest, UnitSystem::kUs);
  inputs.Text(MashField::kTunHeatLoss) = "6";  // °F an hour: 2 °F in 20 min, 6 in an hour
  const TemperatureCurve curve = Curve(inputs, UnitSystem::kUs);
  ExpectPoints(curve, {{0, 122}, {20, 120}, {20, 152}, {80, 146}, {80, 168}, {90, 167}});
  ASSERT_EQ(curve.lines.size(), 3u);
  EXPECT_EQ(curve.lines[1], "Step 2: 152 °F from 20 to 80 min, 146 °F at its end");
}

TEST(TemperatureCurve, ADecoctionsBoilPassesAtTheTemperatureBefore) {
  MashInputs inputs = Template(MashTemplate::kDoubleDecoction, UnitSystem::kMetric);
  inputs.steps[1].boilMinutes = "15";
  inputs.steps[2].boilMinutes = "10.5";
  const TemperatureCurve curve = Curve(inputs, UnitSystem::kMetric);
  EXPECT_EQ(curve.unit, "°C");
  ExpectPoints(
      curve,
      {{0, 50}, {20, 50}, {35, 50}, {35, 65}, {80, 65}, {90.5, 65}, {90.5, 76}, {100.5, 76}});
  ASSERT_EQ(curve.lines.size(), 3u);
  EXPECT_EQ(curve.lines[1], "Step 2: the pull boils 15 min from 20 min; 65 °C from 35 to 80 min");
  EXPECT_EQ(curve.lines[2],
            "Step 3: the pull boils 10.5 min from 80 min; 76 °C from 90.5 to 100.5 min");
}

TEST(TemperatureCurve, StopsBeforeAStepInFaultAndCountsNoRestAsNone) {
  MashInputs inputs = Template(MashTemplate::kHochkurz, UnitSystem::kUs);
  inputs.steps[1].restMinutes = "-5";  // no time back
  inputs.steps[2].target = "150";      // direct heat cannot cool the mash: a fault
  const TemperatureCurve curve = Curve(inputs, UnitSystem::kUs);
  ExpectPoints(curve, {{0, 147}, {40, 147}, {40, 162}});
  ASSERT_EQ(curve.lines.size(), 3u);
  EXPECT_EQ(curve.lines[1], "Step 2: 162 °F at 40 min");
  EXPECT_EQ(curve.lines[2].rfind("Step 3: The target, 150 °F, is below", 0), 0u) << curve.lines[2];

  inputs.steps[0].target = "abc";
  const TemperatureCurve none = Curve(inputs, UnitSystem::kUs);
  EXPECT_TRUE(none.points.empty());
  ASSERT_EQ(none.lines.size(), 1u);
  EXPECT_EQ(none.lines[0].rfind("Step 1: ", 0), 0u);
}

}  // namespace
}  // namespace hopvale::mash
