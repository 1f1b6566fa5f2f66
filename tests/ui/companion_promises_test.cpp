// The promises the main window keeps about its inputs, held by the companion windows too: a unit
// switch shows again what was typed, a stored unit system the window does not know is told and
// converts nothing, a close writes only what this copy changed (a second copy's profile
// survives it), and stored numbers load under either decimal mark.
#include <QLabel>
#include <QLineEdit>

#include "calc/decimal_mark.h"
#include "companion/companion_table.h"
#include "companion/mash_schedule_window.h"
#include "companion/saved_profiles.h"
#include "companion/water_chemistry_window.h"
#include "tests/ui/table_cells.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/guards.h"

namespace hopvale::test {
namespace {

using mash::MashField;

constexpr std::string_view kStoreHead =
    "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\";

class CompanionPromisesTest : public WindowTest {
 protected:
  MashScheduleWindow* Mash() {
    return static_cast<MashScheduleWindow*>(form->CompanionWindows().Open(0));
  }
  WaterChemistryWindow* Chemistry() {
    return static_cast<WaterChemistryWindow*>(form->CompanionWindows().Open(1));
  }
  static void Type(TCustomEdit* field, const QString& text) {
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
  }
  void Switch(UnitSystem units) {
    RunGuarded([&] { form->Units().SwitchTo(units); });
  }
  // Starts the program again over the store's bytes.
  void Restart(const std::string& bytes) {
    DestroyMainWindow(form);
    store.Write(bytes);
    form = CreateMainWindow();
  }
  static QString StoredMessage(CompanionWindow* window) {
    return window->findChild<QLabel*>(QStringLiteral("StoredValuesMessage"))->text();
  }
};

TEST_F(CompanionPromisesTest, UnitSwitchesShowWhatWasTypedAndTheStoreKeepsBothSystems) {
  MashScheduleWindow* mash = Mash();
  Type(mash->Field(MashField::kTunMass), "10");
  Type(mash->Field(MashField::kSpargeTemp), "168");
  TypeCell(mash->StepsView(), 0, MashScheduleWindow::kTarget, "152");
  WaterChemistryWindow* chem = Chemistry();
  TypeCell(chem->GristView(), 0, WaterChemistryWindow::kWeight, "0.1");
  for (int round = 0; round < 3; ++round) {
    Switch(UnitSystem::kMetric);
    EXPECT_EQ(mash->Field(MashField::kTunMass)->Text(), "4.54");
    Switch(UnitSystem::kUs);
    EXPECT_EQ(mash->Field(MashField::kTunMass)->Text(), "10");
    EXPECT_EQ(mash->Field(MashField::kSpargeTemp)->Text(), "168");
    EXPECT_EQ(mash->Steps()->Text(0, MashScheduleWindow::kTarget), "152");
    EXPECT_EQ(chem->Grist()->Text(0, WaterChemistryWindow::kWeight), "0.1");
  }
  // A text typed in the other system is converted afresh at the next switch.
  Switch(UnitSystem::kMetric);
  Type(mash->Field(MashField::kTunMass), "5");
  Switch(UnitSystem::kUs);
  EXPECT_EQ(mash->Field(MashField::kTunMass)->Text(), "11.02");

  // Closed in metric units: the next run switched back shows the US texts that were typed.
  Switch(UnitSystem::kMetric);
  DestroyMainWindow(form);
  EXPECT_EQ(Stored("Mash Schedule", "Units"), "metric");
  EXPECT_EQ(Stored("Mash Schedule", "SpargeTemp"), "75.6");
  EXPECT_EQ(Stored("Mash Schedule", "SpargeTemp (other units)"), "168");
  form = CreateMainWindow();
  mash = Mash();
  Switch(UnitSystem::kUs);
  EXPECT_EQ(mash->Field(MashField::kSpargeTemp)->Text(), "168");
  EXPECT_EQ(mash->Steps()->Text(0, MashScheduleWindow::kTarget), "152");
}

// A US text changed by hand (or by an older version) while a metric one was kept beside it: the
// kept one no longer goes with it, and the switch converts.
TEST_F(CompanionPromisesTest, AnOtherSystemsTextThatNoLongerFitsIsNotShown) {
  Restart(std::string(kStoreHead) +
          "Mash Schedule]\n\"Units\"=\"us\"\n\"TunMass\"=\"20\"\n"
          "\"TunMass (other units)\"=\"4.54\"\n");
  MashScheduleWindow* mash = Mash();
  Switch(UnitSystem::kMetric);
  EXPECT_EQ(mash->Field(MashField::kTunMass)->Text(), "9.07");
}

struct BadUnits {
  const char* name;
  const char* stored;  // the Units line's value part
  const char* told;
};

class UnusableUnitsTest : public CompanionPromisesTest,
                          public testing::WithParamInterface<BadUnits> {};

TEST_P(UnusableUnitsTest, IsToldKeptAndConvertsNothing) {
  const std::string units = GetParam().stored;
  Restart(std::string(kStoreHead) + "Mash Schedule]\n" +
          (units.empty() ? "" : "\"Units\"=" + units + "\n") + "\"TunMass\"=\"4.54\"\n");
  MashScheduleWindow* mash = Mash();
  EXPECT_EQ(mash->Field(MashField::kTunMass)->Text(), "4.54");
  EXPECT_NE(StoredMessage(mash).indexOf(QString::fromUtf8(GetParam().told)), -1)
      << StoredMessage(mash).toStdString();
  DestroyMainWindow(form);
  form = nullptr;
  const std::optional<std::string> file = store.Read();
  ASSERT_TRUE(file);
  EXPECT_NE(file->find("\"Units\"=" + units + "\n"), std::string::npos) << *file;
  EXPECT_EQ(Stored("Mash Schedule", "TunMass"), "4.54");
}

INSTANTIATE_TEST_SUITE_P(
    Units, UnusableUnitsTest,
    testing::Values(BadUnits{"Capital", "\"Metric\"", "'Metric' (the value Units of"},
                    BadUnits{"Blank", "\"metric \"", "'metric ' (the value Units of"},
                    BadUnits{"Dword", "dword:00000001",
                             "(the value Units of "
                             "Software\\Vantrel\\Hopvale\\Mash Schedule)"
                             " is not a text"}),
    [](const testing::TestParamInfo<BadUnits>& info) { return info.param.name; });

// Stored choices the window does not offer: told at the open with key and value, no figures
// for what they decide (never an infusion in place of a decoction), and kept byte for byte.
TEST_F(CompanionPromisesTest, UnknownStoredChoicesAreToldKeptAndComputeNothing) {
  Restart(std::string(kStoreHead) +
          "Mash Schedule]\n\"Units\"=\"us\"\n\"Steps\"=\"3\"\n\"Step 2 Kind\"=\"boil\"\n"
          "\"Sparge Kind\"=\"hot\"\n");
  MashScheduleWindow* mash = Mash();
  const QString told = StoredMessage(mash);
  EXPECT_NE(told.indexOf(QStringLiteral("'boil'")), -1) << told.toStdString();
  EXPECT_NE(told.indexOf(QStringLiteral("Step 2 kind")), -1) << told.toStdString();
  EXPECT_NE(told.indexOf(QStringLiteral("Sparge Kind 'hot'")), -1) << told.toStdString();
  const int strike = MashScheduleWindow::ResultColumn(mash::StepColumn::kStrikeTemp);
  const int added = MashScheduleWindow::ResultColumn(mash::StepColumn::kAddedWater);
  EXPECT_FALSE(mash->Steps()->Text(0, strike).isEmpty());
  EXPECT_EQ(mash->Steps()->Text(1, added), "");
  EXPECT_EQ(mash->Steps()->Text(2, added), "");
  EXPECT_EQ(mash->findChild<QLineEdit*>(QStringLiteral("SpargeWaterResult"))->text(), "");
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Mash Schedule", "Step 2 Kind"), "boil");
  EXPECT_EQ(Stored("Mash Schedule", "Sparge Kind"), "hot");
}

TEST_F(CompanionPromisesTest, AnUnknownAlkalinityFormOrMaltKindShowsNoWaterFigures) {
  for (const char* line : {"\"Alkalinity Form\"=\"ppm\"", "\"Malt 1 Kind\"=\"smoked\""}) {
    Restart(std::string(kStoreHead) + "Water Chemistry]\n\"calcium\"=\"50\"\n" + line + "\n");
    WaterChemistryWindow* chem = Chemistry();
    EXPECT_NE(StoredMessage(chem), "") << line;
    EXPECT_EQ(chem->Profiles()->Text(0, 0), "") << line;  // the mash water's calcium
    DestroyMainWindow(form);
    const std::optional<std::string> file = store.Read();
    ASSERT_TRUE(file);
    EXPECT_NE(file->find(std::string(line) + "\n"), std::string::npos) << *file;
    form = CreateMainWindow();
  }
}

TEST_F(CompanionPromisesTest, AStepCountThatIsNoCountIsToldAndComputesNoStep) {
  for (const char* count : {"three", "12", "dword:00000003"}) {
    const std::string value = count[0] == 'd' ? count : "\"" + std::string(count) + "\"";
    Restart(std::string(kStoreHead) + "Mash Schedule]\n\"Steps\"=" + value + "\n");
    MashScheduleWindow* mash = Mash();
    EXPECT_NE(StoredMessage(mash).indexOf(QStringLiteral("Steps")), -1) << count;
    EXPECT_EQ(
        mash->Steps()->Text(0, MashScheduleWindow::ResultColumn(mash::StepColumn::kStrikeTemp)), "")
        << count;
    DestroyMainWindow(form);
    const std::optional<std::string> file = store.Read();
    ASSERT_TRUE(file);
    EXPECT_NE(file->find("\"Steps\"=" + value + "\n"), std::string::npos) << *file;
    form = CreateMainWindow();
  }
}

// Slots this version cannot read (of another type, without a name) are listed as unreadable and
// never reused; "Save report" stores at once, in the next free slot.
TEST_F(CompanionPromisesTest, UnreadableProfilesAreListedKeptAndASaveStoresAtOnce) {
  Restart(std::string(kStoreHead) +
          "Water Chemistry]\n\"Own Profile 1\"=dword:00000016\n"
          "\"Own Profile 2\"=\"66;20;27;36;18;262\"\n");
  WaterChemistryWindow* chem = Chemistry();
  SavedProfiles& own = chem->OwnProfiles();
  ASSERT_EQ(own.Profiles()->count(), 2);
  EXPECT_EQ(own.Profiles()->itemText(0), "Own Profile 1 (unreadable, kept as stored)");
  EXPECT_EQ(own.Profiles()->itemText(1), "Own Profile 2 (unreadable, kept as stored)");
  EXPECT_FALSE(own.UseButton()->isEnabled());
  EXPECT_EQ(own.Name()->maxLength(), SavedProfiles::kMaxNameLength);
  for (chemistry::Ion ion : {chemistry::Ion::kCalcium, chemistry::Ion::kBicarbonate}) {
    Type(chem->Source(ion), "50");
  }
  own.Name()->setText("Mine");
  own.SaveButton()->click();
  // In the file before any close.
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 3"), "50;0;0;0;0;50;Mine");
  const std::optional<std::string> file = store.Read();
  ASSERT_TRUE(file);
  EXPECT_NE(file->find("\"Own Profile 1\"=dword:00000016\n"), std::string::npos) << *file;
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 2"), "66;20;27;36;18;262");
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 3"), "50;0;0;0;0;50;Mine");
}

// A report with a field in fault is refused beside the profiles, and nothing is stored.
TEST_F(CompanionPromisesTest, AReportWithAFieldInFaultIsNotSaved) {
  WaterChemistryWindow* chem = Chemistry();
  SavedProfiles& own = chem->OwnProfiles();
  Type(chem->Source(chemistry::Ion::kCalcium), "lots");
  own.Name()->setText("Bad");
  own.SaveButton()->click();
  EXPECT_TRUE(own.Message()->isVisibleTo(chem));
  EXPECT_EQ(own.Message()->text(), "The report has a field in fault: mend it before saving");
  EXPECT_EQ(own.Profiles()->count(), 0);
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 1"), std::nullopt);
  // Mended, the same name saves.
  Type(chem->Source(chemistry::Ion::kCalcium), "40");
  own.SaveButton()->click();
  EXPECT_FALSE(own.Message()->isVisibleTo(chem));
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 1"), "40;0;0;0;0;0;Bad");
}

// Delete can be undone until the window closes: the profile comes back to its slot (or, when a
// save took that slot meanwhile, to a free one), and an undone delete leaves the store alone.
TEST_F(CompanionPromisesTest, ADeleteCanBeUndone) {
  const std::string before = std::string(kStoreHead) +
                             "Water Chemistry]\n\"Own Profile 1\"=\"1;2;3;4;5;6;Theirs\"\n"
                             "\"Own Profile 2\"=\"6;5;4;3;2;1;Mine\"\n";
  Restart(before);
  WaterChemistryWindow* chem = Chemistry();
  SavedProfiles& own = chem->OwnProfiles();
  EXPECT_FALSE(own.UndoButton()->isEnabled());
  own.Profiles()->setCurrentIndex(own.Profiles()->findText("Theirs"));
  own.DeleteButton()->click();
  ASSERT_EQ(own.Profiles()->count(), 1);
  ASSERT_TRUE(own.UndoButton()->isEnabled());
  own.UndoButton()->click();
  EXPECT_FALSE(own.UndoButton()->isEnabled());
  ASSERT_EQ(own.Profiles()->count(), 2);
  EXPECT_EQ(own.Profiles()->itemText(0), "Theirs");
  EXPECT_EQ(own.Profiles()->currentText(), "Theirs");
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 1"), "1;2;3;4;5;6;Theirs");
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 2"), "6;5;4;3;2;1;Mine");

  // A save after the delete takes the freed slot: the undone profile goes to the next free one.
  form = CreateMainWindow();
  chem = Chemistry();
  SavedProfiles& again = chem->OwnProfiles();
  again.Profiles()->setCurrentIndex(again.Profiles()->findText("Theirs"));
  again.DeleteButton()->click();
  Type(chem->Source(chemistry::Ion::kCalcium), "50");
  again.Name()->setText("New");
  again.SaveButton()->click();
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 1"), "50;0;0;0;0;0;New");
  again.UndoButton()->click();
  EXPECT_EQ(again.Profiles()->count(), 3);
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 1"), "50;0;0;0;0;0;New");
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 2"), "6;5;4;3;2;1;Mine");
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 3"), "1;2;3;4;5;6;Theirs");
}

// Another copy saved a profile and changed a field while this one was open: this one's close
// writes what it changed and leaves the rest as the other copy stored it.
TEST_F(CompanionPromisesTest, ACloseWritesOnlyWhatThisCopyChanged) {
  WaterChemistryWindow* chem = Chemistry();
  Type(chem->Source(chemistry::Ion::kMagnesium), "12");
  const std::string other = std::string(kStoreHead) +
                            "Water Chemistry]\n\"calcium\"=\"61\"\n"
                            "\"Own Profile 3\"=\"1;2;3;4;5;6;Theirs\"\n";
  std::filesystem::create_directories(store.Folder());
  std::ofstream(store.File(), std::ios::binary) << other;  // the other copy's close
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Water Chemistry", "Own Profile 3"), "1;2;3;4;5;6;Theirs");
  EXPECT_EQ(Stored("Water Chemistry", "calcium"), "61");
  EXPECT_EQ(Stored("Water Chemistry", "magnesium"), "12");
}

// Numbers stored under a decimal point, read under a decimal comma (and the reverse).
TEST_F(CompanionPromisesTest, StoredNumbersLoadUnderEitherDecimalMark) {
  for (const char mark : {',', '.'}) {
    const std::string stored = mark == ',' ? "10.25" : "10,25";
    const QString shown = mark == ',' ? QStringLiteral("10,25") : QStringLiteral("10.25");
    DestroyMainWindow(form);
    store.Write(std::string(kStoreHead) + "Mash Schedule]\n\"Units\"=\"us\"\n\"TunMass\"=\"" +
                stored + "\"\n\"Step 1 Target\"=\"1" + stored + "\"\n\"Step 1 Name\"=\"" + stored +
                "\"\n");
    SetDecimalMark(mark);
    form = CreateMainWindow();
    MashScheduleWindow* mash = Mash();
    EXPECT_EQ(mash->Field(MashField::kTunMass)->Text(), shown);
    EXPECT_EQ(mash->Steps()->Text(0, MashScheduleWindow::kTarget), u'1' + shown);
    // A name is no number: it stays as typed.
    EXPECT_EQ(mash->Steps()->Text(0, MashScheduleWindow::kName), QString::fromStdString(stored));
    EXPECT_EQ(StoredMessage(mash), "");
  }
  SetDecimalMark('.');
}

}  // namespace
}  // namespace hopvale::test
