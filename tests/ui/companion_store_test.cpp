// The companion windows read a store written by the version before the kit: every value it holds
// (tests/ui/landed_companion_store.reg, written by that version with every field, choice, step,
// malt, own profile and solver setting changed) comes back in the window, and the values it
// stored under names cut from their labels ("Gypsum (mash)") are written back at the close under
// the fixed names ("mash-gypsum").
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <fstream>
#include <sstream>
#include <tuple>

#include "chemistry/ions.h"
#include "chemistry/salts.h"
#include "companion/companion_table.h"
#include "companion/companion_table_view.h"
#include "companion/mash_schedule_window.h"
#include "companion/saved_profiles.h"
#include "companion/water_chemistry_window.h"
#include "tests/ui/window_fixture.h"

namespace hopvale::test {
namespace {

using chemistry::Salt;
using chemistry::Water;

class CompanionStoreTest : public WindowTest {
 protected:
  void SetUp() override {
    std::ifstream in(HOPVALE_LANDED_STORE, std::ios::binary);
    ASSERT_TRUE(in) << HOPVALE_LANDED_STORE;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    store.Write(bytes.str());
    WindowTest::SetUp();
  }
  // The value the landed version stored under name, as the window must show it.
  std::string Landed(const std::string& key, const std::string& name) const {
    return Stored(key, name).value_or("<not stored>");
  }
};

TEST_F(CompanionStoreTest, EveryValueOfTheLandedVersionLoads) {
  std::map<std::string, std::string> before;
  auto* mash = static_cast<MashScheduleWindow*>(form->CompanionWindows().Open(0));
  auto* chem = static_cast<WaterChemistryWindow*>(form->CompanionWindows().Open(1));
  ASSERT_NE(mash, nullptr);
  ASSERT_NE(chem, nullptr);

  for (std::size_t i = 0; i < mash::kMashFields.size(); ++i) {
    const std::string name(StoreName(mash::kMashFields[i]));
    // The fields that came after the landed version start at their defaults.
    const std::string expected = i < mash::kBatchMashFieldCount
                                     ? Landed("Mash Schedule", name)
                                     : DefaultText(mash::kMashFields[i], UnitSystem::kUs);
    EXPECT_EQ(mash->Field(mash::MashFieldAt(i))->Text().toStdString(), expected) << name;
  }
  EXPECT_EQ(mash->findChild<QComboBox*>("SpargeKind")->currentData().toString(), "fly");
  EXPECT_EQ(mash->StepCount()->value(), 10);
  for (std::size_t i = 0; i < mash::kMaxSteps; ++i) {
    const std::string step = "Step " + std::to_string(i + 1) + " ";
    const std::array<std::pair<int, const char*>, 4> columns{{
        {MashScheduleWindow::kName, "Name"},
        {MashScheduleWindow::kKind, "Kind"},
        {MashScheduleWindow::kTarget, "Target"},
        {MashScheduleWindow::kRest, "Rest"},
    }};
    for (const auto& [column, what] : columns) {
      EXPECT_EQ(mash->Steps()->Text(i, column).toStdString(), Landed("Mash Schedule", step + what))
          << step << what;
    }
  }

  const std::string chemistryKey = "Water Chemistry";
  for (const chemistry::IonInfo& ion : chemistry::kIons) {
    EXPECT_EQ(chem->Source(ion.ion)->Text().toStdString(),
              Landed(chemistryKey, "Source " + std::string(ion.name)));
  }
  EXPECT_EQ(chem->findChild<QComboBox*>("AlkalinityForm")->currentData().toString(), "caco3");
  for (const chemistry::SaltInfo& salt : chemistry::kSalts) {
    for (Water water : {Water::kMash, Water::kSparge}) {
      const std::string former =
          std::string(salt.name) + (water == Water::kMash ? " (mash)" : " (sparge)");
      EXPECT_EQ(chem->SaltGrams(water, salt.salt)->Text().toStdString(),
                Landed(chemistryKey, former));
      before[(water == Water::kMash ? "mash-" : "sparge-") + std::string(salt.key)] =
          Landed(chemistryKey, former);
    }
  }
  const std::array<std::pair<const char*, const char*>, 9> others{{
      {"EditDilutionMash", "Dilution (mash)"},
      {"EditDilutionSparge", "Dilution (sparge)"},
      {"EditLacticAcidMash", "Lactic acid (mash)"},
      {"EditPhosphoricAcidSparge", "Phosphoric acid (sparge)"},
      {"EditLacticStrength", "Lactic acid Strength"},
      {"EditPhosphoricStrength", "Phosphoric acid Strength"},
      {"EditAcidMaltContent", "Acid Malt Content"},
      {"EditTargetPh", "Target pH"},
      {"EditSourceCa", "Source Calcium"},
  }};
  for (const auto& [field, former] : others) {
    auto* edit = chem->findChild<TCustomEdit*>(field);
    ASSERT_NE(edit, nullptr) << field;
    EXPECT_EQ(edit->Text().toStdString(), Landed(chemistryKey, former)) << field;
  }
  for (std::size_t i = 0; i < WaterChemistryWindow::kMaxMalts; ++i) {
    const std::string malt = "Malt " + std::to_string(i + 1) + " ";
    EXPECT_EQ(chem->Grist()->Text(i, WaterChemistryWindow::kWeight).toStdString(),
              Landed(chemistryKey, malt + "Weight"));
    EXPECT_EQ(chem->Grist()->Text(i, WaterChemistryWindow::kColour).toStdString(),
              Landed(chemistryKey, malt + "Colour"));
    EXPECT_EQ(chem->Grist()->Text(i, WaterChemistryWindow::kColourUnit), "ebc");
    EXPECT_EQ(chem->Grist()->Text(i, WaterChemistryWindow::kKind), "acidulated");
  }
  // The combo boxes in the tables show the stored choices too, not only the model.
  for (const auto& [view, table, column] :
       {std::tuple{chem->GristView(), chem->Grist(), WaterChemistryWindow::kKind},
        std::tuple{mash->StepsView(), mash->Steps(), MashScheduleWindow::kKind}}) {
    for (int row = 0; row < table->rowCount(); ++row) {
      auto* box = qobject_cast<QComboBox*>(view->indexWidget(table->index(row, column)));
      ASSERT_NE(box, nullptr) << row;
      EXPECT_EQ(box->currentData().toString(), table->Text(static_cast<std::size_t>(row), column))
          << row;
      EXPECT_NE(box->currentIndex(), 0) << "the landed store holds the last kind";
    }
  }
  ASSERT_EQ(chem->OwnProfiles().Profiles()->count(), 2);
  EXPECT_EQ(chem->OwnProfiles().Profiles()->itemText(0), "My tap; spring");
  EXPECT_EQ(chem->OwnProfiles().Profiles()->itemText(1), "Well");
  EXPECT_EQ(chem->SolverTarget()->currentData().toString(), "own:Well");
  for (const chemistry::SaltInfo& salt : chemistry::kSalts) {
    EXPECT_EQ(chem->Allowed(salt.salt)->isChecked(), chemistry::Index(salt.salt) % 2 == 1)
        << salt.key;
  }

  // At the close, the values are kept under the fixed names, the earlier names left as they were.
  DestroyMainWindow(form);
  form = nullptr;
  for (const auto& [key, text] : before) {
    EXPECT_EQ(Stored(chemistryKey, key), text) << key;
  }
  EXPECT_EQ(Stored(chemistryKey, "mash-dilution"), "45.5");
  EXPECT_EQ(Stored(chemistryKey, "calcium"), "39.5");
  EXPECT_EQ(Stored(chemistryKey, "target-ph"), "86.5");
  EXPECT_EQ(Stored(chemistryKey, "Gypsum (mash)"), "47.5");
  EXPECT_EQ(Stored(chemistryKey, "Own Profile 2"), "39.5;40.5;41.5;42.5;43.5;54.257578482505;Well");
}

// A value stored under its fixed name wins over one left under its earlier name (which a copy of
// the earlier version may still write).
TEST_F(CompanionStoreTest, TheFixedNameWinsOverTheEarlierOne) {
  DestroyMainWindow(form);
  store.Write(
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Water Chemistry]\n"
      "\"Gypsum (mash)\"=\"7\"\n\"mash-gypsum\"=\"3\"\n\"Gypsum (sparge)\"=\"2\"\n");
  form = CreateMainWindow();
  auto* chem = static_cast<WaterChemistryWindow*>(form->CompanionWindows().Open(1));
  EXPECT_EQ(chem->SaltGrams(Water::kMash, Salt::kGypsum)->Text(), "3");
  EXPECT_EQ(chem->SaltGrams(Water::kSparge, Salt::kGypsum)->Text(), "2");
}

}  // namespace
}  // namespace hopvale::test
