// The brew-day summary reads the figures the step columns show, in the words of what the brewer
// does at each kind of step, and puts a step's fault where its figures would be.
#include "mash/brew_day_summary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "mash/mash_templates.h"
#include "tests/mash/water_run.h"

namespace hopvale::mash {
namespace {

struct Summarised {
  MashInputs inputs;
  MashSchedule schedule;
  std::vector<std::string> lines;
};

Summarised Summarise(MashTemplate which, UnitSystem units) {
  SetDecimalMark('.');
  const test::WaterRun water = test::RunWater(test::InitialWaterTexts(units), units);
  Summarised run;
  run.inputs = InitialMashInputs(units);
  run.inputs.steps = TemplateSteps(which, units);
  run.schedule = ComputeMashSchedule(run.inputs, water.held, units);
  run.lines = BrewDaySummary(run.inputs, run.schedule);
  return run;
}

const std::string& Shown(const Summarised& run, std::size_t step, StepColumn column) {
  const ShownValue& value = run.schedule.steps.at(step).Of(column);
  EXPECT_TRUE(value) << "step " << step + 1 << " " << kStepColumns[Index(column)].key;
  return value.brewDay;
}

TEST(BrewDaySummary, TellsEachInfusionsWaterAndHowHot) {
  const Summarised run = Summarise(MashTemplate::kProteinRest, UnitSystem::kUs);
  ASSERT_EQ(run.lines.size(), run.schedule.steps.size() + 1);
  EXPECT_EQ(run.lines[0], "Step 1: Strike " + Shown(run, 0, StepColumn::kAddedWater) + " gal at " +
                              Shown(run, 0, StepColumn::kStrikeTemp) + " °F; rest " +
                              Shown(run, 0, StepColumn::kRest) + " min at " +
                              Shown(run, 0, StepColumn::kTarget) + " °F");
  EXPECT_EQ(run.lines[1], "Step 2: Add " + Shown(run, 1, StepColumn::kAddedWater) +
                              " gal of water at 212 °F; rest " + Shown(run, 1, StepColumn::kRest) +
                              " min at " + Shown(run, 1, StepColumn::kTarget) + " °F");
  EXPECT_EQ(run.lines.back().rfind("Sparge " + run.schedule.sparge.water.brewDay + " gal", 0), 0u)
      << run.lines.back();
}

TEST(BrewDaySummary, TellsADecoctionsPullInMetric) {
  const Summarised run = Summarise(MashTemplate::kDoubleDecoction, UnitSystem::kMetric);
  ASSERT_GE(run.schedule.steps.size(), 2u);
  bool pulled = false;
  for (std::size_t i = 1; i < run.schedule.steps.size(); ++i) {
    if (run.inputs.steps[i].kind != StepKind::kDecoction) continue;
    pulled = true;
    const std::string pull = "Step " + std::to_string(i + 1) + ": Pull " +
                             Shown(run, i, StepColumn::kDecoctionFraction) + " % (" +
                             Shown(run, i, StepColumn::kDecoctionVolume) + " L) and boil";
    EXPECT_EQ(run.lines[i].rfind(pull, 0), 0u) << run.lines[i];
    EXPECT_NE(run.lines[i].find(" °C"), std::string::npos) << run.lines[i];
  }
  EXPECT_TRUE(pulled);
}

TEST(BrewDaySummary, PutsAStepsFaultWhereItsFiguresWouldBe) {
  SetDecimalMark('.');
  const UnitSystem units = UnitSystem::kUs;
  const test::WaterRun water = test::RunWater(test::InitialWaterTexts(units), units);
  MashInputs inputs = InitialMashInputs(units);
  inputs.steps = TemplateSteps(MashTemplate::kProteinRest, units);
  // The second step's target below the first's: the brewer must see why it has no water.
  inputs.steps.at(1).target = "100";
  const MashSchedule schedule = ComputeMashSchedule(inputs, water.held, units);
  const std::vector<std::string> lines = BrewDaySummary(inputs, schedule);
  const std::string& fault = schedule.steps.at(1).messages.at(0).text;
  ASSERT_EQ(schedule.steps.at(1).messages.at(0).severity, Severity::kFault);
  EXPECT_EQ(lines.at(1), "Step 2: " + fault);
  EXPECT_EQ(lines.at(0).rfind("Step 1: Strike ", 0), 0u);
}

}  // namespace
}  // namespace hopvale::mash
