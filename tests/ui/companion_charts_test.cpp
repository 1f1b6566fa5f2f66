// The companions' charts in the real windows: their figures follow a key typed in the window, a
// key in the main window and a unit switch, reach the series once the chart is in view (and not
// before: a chart scrolled away costs a key nothing), are told in words to a screen reader at
// once, and read in a light, a dark and a high-contrast palette.
#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QScrollArea>
#include <QValueAxis>

#include "companion/companion_table.h"
#include "companion/ion_chart.h"
#include "companion/mash_schedule_window.h"
#include "companion/temperature_chart.h"
#include "companion/water_chemistry_window.h"
#include "tests/ui/colour_schemes.h"
#include "tests/ui/table_cells.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/contrast_ratio.h"
#include "toolkit/guards.h"
#include "toolkit/tcustom_edit.h"

namespace hopvale::test {
namespace {

using chemistry::BarWater;
using chemistry::Ion;

class CompanionChartsTest : public WindowTest {
 protected:
  template <typename Window>
  Window* Open(std::size_t at) {
    form->CompanionWindows().Open(at);
    auto* window = static_cast<Window*>(form->CompanionWindows().Opened(at));
    window->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
    return window;
  }
  static void Type(TCustomEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  }
  // The window's page scrolled so that chart is in view, or away to its top-left corner; true
  // once the chart holds the figures last given.
  static bool Seen(CompanionChart* chart) {
    chart->window()->findChild<QScrollArea*>()->ensureWidgetVisible(chart);
    return QTest::qWaitFor([chart] { return !chart->Waiting(); }, 2000);
  }
  static void Away(CompanionChart* chart) {
    auto* scroller = chart->window()->findChild<QScrollArea*>();
    scroller->ensureVisible(0, 0);
    QApplication::processEvents();
    ASSERT_TRUE(chart->viewport()->visibleRegion().isEmpty()) << "the chart is still in view";
  }
};

TEST_F(CompanionChartsTest, TheIonBarsFollowTheKeysAndReachTheSeriesOnceSeen) {
  auto* chem = Open<WaterChemistryWindow>(1);
  IonChart* chart = chem->Chart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->accessibleName(), "Ions of the waters, mg/L");
  Away(chart);
  Type(chem->Source(Ion::kCalcium), "80");
  Type(chem->SaltGrams(chemistry::Water::kMash, chemistry::Salt::kGypsum), "3");
  // Out of view, the series wait; the words are already those of the new figures.
  EXPECT_TRUE(chart->Waiting());
  const QString mash = chem->Profiles()->Text(chemistry::Index(Ion::kCalcium), 0);
  ASSERT_FALSE(mash.isEmpty());
  EXPECT_TRUE(chart->accessibleDescription().contains(
      "Calcium, mg/L: source water 80, mash water " + mash + ", sparge water 80"))
      << chart->accessibleDescription().toStdString();

  ASSERT_TRUE(Seen(chart));
  const auto bar = [&](BarWater water) { return chart->Set(water)->at(0); };
  EXPECT_EQ(bar(BarWater::kSource), 80);
  EXPECT_NEAR(bar(BarWater::kMash), chem->Profiles()->Text(0, 0).toDouble(), 1e-9);
  EXPECT_GT(bar(BarWater::kMash), 80);  // the gypsum's calcium on top of the report's
  EXPECT_EQ(chart->Set(BarWater::kTarget)->label().toStdString().rfind("Target, ", 0), 0u);
  EXPECT_GE(chart->Scale()->max(), bar(BarWater::kMash));

  // A key in the main window's Grain Bill changes the mash water, so the gypsum's share of it (by
  // more than the whole mg/L the bars are drawn to).
  const double before = bar(BarWater::kMash);
  Retype("MaskEditGrainBill", "30");
  QApplication::processEvents();
  EXPECT_NEAR(bar(BarWater::kMash), chem->Profiles()->Text(0, 0).toDouble(), 1e-9);
  EXPECT_NE(bar(BarWater::kMash), before);
  EXPECT_EQ(bar(BarWater::kSource), 80);
}

TEST_F(CompanionChartsTest, TheMashCurveFollowsAStepTheMainWindowAndAUnitSwitch) {
  auto* mash = Open<MashScheduleWindow>(0);
  TemperatureChart* chart = mash->Chart();
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->accessibleName(), "Mash temperature over time");
  ASSERT_TRUE(Seen(chart));
  // The dough-in's target follows the main window's Infusion Temp.
  Retype("MaskEditInfusionTemp", "154");
  QApplication::processEvents();
  ASSERT_EQ(chart->Line()->count(), 2);
  EXPECT_EQ(chart->Line()->at(0), QPointF(0, 154));
  EXPECT_EQ(chart->Line()->at(1), QPointF(60, 154));
  EXPECT_EQ(chart->accessibleDescription(), "Step 1: 154 °F from 0 to 60 min");

  mash->StepCount()->setValue(2);
  TypeCell(mash->StepsView(), 1, MashScheduleWindow::kTarget, "168");
  TypeCell(mash->StepsView(), 1, MashScheduleWindow::kRest, "10");
  // Below the steps, which the typing may have scrolled into view in its place.
  ASSERT_TRUE(Seen(chart));
  ASSERT_EQ(chart->Line()->count(), 4);
  EXPECT_EQ(chart->Line()->at(2), QPointF(60, 168));
  EXPECT_EQ(chart->Line()->at(3), QPointF(70, 168));
  EXPECT_EQ(chart->Temperature()->titleText(), "°F");
  EXPECT_LE(chart->Temperature()->min(), 154);
  EXPECT_GE(chart->Temperature()->max(), 168);

  RunGuarded([&] { form->Units().SwitchTo(UnitSystem::kMetric); });
  QApplication::processEvents();
  EXPECT_EQ(chart->Temperature()->titleText(), "°C");
  ASSERT_EQ(chart->Line()->count(), 4);
  const QString doughIn =
      QString::fromStdString(mash->Schedule().steps.at(0).Of(mash::StepColumn::kTarget).brewDay);
  EXPECT_EQ(doughIn, "67.8");  // the main window's 154 °F, converted and rounded by the switch
  EXPECT_NEAR(chart->Line()->at(0).y(), 67.8, 1e-6);
  EXPECT_NEAR(chart->Line()->at(3).y(), (168 - 32) / 1.8, 0.05);
  EXPECT_TRUE(chart->accessibleDescription().startsWith("Step 1: 67.8 °C from 0 to 60 min\n"))
      << chart->accessibleDescription().toStdString();
  RunGuarded([&] { form->Units().SwitchTo(UnitSystem::kUs); });
}

// Qt's light palette; qt6ct's "darker" scheme as Debian ships it; Windows' "High Contrast Black".
const Scheme kSchemes[] = {
    {"Light", nullptr},
    {"Qt6ctDarker", kQt6ctDarker},
    {"HighContrastBlack", kHighContrastBlack},
};

class ChartsInScheme : public CompanionChartsTest, public testing::WithParamInterface<Scheme> {
 protected:
  void SetUp() override {
    saved_ = QApplication::palette();
    if (GetParam().colours) QApplication::setPalette(SchemePalette(GetParam().colours));
    CompanionChartsTest::SetUp();
  }
  void TearDown() override {
    CompanionChartsTest::TearDown();
    QApplication::setPalette(saved_);
  }
  QPalette saved_;
};

// Every text of the chart reads on its ground (4.5 : 1), every bar and line stands out from it
// (3 : 1), and no two of the bars share a colour; the ground is the window's own.
void ExpectReadable(CompanionChart* chart, const QPalette& palette) {
  const std::string name = chart->objectName().toStdString();
  const QColor ground = chart->chart()->backgroundBrush().color();
  EXPECT_EQ(ground, palette.color(QPalette::Active, QPalette::Window)) << name;
  const auto reads = [&](const QColor& text, const char* what) {
    EXPECT_GE(ContrastRatio(text, ground), kReadableContrast) << name << " " << what;
  };
  reads(chart->chart()->legend()->labelColor(), "legend");
  for (QAbstractAxis* axis : chart->chart()->axes()) {
    reads(axis->labelsBrush().color(), "axis labels");
    reads(axis->titleBrush().color(), "axis title");
  }
  std::vector<QColor> drawn;
  for (QAbstractSeries* series : chart->chart()->series()) {
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
      for (QBarSet* set : bars->barSets()) drawn.push_back(set->color());
    } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
      drawn.push_back(line->pen().color());
    }
  }
  ASSERT_FALSE(drawn.empty()) << name;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    EXPECT_GE(ContrastRatio(drawn[i], ground), kVisibleBorderContrast)
        << name << " series " << i << " " << drawn[i].name().toStdString();
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(drawn[i], drawn[j]) << name;
  }
}

TEST_P(ChartsInScheme, EveryTextReadsAndEveryBarAndLineStandsOut) {
  const std::array<CompanionChart*, 2> charts{Open<MashScheduleWindow>(0)->Chart(),
                                              Open<WaterChemistryWindow>(1)->Chart()};
  for (CompanionChart* chart : charts) ExpectReadable(chart, QApplication::palette());
  // A palette the desktop hands over while the windows are open: the charts follow it.
  const QPalette next = SchemePalette(GetParam().colours ? kHighContrastBlack : kQt6ctDarker);
  QApplication::setPalette(next);
  QApplication::processEvents();
  for (CompanionChart* chart : charts) ExpectReadable(chart, next);
}

INSTANTIATE_TEST_SUITE_P(Schemes, ChartsInScheme, testing::ValuesIn(kSchemes),
                         [](const testing::TestParamInfo<Scheme>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace hopvale::test
