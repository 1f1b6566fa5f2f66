// Faults told on their step in a brewer's words, while the rest of the schedule still shows: one
// row per fault, each also checked against the exact reference.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "mash/mash_schedule.h"
#include "mash/mash_templates.h"
#include "tests/mash/schedule_check.h"

namespace hopvale::mash {
namespace {

// Where a message is told: a step (0-based), or one of the schedule's other places.
enum Place : int { kSchedule = -1, kSparge = -2, kCalibration = -3 };

struct Told {
  int place;
  std::string text;
};

struct FaultRow {
  const char* name;
  UnitSystem units;
  // Changes the protein-rest step mash (122, 152, 168 °F; 50, 67, 76 °C) over the water window's
  // initial inputs.
  std::function<void(test::WaterTexts&, MashInputs&)> change;
  std::vector<Told> told;                         // each of these, word for word
  std::vector<std::pair<int, StepColumn>> shown;  // results still shown
  std::vector<std::pair<int, StepColumn>> empty;  // results the fault empties
};

void PrintTo(const FaultRow& row, std::ostream* out) {
  *out << row.name;
}

const std::vector<MashMessage>& MessagesAt(const MashSchedule& s, int place) {
  switch (place) {
    case kSchedule:
      return s.messages;
    case kSparge:
      return s.sparge.messages;
    case kCalibration:
      return s.calibration.messages;
    default:
      return s.steps.at(static_cast<std::size_t>(place)).messages;
  }
}

class StepFault : public testing::TestWithParam<FaultRow> {
 protected:
  void SetUp() override { SetDecimalMark('.'); }
};

TEST_P(StepFault, IsToldOnItsStepAndTheRestStillShows) {
  const FaultRow& row = GetParam();
  test::WaterTexts water = test::InitialWaterTexts(row.units);
  MashInputs inputs = InitialMashInputs(row.units);
  inputs.steps = TemplateSteps(MashTemplate::kProteinRest, row.units);
  row.change(water, inputs);
  const Checked run = RunChecked(water, inputs, row.units);
  for (const Told& told : row.told) {
    const std::vector<MashMessage>& messages = MessagesAt(run.schedule, told.place);
    bool found = false;
    for (const MashMessage& m : messages) found = found || m.text == told.text;
    EXPECT_TRUE(found) << "at " << told.place << " not told: " << told.text
                       << "\n  told: " << Texts(messages);
  }
  for (const auto& [step, column] : row.shown) {
    EXPECT_TRUE(run.schedule.steps.at(static_cast<std::size_t>(step)).Of(column).value.has_value())
        << "step " << step + 1 << " " << kStepColumns[Index(column)].key;
  }
  for (const auto& [step, column] : row.empty) {
    EXPECT_FALSE(run.schedule.steps.at(static_cast<std::size_t>(step)).Of(column).value.has_value())
        << "step " << step + 1 << " " << kStepColumns[Index(column)].key;
  }
}

constexpr UnitSystem kUs = UnitSystem::kUs;
constexpr UnitSystem kMetric = UnitSystem::kMetric;

std::function<void(test::WaterTexts&, MashInputs&)> Target(std::size_t step, std::string text) {
  return [=](test::WaterTexts&, MashInputs& in) { in.steps.at(step).target = text; };
}

std::function<void(test::WaterTexts&, MashInputs&)> Field(MashField field, std::string text) {
  return [=](test::WaterTexts&, MashInputs& in) { in.Text(field) = text; };
}

INSTANTIATE_TEST_SUITE_P(Rows, StepFault,
                         testing::Values(
                             FaultRow{
                                 "TargetNotAboveThePrevious",
                                 kUs,
                                 Target(1, "120"),
                                 {{1,
                                   "The target, 120 \xC2\xB0"
                                   "F, is not above the previous step's 122 \xC2\xB0"
                                   "F: an infusion or a decoction only heats the mash."},
                                  {2, "Needs the water after step 2."},
                                  {kSparge, "Needs the water after step 3."}},
                                 {{0, C::kStrikeTemp},
                                  {0, C::kMashVolume},
                                  {1, C::kTarget},
                                  {2, C::kTarget}},
                                 {{1, C::kAddedWater}, {1, C::kWaterAfter}, {2, C::kAddedWater}}},
                             FaultRow{"InfusionWaterNotHotterThanTheTarget",
                                      kUs,
                                      Field(F::kInfusionWaterTemp, "160"),
                                      {{2,
                                        "The infusion water, 160 \xC2\xB0"
                                        "F, is not hotter than the target, 168 \xC2\xB0"
                                        "F."}},
                                      {{1, C::kAddedWater}, {1, C::kThicknessAfter}},
                                      {{2, C::kAddedWater}, {2, C::kMashVolume}}},
                             FaultRow{
                                 "TargetNotANumber",
                                 kUs,
                                 Target(1, "15O"),
                                 {{1, "Target: '15O' is not a number."},
                                  {2, "Needs the target of step 2 and the water after step 2."}},
                                 {{0, C::kStrikeTemp}, {2, C::kTarget}},
                                 {{1, C::kTarget}, {1, C::kAddedWater}}},
                             FaultRow{"EmptyTargetAfterTheDoughIn",
                                      kUs,
                                      Target(2, ""),
                                      {{2, "Target is empty."}},
                                      {{1, C::kWaterAfter}},
                                      {{2, C::kTarget}}},
                             FaultRow{"TargetTooLarge",
                                      kMetric,
                                      Target(1, "1e39"),
                                      {{1, "Target: '1e39' is too large."}},
                                      {{0, C::kStrikeTemp}},
                                      {{1, C::kTarget}}},
                             FaultRow{"RestNotANumberEmptiesOnlyTheRest",
                                      kUs,
                                      [](test::WaterTexts&, MashInputs& in) {
                                        in.steps[1].restMinutes = "ten";
                                      },
                                      {{1, "Rest: 'ten' is not a number."}},
                                      {{1, C::kAddedWater}, {2, C::kAddedWater}},
                                      {{1, C::kRest}}},
                             FaultRow{"AnOverflowAtAStep",
                                      kUs,
                                      [](test::WaterTexts&, MashInputs& in) {
                                        in.steps[0].target = "-1e30";
                                        in.steps[1].target = "1";
                                        in.Text(F::kInfusionWaterTemp) = "1.00000000001";
                                      },
                                      {{1, "The water to add is too large to work out."},
                                       {2, "Needs the water after step 2."}},
                                      {{0, C::kStrikeTemp}, {1, C::kTarget}},
                                      {{1, C::kAddedWater}}},
                             FaultRow{
                                 "NoMashWater",
                                 kUs,
                                 [](test::WaterTexts& water, MashInputs&) {
                                   water[Index(InputField::kThickness)] = "0";
                                 },
                                 {{0,
                                   "There is no mash water to strike with: the grain bill or "
                                   "the thickness is 0."}},
                                 {{0, C::kWaterAfter}, {1, C::kAddedWater}, {2, C::kAddedWater}},
                                 {{0, C::kStrikeTemp}}},
                             FaultRow{
                                 "WaterCalculationStopped",
                                 kUs,
                                 [](test::WaterTexts& water, MashInputs&) {
                                   water[Index(InputField::kGrainBill)] = "22,0";
                                 },
                                 {{kSchedule,
                                   "The water calculation stopped before Grain Bill, "
                                   "Thickness, Infusion Temp, "
                                   "Grain Temp, Grain Loss, Total Water and Mash Water: fix "
                                   "its inputs; the "
                                   "results that need them stay empty."},
                                  {0,
                                   "Needs Mash Water, Grain Bill and Grain Temp from the "
                                   "water calculation."},
                                  {kSparge,
                                   "Needs the water after step 3, and Total Water from the "
                                   "water calculation."}},
                                 {{0, C::kTarget}, {1, C::kTarget}},
                                 {{0, C::kStrikeTemp}, {0, C::kWaterAfter}, {1, C::kAddedWater}}},
                             FaultRow{"FirstStepNotAnInfusion",
                                      kUs,
                                      [](test::WaterTexts&, MashInputs& in) {
                                        in.steps[0].kind = StepKind::kDecoction;
                                      },
                                      {{0,
                                        "The first step is the dough-in: it is an infusion of the "
                                        "mash water."}},
                                      {{0, C::kWaterAfter}, {1, C::kAddedWater}},
                                      {{0, C::kStrikeTemp}}},
                             FaultRow{"TooManySteps",
                                      kUs,
                                      [](test::WaterTexts&, MashInputs& in) {
                                        for (int i = 0; i < 8; ++i) {
                                          in.steps.push_back(
                                              {"Hold", StepKind::kDirectHeat, "168", "1"});
                                        }
                                      },
                                      {{kSchedule,
                                        "A schedule holds at most 10 steps: the steps after the "
                                        "10th are "
                                        "left out."}},
                                      {{9, C::kWaterAfter}},
                                      {}},
                             FaultRow{
                                 "NoStep",
                                 kUs,
                                 [](test::WaterTexts&, MashInputs& in) { in.steps.clear(); },
                                 {{kSchedule,
                                   "The schedule has no step: it needs at least the dough-in."},
                                  {kSparge, "Needs a dough-in step."}},
                                 {},
                                 {}},
                             FaultRow{"DecoctionNotBelowTheBoil",
                                      kUs,
                                      [](test::WaterTexts&, MashInputs& in) {
                                        in.steps[2] = {"Boil it", StepKind::kDecoction, "215", "5"};
                                      },
                                      {{2,
                                        "The boiling decoction, 212 \xC2\xB0"
                                        "F, is not hotter than the target, 215 "
                                        "\xC2\xB0"
                                        "F."}},
                                      {{2, C::kWaterAfter}},
                                      {{2, C::kDecoctionFraction}, {2, C::kDecoctionVolume}}},
                             FaultRow{"TunMassNotANumber",
                                      kMetric,
                                      [](test::WaterTexts&, MashInputs& in) {
                                        in.Text(F::kTunMass) = "4,5";
                                        in.steps[2].kind = StepKind::kDecoction;
                                      },
                                      {{kSchedule, "Tun mass: '4,5' is not a number."},
                                       {0, "Needs the tun's heat capacity."},
                                       {1, "Needs the tun's heat capacity."},
                                       {kSparge, "Needs the water after step 3."}},
                                      {{0, C::kWaterAfter}, {2, C::kDecoctionFraction}},
                                      {{0, C::kStrikeTemp},
                                       {1, C::kAddedWater},
                                       {2, C::kDecoctionVolume}}},
                             FaultRow{
                                 "SpargeRunsOut",
                                 kUs,
                                 [](test::WaterTexts& water, MashInputs&) {
                                   water[Index(InputField::kThickness)] = "2";
                                 },
                                 {{kSparge, "The steps use 3.67 gal more than the total water."}},
                                 {{2, C::kMashVolume}},
                                 {}},
                             FaultRow{
                                 "SpargeRunsOutInLitres",
                                 kMetric,
                                 [](test::WaterTexts& water, MashInputs&) {
                                   water[Index(InputField::kThickness)] = "4.2";
                                 },
                                 {{kSparge, "The steps use 16.21 L more than the total water."}},
                                 {},
                                 {}},
                             // Water above the boil cannot be had. The case: 1.375 gal on
                             // 22 lb of grain at -10 °F, to 170 °F: ((11.426 + 8.8) × 170 + 10
                             // × 8.8) ÷ 11.426 = 308.6 °F.
                             FaultRow{"StrikeAboveTheBoil",
                                      kUs,
                                      [](test::WaterTexts& water, MashInputs& in) {
                                        water[Index(InputField::kThickness)] = "0.25";
                                        water[Index(InputField::kGrainTemp)] = "-10";
                                        in.steps = {{"S", StepKind::kInfusion, "170", "60"}};
                                      },
                                      {{0,
                                        "The strike water, 308.6 \xC2\xB0"
                                        "F, is above the boil, 212 \xC2\xB0"
                                        "F: mash thinner, or warm the grain or the tun, for a "
                                        "cooler strike."}},
                                      {{0, C::kTarget}, {0, C::kAddedWater}, {0, C::kMashVolume}},
                                      {{0, C::kStrikeTemp}}},
                             // At altitude the boil is lower: the default 212 °F infusion water is
                             // then too hot.
                             FaultRow{
                                 "InfusionWaterAboveALowerBoil",
                                 kUs,
                                 Field(F::kBoilingTemp, "203"),
                                 {{1,
                                   "The infusion water, 212 \xC2\xB0"
                                   "F, is above the boil, 203 \xC2\xB0"
                                   "F: no water is hotter than the boil."},
                                  {2,
                                   "The infusion water, 212 \xC2\xB0"
                                   "F, is above the boil, 203 \xC2\xB0"
                                   "F: no water is hotter than the boil."}},
                                 {{0, C::kStrikeTemp}, {1, C::kTarget}},
                                 {{1, C::kAddedWater}, {1, C::kAddedTemp}, {2, C::kAddedWater}}},
                             FaultRow{"InfusionWaterAboveTheBoilInCelsius",
                                      kMetric,
                                      Field(F::kInfusionWaterTemp, "104"),
                                      {{1,
                                        "The infusion water, 104 \xC2\xB0"
                                        "C, is above the boil, 100 \xC2\xB0"
                                        "C: no water is hotter than the boil."}},
                                      {{0, C::kStrikeTemp}},
                                      {{1, C::kAddedWater}, {1, C::kAddedTemp}}},
                             FaultRow{"DirectHeatThatCools",
                                      kUs,
                                      [](test::WaterTexts&, MashInputs& in) {
                                        in.steps[2] = {"Cool", StepKind::kDirectHeat, "150", "10"};
                                      },
                                      {{2,
                                        "The target, 150 \xC2\xB0"
                                        "F, is below the previous step's 152 \xC2\xB0"
                                        "F: direct heat only warms the mash or holds it."}},
                                      {{2, C::kTarget}, {2, C::kWaterAfter}},
                                      {}},
                             // Mashed out at 168 °F with a tun of 1.2 lb of water, the 3.71 gal
                             // left must bring the grain (8.8), the 18.7 qt it holds (38.85) and
                             // the tun to 200 °F: 200 + (48.85 × 32) ÷ (3.71 × 8.31) = 250.7 °F.
                             FaultRow{"BatchSpargeAboveTheBoil",
                                      kUs,
                                      [](test::WaterTexts&, MashInputs& in) {
                                        in.Text(F::kSpargeTemp) = "200";
                                        in.Text(F::kTunMass) = "10";
                                        in.Text(F::kTunSpecificHeat) = "0.12";
                                      },
                                      {{kSparge,
                                        "The sparge water, 250.7 \xC2\xB0"
                                        "F, is above the boil, 212 \xC2\xB0"
                                        "F: sparge in two or more batches, or mash out hotter."}},
                                      {{2, C::kMashVolume}},
                                      {}},
                             FaultRow{"FlySpargeTargetAboveTheBoil",
                                      kMetric,
                                      [](test::WaterTexts&, MashInputs& in) {
                                        in.spargeKind = SpargeKind::kFly;
                                        in.Text(F::kSpargeTemp) = "101";
                                      },
                                      {{kSparge,
                                        "The sparge target, 101 \xC2\xB0"
                                        "C, is above the boil, 100 \xC2\xB0"
                                        "C: no water is hotter than the boil."}},
                                      {},
                                      {}},
                             FaultRow{"SpargeBatchesNotAWholeNumber",
                                      kUs,
                                      Field(F::kSpargeBatches, "1.5"),
                                      {{kSchedule,
                                        "Batch sparges: '1.5' is not a whole number from 1 to 10."},
                                       {kSparge, "Needs the number of batch sparges."}},
                                      {{2, C::kMashVolume}},
                                      {}},
                             FaultRow{"GrainShareOutOfRange",
                                      kUs,
                                      [](test::WaterTexts&, MashInputs& in) {
                                        in.steps[2].kind = StepKind::kDecoction;
                                        in.steps[2].grainShare = "120";
                                      },
                                      {{2, "Grain in pull: '120' is not a share from 0 to 100 %."}},
                                      {{2, C::kDecoctionFraction}, {2, C::kWaterAfter}},
                                      {{2, C::kDecoctionVolume}, {2, C::kPulledGrain}}},
                             // From 152 to 168 °F the pull carries (168 − 152) ÷ (212 − 152) = 26.7
                             // % of the mash's heat capacity, (8.8 + 11.5 gal × 8.31) × 0.267
                             // = 27.8; all grain at 0.4, 69.6 lb.
                             FaultRow{"PullNeedsMoreGrainThanTheMash",
                                      kUs,
                                      [](test::WaterTexts&, MashInputs& in) {
                                        in.steps[2].kind = StepKind::kDecoction;
                                        in.steps[2].grainShare = "100";
                                      },
                                      {{2,
                                        "The pull would take 69.59 lb of grain, more than the "
                                        "mash's 22 lb: pull a "
                                        "thinner part, or boil it twice."}},
                                      {{2, C::kDecoctionFraction}},
                                      {{2, C::kDecoctionVolume}, {2, C::kPulledGrain}}},
                             FaultRow{
                                 "EarlierCalibrationNotANumber",
                                 kUs,
                                 [](test::WaterTexts&, MashInputs& in) {
                                   in.Text(F::kEarlierCalibrations) = "3.9 four";
                                   in.Text(F::kDoughInReached) = "150";
                                 },
                                 {{kSchedule, "Earlier tun calibrations: 'four' is not a number."}},
                                 {},
                                 {}},
                             FaultRow{"CalibratedAtTheTunsTemperature",
                                      kUs,
                                      [](test::WaterTexts&, MashInputs& in) {
                                        in.Text(F::kTunTemp) = "120";
                                        in.Text(F::kDoughInReached) = "120";
                                      },
                                      {{kCalibration,
                                        "The mash reached the tun's start temperature: that tells "
                                        "nothing about the "
                                        "tun."}},
                                      {},
                                      {}},
                             FaultRow{"CalibratedHotterThanPossible",
                                      kUs,
                                      Field(F::kDoughInReached, "125"),
                                      {{kCalibration,
                                        "The mash came out hotter than the water and grain alone "
                                        "could make it (the "
                                        "tun would be -4.18 lb of water): check the thermometer "
                                        "and the grain "
                                        "temperature."}},
                                      {},
                                      {}}),
                         [](const testing::TestParamInfo<FaultRow>& info) {
                           return info.param.name;
                         });

// The tun that overflows is a warning: every result stays shown.
TEST(StepWarning, ATunTooSmallWarnsOnEachStepItOverflows) {
  SetDecimalMark('.');
  MashInputs inputs = InitialMashInputs(UnitSystem::kUs);
  inputs.steps = TemplateSteps(MashTemplate::kProteinRest, UnitSystem::kUs);
  inputs.Text(F::kTunCapacity) = "10";
  const Checked run = RunChecked(test::InitialWaterTexts(UnitSystem::kUs), inputs, UnitSystem::kUs);
  const MashSchedule& s = run.schedule;
  EXPECT_FALSE(s.steps[0].overCapacity);
  EXPECT_TRUE(s.steps[0].messages.empty());
  ASSERT_TRUE(s.steps[1].overCapacity);
  ASSERT_EQ(s.steps[1].messages.size(), 1u);
  EXPECT_EQ(s.steps[1].messages[0].severity, Severity::kWarning);
  EXPECT_EQ(s.steps[1].messages[0].text,
            "The mash, 13.26 gal, is more than the tun holds, 10 gal, after step 2.");
  // How much the tun cannot hold, before the water goes in: 13.26 − 10 gal.
  EXPECT_FALSE(s.steps[0].Of(C::kOverCapacity));
  EXPECT_EQ(s.steps[1].Of(C::kOverCapacity).brewDay, "3.26");
  EXPECT_TRUE(s.steps[2].overCapacity);
  EXPECT_EQ(s.steps[2].Of(C::kOverCapacity).brewDay, "7.83");
  EXPECT_TRUE(s.steps[2].Of(C::kAddedWater).value.has_value());
  EXPECT_FALSE(s.HasFault());
}

}  // namespace
}  // namespace hopvale::mash
