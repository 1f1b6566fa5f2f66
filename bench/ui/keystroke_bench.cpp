// From a key event on an input to all fifteen results rewritten, on the real window.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "bench/ui/window_bench_main.h"
#include "ui/app_frame.h"
#include "ui/hopvale_application.h"
#include "ui/water_usage.h"

namespace hopvale {
namespace {

// Each iteration types one digit and deletes it again: two edits, two full calculations, in
// the unit system asked for.
void KeyEvents(benchmark::State& state, bool repaint, UnitSystem units = UnitSystem::kUs) {
  TWaterUsageForm* form = CreateMainWindow(nullptr, units);
  form->show();
  if (!QTest::qWaitForWindowActive(form)) state.SkipWithError("window not active");
  TCustomEdit* grainBill = form->MaskEditGrainBill;
  grainBill->setFocus(Qt::TabFocusReason);
  QTest::keyClick(grainBill, Qt::Key_End);
  for (auto _ : state) {
    QTest::keyClick(grainBill, Qt::Key_5);
    if (repaint) QApplication::processEvents();
    QTest::keyClick(grainBill, Qt::Key_Backspace);
    if (repaint) QApplication::processEvents();
  }
  const QString strikeTemp = units == UnitSystem::kUs ? QStringLiteral("160.857468581293")
                                                      : QStringLiteral("71.647315716");
  if (form->EditStrikeTemp->Text() != strikeTemp) state.SkipWithError("unexpected result");
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(state.iterations() * 2),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  // The next start is a US one, whatever this one showed.
  form->Units().SwitchTo(UnitSystem::kUs);
  DestroyMainWindow(form);
}

void BM_KeyToFifteenResults(benchmark::State& state) {
  KeyEvents(state, false);
}
void BM_KeyToFifteenResultsPainted(benchmark::State& state) {
  KeyEvents(state, true);
}

void BM_KeyToFifteenResultsMetric(benchmark::State& state) {
  KeyEvents(state, false, UnitSystem::kMetric);
}

BENCHMARK(BM_KeyToFifteenResults)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_KeyToFifteenResultsPainted)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_KeyToFifteenResultsMetric)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace hopvale

int main(int argc, char** argv) {
  return hopvale::RunWindowBenchmarks(argc, argv);
}
