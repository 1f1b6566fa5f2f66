// The Mash Schedule window beside the real main window: opened by its shortcut, following the
// main window's keystrokes, a fault told on its own step with the others shown, and the
// schedule kept from one run to the next.
#include <QSpinBox>

#include "calc/number_text.h"
#include "calc/unit_conversion.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/guards.h"
#include "ui/mash_schedule_form.h"

namespace hopvale::test {
namespace {

class MashScheduleWindowTest : public WindowTest {
 protected:
  TMashScheduleForm* Open() {
    QTest::keyClick(form, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    return form->findChild<TMashScheduleForm*>(QStringLiteral("MashScheduleForm"));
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
  static QLineEdit* Cell(TMashScheduleForm* mash, std::size_t step, mash::StepColumn column) {
    return mash->StepRow(step).results[mash::Index(column)];
  }
};

TEST_F(MashScheduleWindowTest, DoughInIsTheStrikeTempAndFollowsTheGrainBill) {
  TMashScheduleForm* mash = Open();
  ASSERT_NE(mash, nullptr);
  EXPECT_TRUE(mash->isVisible());
  QLineEdit* strike = Cell(mash, 0, mash::StepColumn::StrikeTemp);
  EXPECT_EQ(strike->toolTip(), Field("EditStrikeTemp")->Text());
  EXPECT_EQ(strike->text(), "160.9");
  EXPECT_EQ(strike->accessibleName(), "Step 1 strike temp");

  Retype("MaskEditGrainBill", "11");
  EXPECT_EQ(strike->toolTip(), Field("EditStrikeTemp")->Text());
  EXPECT_EQ(Cell(mash, 0, mash::StepColumn::AddedWater)->toolTip(), Field("EditMashWater")->Text());
}

TEST_F(MashScheduleWindowTest, AFaultOnOneStepLeavesTheOthersShown) {
  TMashScheduleForm* mash = Open();
  mash->StepCount()->setValue(3);
  Type(mash->StepRow(1).target, "abc");
  Type(mash->StepRow(2).target, "168");
  EXPECT_TRUE(mash->StepRow(1).message->isVisibleTo(mash));
  EXPECT_FALSE(mash->StepRow(1).message->text().isEmpty());
  EXPECT_TRUE(Cell(mash, 1, mash::StepColumn::AddedWater)->text().isEmpty());
  EXPECT_EQ(Cell(mash, 0, mash::StepColumn::StrikeTemp)->text(), "160.9");
  // The steps before the fault keep their results; those that need its water stay empty.
  EXPECT_FALSE(Cell(mash, 0, mash::StepColumn::MashVolume)->text().isEmpty());
  EXPECT_TRUE(Cell(mash, 2, mash::StepColumn::AddedWater)->text().isEmpty());

  Type(mash->StepRow(1).target, "152");
  EXPECT_FALSE(mash->StepRow(1).message->isVisibleTo(mash))
      << mash->StepRow(1).message->text().toStdString();
  EXPECT_FALSE(Cell(mash, 1, mash::StepColumn::AddedWater)->text().isEmpty());
}

TEST_F(MashScheduleWindowTest, TheScheduleIsKeptAndBackAtTheNextStart) {
  TMashScheduleForm* mash = Open();
  mash->StepCount()->setValue(2);
  Type(mash->StepRow(1).name, "Mash-out");
  Type(mash->StepRow(1).target, "168");
  Type(mash->Field(mash::MashField::TunMass), "8");
  const QString water = Cell(mash, 1, mash::StepColumn::AddedWater)->toolTip();
  ASSERT_FALSE(water.isEmpty());
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Mash Schedule", "Step 2 Target"), "168");
  EXPECT_EQ(Stored("Mash Schedule", "Steps"), "2");
  EXPECT_EQ(Stored("Mash Data", "Grain Bill"), "22.0") << "the main window's keys as they were";

  form = CreateMainWindow();
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  mash = Open();
  ASSERT_NE(mash, nullptr);
  EXPECT_EQ(mash->StepCount()->value(), 2);
  EXPECT_EQ(mash->StepRow(1).name->Text(), "Mash-out");
  EXPECT_EQ(mash->Field(mash::MashField::TunMass)->Text(), "8");
  EXPECT_EQ(Cell(mash, 1, mash::StepColumn::AddedWater)->toolTip(), water);
}

TEST_F(MashScheduleWindowTest, TheMetricViewConvertsTheScheduleAndItsLabels) {
  TMashScheduleForm* mash = Open();
  RunGuarded([&] { form->Units().SwitchTo(UnitSystem::kMetric); });
  EXPECT_EQ(mash->Field(mash::MashField::SpargeTemp)->Text(), "75.6");
  // Every digit the value carries: the main window shows 11 of them, its tooltip all.
  EXPECT_EQ(
      Cell(mash, 0, mash::StepColumn::StrikeTemp)->toolTip().toStdString(),
      NumberToText(UsToMetric(Measure::kFahrenheit, *form->Held().Of(ResultField::StrikeTemp))));
}

}  // namespace
}  // namespace hopvale::test
