// Links and swapped paths between another user and the brewer's settings: a save never lands
// outside the brewer's own files. A link is followed only through folders no one else controls;
// a folder swapped after it was checked is never reached, because every step goes through the
// folder held open. Also: without hard links (vfat, exFAT, some network shares) a damaged file
// is still kept aside.
//
// The fakes replace libc's openat, linkat and link in this program only: the store library is
// linked in statically, so its calls reach these first.
#include <dlfcn.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <functional>

#include "registry/file_registry_backend.h"
#include "tests/registry/save_one.h"
#include "tests/registry/unprivileged_child.h"
#include "tests/support/temp_folder.h"

namespace {

// What the fake openat does once, before the real call, when the name it is given ends in
// this; empty: nothing.
std::string swapBeforeOpening;
std::function<void()> swap;
bool refuseHardLinks = false;
int hardLinksRefused = 0;

}  // namespace

extern "C" int openat(int dir, const char* name, int flags, ...) {
  mode_t mode = 0;
  if (flags & (O_CREAT | O_TMPFILE)) {
    va_list args;
    va_start(args, flags);
    mode = va_arg(args, mode_t);
    va_end(args);
  }
  if (!swapBeforeOpening.empty() && std::string_view(name).ends_with(swapBeforeOpening)) {
    swapBeforeOpening.clear();
    swap();
  }
  using Real = int (*)(int, const char*, int, ...);
  static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "openat"));
  return real(dir, name, flags, mode);
}

extern "C" int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  if (refuseHardLinks) {
    ++hardLinksRefused;
    errno = EPERM;  // what vfat answers
    return -1;
  }
  using Real = int (*)(int, const char*, int, const char*, int);
  static const auto real = reinterpret_cast<Real>(::dlsym(RTLD_NEXT, "linkat"));
  return real(fromDir, from, toDir, to, flags);
}

extern "C" int link(const char* from, const char* to) {
  return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

namespace hopvale {
namespace {

namespace fs = std::filesystem;
using test::InChild;
using test::kNobody;
using test::ReadFile;
using test::TempFolder;
using test::WriteFile;

const std::string kVictim = "the brewer's precious file\n";

// One Save of "7" through a store whose user folder is folder.
std::string SaveOne(const fs::path& folder) {
  return test::SaveOne({folder, folder.parent_path() / "system", {}}, "7");
}

// The settings folder is swapped, after the store checked it, for one holding a link to the
// brewer's precious file: as another user who may write the parent folder would.
TEST(FileStoreSwap, AFolderSwappedAfterTheCheckIsNeverReached) {
  TempFolder temp;
  const fs::path victim = temp / "precious.txt";
  WriteFile(victim, kVictim);
  const fs::path settings = temp / "config" / "hopvale";
  WriteFile(settings / "HKEY_CURRENT_USER.reg", "REGEDIT4\n\n");
  ::chmod(settings.c_str(), 0700);
  swapBeforeOpening = "HKEY_CURRENT_USER.reg.lock";
  swap = [&] {
    fs::rename(settings, temp / "config" / "moved");
    fs::create_directory(settings);
    ::chmod(settings.c_str(), 0700);
    fs::create_symlink(victim, settings / "HKEY_CURRENT_USER.reg");
  };
  const std::string told = SaveOne(settings);
  EXPECT_TRUE(swapBeforeOpening.empty()) << "the lock file was never opened";
  EXPECT_EQ(told, "");
  EXPECT_EQ(ReadFile(victim), kVictim);
  // The save went to the folder that was checked, wherever it is now.
  EXPECT_NE(ReadFile(temp / "config" / "moved" / "HKEY_CURRENT_USER.reg").find("\"Batch Size\""),
            std::string::npos);
  EXPECT_EQ(std::distance(fs::directory_iterator(settings), fs::directory_iterator()), 1)
      << "nothing but the planted link";
}

// The brewer's own link leads through a folder another user may write; the other user replaces
// what it leads to by a link to the brewer's precious file.
struct PlantedLink {
  const char* name;
  mode_t sharedMode;  // of the shared folder the brewer's link leads into
  bool dangling;      // the brewer's link leads to no file yet
  const char* reason;
};

void PrintTo(const PlantedLink& planted, std::ostream* os) {
  *os << planted.name;
}

class PlantedLinkTest : public testing::TestWithParam<PlantedLink> {};

TEST_P(PlantedLinkTest, IsRefusedAndTheVictimUntouched) {
  const PlantedLink& planted = GetParam();
  if (::geteuid() != 0) GTEST_SKIP() << "two users need root to arrange";
  TempFolder temp;
  ::chmod(temp.path().c_str(), 0755);
  const fs::path victim = temp / "brewer" / "precious.txt";
  WriteFile(victim, kVictim);
  const fs::path shared = temp / "shared";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), planted.sharedMode);
  const fs::path settings = temp / "brewer" / "hopvale";
  fs::create_directories(settings);
  fs::create_symlink(shared / "hopvale.reg", settings / "HKEY_CURRENT_USER.reg");
  if (!planted.dangling) WriteFile(shared / "hopvale.reg", "REGEDIT4\n\n");
  std::vector<fs::path> mine = {temp / "brewer", settings, victim,
                                settings / "HKEY_CURRENT_USER.reg"};
  if (!planted.dangling) mine.push_back(shared / "hopvale.reg");
  for (const fs::path& path : mine) {
    if (::lchown(path.c_str(), kNobody + 1, kNobody + 1) != 0)
      GTEST_SKIP() << "cannot give files away";
  }
  ::chmod(settings.c_str(), 0700);

  // The other user, in the shared folder.
  const std::string attack = InChild([&]() -> std::string {
    if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return "skip: cannot become nobody";
    std::error_code ec;
    fs::remove(shared / "hopvale.reg", ec);  // denied in a sticky folder: the brewer's file
    fs::create_symlink(victim, shared / (ec ? "other.reg" : "hopvale.reg"), ec);
    return ec ? "could not plant the link: " + ec.message() : "";
  });
  if (attack.starts_with("skip: ")) GTEST_SKIP() << attack.substr(6);
  ASSERT_EQ(attack, "");
  if (!fs::is_symlink(shared / "hopvale.reg")) GTEST_SKIP() << "nothing could be planted";

  // The brewer closes the window.
  const std::string told = InChild([&]() -> std::string {
    if (::setgid(kNobody + 1) != 0 || ::setuid(kNobody + 1) != 0) return "skip: no second user";
    return SaveOne(settings);
  });
  if (told.starts_with("skip: ")) GTEST_SKIP() << told.substr(6);
  EXPECT_EQ(told, "Failed to save the settings in '" + shared.string() + "': " + planted.reason);
  EXPECT_EQ(ReadFile(victim), kVictim);
  EXPECT_TRUE(fs::is_symlink(shared / "hopvale.reg"));
}

INSTANTIATE_TEST_SUITE_P(
    Shared, PlantedLinkTest,
    testing::Values(PlantedLink{"WritableByAll", 0777, false,
                                "the folder can be written by other users"},
                    PlantedLink{"StickyWhereTheLinkDangles", 01777, true,
                                "a link or file in this shared folder belongs to another user"}),
    [](const testing::TestParamInfo<PlantedLink>& info) { return info.param.name; });

TEST(FileStoreLinks, SafeSharedFolderAndAncestorsAreTaken) {
  // A link into a sticky folder, to the brewer's own file: as the kernel allows.
  TempFolder temp;
  const fs::path shared = temp / "shared";
  fs::create_directory(shared);
  ::chmod(shared.c_str(), 01777);
  WriteFile(shared / "hopvale.reg", "REGEDIT4\n\n");
  const fs::path settings = temp / "hopvale";
  fs::create_directories(settings);
  ::chmod(settings.c_str(), 0700);
  fs::create_symlink("../shared/hopvale.reg", settings / "HKEY_CURRENT_USER.reg");
  EXPECT_EQ(SaveOne(settings), "");
  EXPECT_NE(ReadFile(shared / "hopvale.reg").find("\"Batch Size\""), std::string::npos);
}

TEST(FileStoreKeepAside, WithoutHardLinksTheDamagedFileIsCopiedAside) {
  TempFolder temp;
  const fs::path settings = temp / "hopvale";
  const std::string damaged = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\n";
  WriteFile(settings / "HKEY_CURRENT_USER.reg", damaged);
  ::chmod(settings.c_str(), 0700);
  refuseHardLinks = true;
  const std::string told = SaveOne(settings);
  refuseHardLinks = false;
  EXPECT_GT(hardLinksRefused, 0) << "the store made no hard link to refuse";
  std::vector<fs::path> aside;
  for (const auto& entry : fs::directory_iterator(settings)) {
    if (entry.path().string().find(".corrupt-") != std::string::npos) aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u) << told;
  EXPECT_EQ(ReadFile(aside[0]), damaged);
  EXPECT_EQ(told, "The settings file '" + (settings / "HKEY_CURRENT_USER.reg").string() +
                      "' could not be read (damaged or not a settings file); it was kept as '" +
                      aside[0].string() + "'");
  EXPECT_NE(ReadFile(settings / "HKEY_CURRENT_USER.reg").find("\"Batch Size\"=\"7\""),
            std::string::npos);
}

}  // namespace
}  // namespace hopvale
