// The companion windows as a screen reader meets them: each a frame; every table cell and the
// combo box in it named by its row and column, with the unit of the system shown, and holding its
// value in its description; results named with their unit; a message named by its text and
// reached by the keyboard. (That a change is announced, and only a change, is heard through
// AT-SPI: Qt sends no accessibility event on its offscreen screen.)
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "companion/companion_accessible.h"
#include "companion/companion_table.h"
#include "companion/companion_table_view.h"
#include "companion/mash_schedule_window.h"
#include "companion/message_line.h"
#include "companion/water_chemistry_window.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/guards.h"

namespace hopvale::test {
namespace {

// Opens the companion windows from the main form by their keyboard shortcuts, then asks Qt's
// accessibility layer what it would report for their cells, combo boxes and messages. The
// fixture's tests read a table cell through the view's own accessible table, and the combo box
// lying on that cell through its own interface, so the two can be compared. Two of them then
// change the unit system with the window still open and read the names again. The last test builds
// bare Qt widgets without the main window, to try how a combo box gets its name.
QAccessibleInterface* Reader(QObject* object) {
  return QAccessible::queryAccessibleInterface(object);
}

class CompanionReaderTest : public WindowTest {
 protected:
  // Null when the shortcut opened no such window under the form, so each test asserts the result
  // before using it.
  MashScheduleWindow* OpenMash() {
    QTest::keyClick(form, Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
    return form->findChild<MashScheduleWindow*>(QStringLiteral("MashScheduleForm"));
  }
  WaterChemistryWindow* OpenChemistry() {
    QTest::keyClick(form, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
    return form->findChild<WaterChemistryWindow*>(QStringLiteral("WaterChemistryForm"));
  }
  // Ctrl+A selects the old text, so the first key typed replaces it: "10" typed over "x" leaves
  // "10", not "x10".
  static void Type(QLineEdit* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  }
  // The name a screen reader reads for a cell, through the view's own accessible table.
  static QString CellName(CompanionTableView* view, int row, int column) {
    // A missing table or cell comes back as a text that equals no expected name, so the comparison
    // fails and says which of the two was missing.
    QAccessibleTableInterface* table = Reader(view)->tableInterface();
    if (table == nullptr) return QStringLiteral("(no table)");
    QAccessibleInterface* cell = table->cellAt(row, column);
    return cell ? cell->text(QAccessible::Name) : QStringLiteral("(no cell)");
  }
  static QString CellValue(CompanionTableView* view, int row, int column) {
    QAccessibleInterface* cell = Reader(view)->tableInterface()->cellAt(row, column);
    return cell ? cell->text(QAccessible::Description) : QStringLiteral("(no cell)");
  }
  // Null when the cell carries no widget, or one that is not a combo box.
  static QComboBox* Choice(CompanionTableView* view, int row, int column) {
    return qobject_cast<QComboBox*>(view->indexWidget(view->model()->index(row, column)));
  }
  void Switch(UnitSystem units) {
    RunGuarded([&] { form->Units().SwitchTo(units); });
  }
};

TEST_F(CompanionReaderTest, StepCellsAndTheirChoicesAreNamedByRowAndColumnInTheUnitsShown) {
  MashScheduleWindow* mash = OpenMash();
  ASSERT_NE(mash, nullptr);
  EXPECT_EQ(Reader(mash)->role(), QAccessible::Window);
  EXPECT_EQ(Reader(mash)->text(QAccessible::Name), "Mash Schedule");
  // The checks below read row 1, so there must be two steps. Rows count from 0 and the names from
  // 1: row 1 is read as "Step 2".
  mash->StepCount()->setValue(2);
  CompanionTableView* steps = mash->StepsView();
  const int strike = MashScheduleWindow::ResultColumn(mash::StepColumn::kStrikeTemp);

  EXPECT_EQ(CellName(steps, 1, MashScheduleWindow::kKind), "Step 2 kind");
  EXPECT_EQ(CellValue(steps, 1, MashScheduleWindow::kKind), "Infusion");
  EXPECT_EQ(CellName(steps, 0, MashScheduleWindow::kTarget), "Step 1 target, °F");
  // An empty typed cell is described by what it stands for.
  EXPECT_EQ(CellValue(steps, 0, MashScheduleWindow::kTarget), "Infusion Temp");
  EXPECT_EQ(CellName(steps, 0, MashScheduleWindow::kName), "Step 1 name");
  EXPECT_EQ(CellValue(steps, 0, MashScheduleWindow::kName), "Dough-in");
  EXPECT_EQ(CellName(steps, 0, strike), "Step 1 strike temp, °F");
  // The strike temperature is a computed result, so it is compared with the model's own full text
  // and not with a fixed number.
  EXPECT_EQ(CellValue(steps, 0, strike), mash->Steps()->Full(0, strike));

  QComboBox* kind = Choice(steps, 1, MashScheduleWindow::kKind);
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(Reader(kind)->role(), QAccessible::ComboBox);
  EXPECT_EQ(Reader(kind)->text(QAccessible::Name), "Step 2 kind");
  EXPECT_EQ(Reader(kind)->text(QAccessible::Value), "Infusion");
  // This emits currentIndexChanged but not activated, which Qt keeps for a user's choice. The
  // cell's description must still follow the box.
  kind->setCurrentIndex(2);
  EXPECT_EQ(Reader(kind)->text(QAccessible::Value), "Decoction");
  EXPECT_EQ(CellValue(steps, 1, MashScheduleWindow::kKind), "Decoction");

  // Results beside another on a row carry their own unit.
  EXPECT_EQ(mash->SpargeBatchWater()->accessibleName(), "Water per batch, gal");
  // The editor stays open across the switch of units below, which shows that its name is renewed
  // and not merely set when it opens.
  QWidget* editor = steps->OpenEditor(1, MashScheduleWindow::kTarget);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->accessibleName(), "Step 2 target, °F");

  Switch(UnitSystem::kMetric);
  EXPECT_EQ(CellName(steps, 0, MashScheduleWindow::kTarget), "Step 1 target, °C");
  EXPECT_EQ(CellName(steps, 1, MashScheduleWindow::ResultColumn(mash::StepColumn::kAddedWater)),
            "Step 2 water added, L");
  EXPECT_EQ(editor->accessibleName(), "Step 2 target, °C") << "the open editor follows";
  EXPECT_EQ(mash->SpargeBatchWater()->accessibleName(), "Water per batch, L");
  // The box is fetched from the view again, so the check holds even if the switch put a new one
  // there. A kind has no unit, so its name stays the same.
  EXPECT_EQ(Reader(Choice(steps, 1, MashScheduleWindow::kKind))->text(QAccessible::Name),
            "Step 2 kind");
}

TEST_F(CompanionReaderTest, GristAndProfileCellsAreNamedByTheirRow) {
  WaterChemistryWindow* chem = OpenChemistry();
  ASSERT_NE(chem, nullptr);
  EXPECT_EQ(Reader(chem)->role(), QAccessible::Window);
  CompanionTableView* grist = chem->GristView();
  // "Malt 3 colour" is 13 characters long; whatever follows it in the name is left out of the
  // comparison.
  EXPECT_EQ(CellName(grist, 2, WaterChemistryWindow::kColour).left(13), "Malt 3 colour");
  EXPECT_EQ(CellName(grist, 2, WaterChemistryWindow::kWeight), "Malt 3 weight, lb");
  QComboBox* unit = Choice(grist, 2, WaterChemistryWindow::kColourUnit);
  ASSERT_NE(unit, nullptr);
  EXPECT_EQ(Reader(unit)->text(QAccessible::Name), "Malt 3 colour unit");
  EXPECT_EQ(Reader(unit)->text(QAccessible::Value), "°L");
  EXPECT_EQ(Reader(Choice(grist, 7, WaterChemistryWindow::kKind))->text(QAccessible::Name),
            "Malt 8 kind");
  // A combo box outside a table keeps its own name, not its choice's.
  EXPECT_EQ(Reader(chem->SolverTarget())->text(QAccessible::Name), "Target profile");

  auto* profiles = chem->findChild<CompanionTableView*>(QStringLiteral("WaterProfiles"));
  ASSERT_NE(profiles, nullptr);
  // These rows are named by their water, not by a number as the steps and malts are.
  EXPECT_EQ(CellName(profiles, 0, 1), "Sparge water Ca, mg/L");

  Switch(UnitSystem::kMetric);
  EXPECT_EQ(CellName(grist, 2, WaterChemistryWindow::kWeight), "Malt 3 weight, kg");
  auto* weight = chem->findChild<QLineEdit*>(QStringLiteral("GristWeightResult"));
  ASSERT_NE(weight, nullptr);
  EXPECT_EQ(weight->accessibleName(), "Grist weight, kg");
}

TEST_F(CompanionReaderTest, AMessageIsReadByItsTextAndReachedByTheKeyboard) {
  MashScheduleWindow* mash = OpenMash();
  ASSERT_NE(mash, nullptr);
  // Not a number, so the field is at fault and a message must appear.
  Type(mash->Field(mash::MashField::kTunMass), "x");
  MessageLine* told = nullptr;
  // The loop runs on after a match, so that a second visible line telling the same fault is caught
  // too.
  for (MessageLine* line : mash->findChildren<MessageLine*>()) {
    if (line->isVisibleTo(mash) && line->text().contains(QStringLiteral("Tun mass"))) {
      EXPECT_EQ(told, nullptr) << "a second line tells the fault";
      told = line;
    }
  }
  ASSERT_NE(told, nullptr) << "no line tells the tun mass's fault";
  EXPECT_EQ(Reader(told)->text(QAccessible::Name), told->text());
  // TabFocus is one bit of the policy: StrongFocus (11) contains it and passes, ClickFocus (2)
  // does not.
  EXPECT_TRUE(told->focusPolicy() & Qt::TabFocus) << "a message is reached by the keyboard";

  // A good value in another field must not hide the message, as the tun mass is still "x". The
  // name is compared with the line's present text, which may have changed.
  Type(mash->Field(mash::MashField::kTunCapacity), "20");
  EXPECT_TRUE(told->isVisible());
  EXPECT_EQ(Reader(told)->text(QAccessible::Name), told->text());

  Type(mash->Field(mash::MashField::kTunMass), "10");
  EXPECT_FALSE(told->isVisible());
}

TEST(CompanionComboBoxName, ItsNameElseItsLabelElseItsChoiceNeverItsGroupsTitle) {
  // Before the boxes: Qt keeps the interface it first made for a widget (at its first event).
  InstallCompanionAccessibility();
  // The title is there as the wrong answer: neither box may be named by it. The group is on the
  // stack and owns the layout, boxes and label, which go with it.
  QGroupBox group(QStringLiteral("Salt solver"));
  auto* layout = new QVBoxLayout(&group);
  auto* labelled = new QComboBox(&group);
  auto* label = new QLabel(QStringLiteral("&Target profile"), &group);
  // The buddy link ties the label to the box; the name is expected without the mnemonic's '&'.
  label->setBuddy(labelled);
  auto* bare = new QComboBox(&group);
  for (QComboBox* box : {labelled, bare}) {
    // Adding items to an empty box makes the first one current, so "Pale ale" is the choice the
    // bare box falls back on for its name.
    box->addItems({QStringLiteral("Pale ale"), QStringLiteral("Stout")});
    layout->addWidget(box);
  }
  layout->addWidget(label);
  EXPECT_EQ(Reader(labelled)->text(QAccessible::Name), "Target profile");
  EXPECT_EQ(Reader(bare)->text(QAccessible::Name), "Pale ale");
  // A name set on the box itself wins over its choice, which is then still read as the value.
  bare->setAccessibleName(QStringLiteral("Malt 2 kind"));
  EXPECT_EQ(Reader(bare)->text(QAccessible::Name), "Malt 2 kind");
  EXPECT_EQ(Reader(bare)->text(QAccessible::Value), "Pale ale");
}

}  // namespace
}  // namespace hopvale::test
