// Stores the brewer cannot write or read: a save says which file and why, and leaves the old
// file as it was; a start tells once why the file could not be read and goes on with the
// defaults; a FIFO or a device in the file's place never holds the program up.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include "registry/file_registry_backend.h"
#include "tests/registry/save_one.h"
#include "tests/registry/unprivileged_child.h"
#include "tests/support/temp_folder.h"

namespace hopvale {
namespace {

namespace fs = std::filesystem;
using test::BecomeUnprivileged;
using test::InChild;
using test::kKey;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

const std::string kOldFile =
    "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n\"Batch "
    "Size\"=\"5\"\n\n";

struct Place {
  fs::path folder;  // the test's own folder
  fs::path user() const { return folder / "user"; }
  fs::path store() const { return user() / "HKEY_CURRENT_USER.reg"; }
};

struct StoreCase {
  const char* name;
  // Permissions bind everyone but root: run as nobody (the test folder handed over, all but
  // what a run under sudo left root's).
  enum { kAnyUser, kNobody, kNobodyAfterSudo } runs;
  // Makes the fault; the store file holds kOldFile before. Returns the user folder to use.
  std::function<fs::path(const Place&)> arrange;
  std::function<std::string(const Place&)> named;  // the file a save names
  const char* reason;
  const char* readReason;       // what a start tells, or nullptr when it reads nothing to tell of
  const char* leftToRoot = "";  // for kNobodyAfterSudo, relative to the test's folder
};

const StoreCase kStores[] = {
    {"SettingsFolderReadOnly", StoreCase::kNobody,
     [](const Place& p) {
       ::chmod(p.user().c_str(), 0500);
       return p.user();
     },
     [](const Place& p) { return p.user().string(); }, "Permission denied", nullptr},
    {"SettingsFolderLeftToRootBySudo", StoreCase::kNobodyAfterSudo,
     [](const Place& p) { return p.user(); }, [](const Place& p) { return p.user().string(); },
     "the folder belongs to another user", nullptr, "user"},
    {"StoreFileReadOnly", StoreCase::kNobody,
     [](const Place& p) {
       ::chmod(p.store().c_str(), 0400);
       return p.user();
     },
     [](const Place& p) { return p.store().string(); }, "Permission denied", nullptr},
    {"StoreFileLeftToRootBySudo", StoreCase::kNobodyAfterSudo,
     [](const Place& p) { return p.user(); }, [](const Place& p) { return p.store().string(); },
     "the file belongs to another user", nullptr, "user/HKEY_CURRENT_USER.reg"},
    {"StoreFileWithoutAnyPermission", StoreCase::kNobody,
     [](const Place& p) {
       ::chmod(p.store().c_str(), 0000);
       return p.user();
     },
     [](const Place& p) { return p.store().string(); }, "Permission denied", "Permission denied"},
    {"FifoInThePlaceOfTheFile", StoreCase::kAnyUser,
     [](const Place& p) {
       fs::rename(p.store(), p.folder / "old.reg");
       ::mkfifo(p.store().c_str(), 0600);
       return p.user();
     },
     [](const Place& p) { return p.store().string(); }, "not a regular file", "not a regular file"},
    {"FolderInThePlaceOfTheFile", StoreCase::kAnyUser,
     [](const Place& p) {
       fs::rename(p.store(), p.folder / "old.reg");
       fs::create_directory(p.store());
       return p.user();
     },
     [](const Place& p) { return p.store().string(); }, "Is a directory", "Is a directory"},
    {"LinkToDevZero", StoreCase::kNobody,
     [](const Place& p) {
       fs::rename(p.store(), p.folder / "old.reg");
       fs::create_symlink("/dev/zero", p.store());
       return p.user();
     },
     [](const Place&) { return std::string("/dev/zero"); }, "the file belongs to another user",
     nullptr},
    {"LinkLoop", StoreCase::kAnyUser,
     [](const Place& p) {
       fs::rename(p.store(), p.folder / "old.reg");
       fs::create_symlink("loop.reg", p.store());
       fs::create_symlink("HKEY_CURRENT_USER.reg", p.user() / "loop.reg");
       return p.user();
     },
     [](const Place& p) { return p.store().string(); }, "Too many levels of symbolic links",
     nullptr},
    {"LinkIntoAMissingFolder", StoreCase::kAnyUser,
     [](const Place& p) {
       fs::rename(p.store(), p.folder / "old.reg");
       fs::create_symlink("../gone/hopvale.reg", p.store());
       return p.user();
     },
     [](const Place& p) { return (p.user() / "../gone").string(); }, "No such file or directory",
     nullptr},
    {"SettingsFolderIsAFile", StoreCase::kAnyUser,
     [](const Place& p) {
       WriteFile(p.folder / "file", kOldFile);
       return p.folder / "file";
     },
     [](const Place& p) { return (p.folder / "file").string(); }, "Not a directory", nullptr},
    {"ConfigFolderIsAFile", StoreCase::kAnyUser,
     [](const Place& p) {
       WriteFile(p.folder / "config", kOldFile);
       return p.folder / "config" / "hopvale";
     },
     [](const Place& p) { return (p.folder / "config").string(); }, "Not a directory", nullptr},
    {"HomeNotWritable", StoreCase::kNobody,
     [](const Place& p) {
       fs::create_directory(p.folder / "home");
       ::chmod((p.folder / "home").c_str(), 0500);
       return p.folder / "home" / ".config" / "hopvale";
     },
     [](const Place& p) { return (p.folder / "home" / ".config").string(); }, "Permission denied",
     nullptr},
    {"NoHomeAtAll", StoreCase::kAnyUser, [](const Place&) { return fs::path(); },
     [](const Place&) { return std::string("~/.config/hopvale/HKEY_CURRENT_USER.reg"); },
     "there is no home folder to keep them in", nullptr},
};

// What a session that only read has to tell: its commit writes nothing.
std::string CommitTellingUnread(TRegistry& reg) {
  try {
    return reg.Commit().unread;
  } catch (const EStoreWriteError& e) {
    return "commit failed: " + e.Message();
  }
}

void PrintTo(const StoreCase& store, std::ostream* os) {
  *os << store.name;
}

class UnusableStoreTest : public testing::TestWithParam<StoreCase> {};

TEST_P(UnusableStoreTest, IsToldAndTheOldFileStaysAsItWas) {
  const StoreCase& store = GetParam();
  TempFolder temp;
  const Place place{temp.path()};
  WriteFile(place.store(), kOldFile);
  const std::string problems = InChild([&]() -> std::string {
    const fs::path user = store.arrange(place);
    if (store.runs == StoreCase::kNobodyAfterSudo && ::geteuid() != 0) {
      return "skip: leaving a file to root needs root";
    }
    if (store.runs != StoreCase::kAnyUser) {
      const fs::path roots =
          store.runs == StoreCase::kNobodyAfterSudo ? place.folder / store.leftToRoot : fs::path();
      const std::string dropped = BecomeUnprivileged(place.folder, roots);
      if (!dropped.empty()) return dropped;
    }
    const FileRegistryStoreOptions options{user, place.folder / "system", {}};
    std::string problems;
    {
      // The start: defaults, and the reason told once.
      TRegistry reg(std::make_shared<FileRegistryBackend>(options));
      if (reg.OpenKey(kKey, false)) problems += "a key opened; ";
      const std::string told = CommitTellingUnread(reg);
      const std::string want = store.readReason ? "Failed to read the settings in '" +
                                                      store.named(place) + "': " + store.readReason
                                                : "";
      if (told != want) problems += "start told '" + told + "'; ";
      reg.OpenKey(kKey, false);
      if (!CommitTellingUnread(reg).empty()) problems += "told twice; ";
    }
    TRegistry reg(std::make_shared<FileRegistryBackend>(options));
    std::string message;
    try {
      if (reg.OpenKey(kKey, true)) reg.WriteString("Batch Size", "7");
      reg.Commit();
    } catch (const EStoreWriteError& e) {
      message = e.Message();
    }
    const std::string want =
        "Failed to save the settings in '" + store.named(place) + "': " + store.reason;
    if (message != want) problems += "save told '" + message + "', wanted '" + want + "'; ";
    return problems;
  });
  if (problems.starts_with("skip: ")) GTEST_SKIP() << problems.substr(6);
  EXPECT_EQ(problems, "");
  // Whatever held the old settings holds them still.
  const fs::path old = fs::exists(temp / "old.reg") ? temp / "old.reg" : place.store();
  ::chmod(old.c_str(), 0600);
  EXPECT_TRUE(ReadFile(old) == kOldFile) << "the old file changed";
}

INSTANTIATE_TEST_SUITE_P(Stores, UnusableStoreTest, testing::ValuesIn(kStores),
                         [](const testing::TestParamInfo<StoreCase>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace hopvale
