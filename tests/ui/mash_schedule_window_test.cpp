// The Mash Schedule window beside the real main window: opened by its shortcut, following the
// main window's keystrokes, a fault told on its own step with the others shown, and the
// schedule kept from one run to the next.
#include <QComboBox>
#include <QSpinBox>

#include "calc/number_text.h"
#include "calc/unit_conversion.h"
#include "companion/companion_table.h"
#include "companion/mash_schedule_window.h"
#include "companion/message_line.h"
#include "companion/summary_box.h"
#include "mash/mash_templates.h"
#include "tests/ui/table_cells.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/guards.h"

namespace hopvale::test {
namespace {

using mash::StepColumn;

class MashScheduleWindowTest : public WindowTest {
 protected:
  MashScheduleWindow* Open() {
    QTest::keyClick(form, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    return form->findChild<MashScheduleWindow*>(QStringLiteral("MashScheduleForm"));
  }
  static void Type(TCustomEdit* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
      QTest::keyClick(field, Qt::Key_Delete);
    } else {
      QTest::keyClicks(field, text);
    }
  }
  static void TypeStep(MashScheduleWindow* mash, int step, int column, const QString& text) {
    TypeCell(mash->StepsView(), step, column, text);
  }
  // A result's brew-day text and its every digit.
  static QString Shown(MashScheduleWindow* mash, std::size_t step, StepColumn column) {
    return mash->Steps()->Text(step, MashScheduleWindow::ResultColumn(column));
  }
  static QString Full(MashScheduleWindow* mash, std::size_t step, StepColumn column) {
    return mash->Steps()->Full(step, MashScheduleWindow::ResultColumn(column));
  }
};

TEST_F(MashScheduleWindowTest, DoughInIsTheStrikeTempAndFollowsTheGrainBill) {
  MashScheduleWindow* mash = Open();
  ASSERT_NE(mash, nullptr);
  EXPECT_TRUE(mash->isVisible());
  EXPECT_EQ(Full(mash, 0, StepColumn::kStrikeTemp), Field("EditStrikeTemp")->Text());
  EXPECT_EQ(Shown(mash, 0, StepColumn::kStrikeTemp), "160.9");
  const QModelIndex strike =
      mash->Steps()->index(0, MashScheduleWindow::ResultColumn(StepColumn::kStrikeTemp));
  EXPECT_EQ(strike.data(Qt::AccessibleTextRole).toString(), "Step 1 strike temp, °F");
  EXPECT_EQ(strike.data(Qt::ToolTipRole).toString(), Field("EditStrikeTemp")->Text());
  EXPECT_FALSE(mash->Steps()->flags(strike) & Qt::ItemIsEditable) << "a result is read only";

  Retype("MaskEditGrainBill", "11");
  EXPECT_EQ(Full(mash, 0, StepColumn::kStrikeTemp), Field("EditStrikeTemp")->Text());
  EXPECT_EQ(Full(mash, 0, StepColumn::kAddedWater), Field("EditMashWater")->Text());
}

TEST_F(MashScheduleWindowTest, AFaultOnOneStepLeavesTheOthersShown) {
  MashScheduleWindow* mash = Open();
  mash->StepCount()->setValue(3);
  EXPECT_EQ(mash->Steps()->rowCount(), 3);
  TypeStep(mash, 1, MashScheduleWindow::kTarget, "abc");
  TypeStep(mash, 2, MashScheduleWindow::kTarget, "168");
  EXPECT_TRUE(mash->StepMessage(1)->isVisibleTo(mash));
  EXPECT_TRUE(mash->StepMessage(1)->text().startsWith("Step 2: "))
      << mash->StepMessage(1)->text().toStdString();
  EXPECT_TRUE(Shown(mash, 1, StepColumn::kAddedWater).isEmpty());
  EXPECT_EQ(Shown(mash, 0, StepColumn::kStrikeTemp), "160.9");
  // The steps before the fault keep their results; those that need its water stay empty.
  EXPECT_FALSE(Shown(mash, 0, StepColumn::kMashVolume).isEmpty());
  EXPECT_TRUE(Shown(mash, 2, StepColumn::kAddedWater).isEmpty());

  TypeStep(mash, 1, MashScheduleWindow::kTarget, "152");
  EXPECT_FALSE(mash->StepMessage(1)->isVisibleTo(mash))
      << mash->StepMessage(1)->text().toStdString();
  EXPECT_FALSE(Shown(mash, 1, StepColumn::kAddedWater).isEmpty());
  EXPECT_EQ(mash->Steps()->Text(1, MashScheduleWindow::kTarget), "152");
}

TEST_F(MashScheduleWindowTest, AResultCellIsSetOnlyWhenItsTextChanges) {
  MashScheduleWindow* mash = Open();
  mash->StepCount()->setValue(2);
  TypeStep(mash, 1, MashScheduleWindow::kTarget, "168");
  int changed = 0;
  QObject::connect(mash->Steps(), &QAbstractItemModel::dataChanged, mash,
                   [&](const QModelIndex& from, const QModelIndex& to) {
                     changed += (to.row() - from.row() + 1) * (to.column() - from.column() + 1);
                   });
  // The main window's calculation again, the same: no cell is set.
  mash->Follow(form->Held(), UnitSystem::kUs);
  EXPECT_EQ(changed, 0);
  // One key in the Grain Bill (22.0 to 22.05) changes the figures that follow the grain and the
  // water; the thickness and the decoctions' empty cells stay as they are.
  TCustomEdit* grainBill = Field("MaskEditGrainBill");
  grainBill->setFocus(Qt::TabFocusReason);
  QTest::keyClick(grainBill, Qt::Key_End);
  QTest::keyClick(grainBill, Qt::Key_5);
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, 2 * 7) << "of the two steps' seven results";
}

// A template fills the table in one go, as the brewer's choice of it in the list does: its steps
// shown, each kind's combo box on its kind, and their results computed.
TEST_F(MashScheduleWindowTest, ATemplateFillsTheStepsAndTheirKinds) {
  MashScheduleWindow* mash = Open();
  auto* templates = mash->findChild<QComboBox*>("Templates");
  ASSERT_NE(templates, nullptr);
  const std::vector<mash::StepInput> steps =
      mash::TemplateSteps(mash::MashTemplate::kDoubleDecoction, UnitSystem::kUs);
  int computed = 0;
  QObject::connect(mash->Steps(), &QAbstractItemModel::dataChanged, mash, [&] { ++computed; });
  const int at = templates->findText("Double decoction");
  ASSERT_GT(at, 0);
  templates->setCurrentIndex(at);
  emit templates->activated(at);
  EXPECT_EQ(templates->currentIndex(), 0) << "the list goes back to its prompt";
  EXPECT_EQ(mash->StepCount()->value(), static_cast<int>(steps.size()));
  ASSERT_EQ(mash->Steps()->rowCount(), static_cast<int>(steps.size()));
  bool pulled = false;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string kind(mash::StepKindName(steps[i].kind));
    EXPECT_EQ(mash->Steps()->Text(i, MashScheduleWindow::kKind).toStdString(), kind);
    auto* box = qobject_cast<QComboBox*>(mash->StepsView()->indexWidget(
        mash->Steps()->index(static_cast<int>(i), MashScheduleWindow::kKind)));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->currentData().toString().toStdString(), kind);
    EXPECT_EQ(mash->Steps()->Text(i, MashScheduleWindow::kTarget).toStdString(), steps[i].target);
    pulled = pulled || !Shown(mash, i, StepColumn::kDecoctionVolume).isEmpty();
  }
  EXPECT_TRUE(pulled) << "a decoction's pull is shown";
  EXPECT_GT(computed, 0);
}

TEST_F(MashScheduleWindowTest, TheSummaryTellsTheStrikeAndAStepsFaultInView) {
  MashScheduleWindow* mash = Open();
  SummaryText* summary = mash->Summary()->Text();
  EXPECT_TRUE(summary->text().startsWith(u"Step 1: Strike 7.32 gal at 160.9 \u00b0F"))
      << summary->text().toStdString();
  mash->StepCount()->setValue(3);
  TypeStep(mash, 1, MashScheduleWindow::kTarget, "120");
  TypeStep(mash, 2, MashScheduleWindow::kTarget, "160");
  const QString fault = mash->StepMessage(1)->text().mid(QStringLiteral("Step 2: ").size());
  EXPECT_TRUE(summary->text().contains(QStringLiteral("Step 2: ") + fault.section(u'\n', 0, 0)))
      << summary->text().toStdString();
  // In view when the window opens: inside the scroll area's viewport, not below the fold.
  QCoreApplication::processEvents();
  // In view whatever the window's size: above the scrolled page, wrapped to the window's width.
  QCoreApplication::processEvents();
  const QRect shown(summary->mapTo(mash, QPoint(0, 0)), summary->size());
  EXPECT_TRUE(mash->rect().contains(shown))
      << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height() << " in "
      << mash->width() << "x" << mash->height();
  mash->resize(mash->width() / 2, mash->height());
  QCoreApplication::processEvents();
  EXPECT_TRUE(mash->rect().contains(QRect(summary->mapTo(mash, QPoint(0, 0)), summary->size())));
  // A screen reader reads the text itself.
  EXPECT_EQ(summary->accessibleName(), summary->text());
  EXPECT_EQ(mash->StepMessage(1)->accessibleName(), QString());
}

TEST_F(MashScheduleWindowTest, TheOtherCompanionOpensByItsShortcutFromThisOne) {
  MashScheduleWindow* mash = Open();
  ASSERT_NE(mash, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(mash));
  QTest::keyClick(mash, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
  QWidget* chemistry = form->CompanionWindows().Opened(1);
  ASSERT_NE(chemistry, nullptr) << "Ctrl+Shift+H from the Mash Schedule";
  EXPECT_TRUE(chemistry->isVisible());
  EXPECT_TRUE(mash->isVisible());
}

TEST_F(MashScheduleWindowTest, TheScheduleIsKeptAndBackAtTheNextStart) {
  MashScheduleWindow* mash = Open();
  mash->StepCount()->setValue(2);
  TypeStep(mash, 1, MashScheduleWindow::kName, "Mash-out");
  TypeStep(mash, 1, MashScheduleWindow::kTarget, "168");
  Type(mash->Field(mash::MashField::kTunMass), "8");
  const QString water = Full(mash, 1, StepColumn::kAddedWater);
  ASSERT_FALSE(water.isEmpty());
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Mash Schedule", "Step 2 Target"), "168");
  EXPECT_EQ(Stored("Mash Schedule", "Step 2 Name"), "Mash-out");
  EXPECT_EQ(Stored("Mash Schedule", "Steps"), "2");
  EXPECT_EQ(Stored("Mash Data", "Grain Bill"), "22.0") << "the main window's keys as they were";

  form = CreateMainWindow();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  mash = Open();
  ASSERT_NE(mash, nullptr);
  EXPECT_EQ(mash->StepCount()->value(), 2);
  EXPECT_EQ(mash->Steps()->rowCount(), 2);
  EXPECT_EQ(mash->Steps()->Text(1, MashScheduleWindow::kName), "Mash-out");
  EXPECT_EQ(mash->Field(mash::MashField::kTunMass)->Text(), "8");
  EXPECT_EQ(Full(mash, 1, StepColumn::kAddedWater), water);
}

// A thick decoction typed in its step: the pull and its grain beside the boil's temperature; two
// batch sparges, the first hotter.
TEST_F(MashScheduleWindowTest, ADecoctionAndBatchSpargesAsBrewed) {
  MashScheduleWindow* mash = Open();
  auto* templates = mash->findChild<QComboBox*>("Templates");
  ASSERT_NE(templates, nullptr);
  const int at = templates->findText("Double decoction");  // 122, then 149 and 168 by decoction
  templates->setCurrentIndex(at);
  emit templates->activated(at);
  TypeStep(mash, 1, MashScheduleWindow::kBoil, "15");
  TypeStep(mash, 1, MashScheduleWindow::kGrainShare, "60");
  EXPECT_EQ(Shown(mash, 1, StepColumn::kDecoctionVolume), "3.14");
  EXPECT_EQ(Shown(mash, 1, StepColumn::kPulledGrain), "19.57");
  EXPECT_EQ(Shown(mash, 1, StepColumn::kAddedTemp), "212");
  EXPECT_TRUE(Shown(mash, 2, StepColumn::kPulledGrain).isEmpty()) << "a thin pull";
  Type(mash->Field(mash::MashField::kSpargeBatches), "2");
  EXPECT_FALSE(mash->SpargeBatchWater()->text().isEmpty());
  EXPECT_EQ(mash->SpargeLaterTemp()->text(), "168");
}

TEST_F(MashScheduleWindowTest, TheMetricViewConvertsTheScheduleAndItsLabels) {
  MashScheduleWindow* mash = Open();
  mash->StepCount()->setValue(2);
  TypeStep(mash, 1, MashScheduleWindow::kTarget, "168");
  const int target = MashScheduleWindow::kTarget;
  EXPECT_EQ(mash->Steps()->headerData(target, Qt::Horizontal, Qt::DisplayRole).toString(),
            "Target, \u00B0F");
  Type(mash->Field(mash::MashField::kEarlierCalibrations), "3.31 5.51");
  RunGuarded([&] { form->Units().SwitchTo(UnitSystem::kMetric); });
  EXPECT_EQ(mash->Field(mash::MashField::kSpargeTemp)->Text(), "75.6");
  // The kept calibrations, reading by reading.
  EXPECT_EQ(mash->Field(mash::MashField::kEarlierCalibrations)->Text(), "1.5 2.5");
  EXPECT_EQ(mash->CalibrationMean()->text(), "2");
  EXPECT_EQ(mash->Steps()->Text(1, target), "75.6");
  EXPECT_EQ(mash->Steps()->headerData(target, Qt::Horizontal, Qt::DisplayRole).toString(),
            "Target, \u00B0C");
  // Every digit the value carries: the main window shows 11 of them, its tooltip all.
  EXPECT_EQ(
      Full(mash, 0, StepColumn::kStrikeTemp).toStdString(),
      NumberToText(UsToMetric(Measure::kFahrenheit, *form->Held().Of(ResultField::kStrikeTemp))));
}

}  // namespace
}  // namespace hopvale::test
