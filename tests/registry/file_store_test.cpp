// What the file store adds to the contract: its file, where it lives, and how it keeps a file
// it cannot read.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include "registry/default_backend.h"
#include "registry/file_registry_backend.h"
#include "registry/reg_file_format.h"
#include "tests/support/temp_folder.h"

namespace hopvale {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

using Line = test::StoredText;
// The main window's values, in the order its Save writes them.
constexpr auto& kMainWindow = test::kMainWindowValues;

class FileStoreTest : public testing::Test {
 protected:
  std::shared_ptr<FileRegistryBackend> Backend() {
    return std::make_shared<FileRegistryBackend>(test::StoreOptions(folder_.path()));
  }
  fs::path UserFile() { return test::UserStoreFile(folder_.path()); }

  void Save(std::shared_ptr<RegistryBackend> backend, const Line* begin, const Line* end) {
    TRegistry reg(std::move(backend));
    for (const Line* line = begin; line != end; ++line) {
      reg.CloseKey();
      ASSERT_TRUE(reg.OpenKey(line->key, true));
      reg.WriteString(line->name, line->text);
    }
    lastSave_ = reg.Commit();
  }

  TempFolder folder_;
  StoreOutcome lastSave_;  // of the last Save
};

TEST_F(FileStoreTest, SaveWritesAFileThatRegeditReads) {
  Save(Backend(), std::begin(kMainWindow), std::end(kMainWindow));
  EXPECT_EQ(ReadFile(UserFile()),
            "REGEDIT4\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Hot Side Losses]\n"
            "\"boiler loss\"=\"3.5\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n"
            "\"Batch Size\"=\"10.0\"\n"
            "\"Grain Bill\"=\"22.0\"\n"
            "\"Thickness\"=\"1.33\"\n"
            "\"Evaporation Rate\"=\"10\"\n"
            "\"Boil Time\"=\"2\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Losses]\n"
            "\"Lauter Tun Loss\"=\"1.75\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Post Boil Losses]\n"
            "\"Keg/Bottle Loss\"=\"0\"\n"
            "\"Fermenter Loss\"=\"4\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Temperatures]\n"
            "\"Infusion Temp\"=\"150\"\n"
            "\"Grain Temp\"=\"75\"\n"
            "\n");
  struct stat st;
  ASSERT_EQ(::stat(UserFile().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  ASSERT_EQ(::stat((folder_ / "user").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(FileStoreTest, NamesKeepTheirFirstSpellingAndAwkwardTextsGoOutAsHex) {
  const Line first[] = {{"Software\\Vantrel", "Batch Size", "10.0"}};
  const Line second[] = {{"\\SOFTWARE\\vantrel", "batch size", "a\"b\\c\nd"}, {"", "", "root"}};
  Save(Backend(), std::begin(first), std::end(first));
  Save(Backend(), std::begin(second), std::end(second));
  EXPECT_EQ(ReadFile(UserFile()),
            "REGEDIT4\n"
            "\n"
            "[HKEY_CURRENT_USER]\n"
            "@=\"root\"\n"
            "\n"
            "[HKEY_CURRENT_USER\\Software\\Vantrel]\n"
            "\"Batch Size\"=hex(1):61,22,62,5c,63,0a,64\n"
            "\n");
}

TEST_F(FileStoreTest, KeysOfOtherRootsInTheFileAreKept) {
  const std::string merged = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Other]\n\"x\"=\"1\"\n\n";
  WriteFile(UserFile(), merged);
  const Line line[] = {{"Software", "y", "2"}};
  Save(Backend(), std::begin(line), std::end(line));
  EXPECT_EQ(ReadFile(UserFile()),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n\"y\"=\"2\"\n\n" + merged.substr(10));
}

TEST_F(FileStoreTest, CorruptFileIsKeptAsideAndNotOverwritten) {
  const std::string garbage = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n\"unterminated=1\n";
  WriteFile(UserFile(), garbage);
  {
    TRegistry reg(Backend());
    EXPECT_FALSE(reg.OpenKey("Software", false));
  }
  EXPECT_EQ(ReadFile(UserFile()), garbage) << "a Load must leave the file alone";

  const Line line[] = {{"Software", "Batch Size", "12"}};
  Save(Backend(), std::begin(line), std::end(line));
  const std::string told = lastSave_.notice;
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(folder_ / "user")) {
    if (entry.path().filename().string().starts_with("HKEY_CURRENT_USER.reg.corrupt-")) {
      aside.push_back(entry.path());
    }
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(ReadFile(aside[0]), garbage);
  EXPECT_EQ(lastSave_.keptAsideAt, aside[0].string());
  EXPECT_EQ(told, "The settings file '" + UserFile().string() +
                      "' could not be read (damaged or not a settings file); it was kept as '" +
                      aside[0].string() + "'");
  EXPECT_EQ(ReadFile(UserFile()),
            "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n\"Batch Size\"=\"12\"\n\n");
}

TEST_F(FileStoreTest, StoreUnderANonFolderCannotBeOpened) {
  // Holds for root too, unlike a folder without write permission.
  WriteFile(folder_ / "plain-file", "x");
  auto backend = std::make_shared<FileRegistryBackend>(
      FileRegistryStoreOptions{folder_ / "user", folder_ / "plain-file" / "hopvale", {}});
  TRegistry reg(backend);
  reg.SetRootKey(RegistryRoot::kLocalMachine);
  EXPECT_FALSE(reg.OpenKey("", false));
  EXPECT_FALSE(reg.OpenKey("Software\\Vantrel", true));
  reg.SetRootKey(RegistryRoot::kCurrentUser);
  EXPECT_TRUE(reg.OpenKey("Software\\Vantrel", true));

  TRegistry homeless(std::make_shared<FileRegistryBackend>(FileRegistryStoreOptions{}));
  EXPECT_FALSE(homeless.OpenKey("", false));
  EXPECT_FALSE(homeless.OpenKey("Software\\Vantrel", true));
}

TEST_F(FileStoreTest, ReadOnlyFolderRefusesFullAccess) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write a read-only folder";
  WriteFile(UserFile(), "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n\"a\"=\"1\"\n");
  ::chmod((folder_ / "user").c_str(), 0500);
  TRegistry reg(Backend());
  EXPECT_FALSE(reg.OpenKey("Software", false));
  EXPECT_FALSE(reg.OpenKey("Software\\New", true));
}

TEST_F(FileStoreTest, ReadsSeeOtherWritersAndWritesKeepTheirs) {
  auto mine = Backend();
  const Line a[] = {{"Software", "a", "1"}};
  Save(mine, std::begin(a), std::end(a));

  TRegistry reg(mine);
  ASSERT_TRUE(reg.OpenKey("Software", true));
  reg.WriteString("mine", "pending");
  const Line b[] = {{"Software", "b", "2"}};
  Save(Backend(), std::begin(b), std::end(b));  // another process, meanwhile

  ASSERT_TRUE(reg.OpenKey("Software", false));
  EXPECT_EQ(reg.ReadString("b"), "2");
  EXPECT_EQ(reg.ReadString("mine"), "pending");
  mine->Flush();

  TRegistry later(Backend());
  ASSERT_TRUE(later.OpenKey("Software", false));
  EXPECT_EQ(later.ReadString("a"), "1");
  EXPECT_EQ(later.ReadString("b"), "2");
  EXPECT_EQ(later.ReadString("mine"), "pending");
}

// A session holds its way to the file only until it ends, by a commit or without one: the
// next session finds a folder that was replaced meanwhile (a restore from a backup, a sync tool).
TEST_F(FileStoreTest, TheNextSessionFindsAReplacedFolder) {
  for (const bool commit : {true, false}) {
    SCOPED_TRACE(commit ? "ended by a commit" : "ended without one");
    auto mine = Backend();
    const Line before[] = {{"Software", "a", "before"}};
    Save(Backend(), std::begin(before), std::end(before));
    {
      TRegistry reg(mine);
      ASSERT_TRUE(reg.OpenKey("Software", false));
      EXPECT_EQ(reg.ReadString("a"), "before");
      if (commit) reg.Commit();
    }
    const fs::path store = UserFile().parent_path();
    fs::rename(store, folder_ / "replaced");
    const Line after[] = {{"Software", "a", "after"}};
    Save(Backend(), std::begin(after), std::end(after));

    TRegistry next(mine);
    ASSERT_TRUE(next.OpenKey("Software", false));
    EXPECT_EQ(next.ReadString("a"), "after");
    fs::remove_all(folder_ / "replaced");
  }
}

TEST_F(FileStoreTest, SymbolicLinkToTheFileStaysALink) {
  const fs::path real = folder_ / "dotfiles" / "hopvale.reg";
  WriteFile(real, "REGEDIT4\n\n");
  fs::create_directories(folder_ / "user");
  fs::create_symlink(real, UserFile());
  const Line line[] = {{"Software", "a", "1"}};
  Save(Backend(), std::begin(line), std::end(line));
  EXPECT_TRUE(fs::is_symlink(UserFile()));
  EXPECT_EQ(ReadFile(real), "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n\"a\"=\"1\"\n\n");
}

class EnvironmentVariable {
 public:
  explicit EnvironmentVariable(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) saved_ = v;
  }
  ~EnvironmentVariable() {
    if (saved_) {
      ::setenv(name_, saved_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  void Set(const char* value) { ::setenv(name_, value, 1); }
  void Unset() { ::unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> saved_;
};

TEST(DefaultStoreFolders, UserFolderFollowsXdgConfigHome) {
  EnvironmentVariable xdg("XDG_CONFIG_HOME");
  EnvironmentVariable home("HOME");
  home.Set("/home/brewer");
  EXPECT_EQ(DefaultHomeFolder(), fs::path("/home/brewer"));
  xdg.Set("/srv/config");
  EXPECT_EQ(DefaultUserStoreFolder(), fs::path("/srv/config/hopvale"));
  for (const char* ignored : {"", "relative/config"}) {
    xdg.Set(ignored);
    EXPECT_EQ(DefaultUserStoreFolder(), fs::path("/home/brewer/.config/hopvale")) << ignored;
  }
  xdg.Unset();
  EXPECT_EQ(DefaultUserStoreFolder(), fs::path("/home/brewer/.config/hopvale"));
  // Never a folder relative to wherever the program was started.
  home.Set("relative/home");
  const fs::path fallback = DefaultUserStoreFolder();
  EXPECT_TRUE(fallback.empty() || fallback.is_absolute()) << fallback;
  EXPECT_EQ(DefaultHomeFolder().empty(), fallback.empty());
  EXPECT_TRUE(DefaultHomeFolder().empty() || DefaultHomeFolder().is_absolute());
  EXPECT_EQ(DefaultSystemStoreFolder(), fs::path("/etc/xdg/hopvale"));
}

}  // namespace
}  // namespace hopvale
