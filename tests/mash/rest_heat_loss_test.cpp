// A tun that loses heat over the rests: each rest's end against a hand computation, the next
// step's water and pull from it, the batch sparge from the last rest's end, and the loss's
// faults. The protein-rest template over the water window's initial inputs: 122 °F for 20 min,
// 152 °F for 60 min, 168 °F for 10 min (50, 67, 76 °C).
#include <gtest/gtest.h>

#include <string>

#include "calc/decimal_mark.h"
#include "calc/extended80_double.h"
#include "mash/mash_schedule.h"
#include "mash/mash_templates.h"
#include "tests/mash/schedule_check.h"

namespace hopvale::mash {
namespace {

class RestHeatLoss : public testing::Test {
 protected:
  void SetUp() override { SetDecimalMark('.'); }

  // The protein-rest schedule with the given loss, checked against the exact reference.
  static MashSchedule Run(UnitSystem units, const std::string& loss,
                          void (*change)(MashInputs&) = nullptr) {
    MashInputs inputs = InitialMashInputs(units);
    inputs.steps = TemplateSteps(MashTemplate::kProteinRest, units);
    inputs.Text(F::kTunHeatLoss) = loss;
    if (change != nullptr) change(inputs);
    return RunChecked(test::InitialWaterTexts(units), inputs, units).schedule;
  }
};

double D(const ShownValue& v) {
  return Extended80ToDouble(*v.value);
}

TEST_F(RestHeatLoss, EachRestEndsBelowItsTargetAndTheNextStepStartsThere) {
  const MashSchedule lossless = Run(UnitSystem::kUs, "0");
  const MashSchedule s = Run(UnitSystem::kUs, "3");
  ASSERT_FALSE(s.HasFault()) << Texts(s.messages);
  // 122 − 3 × (20 ÷ 60) = 121; 152 − 3 × (60 ÷ 60) = 149; 168 − 3 × (10 ÷ 60) = 167.5: each exact.
  EXPECT_EQ(s.steps[0].Of(C::kRestEnd).full, "121");
  EXPECT_EQ(s.steps[1].Of(C::kRestEnd).full, "149");
  EXPECT_EQ(s.steps[2].Of(C::kRestEnd).full, "167.5");
  EXPECT_EQ(s.steps[2].Of(C::kRestEnd).brewDay, "167.5");
  // The dough-in is the same; the heat capacity before step 2 is too, so its water grows by
  // (152 − 121) ÷ (152 − 122) = 31/30.
  EXPECT_EQ(s.steps[0].Of(C::kStrikeTemp).full, lossless.steps[0].Of(C::kStrikeTemp).full);
  EXPECT_NEAR(D(s.steps[1].Of(C::kAddedWater)) / D(lossless.steps[1].Of(C::kAddedWater)),
              31.0 / 30.0, 1e-12);
  // Step 3 from 149 °F, by hand: (168 − 149) × (GrainHeat + W2 × 8.31) ÷ ((212 − 168) × 8.31).
  const double w2 = D(s.steps[1].Of(C::kWaterAfter));
  EXPECT_NEAR(D(s.steps[2].Of(C::kAddedWater)), 19 * (22 * 0.4 + w2 * 8.31) / (44 * 8.31),
              1e-9);  // the initial Grain Bill, 22 lb
  // The batch sparge brings the grain from 167.5 °F, not 168, to the 168 °F target:
  // S × 8.31 × (T − 168) = (GrainHeat + GL × 8.31) × (168 − 167.5).
  const double sparge = D(s.sparge.water), temp = D(s.sparge.temperature);
  const test::WaterRun water =
      test::RunWater(test::InitialWaterTexts(UnitSystem::kUs), UnitSystem::kUs);
  const double grainBill = Extended80ToDouble(*water.held.Of(InputField::kGrainBill));
  const double heldWater = Extended80ToDouble(*water.held.Of(ResultField::kGrainLoss)) / 4;
  EXPECT_NEAR(sparge * 8.31 * (temp - 168), (grainBill * 0.4 + heldWater * 8.31) * 0.5, 1e-7);
  EXPECT_EQ(D(lossless.sparge.temperature), 168);  // the lossless mash-out is at the target
}

TEST_F(RestHeatLoss, MetricLossesAreDegreesCelsiusAnHour) {
  const MashSchedule s = Run(UnitSystem::kMetric, "2");
  ASSERT_FALSE(s.HasFault()) << Texts(s.messages);
  // 50 − 2 × (20 ÷ 60) = 49.33 °C shown; held as the US 3.6 °F/h loss of its 122 °F.
  EXPECT_EQ(s.steps[0].Of(C::kRestEnd).brewDay, "49.3");
  EXPECT_NEAR(D(s.steps[0].Of(C::kRestEnd)), 122 - 3.6 / 3, 1e-9);
  EXPECT_EQ(s.steps[1].Of(C::kRestEnd).brewDay, "65");  // 67 − 2 × 1
}

// Without a loss, or without a rest, a step starts from the target before it: no end is shown
// and the figures are the lossless ones, bit for bit.
TEST_F(RestHeatLoss, NoLossOrNoRestLeavesTheTargetAsItWas) {
  const MashSchedule lossless = Run(UnitSystem::kUs, "0");
  for (const char* zero : {"0", "0.0", "-0"}) {
    const MashSchedule s = Run(UnitSystem::kUs, zero);
    for (std::size_t k = 0; k < s.steps.size(); ++k) {
      EXPECT_FALSE(s.steps[k].Of(C::kRestEnd)) << zero;
      EXPECT_EQ(s.steps[k].Of(C::kAddedWater).value, lossless.steps[k].Of(C::kAddedWater).value);
    }
    EXPECT_EQ(s.sparge.temperature.value, lossless.sparge.temperature.value) << zero;
  }
  const MashSchedule restless = Run(UnitSystem::kUs, "5", [](MashInputs& in) {
    for (StepInput& step : in.steps) step.restMinutes.clear();
  });
  const MashSchedule restlessLossless = Run(UnitSystem::kUs, "0", [](MashInputs& in) {
    for (StepInput& step : in.steps) step.restMinutes.clear();
  });
  for (std::size_t k = 0; k < restless.steps.size(); ++k) {
    EXPECT_FALSE(restless.steps[k].Of(C::kRestEnd));
    EXPECT_EQ(restless.steps[k].Of(C::kAddedWater).value,
              restlessLossless.steps[k].Of(C::kAddedWater).value);
  }
}

TEST_F(RestHeatLoss, ADecoctionPullsFromTheEndOfTheRest) {
  const MashSchedule s =
      Run(UnitSystem::kUs, "6", [](MashInputs& in) { in.steps[1].kind = StepKind::kDecoction; });
  ASSERT_FALSE(s.HasFault()) << Texts(s.steps[1].messages);
  // From 122 − 6 × (20 ÷ 60) = 120 to 152 with a 212 boil: (152 − 120) ÷ (212 − 120).
  EXPECT_NEAR(D(s.steps[1].Of(C::kDecoctionFraction)), 32.0 / 92.0, 1e-12);
}

TEST_F(RestHeatLoss, ALossBelowZeroOrARestThatIsNoNumberIsAFault) {
  const MashSchedule warming = Run(UnitSystem::kUs, "-2");
  ASSERT_FALSE(warming.messages.empty());
  EXPECT_EQ(warming.messages.front().text,
            "Tun heat loss: '-2' is below 0: a tun only loses heat.");
  EXPECT_EQ(warming.messages.front().about.field, F::kTunHeatLoss);
  // Nothing after the dough-in can start: where its rest ends is not known.
  EXPECT_FALSE(warming.steps[1].Of(C::kAddedWater));
  EXPECT_EQ(Texts(warming.steps[1].messages), "[Needs the tun heat loss.] ");

  const MashSchedule badRest =
      Run(UnitSystem::kUs, "3", [](MashInputs& in) { in.steps[0].restMinutes = "2O"; });
  EXPECT_FALSE(badRest.steps[1].Of(C::kAddedWater));
  EXPECT_EQ(Texts(badRest.steps[1].messages), "[Needs the rest of step 1.] ");
  // Without a loss the rest's fault stays on its own step, as it always has.
  const MashSchedule lossless =
      Run(UnitSystem::kUs, "0", [](MashInputs& in) { in.steps[0].restMinutes = "2O"; });
  EXPECT_TRUE(lossless.steps[1].Of(C::kAddedWater));
}

}  // namespace
}  // namespace hopvale::mash
