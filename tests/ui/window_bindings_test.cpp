// The main window's bindings: the eleven lines, and end to end through the real file store on a
// form of the window's input fields: a first Load stores nothing, Save writes the five keys, and
// a later Load (new backend, new form) reads them back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "calc/water_fields.h"
#include "registry/file_registry_backend.h"
#include "settings/binding_line.h"
#include "settings/iniout.h"
#include "tests/support/temp_folder.h"
#include "toolkit/tedit.h"
#include "ui/window_fields.h"
#include "ui/window_settings.h"

namespace hopvale::test {
namespace {

TEST(WaterUsageBindings, ElevenLinesWithTheInputsDefaults) {
  const QStringList lines = WaterUsageBindingLines();
  ASSERT_EQ(lines.size(), 11);
  EXPECT_EQ(lines[0],
            "EditBoilerLoss;Text;3.5;Software\\Vantrel\\Hopvale\\Hot Side Losses;boiler loss;1;0");
  EXPECT_EQ(lines[2],
            "EditKegLoss;Text;0;Software\\Vantrel\\Hopvale\\Post Boil Losses;Keg/Bottle Loss;1;0");
  EXPECT_EQ(lines[10],
            "MaskEditGrainTemp;Text;75;Software\\Vantrel\\Hopvale\\Temperatures;Grain Temp;1;0");
  for (const QString& line : lines) {
    EXPECT_TRUE(IsValidItem(line));
    EXPECT_EQ(GetField(line, 5, u';'), "1");
    EXPECT_EQ(GetField(line, 6, u';'), "0");
  }
}

// A form holding the eleven inputs under the window's names, each counting its change events.
class InputsForm : public TForm {
  Q_OBJECT

 public:
  InputsForm() {
    setObjectName("WaterUsageForm");
    const TNotifyEvent counted{this, *FindPublishedMethod(metaObject(), u"InputChange")};
    for (const InputControl& control : kInputControls) {
      const FieldRow& input = Info(control.field);
      auto* edit = new TEdit(this);
      edit->setObjectName(QString::fromLatin1(control.name.data(), control.name.size()));
      edit->SetText(QString::fromLatin1(input.defaultText.us.data(), input.defaultText.us.size()));
      edit->SetOnChange(counted);
    }
  }
  TEdit* Input(const char* name) { return findChild<TEdit*>(name); }

  Q_INVOKABLE void InputChange(QObject*) { ++changes; }
  int changes = 0;
};

class FileStoreTest : public ::testing::Test {
 protected:
  void TearDown() override { SetDefaultRegistryBackend(nullptr); }
  void UseFreshBackend() {
    SetDefaultRegistryBackend(std::make_shared<FileRegistryBackend>(options));
  }

  TempFolder folder;
  FileRegistryStoreOptions options = StoreOptions(folder.path());
};

TEST_F(FileStoreTest, WindowBindingsRoundTrip) {
  const std::filesystem::path store =
      std::filesystem::path(options.userFolder) / "HKEY_CURRENT_USER.reg";
  {
    UseFreshBackend();
    InputsForm form;
    TIniOut* settings = CreateWaterUsageSettings(&form);
    settings->Load();
    EXPECT_EQ(form.Input("MaskEditBatchSize")->Text(), "10.0");
    EXPECT_EQ(form.changes, 0);  // every default equals the initial text
    form.Input("MaskEditBatchSize")->SetText("12");
    form.Input("EditBoilerLoss")->SetText("not a number");
    settings->Save();
  }
  ASSERT_TRUE(std::filesystem::exists(store));

  UseFreshBackend();
  InputsForm form;
  TIniOut* settings = CreateWaterUsageSettings(&form);
  settings->Load();
  EXPECT_EQ(form.Input("MaskEditBatchSize")->Text(), "12");
  EXPECT_EQ(form.Input("EditBoilerLoss")->Text(), "not a number");
  EXPECT_EQ(form.Input("MaskEditGrainTemp")->Text(), "75");
  EXPECT_EQ(form.changes, 2);
}

TEST_F(FileStoreTest, UnwritableRootAppliesDefaultsAndSavesNothing) {
  options.readOnlyRoots = {RegistryRoot::kLocalMachine};
  UseFreshBackend();
  InputsForm form;
  TIniOut* settings = CreateWaterUsageSettings(&form);
  settings->SetRegistryRoot(TIniOut::LOCAL_MACHINE);
  form.Input("EditKegLoss")->SetText("9");
  settings->Load();
  EXPECT_EQ(form.Input("EditKegLoss")->Text(), "0");
  form.Input("EditKegLoss")->SetText("9");
  settings->Save();
  SetDefaultRegistryBackend(nullptr);
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(options.systemFolder) /
                                       "HKEY_LOCAL_MACHINE.reg"));
}

}  // namespace
}  // namespace hopvale::test

#include "window_bindings_test.moc"
