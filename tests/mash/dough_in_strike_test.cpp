// With no tun, the dough-in's strike is the water window's Strike Temp bit for bit, on the rows
// the water calculation's own tests draw, in both unit systems; and a single infusion leaves the
// window's Sparge Water for the sparge.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "calc/decimal_mark.h"
#include "mash/mash_schedule.h"
#include "tests/common/sanitized_build.h"
#include "tests/mash/water_run.h"

namespace hopvale::mash {
namespace {

using test::RunWater;

// The rows of tests/calc/metric_recalculate_test.cpp: each input a decimal from -1 to 60 (to 100
// for temperatures) with one to three places, negative and zero values included.
test::WaterTexts WaterRow(std::mt19937_64& random, int row) {
  auto decimal = [&](int whole, int places) {
    long long scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    std::uniform_int_distribution<long long> units(-scale, whole * scale);
    const long long v = units(random);
    std::string text = std::to_string(v < 0 ? -v : v);
    if (places > 0) {
      const auto p = static_cast<std::size_t>(places);
      if (text.size() <= p) text = std::string(p + 1 - text.size(), '0') + text;
      text = text.substr(0, text.size() - p) + "." + text.substr(text.size() - p);
    }
    return (v < 0 ? "-" : "") + text;
  };
  test::WaterTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const Measure m = MeasureOf(kInputFields[i]);
    texts[i] = decimal(m == Measure::kFahrenheit ? 100 : 60, 1 + row % 3);
  }
  return texts;
}

class DoughIn : public testing::TestWithParam<UnitSystem> {
 protected:
  void SetUp() override { SetDecimalMark('.'); }
};

TEST_P(DoughIn, WithoutATunIsTheWaterWindowsStrikeTemp) {
  const UnitSystem units = GetParam();
  std::mt19937_64 random(17);
  const MashInputs inputs = InitialMashInputs(units);
  int equal = 0, bothEmpty = 0, aboveBoil = 0;
  const int rows = HOPVALE_SANITIZED ? 200 : 2000;
  for (int row = 0; row < rows; ++row) {
    SCOPED_TRACE(row);
    const test::WaterRun water = RunWater(WaterRow(random, row), units);
    const MashSchedule schedule = ComputeMashSchedule(inputs, water.held, units);
    const ShownValue& strike = schedule.steps.at(0).Of(StepColumn::kStrikeTemp);
    const std::optional<Extended80>& windows = water.held.Of(ResultField::kStrikeTemp);
    if (!windows) {
      EXPECT_FALSE(strike);
      ++bothEmpty;
      continue;
    }
    // Water hotter than the boil (212 °F, 100 °C by default) cannot be had: the window shows the
    // figure, the schedule refuses it on the dough-in.
    if (!Extended80LessEqual(*windows, Extended80FromUint64(212))) {
      EXPECT_FALSE(strike) << strike.full;
      EXPECT_TRUE(schedule.HasFault());
      ++aboveBoil;
      continue;
    }
    ASSERT_TRUE(strike);
    EXPECT_EQ(*strike.value, *windows);
    EXPECT_EQ(strike.full, FullText(water, ResultField::kStrikeTemp, units));
    ++equal;
  }
  // Both ways were met: strikes shown, and runs (a thickness or grain bill of 0, an overflow)
  // where neither can be.
  EXPECT_GT(equal, rows / 2);
  EXPECT_GT(bothEmpty, 0);
  // Only the metric rows (temperatures to 100 °C) call for water above the boil.
  if (units == UnitSystem::kMetric) {
    EXPECT_GT(aboveBoil, 0);
  }
}

TEST_P(DoughIn, DefaultsGiveTheWaterWindowsStrikeAndSpargeWater) {
  const UnitSystem units = GetParam();
  const test::WaterRun water = RunWater(test::InitialWaterTexts(units), units);
  const MashSchedule schedule = ComputeMashSchedule(InitialMashInputs(units), water.held, units);
  ASSERT_EQ(schedule.steps.size(), 1u);
  const StepResult& step = schedule.steps[0];
  EXPECT_EQ(step.Of(StepColumn::kStrikeTemp).full,
            FullText(water, ResultField::kStrikeTemp, units));
  EXPECT_EQ(step.Of(StepColumn::kAddedWater).full, FullText(water, ResultField::kMashWater, units));
  EXPECT_EQ(*step.Of(StepColumn::kTarget).value, *water.held.Of(InputField::kInfusionTemp));
  EXPECT_EQ(schedule.sparge.water.full, FullText(water, ResultField::kSpargeWater, units));
  EXPECT_FALSE(schedule.HasFault());
  EXPECT_TRUE(step.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Systems, DoughIn, testing::Values(UnitSystem::kUs, UnitSystem::kMetric),
                         [](const testing::TestParamInfo<UnitSystem>& info) {
                           return std::string(UnitSystemName(info.param));
                         });

}  // namespace
}  // namespace hopvale::mash
