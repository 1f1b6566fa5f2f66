// --target=saved:NAME: the chemistry solves toward a profile the Water Chemistry window saved in
// the brewer's store, which the command line reads and never writes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "calc/decimal_mark.h"
#include "chemistry/profile_codec.h"
#include "cli/cli_app.h"
#include "cli/saved_profiles.h"
#include "registry/file_registry_backend.h"
#include "registry/registry.h"
#include "tests/support/fake_registry.h"
#ifndef _WIN32
#include "tests/support/temp_folder.h"
#endif

namespace hopvale::cli {
namespace {

// Where the Water Chemistry window keeps its values: written out here, so that a moved key fails.
constexpr std::string_view kChemistryStoreKey = "Software\\Vantrel\\Hopvale\\Water Chemistry";

std::string ChemistryTsv(std::vector<std::string_view> args, int* status) {
  args.insert(args.begin(), {"chemistry", "--malt=22:2L:base", "--tsv"});
  MemorySource input("");
  StringSink out;
  StringSink errors;
  *status = RunCli(args, input, out, errors);
  return out.text + errors.text;
}

// Every value of the in-memory store: its key, name, type and data.
std::vector<std::string> Values(const test::FakeRegistry& registry) {
  std::vector<std::string> values;
  for (const auto& [key, named] : registry.store->keys) {
    for (const auto& [name, value] : named) {
      values.push_back(key.second + "\\" + name + "=" + std::to_string(value.type) + ":" +
                       value.data);
    }
  }
  return values;
}

// Over whatever store the system has (the registry on Windows): the window's slots as it keeps
// them, a slot holding another type of value passed over, and nothing written.
TEST(SavedProfileLookupTest, TheWindowsSlotsAreSearchedByExactNameAndNothingIsWritten) {
  SetDecimalMark('.');
  test::ScopedFakeRegistry registry;
  const chemistry::NamedProfile soft{"Soft", {"20", "5", "10", "30", "40", "25"}};
  registry->Put(RegistryRoot::kCurrentUser, kChemistryStoreKey, chemistry::OwnProfileKey(1),
                {kRegDword, std::string("\x01\0\0\0", 4)});
  registry->Put(RegistryRoot::kCurrentUser, kChemistryStoreKey, chemistry::OwnProfileKey(5),
                {kRegSz, chemistry::EncodeProfile(soft)});
  const std::vector<std::string> before = Values(*registry);
  ASSERT_EQ(before.size(), 2u);

  int written = -1;
  const std::string expected = ChemistryTsv({"--target=Soft:20,5,10,30,40,25"}, &written);
  int saved = -1;
  EXPECT_EQ(ChemistryTsv({"--target=saved:Soft"}, &saved), expected);
  EXPECT_EQ(saved, written);
  int other = -1;
  EXPECT_NE(ChemistryTsv({"--target=saved:soft"}, &other).find("no saved profile is named"),
            std::string::npos);
  EXPECT_EQ(other, 2);
  EXPECT_EQ(Values(*registry), before);
}

#ifndef _WIN32

// Over the file store: the brewer's file is read and never changed.
class SavedProfileTest : public testing::Test {
 protected:
  void SetUp() override {
    SetDecimalMark('.');
    UseFreshStore();
  }
  void TearDown() override { SetDefaultRegistryBackend(nullptr); }

  // A new store over the folder, as a new run of the program reads it.
  void UseFreshStore() {
    SetDefaultRegistryBackend(
        std::make_shared<FileRegistryBackend>(test::StoreOptions(folder_.path())));
  }

  // Saves texts in the window's slots (slot, text), as the window does when it closes.
  void SaveSlots(const std::vector<std::pair<std::size_t, std::string>>& slots) {
    {
      TRegistry store;
      store.SetRootKey(RegistryRoot::kCurrentUser);
      ASSERT_TRUE(store.OpenKey(kChemistryStoreKey, true));
      for (const auto& [slot, text] : slots)
        store.WriteString(chemistry::OwnProfileKey(slot), text);
      store.Commit();
    }
    UseFreshStore();
  }

  // Every file below the store's folder, with its bytes.
  std::set<std::pair<std::string, std::string>> Files() const {
    std::set<std::pair<std::string, std::string>> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_.path())) {
      if (entry.is_regular_file()) {
        files.emplace(entry.path().string(), test::ReadFile(entry.path()));
      }
    }
    return files;
  }

  int Run(std::vector<std::string_view> args) {
    args.insert(args.begin(), {"chemistry", "--malt=22:2L:base", "--tsv"});
    MemorySource input("");
    out.text.clear();
    errors.text.clear();
    return RunCli(args, input, out, errors);
  }

  test::TempFolder folder_;
  StringSink out;
  StringSink errors;
};

TEST_F(SavedProfileTest, ASavedProfileIsTheTargetItsIonsWrite) {
  const chemistry::NamedProfile soft{"Mine: soft", {"20", "5", "10", "30", "40", "25"}};
  const chemistry::NamedProfile hard{"Hard", {"120", "15", "20", "300", "60", "150"}};
  SaveSlots({{0, chemistry::EncodeProfile(hard)},
             {2, "not a profile"},
             {3, chemistry::EncodeProfile(soft)}});
  const auto before = Files();

  // A written profile's name ends at its first ':'; a saved one's name is the rest of the text.
  ASSERT_EQ(Run({"--target=Soft:20,5,10,30,40,25"}), 0) << errors.text;
  const std::string written = out.text;
  ASSERT_NE(written.find("solve.mash.gypsum"), std::string::npos) << written;
  EXPECT_EQ(Run({"--target=saved:Mine: soft"}), 0) << errors.text;
  EXPECT_EQ(out.text, written);
  EXPECT_EQ(errors.text, "");
  ASSERT_EQ(Run({"--target=saved:Hard"}), 0) << errors.text;
  EXPECT_NE(out.text, written);

  // Read only: the store's files are as they were, and none was added (no lock, no copy).
  EXPECT_EQ(Files(), before);
}

TEST_F(SavedProfileTest, ANameNotSavedIsToldWithStatusTwo) {
  SaveSlots({{0, chemistry::EncodeProfile({"Hard", {"1", "2", "3", "4", "5", "6"}})}});
  EXPECT_EQ(Run({"--target=saved:hard"}), 2);  // names compare exactly
  EXPECT_EQ(out.text, "");
  EXPECT_EQ(errors.text,
            "hopvale-calc chemistry: --target: no saved profile is named 'hard' (the Water "
            "Chemistry window saves them)\n");
}

TEST_F(SavedProfileTest, NoStoreAtAllIsNoSavedProfileAndNothingIsMade) {
  EXPECT_EQ(Run({"--target=saved:Hard"}), 2);
  EXPECT_NE(errors.text.find("no saved profile is named 'Hard'"), std::string::npos);
  EXPECT_TRUE(Files().empty());
}

// The window starts with its defaults over a damaged file and keeps it aside when it next saves;
// the command line finds no profile in it and leaves it for the window.
TEST_F(SavedProfileTest, ADamagedStoreHoldsNoProfileAndIsLeftAsItIs) {
  test::WriteFile(test::UserStoreFile(folder_.path()), "this is no registry file\n");
  UseFreshStore();
  const auto before = Files();
  EXPECT_EQ(Run({"--target=saved:Hard"}), 2);
  EXPECT_NE(errors.text.find("no saved profile is named 'Hard'"), std::string::npos) << errors.text;
  EXPECT_EQ(Files(), before);
}

#endif  // _WIN32

}  // namespace
}  // namespace hopvale::cli
