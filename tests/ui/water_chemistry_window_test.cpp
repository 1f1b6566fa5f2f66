// The "Water Chemistry" window with the real main window: opened by its shortcut, following the
// main window's keystrokes in its mash and sparge figures, telling a fault on its own field while
// the other results stay, keeping its fields in the store, converting its grist with the units,
// and filling the salts from the solver.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>

#include <array>
#include <cmath>
#include <string>

#include "chemistry/ions.h"
#include "chemistry/profiles.h"
#include "chemistry/salts.h"
#include "chemistry/solver_choices.h"
#include "companion/companion_table.h"
#include "companion/message_line.h"
#include "companion/saved_profiles.h"
#include "companion/solver_results.h"
#include "companion/summary_box.h"
#include "companion/water_chemistry_window.h"
#include "tests/ui/table_cells.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/guards.h"
#include "toolkit/tcustom_edit.h"

namespace hopvale::test {
namespace {

using chemistry::Ion;
using chemistry::Salt;
using chemistry::Water;

constexpr std::size_t kMash = 0;
constexpr std::size_t kSparge = 1;
constexpr std::size_t kCalcium = chemistry::Index(Ion::kCalcium);
constexpr std::size_t kSulfate = chemistry::Index(Ion::kSulfate);

// mg of calcium in a gram of gypsum, CaSO4·2H2O, from the IUPAC abridged atomic weights: a
// reference computed apart from the library's exact integer arithmetic.
constexpr double kCalciumPerGramGypsum =
    1000.0 * 40.078 / (40.078 + 32.06 + 6 * 15.999 + 4 * 1.008);
constexpr double kLitresPerGallon = 3.785411784;

class WaterChemistryWindowTest : public WindowTest {
 protected:
  // The position of the window in the main window's companions: after the mash schedule.
  static constexpr std::size_t kAt = 1;

  WaterChemistryWindow* Chemistry() const {
    return static_cast<WaterChemistryWindow*>(form->CompanionWindows().Opened(kAt));
  }
  WaterChemistryWindow* Open() {
    form->CompanionWindows().Open(kAt);
    return Chemistry();
  }
  // Types text over a field of the chemistry window, as the brewer does.
  static void Type(TCustomEdit* field, const QString& text) {
    field->setFocus(Qt::TabFocusReason);
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  }
  static double Full(const QLineEdit* cell) { return cell->toolTip().toDouble(); }
  // A water's profile figure (0 mash, 1 sparge, 2 kettle): its brew-day text, its every digit.
  static QString Profile(WaterChemistryWindow* chem, std::size_t water, std::size_t row) {
    return chem->Profiles()->Text(row, static_cast<int>(water));
  }
  static double ProfileFull(WaterChemistryWindow* chem, std::size_t water, std::size_t row) {
    return chem->Profiles()->Full(row, static_cast<int>(water)).toDouble();
  }
  // What the solver leaves of an ion of a water: its row's difference, every digit; NaN when no
  // row shows it.
  static double Left(WaterChemistryWindow* chem, Water water, Ion ion) {
    const QString name =
        QString(water == Water::kMash ? "Mash " : "Sparge ") +
        QString::fromUtf8(chemistry::Info(ion).symbol.data(),
                          static_cast<qsizetype>(chemistry::Info(ion).symbol.size()));
    CompanionTable* left = chem->Leftover();
    for (std::size_t row = 0; row < left->RowsShown(); ++row) {
      if (left->Text(row, SolverResults::kIon) == name) {
        return left->Full(row, SolverResults::kDifference).toDouble();
      }
    }
    return std::nan("");
  }
  // Chooses item at of a grist row's combo box, as the brewer's click does.
  static void ChooseMalt(WaterChemistryWindow* chem, int malt, int column, int at) {
    auto* box = qobject_cast<QComboBox*>(
        chem->GristView()->indexWidget(chem->Grist()->index(malt, column)));
    ASSERT_NE(box, nullptr);
    box->setCurrentIndex(at);
  }
};

TEST_F(WaterChemistryWindowTest, OpensByItsShortcutWithNamedFieldsAndFollowsTheMashWater) {
  EXPECT_EQ(Chemistry(), nullptr);
  QTest::keyClick(form, Qt::Key_H, Qt::ControlModifier | Qt::ShiftModifier);
  WaterChemistryWindow* chem = Chemistry();
  ASSERT_NE(chem, nullptr);
  EXPECT_TRUE(chem->isVisible());
  EXPECT_EQ(chem->windowTitle(), "Water Chemistry");
  for (QWidget* field : chem->findChildren<QWidget*>()) {
    if (field->isVisibleTo(chem) &&
        (qobject_cast<QLineEdit*>(field) || qobject_cast<QComboBox*>(field) ||
         qobject_cast<QCheckBox*>(field))) {
      EXPECT_FALSE(field->accessibleName().isEmpty()) << field->objectName().toStdString();
    }
  }

  Type(chem->SaltGrams(Water::kMash, Salt::kGypsum), "10");
  // 7.315 gallons of mash water (22 lb at 1.33 qt/lb), 10 g of gypsum in it.
  const double calcium = ProfileFull(chem, kMash, kCalcium);
  EXPECT_NEAR(calcium, 10 * kCalciumPerGramGypsum / (7.315 * kLitresPerGallon), 1e-6);
  EXPECT_EQ(Profile(chem, kMash, kCalcium), QString::number(std::round(calcium)));
  const QModelIndex calciumCell = chem->Profiles()->index(kCalcium, kMash);
  EXPECT_EQ(calciumCell.data(Qt::AccessibleDescriptionRole), calciumCell.data(Qt::ToolTipRole));
  EXPECT_EQ(calciumCell.data(Qt::AccessibleTextRole).toString(), "Mash water Ca, mg/L");
  EXPECT_EQ(ProfileFull(chem, kSparge, kCalcium), 0.0);  // the gypsum went into the mash

  // Half the grain, half the mash water: twice the calcium, at the keystroke.
  Retype("MaskEditGrainBill", "11");
  EXPECT_NEAR(ProfileFull(chem, kMash, kCalcium), 2 * calcium, 1e-6);
  Retype("MaskEditThickness", "2.66");
  EXPECT_NEAR(ProfileFull(chem, kMash, kCalcium), calcium, 1e-6);
  // No mash water: the mash figures are empty, never the old number, and the reason is told.
  BoxWatcher boxes;  // the main window's own box for the text
  Retype("MaskEditThickness", "x");
  EXPECT_EQ(Profile(chem, kMash, kCalcium), "");
  EXPECT_EQ(chem->Profiles()->Full(kCalcium, kMash), "");
  EXPECT_TRUE(chem->findChild<QLabel*>("ChemistryMessages")->isVisibleTo(chem));
}

TEST_F(WaterChemistryWindowTest, TheSummaryTellsThePhTheAcidAndTheMashWaterInView) {
  WaterChemistryWindow* chem = Open();
  ASSERT_NE(chem, nullptr);
  SummaryText* summary = chem->Summary()->Text();
  EXPECT_TRUE(summary->text().startsWith(u"Mash pH: ")) << "no grist yet: its fault, in view";
  TypeCell(chem->GristView(), 0, WaterChemistryWindow::kWeight, "10");
  TypeCell(chem->GristView(), 0, WaterChemistryWindow::kColour, "2");
  Type(chem->SaltGrams(Water::kMash, Salt::kGypsum), "10");
  const QStringList lines = summary->text().split(u'\n');
  ASSERT_GE(lines.size(), 4);
  EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Mash pH ") + chem->MashPh()->text() + u' '))
      << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith(u"For pH ")) << lines[1].toStdString();
  EXPECT_TRUE(lines[2].startsWith(QStringLiteral("Mash water: Ca ") +
                                  Profile(chem, kMash, kCalcium) + u','))
      << lines[2].toStdString();
  QCoreApplication::processEvents();
  EXPECT_TRUE(chem->rect().contains(QRect(summary->mapTo(chem, QPoint(0, 0)), summary->size())));
}

TEST_F(WaterChemistryWindowTest, AFaultOnOneFieldIsToldThereAndTheOtherResultsStay) {
  WaterChemistryWindow* chem = Open();
  Type(chem->Source(Ion::kCalcium), "50");
  Type(chem->SaltGrams(Water::kSparge, Salt::kGypsum), "2");
  Type(chem->SaltGrams(Water::kMash, Salt::kGypsum), "abc");
  QLabel* message = chem->SaltMessage(Salt::kGypsum);
  EXPECT_TRUE(message->isVisibleTo(chem));
  EXPECT_TRUE(message->text().startsWith("Mash: ")) << message->text().toStdString();
  EXPECT_EQ(Profile(chem, kMash, kCalcium), "");
  EXPECT_FALSE(Profile(chem, kSparge, kCalcium).isEmpty());
  EXPECT_FALSE(Profile(chem, kSparge, kSulfate).isEmpty());
  EXPECT_FALSE(chem->IonBalance()->text().isEmpty());
  // Other fields carry no message.
  EXPECT_FALSE(chem->SaltMessage(Salt::kCalciumChloride)->isVisibleTo(chem));

  // A negative amount and a share beyond 100 % are told on their own lines too.
  Type(chem->SaltGrams(Water::kMash, Salt::kGypsum), "1");
  EXPECT_FALSE(message->isVisibleTo(chem));
  EXPECT_FALSE(Profile(chem, kMash, kCalcium).isEmpty());
  Type(chem->findChild<TCustomEdit*>("EditDilutionSparge"), "120");
  QLabel* dilution = chem->findChild<QLabel*>("DilutionMessage");
  EXPECT_TRUE(dilution->isVisibleTo(chem));
  EXPECT_TRUE(dilution->text().startsWith("Sparge: ")) << dilution->text().toStdString();
  EXPECT_EQ(Profile(chem, kSparge, kCalcium), "");
  EXPECT_FALSE(Profile(chem, kMash, kCalcium).isEmpty());
}

// A malt's fault is told on its own row, though the grist counts only the rows typed into.
TEST_F(WaterChemistryWindowTest, AMaltsFaultIsToldOnItsRow) {
  WaterChemistryWindow* chem = Open();
  TypeCell(chem->GristView(), 2, WaterChemistryWindow::kWeight, "abc");
  TypeCell(chem->GristView(), 2, WaterChemistryWindow::kColour, "3");
  EXPECT_FALSE(chem->MaltMessage(0)->isVisibleTo(chem));
  ASSERT_TRUE(chem->MaltMessage(2)->isVisibleTo(chem));
  EXPECT_TRUE(chem->MaltMessage(2)->text().startsWith("Malt 3: "))
      << chem->MaltMessage(2)->text().toStdString();
  TypeCell(chem->GristView(), 2, WaterChemistryWindow::kWeight, "4");
  EXPECT_FALSE(chem->MaltMessage(2)->isVisibleTo(chem));
}

TEST_F(WaterChemistryWindowTest, FieldsAndChoicesAreStoredAtCloseAndComeBack) {
  WaterChemistryWindow* chem = Open();
  Type(chem->SaltGrams(Water::kMash, Salt::kCalciumChloride), "3.5");
  TypeCell(chem->GristView(), 0, WaterChemistryWindow::kWeight, "10");
  TypeCell(chem->GristView(), 0, WaterChemistryWindow::kColour, "8");
  ChooseMalt(chem, 0, WaterChemistryWindow::kColourUnit, 1);  // EBC
  ChooseMalt(chem, 0, WaterChemistryWindow::kKind, 1);        // crystal
  const QString ph = chem->MashPh()->text();
  EXPECT_FALSE(ph.isEmpty());
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Water Chemistry", "mash-calcium-chloride"), "3.5");
  EXPECT_EQ(Stored("Water Chemistry", "Malt 1 Weight"), "10");
  EXPECT_EQ(Stored("Water Chemistry", "Malt 1 Colour Unit"), "ebc");
  EXPECT_EQ(Stored("Water Chemistry", "Malt 1 Kind"), "crystal");
  EXPECT_EQ(Stored("Water Chemistry", "Units"), "us");

  form = CreateMainWindow();
  chem = Open();
  EXPECT_EQ(chem->SaltGrams(Water::kMash, Salt::kCalciumChloride)->Text(), "3.5");
  EXPECT_EQ(chem->Grist()->Text(0, WaterChemistryWindow::kColourUnit), "ebc");
  EXPECT_EQ(chem->Grist()->Text(0, WaterChemistryWindow::kKind), "crystal");
  EXPECT_EQ(chem->Grist()->index(0, WaterChemistryWindow::kKind).data().toString(),
            "Crystal/caramel");
  EXPECT_EQ(chem->MashPh()->text(), ph);
}

TEST_F(WaterChemistryWindowTest, TheGristWeightsConvertWithTheMainWindowsUnits) {
  WaterChemistryWindow* chem = Open();
  TypeCell(chem->GristView(), 0, WaterChemistryWindow::kWeight, "10");
  TypeCell(chem->GristView(), 0, WaterChemistryWindow::kColour, "2");
  Type(chem->SaltGrams(Water::kMash, Salt::kGypsum), "5");
  const double calcium = ProfileFull(chem, kMash, kCalcium);
  RunGuarded([&] { form->Units().SwitchTo(UnitSystem::kMetric); });
  EXPECT_EQ(chem->Grist()->Text(0, WaterChemistryWindow::kWeight), "4.54");
  EXPECT_EQ(chem->Grist()->Text(0, WaterChemistryWindow::kColour), "2");
  EXPECT_EQ(chem->SaltGrams(Water::kMash, Salt::kGypsum)->Text(), "5");  // grams in both
  // The mg/L figures do not depend on the system shown.
  EXPECT_NEAR(ProfileFull(chem, kMash, kCalcium), calcium,
              calcium * 1e-2);  // 2.77 L/kg against 1.33 qt/lb
  RunGuarded([&] { form->Units().SwitchTo(UnitSystem::kUs); });
  // The text typed comes back, not 4.54 kg converted again (10.01 lb).
  EXPECT_EQ(chem->Grist()->Text(0, WaterChemistryWindow::kWeight), "10");
}

TEST_F(WaterChemistryWindowTest, SolveShowsTheGramsAndApplyFillsTheAllowedSaltsAsOneUndoableStep) {
  WaterChemistryWindow* chem = Open();
  chem->SolverTarget()->setCurrentIndex(chem->SolverTarget()->findData("burton"));
  for (const chemistry::SaltInfo& salt : chemistry::kSalts) {
    chem->Allowed(salt.salt)->setChecked(salt.salt == Salt::kGypsum ||
                                         salt.salt == Salt::kCalciumChloride);
  }
  Type(chem->SaltGrams(Water::kMash, Salt::kEpsomSalt), "2");
  SolverResults* solver = chem->Solver();
  EXPECT_FALSE(solver->ApplyButton()->isEnabled());
  chem->SolveButton()->click();
  // Solve shows the grams beside it and leaves the additions as typed until Apply.
  const int gypsumRow = static_cast<int>(chemistry::Index(Salt::kGypsum));
  const QString solved = solver->GramsTable()->Text(gypsumRow, SolverResults::kMashGrams);
  EXPECT_GT(solved.toDouble(), 0.0);
  EXPECT_TRUE(solver->GramsTable()
                  ->Text(chemistry::Index(Salt::kEpsomSalt), SolverResults::kMashGrams)
                  .isEmpty());
  EXPECT_EQ(chem->SaltGrams(Water::kMash, Salt::kGypsum)->Text(), "0");
  EXPECT_EQ(chem->SaltGrams(Water::kMash, Salt::kEpsomSalt)->Text(), "2");
  // What is left: the furthest first, each row its target, reached and difference.
  CompanionTable* left = chem->Leftover();
  ASSERT_EQ(left->RowsShown(), 2 * chemistry::kIonCount);
  EXPECT_EQ(left->Text(0, SolverResults::kIon).right(4), "HCO3");
  for (std::size_t row = 0; row + 1 < left->RowsShown(); ++row) {
    EXPECT_GE(std::round(std::fabs(left->Full(row, SolverResults::kDifference).toDouble())),
              std::round(std::fabs(left->Full(row + 1, SolverResults::kDifference).toDouble())))
        << row;
  }
  // Distilled water and no salt allowed that adds bicarbonate: the remedy names the salts that do.
  EXPECT_TRUE(solver->Remedies()->isVisibleTo(chem));
  EXPECT_TRUE(solver->Remedies()->text().startsWith(
      "Mash water: bicarbonate stays 275 mg/L below the target; no salt allowed adds it. Allow "
      "baking soda, chalk or slaked lime and solve again.\n"))
      << solver->Remedies()->text().toStdString();

  ASSERT_TRUE(solver->ApplyButton()->isEnabled());
  solver->ApplyButton()->click();
  const double gypsum = chem->SaltGrams(Water::kMash, Salt::kGypsum)->Text().toDouble();
  EXPECT_EQ(chem->SaltGrams(Water::kMash, Salt::kGypsum)->Text(), solved);
  EXPECT_EQ(chem->SaltGrams(Water::kMash, Salt::kEpsomSalt)->Text().toDouble(), 0.0);
  EXPECT_EQ(chem->SaltGrams(Water::kSparge, Salt::kBakingSoda)->Text().toDouble(), 0.0);
  // The profile shown is the rounded grams' own, and what is left is it less the target.
  for (Ion ion : {Ion::kCalcium, Ion::kSulfate, Ion::kBicarbonate}) {
    const double target = std::stod(
        std::string(chemistry::BuiltInProfileByKey("burton")->ions[chemistry::Index(ion)]));
    EXPECT_NEAR(ProfileFull(chem, kMash, chemistry::Index(ion)),
                target + Left(chem, Water::kMash, ion), 1e-6);
  }
  // The additions are in view after Apply.
  QWidget* field = chem->SaltGrams(Water::kMash, Salt::kGypsum);
  auto* scroller = chem->findChild<QScrollArea*>();
  ASSERT_NE(scroller, nullptr);
  const QPoint at = field->mapTo(scroller->viewport(), QPoint(0, 0));
  EXPECT_TRUE(scroller->viewport()->rect().contains(at)) << at.y();
  // One step back: every salt as it was before Apply.
  EXPECT_FALSE(solver->ApplyButton()->isEnabled());
  ASSERT_TRUE(solver->UndoButton()->isEnabled());
  solver->UndoButton()->click();
  EXPECT_EQ(chem->SaltGrams(Water::kMash, Salt::kGypsum)->Text(), "0");
  EXPECT_EQ(chem->SaltGrams(Water::kMash, Salt::kEpsomSalt)->Text(), "2");
  EXPECT_FALSE(solver->UndoButton()->isEnabled());
  // Applied again and then typed over: the brewer's amount is not undone.
  chem->SolveButton()->click();
  solver->ApplyButton()->click();
  Type(chem->SaltGrams(Water::kSparge, Salt::kGypsum), "1");
  EXPECT_FALSE(solver->UndoButton()->isEnabled());
  Type(chem->SaltGrams(Water::kSparge, Salt::kGypsum), "0");
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Water Chemistry", "mash-gypsum"),
            QString::number(gypsum, 'g', 15).toStdString());
  // The target was the first one already: a close writes only what changed.
  EXPECT_EQ(Stored("Water Chemistry", "Solver Target"), std::nullopt);
  EXPECT_EQ(Stored("Water Chemistry", "Solver Salts"), "gypsum,calcium-chloride");
}

TEST_F(WaterChemistryWindowTest, AnOwnProfileIsSavedKeptAndChosenAgainAsReportAndTarget) {
  WaterChemistryWindow* chem = Open();
  // A store without own profiles (the previous version's) lists none.
  EXPECT_EQ(chem->OwnProfiles().Profiles()->count(), 0);
  EXPECT_FALSE(chem->OwnProfiles().UseButton()->isEnabled());
  const std::array<QString, chemistry::kIonCount> tap{"66", "20", "27", "36", "18", "262"};
  for (std::size_t i = 0; i < chemistry::kIonCount; ++i) {
    Type(chem->Source(chemistry::kIons[i].ion), tap[i]);
  }
  chem->OwnProfiles().SaveButton()->click();  // no name yet
  EXPECT_TRUE(chem->OwnProfiles().Message()->isVisibleTo(chem));
  chem->OwnProfiles().Name()->setText("My tap; spring");
  chem->OwnProfiles().SaveButton()->click();
  EXPECT_FALSE(chem->OwnProfiles().Message()->isVisibleTo(chem));
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 1"), "66;20;27;36;18;262;My tap; spring");

  form = CreateMainWindow();
  chem = Open();
  ASSERT_EQ(chem->OwnProfiles().Profiles()->count(), 1);
  EXPECT_EQ(chem->OwnProfiles().Profiles()->currentText(), "My tap; spring");
  for (Ion ion : {Ion::kCalcium, Ion::kBicarbonate}) Type(chem->Source(ion), "0");
  chem->OwnProfiles().UseButton()->click();
  for (std::size_t i = 0; i < chemistry::kIonCount; ++i) {
    EXPECT_EQ(chem->Source(chemistry::kIons[i].ion)->Text(), tap[i]);
  }
  // As the solver's target: what is left is the mash water less the profile's own figures.
  const int at = chem->SolverTarget()->findText("My tap; spring");
  ASSERT_GE(at, 0);
  chem->SolverTarget()->setCurrentIndex(at);
  chem->SolveButton()->click();
  chem->Solver()->ApplyButton()->click();
  EXPECT_NEAR(ProfileFull(chem, kMash, kCalcium), 66 + Left(chem, Water::kMash, Ion::kCalcium),
              1e-6);
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Water Chemistry", "Solver Target"), "own:My tap; spring");

  // Deleted, it is gone from both lists and the target falls back to a built-in one.
  form = CreateMainWindow();
  chem = Open();
  EXPECT_EQ(chem->SolverTarget()->currentText(), "My tap; spring");
  chem->OwnProfiles().DeleteButton()->click();
  EXPECT_EQ(chem->OwnProfiles().Profiles()->count(), 0);
  EXPECT_LT(chem->SolverTarget()->findText("My tap; spring"), 0);
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 1"), "");
  EXPECT_EQ(Stored("Water Chemistry", "Solver Target"), chemistry::DefaultSolverTarget());
}

TEST_F(WaterChemistryWindowTest,
       AProfileItCannotReadKeepsItsSlotAndATypedSeparatorStaysInItsField) {
  DestroyMainWindow(form);
  store.Write(
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Water Chemistry]\n"
      "\"Own Profile 1\"=\"66;20;27;36;18;262\"\n");
  form = CreateMainWindow();
  WaterChemistryWindow* chem = Open();
  // Listed as unreadable, so that the brewer knows the slot is taken.
  ASSERT_EQ(chem->OwnProfiles().Profiles()->count(), 1);
  EXPECT_EQ(chem->OwnProfiles().Profiles()->itemText(0),
            "Own Profile 1 (unreadable, kept as stored)");
  const std::array<QString, chemistry::kIonCount> typed{"66", "20", "27", "36", "18", "12;0"};
  for (std::size_t i = 0; i < chemistry::kIonCount; ++i) {
    Type(chem->Source(chemistry::kIons[i].ion), typed[i]);
  }
  chem->OwnProfiles().Name()->setText("T");
  // "12;0" is no number: the report is refused, and the typed text stays in its field.
  chem->OwnProfiles().SaveButton()->click();
  EXPECT_TRUE(chem->OwnProfiles().Message()->isVisibleTo(chem));
  EXPECT_EQ(chem->Source(Ion::kBicarbonate)->Text(), "12;0");
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 2"), std::nullopt);
  Type(chem->Source(Ion::kBicarbonate), "12");
  chem->OwnProfiles().SaveButton()->click();
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 1"), "66;20;27;36;18;262");
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 2"), "66;20;27;36;18;12;T");

  form = CreateMainWindow();
  chem = Open();
  ASSERT_EQ(chem->OwnProfiles().Profiles()->count(), 2);
  EXPECT_EQ(chem->OwnProfiles().Profiles()->currentText(), "T");
  Type(chem->Source(Ion::kBicarbonate), "0");
  chem->OwnProfiles().UseButton()->click();
  EXPECT_EQ(chem->Source(Ion::kBicarbonate)->Text(), "12");
}

// The sparge, kettle and beer section: a typed source pH gives the sparge water's pH and acid, a
// kettle salt reaches the finished beer, an ion outside its range is told; a late malt leaves the
// pH and a kilned one takes its own line.
// The source boiled first and a second water blended in: both through the window's own
// controls, the figures those of the calculation, the choice kept in the store.
TEST_F(WaterChemistryWindowTest, ABoiledSourceAndASecondWaterChangeTheMashWater) {
  WaterChemistryWindow* chem = Open();
  Type(chem->Source(Ion::kCalcium), "177");
  Type(chem->Source(Ion::kBicarbonate), "366");
  constexpr std::size_t kBicarbonate = chemistry::Index(Ion::kBicarbonate);
  EXPECT_EQ(Profile(chem, kMash, kBicarbonate), "366");
  auto* treatment = chem->findChild<QComboBox*>("SourceTreatment");
  ASSERT_NE(treatment, nullptr);
  treatment->setCurrentIndex(treatment->findData("boiled"));
  EXPECT_EQ(Profile(chem, kMash, kBicarbonate), "80");
  // 177 - 286 / (2 x 61.016 / 40.078).
  EXPECT_NEAR(ProfileFull(chem, kMash, kCalcium), 177 - 286 / (2 * 61.016 / 40.078), 1e-9);
  // Half the mash water from a second water of 40 mg/L calcium.
  auto* second = chem->findChild<TCustomEdit*>("Editsecondcalcium");
  ASSERT_NE(second, nullptr);
  Type(second, "40");
  Type(chem->findChild<TCustomEdit*>("EditDilutionMash"), "50");
  EXPECT_NEAR(ProfileFull(chem, kMash, kCalcium), (177 - 286 / (2 * 61.016 / 40.078)) / 2 + 20,
              1e-9);
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Water Chemistry", "Source Treatment"), "boiled");
  EXPECT_EQ(Stored("Water Chemistry", "second-calcium"), "40");
}

TEST_F(WaterChemistryWindowTest, TheSpargeTheBeerAndTheRangesAreShownAndAMaltsStageCounts) {
  WaterChemistryWindow* chem = Open();
  Type(chem->Source(Ion::kCalcium), "10");
  Type(chem->Source(Ion::kBicarbonate), "120");
  auto* ph = chem->findChild<TCustomEdit*>("Editsourceph");
  ASSERT_NE(ph, nullptr);
  auto* spargePh = chem->findChild<QLineEdit*>("spargephResult");
  ASSERT_NE(spargePh, nullptr);
  EXPECT_EQ(spargePh->text(), "");
  Type(ph, "7.8");
  EXPECT_EQ(spargePh->text(), "7.8");
  EXPECT_FALSE(chem->findChild<QLineEdit*>("spargelacticacidfortargetResult")->text().isEmpty());
  auto* beerCalcium = chem->findChild<QLineEdit*>("beercalciumResult");
  const double before = Full(beerCalcium);
  Type(chem->findChild<TCustomEdit*>("Editkettlegypsum"), "2");
  EXPECT_GT(Full(beerCalcium), before);
  QLabel* ranges = chem->findChild<QLabel*>("RangeMessages");
  EXPECT_TRUE(ranges->isVisibleTo(chem));
  EXPECT_TRUE(ranges->text().contains("Mash water calcium: 10 mg/L is below the usual 50 to 150"))
      << ranges->text().toStdString();

  TypeCell(chem->GristView(), 0, WaterChemistryWindow::kWeight, "10");
  TypeCell(chem->GristView(), 0, WaterChemistryWindow::kColour, "2");
  TypeCell(chem->GristView(), 1, WaterChemistryWindow::kWeight, "1");
  TypeCell(chem->GristView(), 1, WaterChemistryWindow::kColour, "20");
  const double base = Full(chem->MashPh());
  ChooseMalt(chem, 1, WaterChemistryWindow::kKind, 4);  // kilned
  const double kilned = Full(chem->MashPh());
  EXPECT_GT(kilned, base);
  ChooseMalt(chem, 1, WaterChemistryWindow::kStage, 1);  // steeped or late
  EXPECT_NE(Full(chem->MashPh()), kilned);
  TypeCell(chem->GristView(), 0, WaterChemistryWindow::kDistilledPh, "5.5");
  EXPECT_LT(Full(chem->MashPh()), kilned);
}

}  // namespace
}  // namespace hopvale::test
