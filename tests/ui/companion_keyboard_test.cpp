// The companion windows by the keyboard alone: Tab reaches every result and goes through a
// table's cells and out of it, in the order the window is read, and Shift+Tab comes back the same
// way; F6 and Shift+F6 move between the window's sections.
#include <QAbstractItemView>
#include <QScrollArea>
#include <QSpinBox>
#include <vector>

#include "companion/companion_table.h"
#include "companion/companion_table_view.h"
#include "companion/mash_schedule_window.h"
#include "companion/message_line.h"
#include "companion/summary_box.h"
#include "companion/water_chemistry_window.h"
#include "tests/ui/window_fixture.h"

namespace hopvale::test {
namespace {

// Where the focus is: a widget, or a table's cell (its editor, or the table itself on a result).
struct Stop {
  QWidget* widget = nullptr;
  int row = -1;
  int column = -1;
  bool operator==(const Stop&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Stop& stop) {
  out << (stop.widget ? stop.widget->objectName().toStdString() : std::string("(none)"));
  if (stop.row >= 0) out << " cell " << stop.row << "," << stop.column;
  return out;
}

Stop FocusNow() {
  QWidget* focus = QApplication::focusWidget();
  for (QWidget* up = focus; up != nullptr; up = up->parentWidget()) {
    if (auto* view = qobject_cast<QAbstractItemView*>(up)) {
      return {view, view->currentIndex().row(), view->currentIndex().column()};
    }
  }
  return {focus};
}

class CompanionKeyboardTest : public WindowTest {
 protected:
  template <typename Window>
  Window* Open(Qt::Key key, const char* name) {
    QTest::keyClick(form, key, Qt::ControlModifier | Qt::ShiftModifier);
    auto* window = form->findChild<Window*>(QString::fromLatin1(name));
    if (window == nullptr) return nullptr;
    QApplication::setActiveWindow(window);
    if (!QTest::qWaitForWindowActive(window)) return nullptr;
    return window;
  }
  static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
  }
  // Tab pressed until the focus is back at from: every stop on the way, from first.
  static std::vector<Stop> TabRound(QWidget* from, bool forward) {
    from->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    std::vector<Stop> stops{FocusNow()};
    for (int i = 0; i < 600; ++i) {
      Press(forward ? Qt::Key_Tab : Qt::Key_Backtab, forward ? Qt::NoModifier : Qt::ShiftModifier);
      const Stop now = FocusNow();
      if (now == stops.front()) return stops;
      stops.push_back(now);
    }
    ADD_FAILURE() << "Tab never came back to " << stops.front();
    return stops;
  }
  // A stop's place on the page (the scrolled content), whatever the scrolling.
  static QRect OnPage(QWidget* page, const Stop& stop) {
    if (stop.row >= 0) {
      auto* view = static_cast<QAbstractItemView*>(stop.widget);
      const QRect cell = view->visualRect(view->model()->index(stop.row, stop.column));
      return {view->viewport()->mapTo(page, cell.topLeft()), cell.size()};
    }
    return {stop.widget->mapTo(page, QPoint(0, 0)), stop.widget->size()};
  }
  // Each stop after the one before as a page is read: on the same line further right, or below.
  static void ExpectReadingOrder(QWidget* window, const std::vector<Stop>& stops) {
    QWidget* page = window->findChild<QScrollArea*>()->widget();
    for (std::size_t i = 1; i < stops.size(); ++i) {
      if (!page->isAncestorOf(stops[i - 1].widget) || !page->isAncestorOf(stops[i].widget)) {
        continue;  // the summary, above the page
      }
      const QRect before = OnPage(page, stops[i - 1]);
      const QRect after = OnPage(page, stops[i]);
      const bool sameLine = after.top() < before.bottom() && before.top() < after.bottom();
      if (sameLine) {
        EXPECT_GT(after.left(), before.left()) << stops[i - 1] << " then " << stops[i];
      } else {
        EXPECT_GE(after.top(), before.bottom()) << stops[i - 1] << " then " << stops[i];
      }
    }
  }
  static bool Reached(const std::vector<Stop>& stops, QWidget* widget) {
    return std::find(stops.begin(), stops.end(), Stop{widget}) != stops.end();
  }
};

TEST_F(CompanionKeyboardTest, TabReachesTheResultsAndEveryStepCellInReadingOrder) {
  auto* mash = Open<MashScheduleWindow>(Qt::Key_M, "MashScheduleForm");
  ASSERT_NE(mash, nullptr);
  mash->StepCount()->setValue(2);
  QWidget* summary = mash->Summary()->Text();
  const std::vector<Stop> forward = TabRound(summary, true);
  for (QLineEdit* result : {mash->SpargeWater(), mash->SpargeTemp(), mash->SpargeBatchWater(),
                            mash->CalibrationMean()}) {
    EXPECT_TRUE(Reached(forward, result)) << result->objectName().toStdString();
  }
  // Every cell of the two steps, a row after the other, one after another.
  CompanionTableView* steps = mash->StepsView();
  const auto first = std::find(forward.begin(), forward.end(), Stop{steps, 0, 0});
  ASSERT_NE(first, forward.end()) << "Tab never reaches the steps";
  const int columns = mash->Steps()->columnCount();
  ASSERT_GE(forward.end() - first, 2 * columns + 1);
  for (int cell = 0; cell < 2 * columns; ++cell) {
    EXPECT_EQ(*(first + cell), (Stop{steps, cell / columns, cell % columns}));
  }
  EXPECT_NE((first + 2 * columns)->widget, steps) << "Tab stays in the table past its last cell";
  ExpectReadingOrder(mash, forward);

  // Shift+Tab: the same stops, backwards.
  std::vector<Stop> backward = TabRound(summary, false);
  std::reverse(backward.begin() + 1, backward.end());
  EXPECT_EQ(backward, forward);
}

TEST_F(CompanionKeyboardTest, F6MovesBetweenTheMashSchedulesSections) {
  auto* mash = Open<MashScheduleWindow>(Qt::Key_M, "MashScheduleForm");
  ASSERT_NE(mash, nullptr);
  TCustomEdit* tunMass = mash->Field(mash::MashField::kTunMass);
  tunMass->setFocus();
  QTest::keyClick(tunMass, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(tunMass, "x");
  MessageLine* fault = nullptr;
  for (MessageLine* line : mash->findChildren<MessageLine*>()) {
    if (fault == nullptr && line->isVisibleTo(mash)) fault = line;
  }
  ASSERT_NE(fault, nullptr);
  mash->Summary()->Text()->setFocus();
  // In the order they are read: the steps, the fault told below them, the sparge, the tun.
  const std::vector<Stop> sections{{mash->Summary()->Text()},
                                   {mash->StepsView(), 0, 0},
                                   {fault},
                                   {mash->SpargeWater()},
                                   {tunMass}};
  for (std::size_t i = 1; i <= sections.size(); ++i) {
    Press(Qt::Key_F6);
    EXPECT_EQ(FocusNow(), sections[i % sections.size()]) << "F6 number " << i;
  }
  for (std::size_t i = sections.size(); i-- > 0;) {
    Press(Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(FocusNow(), sections[i]) << "Shift+F6 to section " << i;
  }
  // From inside a section (a step's editor), Shift+F6 goes back to the one before.
  mash->StepsView()->OpenEditor(0, MashScheduleWindow::kRest);
  ASSERT_EQ(FocusNow(), (Stop{mash->StepsView(), 0, MashScheduleWindow::kRest}));
  Press(Qt::Key_F6, Qt::ShiftModifier);
  EXPECT_EQ(FocusNow(), Stop{mash->Summary()->Text()});
}

TEST_F(CompanionKeyboardTest, WaterChemistrysSectionsAndTablesByTheKeyboard) {
  auto* chem = Open<WaterChemistryWindow>(Qt::Key_H, "WaterChemistryForm");
  ASSERT_NE(chem, nullptr);
  auto* profiles = chem->findChild<CompanionTableView*>(QStringLiteral("WaterProfiles"));
  ASSERT_NE(profiles, nullptr);
  chem->Summary()->Text()->setFocus();
  const std::vector<Stop> sections{
      {chem->Summary()->Text()}, {chem->Source(chemistry::Ion::kCalcium)},
      {chem->GristView(), 0, 0}, {chem->findChild<MessageLine*>(QStringLiteral("GristMessage"))},
      {chem->MashPh()},          {profiles, 0, 0}};
  for (std::size_t i = 1; i < sections.size(); ++i) {
    Press(Qt::Key_F6);
    EXPECT_EQ(FocusNow(), sections[i]) << "F6 number " << i;
  }
  // Results in a table are read cell by cell; past the last, Tab leaves the table.
  Press(Qt::Key_Tab);
  EXPECT_EQ(FocusNow(), (Stop{profiles, 0, 1}));
  const std::vector<Stop> round = TabRound(chem->Summary()->Text(), true);
  EXPECT_TRUE(Reached(round, chem->MashPh()));
  EXPECT_TRUE(Reached(round, chem->IonBalance()));
  const auto last =
      std::find(round.begin(), round.end(),
                Stop{profiles, static_cast<int>(WaterChemistryWindow::kProfileRows) - 1, 2});
  ASSERT_NE(last, round.end());
  ASSERT_NE(last + 1, round.end());
  EXPECT_NE((last + 1)->widget, profiles);
  ExpectReadingOrder(chem, round);
}

}  // namespace
}  // namespace hopvale::test
