// The mash schedule against the exact reference of mash_reference.h, on typed and seeded random
// schedules in both unit systems; the dough-in against the water calculation's Strike Temp; and
// the faults told per step while the rest of the schedule still shows.
#include "mash/mash_schedule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "calc/extended80_double.h"
#include "calc/number_text.h"
#include "mash/heat_balance.h"
#include "mash/mash_templates.h"
#include "tests/calc/exact_reference.h"
#include "tests/common/sanitized_build.h"
#include "tests/common/split_mix.h"
#include "tests/mash/mash_reference.h"
#include "tests/mash/schedule_check.h"
#include "tests/mash/water_run.h"

namespace hopvale::mash {
namespace {

using test::RunWater;
using test::WaterTexts;

// Random texts of decimals, mostly sensible for a brew, now and then not a number or too large.
class RandomTexts {
 public:
  explicit RandomTexts(std::uint64_t seed) : random_(seed) {}

  std::string Decimal(double low, double high, int places) {
    long long scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    const auto lo = static_cast<long long>(std::llround(low * static_cast<double>(scale)));
    const auto hi = static_cast<long long>(std::llround(high * static_cast<double>(scale)));
    const long long v =
        lo + static_cast<long long>(random_.Below(static_cast<std::uint32_t>(hi - lo + 1)));
    std::string digits = std::to_string(v < 0 ? -v : v);
    if (places > 0) {
      const auto p = static_cast<std::size_t>(places);
      if (digits.size() <= p) digits.insert(0, p + 1 - digits.size(), '0');
      digits.insert(digits.size() - p, ".");
    }
    return (v < 0 ? "-" : "") + digits;
  }

  // Now and then a text that is not a number or is too large.
  std::string Spoil(std::string text, std::uint32_t oneIn) {
    if (random_.Below(oneIn) != 0) return text;
    switch (random_.Below(4)) {
      case 0:
        return "x";
      case 1:
        return "";
      case 2:
        return "1e39";
      default:
        return "0";
    }
  }

  bool OneIn(std::uint32_t n) { return random_.Below(n) == 0; }
  std::uint32_t Below(std::uint32_t n) { return random_.Below(n); }

 private:
  test::Random random_;
};

// Degrees in the system from a Fahrenheit figure, for ranges written once.
double Deg(double fahrenheit, UnitSystem units) {
  return units == UnitSystem::kMetric ? (fahrenheit - 32) * 5 / 9 : fahrenheit;
}

struct RandomCase {
  WaterTexts water;
  MashInputs inputs;
};

RandomCase RandomSchedule(RandomTexts& t, UnitSystem units) {
  const bool metric = units == UnitSystem::kMetric;
  RandomCase c{test::InitialWaterTexts(units), InitialMashInputs(units)};
  c.water[Index(InputField::kGrainBill)] =
      t.Spoil(t.Decimal(metric ? 1 : 2, metric ? 18 : 40, 2), 25);
  c.water[Index(InputField::kThickness)] =
      t.Spoil(t.Decimal(metric ? 1.7 : 0.8, metric ? 5.2 : 2.5, 2), 25);
  c.water[Index(InputField::kInfusionTemp)] = t.Decimal(Deg(140, units), Deg(158, units), 1);
  c.water[Index(InputField::kGrainTemp)] = t.Decimal(Deg(30, units), Deg(95, units), 1);
  c.water[Index(InputField::kBatchSize)] = t.Decimal(metric ? 10 : 3, metric ? 60 : 15, 2);

  MashInputs& in = c.inputs;
  in.Text(F::kTunMass) =
      t.OneIn(2) ? "0" : t.Spoil(t.Decimal(metric ? 1 : 2, metric ? 14 : 30, 2), 30);
  in.Text(F::kTunSpecificHeat) = t.OneIn(3) ? "0" : t.Decimal(0.05, 0.6, 3);
  in.Text(F::kTunTemp) =
      t.OneIn(2) ? "" : t.Spoil(t.Decimal(Deg(40, units), Deg(160, units), 1), 30);
  in.Text(F::kInfusionWaterTemp) = t.Spoil(t.Decimal(Deg(150, units), Deg(212, units), 1), 30);
  in.Text(F::kDecoctionBoilTemp) = t.Spoil(t.Decimal(Deg(170, units), Deg(212, units), 1), 30);
  in.Text(F::kSpargeTemp) = t.Decimal(Deg(150, units), Deg(180, units), 1);
  in.spargeKind = t.OneIn(2) ? SpargeKind::kBatch : SpargeKind::kFly;
  in.Text(F::kTunCapacity) = t.OneIn(2) ? "" : t.Decimal(metric ? 15 : 4, metric ? 80 : 20, 1);
  in.Text(F::kDoughInReached) = t.OneIn(2) ? "" : t.Decimal(Deg(95, units), Deg(160, units), 1);
  // A boil lower than the sea level's now and then (altitude), so that the defaults' boiling
  // water is too hot; batch sparges from one to four, now and then not a whole number.
  in.Text(F::kBoilingTemp) = t.OneIn(8) ? t.Decimal(Deg(195, units), Deg(212, units), 1)
                                        : std::string(metric ? "100" : "212");
  in.Text(F::kSpargeBatches) =
      t.OneIn(20) ? "2.5" : std::to_string(t.OneIn(3) ? 1 : 1 + t.Below(4));
  // A tun that loses heat over the rests now and then (0 to 6 degrees an hour), and one that
  // would warm (a fault).
  in.Text(F::kTunHeatLoss) = t.OneIn(3)    ? t.Decimal(0, metric ? 3.5 : 6, 1)
                             : t.OneIn(40) ? "-1"
                                           : "0";

  const std::size_t count = t.OneIn(25) ? kMaxSteps + 1 : 1 + t.Below(kMaxSteps);
  in.steps.clear();
  double target = Deg(95 + t.Below(40), units);
  for (std::size_t k = 0; k < count; ++k) {
    StepInput step;
    step.name = "Step";
    step.kind = k == 0 && !t.OneIn(20) ? StepKind::kInfusion : static_cast<StepKind>(t.Below(3));
    // Mostly rising, as a schedule does, now and then not.
    target +=
        t.OneIn(8) ? -Deg(32 + 5, units) + Deg(32, units) : (metric ? 1.0 : 2.0) * (1 + t.Below(6));
    step.target = k == 0 && t.OneIn(3) ? "" : t.Spoil(t.Decimal(target, target, 1), 30);
    step.restMinutes = t.OneIn(4) ? "" : t.Spoil(std::to_string(5 * (1 + t.Below(12))), 40);
    // A decoction's boil and, now and then, a thick pull (10 to 90 % grain, or out of range).
    if (step.kind == StepKind::kDecoction) {
      if (t.OneIn(2)) step.boilMinutes = t.Spoil(std::to_string(5 * (1 + t.Below(6))), 30);
      if (!t.OneIn(3)) step.grainShare = t.OneIn(15) ? "101" : t.Decimal(10, 60, 1);
    }
    in.steps.push_back(step);
  }
  return c;
}

// How often the random schedules reach each way a result goes, so that a generator that never
// reaches one is noticed.
struct Reach {
  int strikes = 0, infusions = 0, decoctions = 0, stepFaults = 0, overCapacity = 0;
  int spargeTemps = 0, spargeFaults = 0, keeps = 0, calibrationWarnings = 0, scheduleFaults = 0;
  int thickPulls = 0, splitSparges = 0;

  void Count(const MashSchedule& s) {
    for (const StepResult& step : s.steps) {
      strikes += step.Of(C::kStrikeTemp).value.has_value();
      infusions += step.Of(C::kAddedWater).value.has_value() && !step.Of(C::kStrikeTemp);
      decoctions += step.Of(C::kDecoctionVolume).value.has_value();
      stepFaults += Has(step.messages, Severity::kFault);
      overCapacity += step.overCapacity;
      thickPulls += step.Of(C::kPulledGrain).value.has_value();
    }
    splitSparges += s.sparge.laterTemperature.value.has_value();
    spargeTemps += s.sparge.temperature.value.has_value();
    spargeFaults += Has(s.sparge.messages, Severity::kFault);
    keeps += s.calibration.keep.has_value();
    calibrationWarnings += Has(s.calibration.messages, Severity::kWarning);
    scheduleFaults += Has(s.messages, Severity::kFault);
  }
  void ExpectEachReached(int schedules) const {
    for (int count :
         {strikes, infusions, decoctions, stepFaults, overCapacity, spargeTemps, spargeFaults,
          keeps, calibrationWarnings, scheduleFaults, thickPulls, splitSparges}) {
      EXPECT_GE(count, schedules / 20);
    }
  }
};

constexpr int kRandomSchedules = HOPVALE_SANITIZED ? 120 : 400;

class ScheduleInUnits : public testing::TestWithParam<UnitSystem> {
 protected:
  void SetUp() override { SetDecimalMark('.'); }
};

TEST_P(ScheduleInUnits, RandomSchedulesAreTheReferences) {
  RandomTexts t(GetParam() == UnitSystem::kUs ? 24 : 2424);
  Reach reach;
  for (int i = 0; i < kRandomSchedules; ++i) {
    SCOPED_TRACE(i);
    const RandomCase c = RandomSchedule(t, GetParam());
    const Checked run = RunChecked(c.water, c.inputs, GetParam());
    reach.Count(run.schedule);
    if (testing::Test::HasFailure()) return;  // one case's report is enough to find it again
  }
  reach.ExpectEachReached(kRandomSchedules);
}

// A text as a US quantity in plain double arithmetic, nullopt when it is no plain number.
std::optional<double> UsDouble(const std::string& text, Quantity quantity, UnitSystem units) {
  if (text.empty() || text.find_first_not_of("-.0123456789") != std::string::npos) return {};
  const double v = std::stod(text);
  if (units == UnitSystem::kUs) return v;
  switch (quantity) {
    case Quantity::kTemperature:
      return v * 9 / 5 + 32;
    case Quantity::kDegreesPerHour:
      return v * 9 / 5;
    case Quantity::kMass:
      return v / 0.45359237;
    default:
      return v;
  }
}

// The heat balances hold in plain arithmetic on the values shown: what the formulas mean,
// checked apart from how they are written (the reference follows the same writing).
TEST_P(ScheduleInUnits, ResultsBalanceTheHeat) {
  const UnitSystem units = GetParam();
  RandomTexts t(units == UnitSystem::kUs ? 77 : 7777);
  int infusions = 0, decoctions = 0, strikes = 0, sparges = 0, calibrations = 0, restEnds = 0;
  auto d = [](const ShownValue& v) { return Extended80ToDouble(*v.value); };
  // Both sides agree to the rounding of held values (about 1e-12 of each) against `scale`, the
  // size of the terms they are made of.
  auto expectBalance = [](double gained, double given, double scale, const char* what) {
    EXPECT_NEAR(gained, given, 1e-9 * scale) << what;
  };
  for (int i = 0; i < kRandomSchedules; ++i) {
    SCOPED_TRACE(i);
    const RandomCase c = RandomSchedule(t, units);
    const test::WaterRun water = RunWater(c.water, units);
    const MashSchedule s = ComputeMashSchedule(c.inputs, water.held, units);
    const HeldQuantities& held = water.held;
    if (!held.Of(InputField::kGrainBill) || !held.Of(ResultField::kGrainLoss)) continue;
    const double grainBill = Extended80ToDouble(*held.Of(InputField::kGrainBill));
    const double grainHeat = grainBill * 0.4;
    const double grainTemp = Extended80ToDouble(*held.Of(InputField::kGrainTemp));
    const auto tunMass = UsDouble(c.inputs.Text(F::kTunMass), Quantity::kMass, units);
    const auto specificHeat =
        UsDouble(c.inputs.Text(F::kTunSpecificHeat), Quantity::kSpecificHeat, units);
    const double tunHeat = tunMass && specificHeat ? *tunMass * *specificHeat : 0;
    const auto tunTemp = c.inputs.Text(F::kTunTemp).empty()
                             ? std::optional<double>(grainTemp)
                             : UsDouble(c.inputs.Text(F::kTunTemp), Quantity::kTemperature, units);
    const auto waterTemp =
        UsDouble(c.inputs.Text(F::kInfusionWaterTemp), Quantity::kTemperature, units);
    const auto boilTemp =
        UsDouble(c.inputs.Text(F::kDecoctionBoilTemp), Quantity::kTemperature, units);
    const double w = 8.31;
    const auto heatLoss =
        UsDouble(c.inputs.Text(F::kTunHeatLoss), Quantity::kDegreesPerHour, units);
    for (std::size_t k = 0; k < s.steps.size(); ++k) {
      const StepResult& step = s.steps[k];
      if (step.Of(C::kRestEnd)) {
        // The mash loses the hour's rate over the rest's share of an hour.
        ASSERT_TRUE(heatLoss && step.Of(C::kRest) && step.Of(C::kTarget));
        expectBalance(d(step.Of(C::kRestEnd)),
                      d(step.Of(C::kTarget)) - *heatLoss * d(step.Of(C::kRest)) / 60, 400,
                      "end of rest");
        ++restEnds;
      }
      if (k == 0) {
        if (!step.Of(C::kStrikeTemp) || !tunTemp) continue;
        // The strike water gives what the grain and the tun take.
        const double water = d(step.Of(C::kAddedWater)), strike = d(step.Of(C::kStrikeTemp));
        const double target = d(step.Of(C::kTarget));
        expectBalance(water * w * (strike - target),
                      grainHeat * (target - grainTemp) + tunHeat * (target - *tunTemp),
                      water * w * std::fabs(strike) + (grainHeat + std::fabs(tunHeat)) * 400,
                      "strike");
        ++strikes;
        continue;
      }
      const StepResult& before = s.steps[k - 1];
      if (!step.Of(C::kTarget) || !before.Of(C::kTarget)) continue;
      // A step starts where the rest before it ended: below the target by the tun's loss.
      const double from =
          before.Of(C::kRestEnd) ? d(before.Of(C::kRestEnd)) : d(before.Of(C::kTarget));
      const double to = d(step.Of(C::kTarget));
      if (step.Of(C::kAddedWater) && step.Of(C::kWaterAfter) && waterTemp) {
        // The water added at waterTemp lifts grain, mash water and tun from `from` to `to`.
        const double added = d(step.Of(C::kAddedWater)), water = d(before.Of(C::kWaterAfter));
        expectBalance(
            added * w * (*waterTemp - to), (grainHeat + water * w + tunHeat) * (to - from),
            (std::fabs(added) * w + grainHeat + water * w + std::fabs(tunHeat)) * 400, "infusion");
        expectBalance(d(step.Of(C::kWaterAfter)), water + added, water + std::fabs(added),
                      "water after");
        if (step.Of(C::kThicknessAfter)) {
          expectBalance(d(step.Of(C::kThicknessAfter)), d(step.Of(C::kWaterAfter)) * 4 / grainBill,
                        d(step.Of(C::kThicknessAfter)), "thickness");
        }
        ++infusions;
      }
      if (step.Of(C::kDecoctionFraction) && boilTemp) {
        // The share boiled and brought back lifts the mash: f (Tboil − from) = to − from.
        const double f = d(step.Of(C::kDecoctionFraction));
        expectBalance(f * (*boilTemp - from), to - from, 400, "decoction");
        if (step.Of(C::kPulledGrain) && before.Of(C::kWaterAfter)) {
          // A thick pull carries f of the mash's heat, grain and water, at its grain share.
          const double grain = d(step.Of(C::kPulledGrain));
          const double water = d(step.Of(C::kDecoctionVolume)) - 0.08 * grain;
          const double mashHeat = grainHeat + d(before.Of(C::kWaterAfter)) * w;
          expectBalance(grain * 0.4 + water * w, f * mashHeat, mashHeat, "thick pull");
          const double share = std::stod(c.inputs.steps[k].grainShare) / 100;
          expectBalance(grain, share * (grain + water * w), grain + water * w, "grain share");
        } else if (step.Of(C::kDecoctionVolume) && before.Of(C::kMashVolume)) {
          expectBalance(d(step.Of(C::kDecoctionVolume)), f * d(before.Of(C::kMashVolume)),
                        d(before.Of(C::kMashVolume)), "pulled");
        }
        ++decoctions;
      }
      if (step.Of(C::kMashVolume) && step.Of(C::kWaterAfter)) {
        expectBalance(d(step.Of(C::kMashVolume)), d(step.Of(C::kWaterAfter)) + 0.08 * grainBill,
                      d(step.Of(C::kMashVolume)), "mash volume");
      }
    }
    if (s.sparge.temperature && c.inputs.spargeKind == SpargeKind::kBatch) {
      // The (first batch's) sparge water gives what grain, the water it holds and the tun take
      // to the target; the later batches find them there.
      const double spargeWater = s.sparge.batchWater ? d(s.sparge.batchWater) : d(s.sparge.water);
      const double spargeTemp = d(s.sparge.temperature);
      if (s.sparge.batchWater) {
        expectBalance(spargeWater * static_cast<double>(s.sparge.batches), d(s.sparge.water),
                      d(s.sparge.water), "batches");
      }
      const double target = *UsDouble(c.inputs.Text(F::kSpargeTemp), Quantity::kTemperature, units);
      ASSERT_TRUE(s.steps.back().Of(C::kTarget).value.has_value());
      const StepResult& lastStep = s.steps.back();
      const double last =
          lastStep.Of(C::kRestEnd) ? d(lastStep.Of(C::kRestEnd)) : d(lastStep.Of(C::kTarget));
      const double grainLoss = Extended80ToDouble(*held.Of(ResultField::kGrainLoss)) / 4;
      expectBalance(spargeWater * w * (spargeTemp - target),
                    (grainHeat + grainLoss * w + tunHeat) * (target - last),
                    (spargeWater * w + grainHeat + grainLoss * w + std::fabs(tunHeat)) * 400,
                    "batch sparge");
      ++sparges;
    }
    if (s.calibration.tunHeat && tunTemp) {
      // The calibrated tun makes the strike just reach the measured temperature.
      const double reached =
          *UsDouble(c.inputs.Text(F::kDoughInReached), Quantity::kTemperature, units);
      const StepResult& doughIn = s.steps.front();
      const double water = d(doughIn.Of(C::kAddedWater)), strike = d(doughIn.Of(C::kStrikeTemp));
      const double calibrated = d(s.calibration.tunHeat);
      expectBalance(water * w * (strike - reached),
                    grainHeat * (reached - grainTemp) + calibrated * (reached - *tunTemp),
                    (water * w + grainHeat + std::fabs(calibrated)) * 400, "calibration");
      ++calibrations;
    }
    if (testing::Test::HasFailure()) break;
  }
  // The checks ran often enough to mean something.
  EXPECT_GT(strikes, kRandomSchedules / 4);
  EXPECT_GT(infusions, kRandomSchedules / 4);
  EXPECT_GT(decoctions, kRandomSchedules / 4);
  EXPECT_GT(sparges, kRandomSchedules / 12);  // about one in six now that a sparge can be refused
  EXPECT_GT(calibrations, kRandomSchedules / 8);
  EXPECT_GT(restEnds, kRandomSchedules / 4);
}

// Everything a schedule shows, texts and messages; `brewDay` false leaves the brew-day texts out.
void ExpectSame(const ShownValue& a, const ShownValue& b, bool brewDay) {
  EXPECT_TRUE(a.value == b.value);  // bit for bit
  EXPECT_EQ(a.full, b.full);
  if (brewDay) {
    EXPECT_EQ(a.brewDay, b.brewDay);
  }
}

void ExpectSame(const MashSchedule& a, const MashSchedule& b, bool brewDay = true) {
  EXPECT_EQ(a.messages, b.messages);
  ASSERT_EQ(a.steps.size(), b.steps.size());
  for (std::size_t k = 0; k < a.steps.size(); ++k) {
    SCOPED_TRACE(k);
    for (std::size_t c = 0; c < kStepColumnCount; ++c) {
      ExpectSame(a.steps[k].values[c], b.steps[k].values[c], brewDay);
    }
    EXPECT_EQ(a.steps[k].overCapacity, b.steps[k].overCapacity);
    EXPECT_EQ(a.steps[k].messages, b.steps[k].messages);
  }
  for (auto part : {&SpargeResult::water, &SpargeResult::temperature, &SpargeResult::batchWater,
                    &SpargeResult::laterTemperature}) {
    ExpectSame(a.sparge.*part, b.sparge.*part, brewDay);
  }
  EXPECT_EQ(a.sparge.batches, b.sparge.batches);
  EXPECT_EQ(a.sparge.messages, b.sparge.messages);
  for (auto part : {&TunCalibration::tunHeat, &TunCalibration::mean, &TunCalibration::spread}) {
    ExpectSame(a.calibration.*part, b.calibration.*part, brewDay);
  }
  EXPECT_EQ(a.calibration.readings, b.calibration.readings);
  ASSERT_EQ(a.calibration.keep.has_value(), b.calibration.keep.has_value());
  if (a.calibration.keep) {
    EXPECT_EQ(a.calibration.keep->tunMassFull, b.calibration.keep->tunMassFull);
    EXPECT_EQ(a.calibration.keep->calibrations, b.calibration.keep->calibrations);
  }
  EXPECT_EQ(a.calibration.messages, b.calibration.messages);
}

// A schedule computed into one that held another (longer, faulted, calibrated) is the schedule
// computed afresh; the full texts alone are those of both texts, the brew-day ones left empty.
TEST_P(ScheduleInUnits, AScheduleComputedAgainInPlaceIsTheFreshOne) {
  const UnitSystem units = GetParam();
  RandomTexts t(units == UnitSystem::kUs ? 31 : 3131);
  MashSchedule reused;
  MashSchedule fullOnly;
  for (int i = 0; i < kRandomSchedules; ++i) {
    SCOPED_TRACE(i);
    const RandomCase c = RandomSchedule(t, units);
    const test::WaterRun water = RunWater(c.water, units);
    const MashSchedule fresh = ComputeMashSchedule(c.inputs, water.held, units);
    ComputeMashSchedule(c.inputs, water.held, units, reused);
    ExpectSame(reused, fresh);
    ComputeMashSchedule(c.inputs, water.held, units, fullOnly, ShownTexts::kFullOnly);
    ExpectSame(fullOnly, fresh, false);
    for (const StepResult& step : fullOnly.steps) {
      for (const ShownValue& value : step.values) EXPECT_EQ(value.brewDay, "");
    }
    if (testing::Test::HasFailure()) return;
  }
}

INSTANTIATE_TEST_SUITE_P(Systems, ScheduleInUnits,
                         testing::Values(UnitSystem::kUs, UnitSystem::kMetric),
                         [](const testing::TestParamInfo<UnitSystem>& info) {
                           return std::string(UnitSystemName(info.param));
                         });

}  // namespace
}  // namespace hopvale::mash
