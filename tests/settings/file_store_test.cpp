// The main window's bindings end to end through the real file store: a first Load stores
// nothing, Save writes the five keys, and a later Load (new backend, new form) reads them back.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>

#include "calc/water_fields.h"
#include "settings/iniout.h"
#include "settings/registry/file_registry_backend.h"
#include "settings/water_usage_bindings.h"
#include "tests/settings/fixtures.h"

namespace hopvale {
namespace {

// A form holding the eleven inputs under the window's names.
class InputsForm : public test::TFixtureForm {
 public:
  InputsForm() : test::TFixtureForm("WaterUsageForm") {
    for (const InputFieldInfo& input : kInputFields) {
      auto* edit = new test::TEdit(this);
      edit->SetName(QString::fromLatin1(input.controlName.data(), input.controlName.size()));
      edit->SetText(QString::fromLatin1(input.initialText.data(), input.initialText.size()));
    }
  }
  test::TEdit* Input(const char* name) { return findChild<test::TEdit*>(name); }
};

class FileStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    options.user_folder = folder.filePath("user").toStdString();
    options.system_folder = folder.filePath("system").toStdString();
  }
  void TearDown() override { SetDefaultRegistryBackend(nullptr); }
  void UseFreshBackend() {
    SetDefaultRegistryBackend(std::make_shared<FileRegistryBackend>(options));
  }

  QTemporaryDir folder;
  FileRegistryStoreOptions options;
};

TEST_F(FileStoreTest, WindowBindingsRoundTrip) {
  const std::filesystem::path store =
      std::filesystem::path(options.user_folder) / "HKEY_CURRENT_USER.reg";
  {
    UseFreshBackend();
    InputsForm form;
    TIniOut* settings = CreateWaterUsageSettings(&form);
    settings->Load();
    EXPECT_EQ(form.Input("MaskEditBatchSize")->Text(), "10.0");
    EXPECT_EQ(form.Input("MaskEditBatchSize")->changes, 1);  // only the construction's text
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
}

TEST_F(FileStoreTest, UnwritableRootAppliesDefaultsAndSavesNothing) {
  options.read_only_roots = {RegistryRoot::kLocalMachine};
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
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(options.system_folder) /
                                       "HKEY_LOCAL_MACHINE.reg"));
}

}  // namespace
}  // namespace hopvale
