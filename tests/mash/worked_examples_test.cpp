// The worked examples of docs/mash-schedule.md, figure for figure, so that the page and the
// program cannot drift apart; each is also checked against the exact reference.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "mash/mash_templates.h"
#include "tests/mash/schedule_check.h"

namespace hopvale::mash {
namespace {

struct Figure {
  int step;  // 0-based
  StepColumn column;
  const char* brewDay;
  const char* full;
};

struct Example {
  const char* name;
  UnitSystem units;
  std::vector<std::pair<InputField, const char*>> water;
  std::vector<std::pair<MashField, const char*>> fields;
  std::vector<StepInput> steps;  // empty: the protein-rest template
  std::vector<Figure> figures;
  const char* spargeWater;  // full texts, or nullptr when not shown in the page
  const char* spargeTemp;
};

void PrintTo(const Example& e, std::ostream* out) {
  *out << e.name;
}

class WorkedExample : public testing::TestWithParam<Example> {
 protected:
  void SetUp() override { SetDecimalMark('.'); }
};

TEST_P(WorkedExample, ShowsTheFiguresOfThePage) {
  const Example& e = GetParam();
  test::WaterTexts water = test::InitialWaterTexts(e.units);
  for (const auto& [field, text] : e.water) water[Index(field)] = text;
  MashInputs inputs = InitialMashInputs(e.units);
  for (const auto& [field, text] : e.fields) inputs.Text(field) = text;
  inputs.steps = e.steps.empty() ? TemplateSteps(MashTemplate::kProteinRest, e.units) : e.steps;
  const Checked run = RunChecked(water, inputs, e.units);
  for (const Figure& f : e.figures) {
    const auto& shown = run.schedule.steps.at(static_cast<std::size_t>(f.step)).Of(f.column);
    ASSERT_TRUE(shown.value.has_value()) << f.step + 1 << " " << kStepColumns[Index(f.column)].key;
    EXPECT_EQ(shown.brewDay, f.brewDay) << f.step + 1 << " " << kStepColumns[Index(f.column)].key;
    if (f.full != nullptr) {
      EXPECT_EQ(shown.full, f.full);
    }
  }
  if (e.spargeWater != nullptr) {
    EXPECT_EQ(run.schedule.sparge.water.full, e.spargeWater);
    EXPECT_EQ(run.schedule.sparge.temperature.full, e.spargeTemp);
  }
}

using W = InputField;
INSTANTIATE_TEST_SUITE_P(
    Page, WorkedExample,
    testing::Values(
        Example{"UsProteinRestWithATun",
                UnitSystem::kUs,
                {},
                {{F::kTunMass, "10"}, {F::kTunSpecificHeat, "0.12"}, {F::kTunCapacity, "15"}},
                {},
                {{0, C::kStrikeTemp, "129.7", "129.731833686586"},
                 {0, C::kAddedWater, "7.32", "7.31500000000233"},
                 {0, C::kThicknessAfter, "1.33", "1.32999999999993"},
                 {0, C::kMashVolume, "9.07", "9.07499999999709"},
                 {1, C::kAddedWater, "4.26", "4.25918471720797"},
                 {1, C::kWaterAfter, "11.57", "11.5741847172176"},
                 {1, C::kThicknessAfter, "2.1", "2.10439722131196"},
                 {1, C::kMashVolume, "13.33", "13.3341847172123"},
                 {2, C::kAddedWater, "4.65", "4.64638332786853"},
                 {2, C::kWaterAfter, "16.22", "16.2205680451007"},
                 {2, C::kThicknessAfter, "2.95", "2.94919419001963"},
                 {2, C::kMashVolume, "17.98", "17.98056804511"}},
                "3.71193195492378",
                "168"},
        Example{"MetricProteinRestWithATun",
                UnitSystem::kMetric,
                {},
                {{F::kTunMass, "4.54"}, {F::kTunSpecificHeat, "0.12"}, {F::kTunCapacity, "57"}},
                {},
                {{0, C::kStrikeTemp, "54.3", "54.3015620964838"},
                 {0, C::kAddedWater, "27.64", "27.6446000000093"},
                 {0, C::kThicknessAfter, "2.77", "2.77000000000076"},
                 {0, C::kMashVolume, "34.31", "34.3075709144861"},
                 {1, C::kAddedWater, "16.59", "16.5882542669464"},
                 {1, C::kWaterAfter, "44.23", "44.2328542669557"},
                 {1, C::kThicknessAfter, "4.43", "4.43214972614639"},
                 {1, C::kMashVolume, "50.9", "50.8958251814326"},
                 {2, C::kAddedWater, "18.3", "18.2958686766941"},
                 {2, C::kWaterAfter, "62.53", "62.5287229436222"},
                 {2, C::kThicknessAfter, "6.27", "6.26540310056805"},
                 {2, C::kMashVolume, "69.19", "69.1916938580991"}},
                "12.9273935479901",
                "74.9113957495946"},
        Example{"UsDoubleDecoction",
                UnitSystem::kUs,
                {},
                {},
                TemplateSteps(MashTemplate::kDoubleDecoction, UnitSystem::kUs),
                {{1, C::kDecoctionFraction, "30", nullptr},
                 {1, C::kDecoctionVolume, "2.72", nullptr},
                 {1, C::kMashVolume, "9.07", nullptr},
                 {2, C::kDecoctionFraction, "30.2", nullptr},
                 {2, C::kDecoctionVolume, "2.74", nullptr}},
                nullptr,
                nullptr},
        Example{"MetricDoubleDecoction",
                UnitSystem::kMetric,
                {},
                {},
                TemplateSteps(MashTemplate::kDoubleDecoction, UnitSystem::kMetric),
                {{1, C::kDecoctionFraction, "30", nullptr},
                 {2, C::kDecoctionFraction, "31.4", nullptr}},
                nullptr,
                nullptr},
        // The published hand calculation: its strike 143 °F and 7.2 qt = 1.80 gal come from 0.2
        // quart of water per pound of grain, against the water calculation's 0.1925.
        Example{"PublishedStepMash",
                UnitSystem::kUs,
                {{W::kGrainBill, "14"}, {W::kThickness, "1"}, {W::kGrainTemp, "65"}},
                {{F::kInfusionWaterTemp, "210"}},
                {{"Protein", StepKind::kInfusion, "130", "30"},
                 {"Sacch", StepKind::kInfusion, "154", "60"}},
                {{0, C::kAddedWater, "3.5", "3.5"},
                 {0, C::kStrikeTemp, "142.5", "142.51504211803"},
                 {1, C::kAddedWater, "1.79", "1.7888086642597"}},
                nullptr,
                nullptr},
        Example{"PublishedStepMashInMetric",
                UnitSystem::kMetric,
                {{W::kGrainBill, "6.35"}, {W::kThickness, "2.09"}, {W::kGrainTemp, "18.3"}},
                {{F::kInfusionWaterTemp, "98.9"}},
                {{"Protein", StepKind::kInfusion, "54.4", "30"},
                 {"Sacch", StepKind::kInfusion, "67.8", "60"}},
                {{0, C::kStrikeTemp, "61.3", "61.3385268390023"},
                 {1, C::kAddedWater, "6.82", "6.81733469897422"}},
                nullptr,
                nullptr},
        Example{
            "PublishedMetricInfusion",
            UnitSystem::kMetric,
            {{W::kGrainBill, "5"}, {W::kThickness, "2.6"}},
            {{F::kInfusionWaterTemp, "100"}},
            {{"Protein", StepKind::kInfusion, "52", ""}, {"Sacch", StepKind::kInfusion, "66", ""}},
            {{1, C::kAddedWater, "6.18", nullptr}},
            nullptr,
            nullptr}),
    [](const testing::TestParamInfo<Example>& info) { return info.param.name; });

// The published strike the page cites (67.4 °C: 65 °C with grain at 30 °C and 6 L of water a
// kilogram, counting a kilogram of grain as 0.41 L of water where Hopvale counts 0.4017): the
// brew-day text must be within 0.1 degree of it, in metric and in the same case converted to
// US units (153.3 °F).
TEST(PublishedStrike, IsWithinATenthOfADegree) {
  SetDecimalMark('.');
  struct Case {
    UnitSystem units;
    const char* thickness;
    const char* grainTemp;
    const char* target;
    double published;
  };
  for (const Case& c : {Case{UnitSystem::kMetric, "6", "30", "65", 67.4},
                        Case{UnitSystem::kUs, "2.876", "86", "149", 153.3}}) {
    test::WaterTexts water = test::InitialWaterTexts(c.units);
    water[Index(InputField::kThickness)] = c.thickness;
    water[Index(InputField::kGrainTemp)] = c.grainTemp;
    water[Index(InputField::kInfusionTemp)] = c.target;
    MashInputs inputs = InitialMashInputs(c.units);
    inputs.steps = TemplateSteps(MashTemplate::kSingleInfusion, c.units);
    const Checked run = RunChecked(water, inputs, c.units);
    const auto& strike = run.schedule.steps.at(0).Of(StepColumn::kStrikeTemp);
    ASSERT_TRUE(strike.value.has_value());
    EXPECT_NEAR(std::stod(strike.brewDay), c.published, 0.1 + 1e-9) << strike.brewDay;
    EXPECT_NEAR(std::stod(strike.full), c.published, 0.1) << strike.full;
  }
}

}  // namespace
}  // namespace hopvale::mash
