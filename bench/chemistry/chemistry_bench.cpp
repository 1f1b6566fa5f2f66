// One keystroke of the water chemistry window: the main calculation's run that it builds on, and
// every chemistry result from the texts; and the salt solver, which the window runs on request,
// with the report of what it leaves.
#include <benchmark/benchmark.h>

#include <string_view>

#include "calc/recalculate.h"
#include "chemistry/chemistry_results.h"
#include "chemistry/salt_solver.h"
#include "chemistry/solver_report.h"

namespace {

using namespace hopvale;
using namespace hopvale::chemistry;

// A full brew: tap water, both waters diluted and salted, acids in both, five malts.
ChemistryInputs Brew() {
  ChemistryInputs in;
  in.source = {"50", "10", "15", "40", "30", "120"};
  for (WaterAdditions& add : in.additions) {
    add.dilution = "30";
    add.saltGrams = {"3", "2", "1", "0.5", "0.5", "0", "0", "0"};
    add.acidMl = {"2", "1"};
  }
  in.grist = {{"18", "2", ColourUnit::kLovibond, MaltKind::kBase, {}, {}},
              {"2", "9", ColourUnit::kLovibond, MaltKind::kBase, {}, {}},
              {"1", "60", ColourUnit::kLovibond, MaltKind::kCrystal, {}, {}},
              {"0.5", "900", ColourUnit::kEbc, MaltKind::kRoasted, {}, {}},
              {"0.5", "3", ColourUnit::kLovibond, MaltKind::kAcidulated, {}, {}}};
  return in;
}

class DefaultWindow : public InputSource, public ResultSink {
 public:
  std::string_view InputText(InputField field) override { return Info(field).defaultText.us; }
  void ReplaceResult(ResultField, std::string_view) override {}
};

void BM_ChemistryKeystroke(benchmark::State& state) {
  const ChemistryInputs in = Brew();
  DefaultWindow window;
  for (auto _ : state) {
    HeldQuantities held;
    Recalculate(window, window, UnitSystem::kUs, held);
    ChemistryResults results = ComputeChemistry(in, FromHeld(held, UnitSystem::kUs));
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(BM_ChemistryKeystroke);

void BM_ComputeChemistry(benchmark::State& state) {
  const ChemistryInputs in = Brew();
  DefaultWindow window;
  HeldQuantities held;
  Recalculate(window, window, UnitSystem::kUs, held);
  const MainQuantities main = FromHeld(held, UnitSystem::kUs);
  for (auto _ : state) {
    ChemistryResults results = ComputeChemistry(in, main);
    benchmark::DoNotOptimize(results);
  }
}
BENCHMARK(BM_ComputeChemistry);

void BM_SolveSalts(benchmark::State& state) {
  const ChemistryInputs in = Brew();
  DefaultWindow window;
  HeldQuantities held;
  Recalculate(window, window, UnitSystem::kUs, held);
  const MainQuantities main = FromHeld(held, UnitSystem::kUs);
  SolverRequest request;
  request.target = ToNamedProfile(*BuiltInProfileByKey("dortmund"));
  request.allowed.fill(true);
  for (auto _ : state) {
    SolverOutcome outcome = SolveSalts(in, main, request);
    benchmark::DoNotOptimize(outcome);
  }
}
BENCHMARK(BM_SolveSalts)->Unit(benchmark::kMicrosecond);

// What a Solve click costs now: the solve, then the table of what is left and the remedies.
void BM_SolveAndReport(benchmark::State& state) {
  const ChemistryInputs in = Brew();
  DefaultWindow window;
  HeldQuantities held;
  Recalculate(window, window, UnitSystem::kUs, held);
  const MainQuantities main = FromHeld(held, UnitSystem::kUs);
  SolverRequest request;
  request.target = ToNamedProfile(*BuiltInProfileByKey("pale-ale"));
  request.allowed.fill(true);
  for (auto _ : state) {
    SolverOutcome outcome = SolveSalts(in, main, request);
    SolverReport report = ReportSolve(in, main, request, outcome);
    benchmark::DoNotOptimize(report);
  }
}
BENCHMARK(BM_SolveAndReport)->Unit(benchmark::kMicrosecond);

}  // namespace
