// What a close stores: one write of the store for both unit systems, a unit switch that happens
// whole or not at all, and stored values the window could not show left as they were.
#include <QMenu>

#include "registry/reg_file_format.h"
#include "registry/registry.h"
#include "tests/ui/window_fixture.h"
#include "toolkit/guards.h"

namespace hopvale::test {
namespace {

// Passes everything to the store it wraps and counts the commits that reach it.
class CountingBackend : public RegistryBackend {
 public:
  explicit CountingBackend(std::shared_ptr<RegistryBackend> real) : real_(std::move(real)) {}
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, std::string_view path,
                                       bool create) override {
    return real_->OpenKey(root, path, create);
  }
  StoreOutcome Flush() override {
    ++flushes;
    return real_->Flush();
  }
  void Discard() noexcept override { real_->Discard(); }
  std::optional<std::string> TakeReadFailure() override { return real_->TakeReadFailure(); }

  int flushes = 0;

 private:
  std::shared_ptr<RegistryBackend> real_;
};

const std::string kUnreadable(30000, '\xFF');  // not UTF-8; three times as long as text

class WindowStoreRulesTest : public WindowTest {
 protected:
  // Closes the window, stores the given file, and starts again; returns the boxes of the start.
  std::vector<SeenBox> RestartWith(const std::string& file) {
    DestroyMainWindow(form);
    form = nullptr;
    store.Write(file);
    BoxWatcher boxes;
    form = CreateMainWindow();
    return boxes.Seen();
  }

  // Where the system's encoding takes every byte as a character (a Windows code page), the
  // unreadable text reads back whole and fits a field.
  static bool BytesShowAsThemselves() {
    return QString::fromLocal8Bit(kUnreadable.data(), static_cast<qsizetype>(kUnreadable.size()))
               .toLocal8Bit()
               .toStdString() == kUnreadable;
  }

  static std::string Store(const std::string& units) {
    return "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n"
           "\"Batch Size\"=\"10.0\"\n\"Grain Bill\"=\"22.0\"\n\n"
           "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Units]\n" +
           units;
  }
};

TEST_F(WindowStoreRulesTest, ACloseWritesTheStoreOnceInEitherView) {
  for (const UnitSystem shown : {UnitSystem::kUs, UnitSystem::kMetric}) {
    RunGuarded([&] { form->Units().SwitchTo(shown); });
    const std::shared_ptr<RegistryBackend> real = DefaultRegistryBackend();
    const auto counting = std::make_shared<CountingBackend>(real);
    SetDefaultRegistryBackend(counting);
    const bool stored = EndMainWindow(form);
    SetDefaultRegistryBackend(real);
    EXPECT_TRUE(stored);
    EXPECT_EQ(counting->flushes, 1) << UnitSystemName(shown);
    delete form;
    form = CreateMainWindow();
  }
  EXPECT_EQ(Stored("Units", "System"), "metric");
}

TEST_F(WindowStoreRulesTest,
       AStartThatCannotShowTheStoredSystemStaysInUsAndStoresNothingConverted) {
  if (BytesShowAsThemselves()) GTEST_SKIP() << "every stored byte is a character here";
  const std::vector<SeenBox> boxes =
      RestartWith(Store("\"System\"=\"metric\"\n\"Batch Size (metric)\"=\"" + kUnreadable +
                        "\"\n\"Batch Size (US)\"=\"10.0\"\n"));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text,
            "Metric units were not shown: the Batch Size text is longer than a field holds "
            "(64 KiB, 65536 plain characters).");
  EXPECT_EQ(form->Units().Shown(), UnitSystem::kUs);
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "10.0");
  EXPECT_EQ(Field("MaskEditGrainBill")->Text(), "22.0");
  EXPECT_EQ(Field("EditStrikeTemp")->Text(), "160.857468581293");
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Mash Data", "Batch Size"), "10.0");
  EXPECT_EQ(Stored("Mash Data", "Grain Bill"), "22.0");
  EXPECT_EQ(Stored("Temperatures", "Infusion Temp"), "150");
  EXPECT_EQ(Stored("Units", "System"), "metric") << "the stored choice stays as it was";
  EXPECT_EQ(Stored("Units", "Batch Size (metric)"), kUnreadable);
}

TEST_F(WindowStoreRulesTest, AMenuSwitchThatCannotBeShownChangesNothing) {
  if (BytesShowAsThemselves()) GTEST_SKIP() << "every stored byte is a character here";
  ASSERT_TRUE(RestartWith(Store("\"System\"=\"us\"\n\"Batch Size (metric)\"=\"" + kUnreadable +
                                "\"\n\"Batch Size (US)\"=\"10.0\"\n"))
                  .empty());
  std::map<std::string, QString> before = Results();
  BoxWatcher boxes;
  form->Menu().Menu()->actions().at(1)->trigger();
  ASSERT_EQ(boxes.Seen().size(), 1u);
  EXPECT_TRUE(boxes.Seen()[0].text.startsWith("Metric units were not shown: the Batch Size"));
  EXPECT_EQ(form->Units().Shown(), UnitSystem::kUs);
  EXPECT_TRUE(form->Menu().Menu()->actions().at(0)->isChecked()) << "the menu checks US units";
  EXPECT_EQ(Field("MaskEditGrainBill")->Text(), "22.0");
  EXPECT_EQ(Results(), before);
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Units", "System"), "us");
  EXPECT_EQ(Stored("Mash Data", "Grain Bill"), "22.0");
  EXPECT_EQ(Stored("Units", "Batch Size (metric)"), kUnreadable);
}

TEST_F(WindowStoreRulesTest, AValueAFieldCannotShowStaysInTheStoreUntilTheFieldIsEdited) {
  if (BytesShowAsThemselves()) GTEST_SKIP() << "every stored byte is a character here";
  const std::string file =
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n"
      "\"Batch Size\"=\"" +
      kUnreadable + "\"\n\"Grain Bill\"=dword:00000005\n";
  ASSERT_TRUE(RestartWith(file).empty());
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "10.0");
  EXPECT_EQ(Field("MaskEditGrainBill")->Text(), "22.0");
  ASSERT_TRUE(RestartWith(store.Read().value()).empty()) << "the close kept both as they were";
  const std::optional<RegDocument> doc = store.Parse();
  ASSERT_TRUE(doc);
  const RegKeyNode* data =
      doc->Find(RegistryRoot::kCurrentUser, {"Software", "Vantrel", "Hopvale", "Mash Data"});
  ASSERT_TRUE(data);
  EXPECT_EQ(data->Value("Batch Size")->data, kUnreadable);
  EXPECT_EQ(data->Value("Grain Bill")->type, kRegDword);

  // Once the brewer types a text, it is stored.
  Retype("MaskEditBatchSize", "12");
  DestroyMainWindow(form);
  form = nullptr;
  EXPECT_EQ(Stored("Mash Data", "Batch Size"), "12");
}

TEST_F(WindowStoreRulesTest, AMetricTextOfAnotherTypeIsDerivedFromTheUsText) {
  const std::vector<SeenBox> boxes =
      RestartWith(Store("\"System\"=\"metric\"\n\"Batch Size (metric)\"=dword:00000005\n"
                        "\"Batch Size (US)\"=\"10.0\"\n"));
  EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
  EXPECT_EQ(form->Units().Shown(), UnitSystem::kMetric);
  EXPECT_EQ(Field("MaskEditBatchSize")->Text(), "37.85");
  EXPECT_EQ(Field("EditStrikeTemp")->Text(), "71.647315716");
}

}  // namespace
}  // namespace hopvale::test
