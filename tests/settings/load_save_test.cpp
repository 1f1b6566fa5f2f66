// Load and Save over the in-memory registry: defaults, stored texts, the outcomes of odd values,
// the save switch, target lookup and the failures that reach the caller.
#include <gtest/gtest.h>

#include <memory>

#include "calc/errors.h"
#include "settings/errors.h"
#include "settings/iniout.h"
#include "tests/support/fake_registry.h"
#include "tests/settings/fixtures.h"
#include "toolkit/component.h"

namespace hopvale {
namespace {

using test::TEdit;

constexpr RegistryRoot kUser = RegistryRoot::kCurrentUser;
const char* const kKegKey = "Software\\Vantrel\\Hopvale\\Post Boil Losses";
const char* const kMashKey = "Software\\Vantrel\\Hopvale\\Mash Data";
const char* const kKegLine =
    "EditKegLoss;Text;0;Software\\Vantrel\\Hopvale\\Post Boil Losses;Keg/Bottle Loss;1;0";
const char* const kBatchLine =
    "MaskEditBatchSize;Text;10.0;Software\\Vantrel\\Hopvale\\Mash Data;Batch Size;1;0";

RegistryValue Sz(std::string text) {
  return {kRegSz, std::move(text)};
}

class LoadSaveTest : public ::testing::Test {
 protected:
  void SetLines(const QStringList& lines) {
    settings->Items()->Clear();
    for (const QString& line : lines) settings->Items()->Add(line);
  }
  std::optional<std::string> Stored(const char* key, const char* name) {
    const auto value = registry->Get(kUser, key, name);
    if (!value) return std::nullopt;
    EXPECT_EQ(value->type, kRegSz);
    return value->data;
  }

  test::ScopedFakeRegistry registry;
  test::TFixtureForm form;
  TIniOut* settings = new TIniOut(&form);
  TEdit& keg = *form.editKegLoss;
  TEdit& batch = *form.editBatch;
};

TEST_F(LoadSaveTest, FirstLoadTakesDefaultsAndCreatesNothingThenSaveStoresTexts) {
  SetLines({kKegLine, kBatchLine});
  keg.SetText("start");
  settings->Load();
  EXPECT_EQ(keg.Text(), "0");
  EXPECT_EQ(batch.Text(), "10.0");
  EXPECT_TRUE(registry->store->keys.empty());
  EXPECT_EQ(OwnerForm(), &form);

  keg.SetText("abc");  // any text, good or bad, is stored as it stands
  batch.SetText("");
  settings->Save();
  EXPECT_EQ(Stored(kKegKey, "Keg/Bottle Loss"), "abc");
  EXPECT_EQ(Stored(kMashKey, "Batch Size"), "");
  EXPECT_TRUE(registry->HasKey(kUser, "Software\\Vantrel"));

  keg.SetText("1");
  batch.SetText("2");
  settings->Load();
  EXPECT_EQ(keg.Text(), "abc");
  EXPECT_EQ(batch.Text(), "");
}

TEST_F(LoadSaveTest, StoredValueOutcomes) {
  struct Case {
    const char* what;
    std::optional<RegistryValue> value;  // under "Keg/Bottle Loss"; none: key without it
    const char* expected;
  } cases[] = {
      {"value missing", std::nullopt, "dflt"},
      {"string", Sz("5"), "5"},
      {"empty string", Sz(""), ""},
      {"number without data", RegistryValue{kRegDword, ""}, ""},
      {"four-byte number", RegistryValue{kRegDword, std::string("\x05\0\0\0", 4)}, "start"},
      {"expandable string, unexpanded", RegistryValue{kRegExpandSz, "%HOME%\\x"}, "%HOME%\\x"},
      {"data up to the first NUL", Sz(std::string("ab\0cd", 5)), "ab"},
  };
  SetLines({QString(kKegLine).replace(";0;Software", ";dflt;Software")});
  for (const Case& c : cases) {
    registry->store->keys.clear();
    registry->Put(kUser, kKegKey, "Other", Sz("x"));
    if (c.value) registry->Put(kUser, kKegKey, "Keg/Bottle Loss", *c.value);
    keg.SetText("start");
    settings->Load();
    EXPECT_EQ(keg.Text(), c.expected) << c.what;
  }
  // A non-string value is replaced by a string value at the next Save.
  keg.SetText("7");
  settings->Save();
  EXPECT_EQ(Stored(kKegKey, "Keg/Bottle Loss"), "7");
}

TEST_F(LoadSaveTest, StoredBytesTheEncodingCannotShowAreSavedBackAsTheyWere) {
  // Latin-1 bytes, not UTF-8 (on Windows: a byte its code page leaves undefined).
  const std::string stored = "3\xe9\x81\xff";
  SetLines({kKegLine, kBatchLine});
  registry->Put(kUser, kKegKey, "Keg/Bottle Loss", Sz(stored));
  registry->Put(kUser, kMashKey, "Batch Size", Sz("\xc3"));
  settings->Load();
  if (keg.Text().toLocal8Bit().toStdString() == stored) {
    GTEST_SKIP() << "this system's code page gives every one of these bytes back";
  }
  batch.SetText("12");  // another value edited, this one left alone
  settings->Save();
  EXPECT_EQ(Stored(kKegKey, "Keg/Bottle Loss"), stored);
  EXPECT_EQ(Stored(kMashKey, "Batch Size"), "12");
  // Once edited, the field's own text is stored.
  keg.SetText("4");
  settings->Save();
  EXPECT_EQ(Stored(kKegKey, "Keg/Bottle Loss"), "4");
}

TEST_F(LoadSaveTest, SaveSwitch) {
  SetLines({"EditKegLoss;Text;0;k;one;1; 1 ", "EditKegLoss;Text;0;k;two;1;01",
            "EditKegLoss;Text;0;k;three;1;yes", "EditKegLoss;Text;0;k;four;1",
            "EditKegLoss;Text;0;k;five;1;0"});
  registry->Put(kUser, "k", "one", Sz("kept"));
  keg.SetText("now");
  settings->Save();
  EXPECT_EQ(Stored("k", "one"), "kept");
  for (const char* name : {"two", "three", "four", "five"}) EXPECT_EQ(Stored("k", name), "now");

  SetLines({"EditKegLoss;Text;0;k;one;1;1"});  // loaded as usual
  settings->Load();
  EXPECT_EQ(keg.Text(), "kept");
}

TEST_F(LoadSaveTest, EmptyKeyAndValueNameUseTheRootsDefaultValue) {
  SetLines({"EditKegLoss;Text"});
  keg.SetText("start");
  settings->Load();
  EXPECT_EQ(keg.Text(), "");  // empty default

  keg.SetText("saved");
  settings->Save();
  EXPECT_EQ(Stored("", ""), "saved");
  keg.SetText("other");
  settings->Load();
  EXPECT_EQ(keg.Text(), "saved");
}

TEST_F(LoadSaveTest, LeadingBackslashAndBlanksAroundFieldsChangeNothing) {
  registry->Put(kUser, kKegKey, "Keg/Bottle Loss", Sz("3"));
  SetLines(
      {" \tEditKegLoss ; Text\t;0; \\Software\\Vantrel\\Hopvale\\Post Boil Losses ;  "
       "Keg/Bottle Loss \t;1;0"});
  settings->Load();
  EXPECT_EQ(keg.Text(), "3");
}

TEST_F(LoadSaveTest, NoFullAccessAppliesDefaultsAndWritesNothing) {
  registry->Put(RegistryRoot::kLocalMachine, kKegKey, "Keg/Bottle Loss", Sz("3"));
  registry->store->deniedRoots.insert(RegistryRoot::kLocalMachine);
  settings->SetRegistryRoot(TIniOut::LOCAL_MACHINE);
  SetLines({kKegLine, kBatchLine});
  keg.SetText("start");
  settings->Load();
  EXPECT_EQ(keg.Text(), "0");
  batch.SetText("12");
  settings->Save();
  EXPECT_FALSE(registry->Get(RegistryRoot::kLocalMachine, kMashKey, "Batch Size"));
  EXPECT_EQ(registry->store->keys.size(), 1u);
}

TEST_F(LoadSaveTest, TargetAndPropertyLookup) {
  auto* shadow = new TEdit(&form);
  shadow->SetName("FIXTUREFORM");
  registry->Put(kUser, "k", "v", Sz("stored"));
  SetLines({
      "FixtureForm;caption;;k;v",    // the form itself, by its exact name
      "fixtureform;Text;;k;v",       // other case: an owned component of that name
      "editinpanel;TEXT;;k;v",       // owned through a panel
      "EditKegLoss;Tex;;k;v",        // no such property: passed over
      ";Text;;k;v",                  // no component name: passed over
      "Nobody;Text;;k;v",            // no such component
      "EditKegLoss;objectName;;k;v"  // Qt's own properties are not published
  });
  keg.SetText("start");
  settings->Load();
  EXPECT_EQ(form.windowTitle(), "stored");
  EXPECT_EQ(shadow->Text(), "stored");
  EXPECT_EQ(form.editInPanel->Text(), "stored");
  EXPECT_EQ(keg.Text(), "start");
  EXPECT_EQ(keg.objectName(), "EditKegLoss");
}

TEST_F(LoadSaveTest, FailingChangeEventCostsOnlyItsOwnLine) {
  registry->Put(kUser, kMashKey, "Batch Size", Sz("abc"));
  int runs = 0;
  batch.OnChange = [&](TEdit*) {
    ++runs;
    throw EConvertError("'abc' is not a valid floating point value");
  };
  SetLines({kBatchLine, kKegLine});
  keg.SetText("start");
  settings->Load();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(batch.Text(), "abc");
  EXPECT_EQ(keg.Text(), "0");
}

TEST_F(LoadSaveTest, SaveDropsALineWithoutTextAndGoesOn) {
  SetLines({"Sink;Buddy;;k1;buddy", "Sink;Wide;;k2;wide", kKegLine});
  keg.SetText("4");
  settings->Save();
  EXPECT_TRUE(registry->HasKey(kUser, "k1"));  // opened before the failure, kept
  EXPECT_FALSE(registry->Get(kUser, "k1", "buddy"));
  EXPECT_FALSE(registry->Get(kUser, "k2", "wide"));
  EXPECT_EQ(Stored(kKegKey, "Keg/Bottle Loss"), "4");
}

TEST_F(LoadSaveTest, FormPositionKeptThroughSaveAndLoad) {
  SetLines({"FixtureForm;Left;193;Software\\Vantrel\\Hopvale\\Window;Left",
            "FixtureForm;Top;105;Software\\Vantrel\\Hopvale\\Window;Top"});
  settings->Load();
  EXPECT_EQ(form.pos(), QPoint(193, 105));  // the defaults
  form.move(250, 140);
  settings->Save();
  EXPECT_EQ(Stored("Software\\Vantrel\\Hopvale\\Window", "Left"), "250");
  EXPECT_EQ(Stored("Software\\Vantrel\\Hopvale\\Window", "Top"), "140");

  test::TFixtureForm next;  // the next run's form
  TIniOut* nextSettings = new TIniOut(&next);
  nextSettings->SetItems(settings->Items());
  nextSettings->Load();
  EXPECT_EQ(next.pos(), QPoint(250, 140));
}

TEST_F(LoadSaveTest, PropertyOfNoKindIsNeitherLoadedNorSaved) {
  registry->Put(kUser, "k", "big", Sz("123"));
  SetLines({"Sink;Big;7;k;big", "Sink;Big;7;k;absent"});
  settings->Load();
  EXPECT_EQ(form.sink->big, 5);
  form.sink->big = std::int64_t{1} << 40;
  settings->Save();
  EXPECT_EQ(Stored("k", "big"), "123");  // the stored 64-bit value survives
  EXPECT_EQ(Stored("k", "absent"), std::nullopt);
}

TEST_F(LoadSaveTest, EmptyAndBlankListsTouchNothing) {
  for (const QStringList& lines : {QStringList{}, QStringList{"", "   ", ";;;;;;", ";;3.5;;;;"}}) {
    SetLines(lines);
    keg.SetText("start");
    settings->Load();
    settings->Save();
    EXPECT_EQ(keg.Text(), "start");
    EXPECT_EQ(registry->store->opens, 0);
    EXPECT_TRUE(registry->store->keys.empty());
  }
}

TEST_F(LoadSaveTest, OwnerThatIsNoFormFailsBeforeAnyRegistryAccess) {
  SetLines({kKegLine});
  settings->Load();
  ASSERT_EQ(OwnerForm(), &form);
  const int opens = registry->store->opens;

  QObject notAForm;
  TIniOut stray(&notAForm);
  stray.Items()->Add(kKegLine);
  try {
    stray.Load();
    FAIL() << "Load succeeded";
  } catch (const EInvalidCast& failure) {
    EXPECT_STREQ(failure.what(), "Invalid class typecast");
  }
  EXPECT_THROW(stray.Save(), EInvalidCast);

  TIniOut orphan(nullptr);
  orphan.Items()->Add(kKegLine);
  EXPECT_THROW(orphan.Load(), ENoOwnerForm);
  EXPECT_THROW(orphan.Save(), ENoOwnerForm);

  EXPECT_EQ(registry->store->opens, opens);
  EXPECT_EQ(OwnerForm(), &form);  // left as the last good call set it
}

TEST(OwnerForm, ReadsAsNullOnceTheFormIsGone) {
  test::ScopedFakeRegistry registry;
  auto form = std::make_unique<test::TFixtureForm>();
  TIniOut* settings = new TIniOut(form.get());
  settings->Load();
  EXPECT_EQ(OwnerForm(), form.get());
  form.reset();
  EXPECT_EQ(OwnerForm(), nullptr);
}

}  // namespace
}  // namespace hopvale
