// The windows beside the main one, on Qt's offscreen screen: a key event in the main window's
// Grain Bill to every result of the Mash Schedule (or the Water Chemistry) repainted, and each
// window's opening: made, loaded from the store, shown and painted once; and the key with the
// Water Chemistry's chart in view.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QLineEdit>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include "bench/ui/window_bench_main.h"
#include "companion/companion_table.h"
#include "companion/ion_chart.h"
#include "companion/mash_schedule_window.h"
#include "companion/water_chemistry_window.h"
#include "ui/app_frame.h"
#include "ui/hopvale_application.h"
#include "ui/water_usage.h"

namespace hopvale {
namespace {

// The companions' places in the main window's list (its context menu's order).
constexpr std::size_t kMashSchedule = 0;
constexpr std::size_t kWaterChemistry = 1;

// Counts the paint events of one window's widgets, so that an iteration ends only once the
// window has really been painted.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* window) : window_(window) { qApp->installEventFilter(this); }
  ~PaintCounter() override { qApp->removeEventFilter(this); }
  int Paints() const { return paints_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && widget != nullptr && widget->window() == window_) {
      ++paints_;
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  QWidget* window_;
  int paints_ = 0;
};

// Runs the event loop until window has had a paint event beyond seen; false after 5 s.
bool PaintedBeyond(const PaintCounter& counter, int seen) {
  QElapsedTimer waited;
  waited.start();
  while (counter.Paints() <= seen) {
    if (waited.elapsed() > 5000) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

void TypeOver(QWidget* field, const QString& text) {
  field->setFocus(Qt::TabFocusReason);
  QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(field, text);
}

// A source water and a salt in the mash, so that a key changes the mash water's ions: with the
// initial zeros every result would stay 0 and nothing would be repainted.
void SourceAndSalt(WaterChemistryWindow* chem, const QString& calcium, const QString& gypsum) {
  TypeOver(chem->Source(chemistry::Ion::kCalcium), calcium);
  TypeOver(chem->SaltGrams(chemistry::Water::kMash, chemistry::Salt::kGypsum), gypsum);
  QApplication::processEvents();
}

// Each iteration types one digit in the Grain Bill and deletes it again, with every window
// painted after each key: two keys, two calculations of the main window and of the companion.
// At the end (22.05 lb) the schedule's hundredths change; the chemistry's brew-day texts
// (whole mg/L) need the larger step of a digit before the tenths (22.90 lb), and even then not
// every key changes one: that run waits for no paint, it lets the loop paint what changed.
void KeyToCompanionRepainted(benchmark::State& state, std::size_t at, int tenths,
                             const std::function<bool(CompanionWindow*)>& prepare,
                             const std::function<bool(TWaterUsageForm*, CompanionWindow*)>& check) {
  TWaterUsageForm* form = CreateMainWindow(nullptr, UnitSystem::kUs);
  form->show();
  if (!QTest::qWaitForWindowExposed(form)) state.SkipWithError("main window not shown");
  CompanionWindow* companion = form->CompanionWindows().Open(at);
  if (companion == nullptr || !QTest::qWaitForWindowExposed(companion) || !prepare(companion)) {
    state.SkipWithError("companion not shown");
  }
  PaintCounter painted(companion);
  TCustomEdit* grainBill = form->MaskEditGrainBill;
  grainBill->setFocus(Qt::TabFocusReason);
  // The cursor at the end, or before the tenths ("22.|0").
  QTest::keyClick(grainBill, Qt::Key_End);
  if (tenths) QTest::keyClick(grainBill, Qt::Key_Left);
  QApplication::processEvents();
  for (auto _ : state) {
    int seen = painted.Paints();
    QTest::keyClick(grainBill, tenths ? Qt::Key_9 : Qt::Key_5);
    if (tenths == 0 && !PaintedBeyond(painted, seen)) state.SkipWithError("not repainted");
    QApplication::processEvents();
    seen = painted.Paints();
    QTest::keyClick(grainBill, Qt::Key_Backspace);
    if (tenths == 0 && !PaintedBeyond(painted, seen)) state.SkipWithError("not repainted");
    QApplication::processEvents();
  }
  if (!check(form, companion)) state.SkipWithError("unexpected result");
  // The store keeps the initial fields for the next run.
  if (auto* mash = qobject_cast<MashScheduleWindow*>(companion)) mash->StepCount()->setValue(1);
  if (auto* chem = qobject_cast<WaterChemistryWindow*>(companion)) {
    SourceAndSalt(chem, QStringLiteral("0"), QStringLiteral("0"));
  }
  state.counters["per_key"] =
      benchmark::Counter(static_cast<double>(state.iterations() * 2),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  DestroyMainWindow(form);
}

// A step mash of three infusions, so that a key changes every step's water and volumes.
bool ThreeSteps(CompanionWindow* companion) {
  auto* mash = static_cast<MashScheduleWindow*>(companion);
  mash->StepCount()->setValue(3);
  mash->Steps()->SetText(1, MashScheduleWindow::kTarget, QStringLiteral("158"));
  mash->Steps()->SetText(2, MashScheduleWindow::kTarget, QStringLiteral("168"));
  QApplication::processEvents();
  return !mash->Steps()
              ->Text(2, MashScheduleWindow::ResultColumn(mash::StepColumn::kAddedWater))
              .isEmpty();
}

bool StrikeIsTheMainWindows(TWaterUsageForm* form, CompanionWindow* companion) {
  auto* mash = static_cast<MashScheduleWindow*>(companion);
  const CompanionTable* steps = mash->Steps();
  return steps->Full(0, MashScheduleWindow::ResultColumn(mash::StepColumn::kStrikeTemp)) ==
             form->EditStrikeTemp->Text() &&
         !steps->Text(2, MashScheduleWindow::ResultColumn(mash::StepColumn::kMashVolume)).isEmpty();
}

void BM_KeyToMashScheduleRepainted(benchmark::State& state) {
  KeyToCompanionRepainted(state, kMashSchedule, 0, ThreeSteps, StrikeIsTheMainWindows);
}

bool SourceAndSaltShown(CompanionWindow* companion) {
  auto* chem = static_cast<WaterChemistryWindow*>(companion);
  SourceAndSalt(chem, QStringLiteral("50"), QStringLiteral("3"));
  const QString calcium = chem->Profiles()->Text(chemistry::Index(chemistry::Ion::kCalcium), 0);
  return !calcium.isEmpty() && calcium != QStringLiteral("50");
}

bool IonBalanceShown(TWaterUsageForm*, CompanionWindow* companion) {
  return !static_cast<WaterChemistryWindow*>(companion)->IonBalance()->text().isEmpty();
}

// The page scrolled so that the window's chart is in view: its series take every change.
bool ChartInView(CompanionWindow* companion, CompanionChart* chart) {
  companion->findChild<QScrollArea*>()->ensureWidgetVisible(chart);
  return QTest::qWaitFor([chart] { return !chart->Waiting(); }, 2000);
}

void BM_KeyToWaterChemistryRepainted(benchmark::State& state) {
  KeyToCompanionRepainted(state, kWaterChemistry, 1, SourceAndSaltShown, IonBalanceShown);
}

// The same with the ion chart in view: each key that changes the mash water's ions moves its bars.
void BM_KeyToWaterChemistryChartInView(benchmark::State& state) {
  KeyToCompanionRepainted(
      state, kWaterChemistry, 1,
      [](CompanionWindow* companion) {
        return SourceAndSaltShown(companion) &&
               ChartInView(companion, static_cast<WaterChemistryWindow*>(companion)->Chart());
      },
      IonBalanceShown);
}

// Each iteration opens the window as the menu does the first time (made, its fields loaded from
// the store and computed on the main window's last calculation, shown) up to its first paint,
// then destroys it.
template <typename Window>
void Opening(benchmark::State& state) {
  TWaterUsageForm* form = CreateMainWindow(nullptr, UnitSystem::kUs);
  form->show();
  if (!QTest::qWaitForWindowExposed(form)) state.SkipWithError("main window not shown");
  for (auto _ : state) {
    auto* window = new Window(form);
    PaintCounter painted(window);
    window->Load(form->Held(), UnitSystem::kUs);
    window->show();
    if (!PaintedBeyond(painted, 0)) state.SkipWithError("not painted");
    state.PauseTiming();
    delete window;
    QApplication::processEvents();
    state.ResumeTiming();
  }
  DestroyMainWindow(form);
}

void BM_MashScheduleOpening(benchmark::State& state) {
  Opening<MashScheduleWindow>(state);
}
void BM_WaterChemistryOpening(benchmark::State& state) {
  Opening<WaterChemistryWindow>(state);
}

// The openings first: they read the store the keystroke runs write at their end.
BENCHMARK(BM_MashScheduleOpening)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_WaterChemistryOpening)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_KeyToMashScheduleRepainted)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_KeyToWaterChemistryRepainted)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_KeyToWaterChemistryChartInView)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace hopvale

int main(int argc, char** argv) {
  return hopvale::RunWindowBenchmarks(argc, argv);
}
