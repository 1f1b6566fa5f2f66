// One whole recomputation of a ten-step schedule, as a window makes it at every keystroke, in
// both unit systems; and the same keystroke with the water calculation run before it.
#include <benchmark/benchmark.h>

#include <string>

#include "calc/recalculate.h"
#include "mash/mash_schedule.h"

namespace {

using namespace hopvale;

class InitialWindow : public InputSource, public ResultSink {
 public:
  explicit InitialWindow(UnitSystem units) : units_(units) {}
  std::string_view InputText(InputField field) override {
    return Info(field).defaultText.In(units_);
  }
  void ReplaceResult(ResultField field, std::string_view text) override {
    results[Index(field)] = text;
  }
  std::array<std::string, kResultFields.size()> results;

 private:
  UnitSystem units_;
};

// Ten steps of every kind: the dough-in, infusions, a direct heat and decoctions, with a tun, a
// capacity to check, a batch sparge and a calibration, so that every result is worked out.
mash::MashInputs TenSteps(UnitSystem units) {
  const bool metric = units == UnitSystem::kMetric;
  mash::MashInputs inputs = mash::InitialMashInputs(units);
  inputs.Text(mash::MashField::kTunMass) = metric ? "4.5" : "10";
  inputs.Text(mash::MashField::kTunSpecificHeat) = "0.12";
  inputs.Text(mash::MashField::kTunCapacity) = metric ? "120" : "30";
  inputs.Text(mash::MashField::kDoughInReached) = metric ? "37.5" : "99.5";
  const char* us[] = {"100", "113", "122", "131", "140", "145", "150", "156", "162", "168"};
  const char* si[] = {"38", "45", "50", "55", "60", "63", "66", "69", "72", "76"};
  const mash::StepKind kinds[] = {mash::StepKind::kInfusion,   mash::StepKind::kInfusion,
                                  mash::StepKind::kDecoction,  mash::StepKind::kInfusion,
                                  mash::StepKind::kDirectHeat, mash::StepKind::kInfusion,
                                  mash::StepKind::kDecoction,  mash::StepKind::kInfusion,
                                  mash::StepKind::kDecoction,  mash::StepKind::kInfusion};
  inputs.steps.clear();
  for (int k = 0; k < 10; ++k) {
    inputs.steps.push_back(
        {"Rest " + std::to_string(k + 1), kinds[k], metric ? si[k] : us[k], "15"});
  }
  return inputs;
}

void BM_MashSchedule(benchmark::State& state) {
  const UnitSystem units = state.range(0) == 0 ? UnitSystem::kUs : UnitSystem::kMetric;
  InitialWindow window(units);
  HeldQuantities held;
  Recalculate(window, window, units, held);
  const mash::MashInputs inputs = TenSteps(units);
  mash::MashSchedule schedule;
  mash::ComputeMashSchedule(inputs, held, units, schedule);
  if (schedule.HasFault() || schedule.steps.size() != 10 || !schedule.sparge.temperature ||
      !schedule.calibration.keep) {
    state.SkipWithError("the benchmark's schedule does not compute whole");
    return;
  }
  for (auto _ : state) {
    mash::ComputeMashSchedule(inputs, held, units, schedule);
    benchmark::DoNotOptimize(schedule);
  }
  state.SetLabel(std::string(UnitSystemName(units)));
}
BENCHMARK(BM_MashSchedule)->Arg(0)->Arg(1);

// A keystroke in the water window with the schedule open: the water calculation with its held
// quantities, then the schedule.
void BM_WaterAndMashSchedule(benchmark::State& state) {
  const UnitSystem units = state.range(0) == 0 ? UnitSystem::kUs : UnitSystem::kMetric;
  InitialWindow window(units);
  HeldQuantities held;
  const mash::MashInputs inputs = TenSteps(units);
  mash::MashSchedule schedule;
  for (auto _ : state) {
    Recalculate(window, window, units, held);
    mash::ComputeMashSchedule(inputs, held, units, schedule);
    benchmark::DoNotOptimize(schedule);
  }
  state.SetLabel(std::string(UnitSystemName(units)));
}
BENCHMARK(BM_WaterAndMashSchedule)->Arg(0)->Arg(1);

}  // namespace
