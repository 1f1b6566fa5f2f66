// The window's inputs kept from one run to the next: the real window, started through the
// frame's construction guard over a store file of the test's own, and ended the way the
// program ends.
#include <filesystem>
#include <set>
#include <vector>

#include "calc/recalculate.h"
#include "tests/ui/box_watcher.h"
#include "tests/ui/window_fixture.h"

namespace hopvale::test {
namespace {

// Where each input lives in the store, in the order the window saves them.
struct StoredInput {
  const char* key;  // below HKEY_CURRENT_USER\Software\Vantrel\Hopvale
  const char* value;
  const char* control;
};
constexpr StoredInput kStoredInputs[] = {
    {"Hot Side Losses", "boiler loss", "EditBoilerLoss"},
    {"Mash Losses", "Lauter Tun Loss", "EditTunLoss"},
    {"Post Boil Losses", "Keg/Bottle Loss", "EditKegLoss"},
    {"Post Boil Losses", "Fermenter Loss", "EditFermenterLoss"},
    {"Mash Data", "Batch Size", "MaskEditBatchSize"},
    {"Mash Data", "Grain Bill", "MaskEditGrainBill"},
    {"Mash Data", "Thickness", "MaskEditThickness"},
    {"Mash Data", "Evaporation Rate", "MaskEditEvapRate"},
    {"Mash Data", "Boil Time", "MaskEditBoilTime"},
    {"Temperatures", "Infusion Temp", "MaskEditInfusionTemp"},
    {"Temperatures", "Grain Temp", "MaskEditGrainTemp"},
};

// A store file holding one section of the window's settings.
std::string StoreFile(const std::string& key, const std::string& valueLines) {
  return "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\" + key + "]\n" + valueLines;
}

// What the calculation gives for the initial inputs with some of them replaced.
std::map<std::string, QString> CalculatedResults(
    const std::map<std::string, std::string>& replaced) {
  struct Inputs : InputSource {
    std::map<std::string, std::string, std::less<>> texts;
    std::string_view InputText(InputField field) override {
      return texts.find(Control(field).name)->second;
    }
  } inputs;
  struct Results : ResultSink {
    std::map<std::string, QString> texts;
    void ReplaceResult(ResultField field, std::string_view text) override {
      texts[std::string(Control(field).name)] =
          QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    }
  } results;
  for (const InputControl& control : kInputControls) {
    const FieldRow& info = Info(control.field);
    inputs.texts[std::string(control.name)] = std::string(info.defaultText.us);
  }
  for (const auto& [name, text] : replaced) inputs.texts.at(name) = text;
  Recalculate(inputs, results);
  return results.texts;
}

class WindowSettingsTest : public WindowTest {
 protected:
  void SetUp() override {}

  // Builds the window and runs FormCreate under the construction guard, as the program starts.
  // Returns the boxes shown meanwhile, all while the window was still hidden.
  std::vector<SeenBox> Start() {
    BoxWatcher boxes;
    form = CreateMainWindow();
    EXPECT_FALSE(form->isVisible());
    return boxes.Seen();
  }

  void Show() {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
  }

  // Closes the window and ends as the program does (FormDestroy under its guard); returns the
  // boxes shown meanwhile.
  std::vector<SeenBox> End() {
    BoxWatcher boxes;
    form->close();
    DestroyMainWindow(form);
    form = nullptr;
    return boxes.Seen();
  }

  std::map<std::string, QString> Inputs() const {
    std::map<std::string, QString> texts;
    for (const InputControl& control : kInputControls) {
      texts[std::string(control.name)] = Field(control.name)->Text();
    }
    return texts;
  }

  void ExpectPlaceholders() const {
    for (const ResultControl& control : kResultControls) {
      EXPECT_EQ(Field(control.name)->Text().toStdString(), control.placeholder) << control.name;
    }
  }

  // The store holds exactly the five keys with the eleven string values, equal to texts (in
  // whatever order the values were first written).
  void ExpectStored(const std::map<std::string, QString>& texts) const {
#ifndef _WIN32
    const std::optional<std::string> bytes = store.Read();
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->substr(0, 9), "REGEDIT4\n");
#endif
    const std::optional<RegDocument> doc = store.Parse();
    ASSERT_TRUE(doc);
    const RegKeyNode* hopvale =
        doc->Find(RegistryRoot::kCurrentUser, {"Software", "Vantrel", "Hopvale"});
    ASSERT_TRUE(hopvale);
    std::map<std::string, std::set<std::string>> stored, wanted;
    for (const auto& [folded, key] : hopvale->Children()) {
      EXPECT_TRUE(key->Children().empty()) << key->Name();
      for (const RegKeyNode::NamedValue* named : key->Values()) {
        EXPECT_TRUE(stored[key->Name()].insert(named->name).second) << named->name;
        EXPECT_EQ(named->value.type, kRegSz) << named->name;
      }
    }
    for (const StoredInput& input : kStoredInputs) {
      wanted[input.key].insert(input.value);
      const RegKeyNode* key = hopvale->Child(input.key);
      const RegistryValue* value = key ? key->Value(input.value) : nullptr;
      ASSERT_TRUE(value) << input.value;
      EXPECT_EQ(QString::fromStdString(value->data), texts.at(input.control)) << input.value;
    }
    EXPECT_EQ(stored, wanted);
  }
};

TEST_F(WindowSettingsTest, FirstStartStoresNothingUntilTheEndThenTheElevenTexts) {
  EXPECT_TRUE(Start().empty());
  for (const InputControl& control : kInputControls) {
    const FieldRow& info = Info(control.field);
    EXPECT_EQ(Field(control.name)->Text().toStdString(), info.defaultText.us);
  }
  EXPECT_EQ(Results(), CalculatedResults({}));
  EXPECT_EQ(Field("EditStrikeTemp")->Text(), "160.857468581293");
  ASSERT_NO_FATAL_FAILURE(Show());
  Retype("MaskEditGrainBill", "22.05");
  EXPECT_TRUE(store.Empty()) << "written before the end";

  const auto shown = Inputs();
  EXPECT_EQ(shown.at("MaskEditGrainBill"), "22.05");
  EXPECT_TRUE(End().empty());
  ExpectStored(shown);
}

// Neither the empty text nor abc falls back to the default: the input shows what was stored,
// the one box names it before the window appears, and no result is reached.
TEST_F(WindowSettingsTest, StoredBatchSizeThatIsNoNumberIsShownAndReportedOnce) {
  for (const std::string stored : {"abc", ""}) {
    SCOPED_TRACE("stored '" + stored + "'");
    store.Write(
        StoreFile("Mash Data", "\"Batch Size\"=\"" + stored + "\"\n\"Grain Bill\"=\"22.0\"\n"));
    const std::vector<SeenBox> boxes = Start();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), "'" + stored + "' is not a valid floating point value.");
    EXPECT_EQ(boxes[0].title, "Hopvale");
    EXPECT_EQ(boxes[0].icon, QMessageBox::Critical);
    EXPECT_EQ(Field("MaskEditBatchSize")->Text().toStdString(), stored);
    ExpectPlaceholders();

    ASSERT_NO_FATAL_FAILURE(Show());
    BoxWatcher editing(form);
    Retype("MaskEditBatchSize", "12");
    EXPECT_TRUE(editing.Seen().empty());
    EXPECT_EQ(Results(), CalculatedResults({{"MaskEditBatchSize", "12"}}));
    EXPECT_TRUE(End().empty());
  }
}

TEST_F(WindowSettingsTest, TwoBadStoredValuesReportTheOneReadFirst) {
  store.Write(StoreFile("Mash Data", "\"Grain Bill\"=\"y\"\n\"Batch Size\"=\"x\"\n"));
  const std::vector<SeenBox> boxes = Start();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "'x' is not a valid floating point value.");
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "x");
  EXPECT_EQ(Field("MaskEditGrainBill")->Text(), "y");
  ExpectPlaceholders();
}

// A value the brewer never saw is not replaced behind their back: it stays as it was stored
// until its field is given another text.
TEST_F(WindowSettingsTest, NumberValueLeavesTheInitialTextAndIsKeptAtTheEnd) {
  store.Write(StoreFile("Mash Data", "\"Grain Bill\"=dword:00000016\n\"Thickness\"=\"1.5\"\n"));
  EXPECT_TRUE(Start().empty());
  EXPECT_EQ(Field("MaskEditGrainBill")->Text(), "22.0");
  EXPECT_EQ(Field("MaskEditThickness")->Text(), "1.5");
  EXPECT_EQ(Results(), CalculatedResults({{"MaskEditThickness", "1.5"}}));
  EXPECT_TRUE(End().empty());
  const std::optional<RegDocument> doc = store.Parse();
  ASSERT_TRUE(doc);
  const RegKeyNode* data =
      doc->Find(RegistryRoot::kCurrentUser, {"Software", "Vantrel", "Hopvale", "Mash Data"});
  ASSERT_TRUE(data);
  ASSERT_TRUE(data->Value("Grain Bill"));
  EXPECT_EQ(data->Value("Grain Bill")->type, kRegDword);
  EXPECT_EQ(data->Value("Thickness")->data, "1.5");
}

TEST_F(WindowSettingsTest, FinalResultsAreThoseOfAllLoadedValues) {
  store.Write(StoreFile("Hot Side Losses", "\"boiler loss\"=\"5\"\n") +
              "\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n"
              "\"Batch Size\"=\"12\"\n");
  EXPECT_TRUE(Start().empty());
  EXPECT_EQ(Field("EditBoilerLoss")->Text(), "5");
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "12");
  const auto expected = CalculatedResults({{"EditBoilerLoss", "5"}, {"MaskEditBatchSize", "12"}});
  EXPECT_NE(expected, CalculatedResults({{"MaskEditBatchSize", "12"}}));
  EXPECT_EQ(Results(), expected);
}

// A text the store file has to escape, with letters outside ASCII, stored as typed without any
// box, and reported once at the next start, before the window appears.
TEST_F(WindowSettingsTest, BadInputAtTheEndIsStoredUnchangedAndReportedAtTheNextStart) {
  const QString letters = QString::fromUtf8("ü€");
  const QString typed = R"(4"\x )" + letters;
  EXPECT_TRUE(Start().empty());
  ASSERT_NO_FATAL_FAILURE(Show());
  {
    BoxWatcher typing(form);
    Retype("EditFermenterLoss", R"(4"\x )");
    // Keys that QTest cannot name: key events carrying their text, as an input method sends.
    QTest::sendKeyEvent(QTest::Click, Field("EditFermenterLoss"), Qt::Key_unknown, letters,
                        Qt::NoModifier);
    EXPECT_FALSE(typing.Seen().empty());
  }
  ASSERT_EQ(Field("EditFermenterLoss")->Text(), typed);
  const auto shown = Inputs();
  EXPECT_TRUE(End().empty());
  ExpectStored(shown);

  SetDefaultRegistryBackend(nullptr);  // a new run reads the store afresh
  const std::vector<SeenBox> boxes = Start();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "'" + typed + "' is not a valid floating point value.");
  EXPECT_EQ(Field("EditFermenterLoss")->Text(), typed);
  EXPECT_EQ(Field("EditAfterKeg")->Text(), "40") << "read before the fermenter loss";
  EXPECT_EQ(Field("EditAfterFermenter")->Text(), "Edit6");
}

}  // namespace
}  // namespace hopvale::test
