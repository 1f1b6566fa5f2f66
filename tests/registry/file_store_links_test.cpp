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

#include <algorithm>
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

// The way to the settings folder: from the brewer's home down, or from "/" down when
// XDG_CONFIG_HOME lies elsewhere, no folder may be another user's to swap. Root arranges the
// folders for two users, the brewer and another; the save runs as the brewer, through the
// program's own store placed by HOME and XDG_CONFIG_HOME. Without root only the cases of one
// user run.
struct Way {
  fs::path home;    // the brewer's home
  fs::path folder;  // the settings folder (XDG_CONFIG_HOME/hopvale or ~/.config/hopvale)
  std::vector<fs::path> others;  // what belongs to the other user; the rest is the brewer's
  fs::path victim;               // a folder of the brewer's that the save must not touch
  // Folders the save makes on the way, besides the settings folder.
  std::vector<fs::path> made = {};
};

struct WayCase {
  const char* name;
  std::function<Way(const fs::path& root)> arrange;  // root: the test's folder, as the system
                                                     // names it (no link on the way to it)
  const char* refused;  // the folder named, below root; nullptr: the save goes through
  const char* reason;
};

void PrintTo(const WayCase& way, std::ostream* os) {
  *os << way.name;
}

fs::path MakeFolder(const fs::path& folder, mode_t mode = 0755) {
  fs::create_directories(folder);
  ::chmod(folder.c_str(), mode);
  return folder;
}

const WayCase kWays[] = {
    // The attack itself: the other user's XDG_CONFIG_HOME holds a link named hopvale that leads
    // into the brewer's ~/.ssh.
    {"XdgConfigHomeOfAnotherUserLinkingIntoSsh",
     [](const fs::path& root) {
       const fs::path home = MakeFolder(root / "brewer");
       const fs::path ssh = MakeFolder(home / ".ssh", 0700);
       WriteFile(ssh / "authorized_keys", "ssh-ed25519 AAAA brewer\n");
       const fs::path xdg = MakeFolder(root / "other" / "config");
       fs::create_symlink(ssh, xdg / "hopvale");
       return Way{home, xdg / "hopvale", {xdg, xdg / "hopvale"}, ssh};
     },
     "other/config", "the folder belongs to another user"},
    // The brewer's own XDG_CONFIG_HOME, inside a folder of the other user's, who may rename it
    // and put a link in its place.
    {"XdgConfigHomeInsideAnotherUsersFolder",
     [](const fs::path& root) {
       const fs::path home = MakeFolder(root / "brewer");
       const fs::path xdg = MakeFolder(root / "other" / "config", 0700);
       return Way{home, xdg / "hopvale", {root / "other"}, {}};
     },
     "other", "the folder belongs to another user"},
    {"LinkOnTheWayIntoAnotherUsersFolder",
     [](const fs::path& root) {
       const fs::path home = MakeFolder(root / "brewer");
       const fs::path config = MakeFolder(root / "other" / "config", 0700);
       fs::create_symlink(config, home / ".config");
       return Way{home, home / ".config" / "hopvale", {root / "other"}, {}};
     },
     "other", "the folder belongs to another user"},
    {"ConfigWritableByTheGroup",
     [](const fs::path& root) {
       const fs::path home = MakeFolder(root / "brewer");
       MakeFolder(home / ".config", 0775);
       return Way{home, home / ".config" / "hopvale", {}, {}};
     },
     "brewer/.config", "the folder can be written by other users"},
    {"HomeWritableByAll",
     [](const fs::path& root) {
       const fs::path home = MakeFolder(root / "brewer", 0777);
       return Way{home, home / ".config" / "hopvale", {}, {}};
     },
     "brewer", "the folder can be written by other users"},
    // Sticky like /tmp, and the brewer's folder in it: taken, as the kernel takes such links.
    {"XdgConfigHomeInAStickyFolder",
     [](const fs::path& root) {
       const fs::path home = MakeFolder(root / "brewer");
       const fs::path xdg = MakeFolder(MakeFolder(root / "shared", 01777) / "config", 0700);
       return Way{home, xdg / "hopvale", {}, {}};
     },
     nullptr, ""},
    {"DotfilesLinkedFromHome",
     [](const fs::path& root) {
       const fs::path home = MakeFolder(root / "brewer");
       MakeFolder(home / "dotfiles" / "config", 0700);
       fs::create_symlink("dotfiles/config", home / ".config");
       return Way{home, home / ".config" / "hopvale", {}, {}};
     },
     nullptr, ""},
    // Folders still missing are made on the way, the brewer's and closed to others.
    {"MissingFoldersAreMade",
     [](const fs::path& root) {
       const fs::path home = MakeFolder(root / "brewer");
       return Way{home,
                  home / "new" / "config" / "hopvale",
                  {},
                  {},
                  {home / "new", home / "new" / "config"}};
     },
     nullptr, ""},
};

class WayToTheFolderTest : public testing::TestWithParam<WayCase> {};

TEST_P(WayToTheFolderTest, NoFolderOnTheWayIsAnotherUsersToSwap) {
  const WayCase& way = GetParam();
  const bool root = ::geteuid() == 0;
  TempFolder temp;
  ::chmod(temp.path().c_str(), 0755);
  const fs::path base = fs::canonical(temp.path());
  const Way arranged = way.arrange(base);
  if (!arranged.others.empty() && !root) GTEST_SKIP() << "two users need root to arrange";
  const uid_t brewer = root ? kNobody + 1 : ::geteuid();
  std::vector<std::string> before;
  if (root) {
    for (const auto& entry : fs::recursive_directory_iterator(base)) {
      const bool others = std::find(arranged.others.begin(), arranged.others.end(), entry.path()) !=
                          arranged.others.end();
      const uid_t owner = others ? kNobody : brewer;
      if (::lchown(entry.path().c_str(), owner, owner) != 0)
        GTEST_SKIP() << "cannot give files away";
    }
  }
  if (!arranged.victim.empty()) {
    for (const auto& entry : fs::directory_iterator(arranged.victim)) {
      before.push_back(entry.path().filename().string());
    }
  }

  const bool existed = fs::exists(arranged.folder);
  const std::string told = InChild([&]() -> std::string {
    if (root && (::setgid(brewer) != 0 || ::setuid(brewer) != 0)) return "skip: no second user";
    // The program's own store, as the brewer's environment places it.
    ::setenv("HOME", arranged.home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", arranged.folder.parent_path().c_str(), 1);
    SetDefaultRegistryBackend(nullptr);
    return test::SaveOne(DefaultRegistryBackend(), "7");
  });
  if (told.starts_with("skip: ")) GTEST_SKIP() << told.substr(6);
  if (way.refused) {
    EXPECT_EQ(told, "Failed to save the settings in '" + (base / way.refused).string() +
                        "': " + way.reason);
    EXPECT_EQ(fs::exists(arranged.folder), existed) << "a folder made past a refused one";
    EXPECT_FALSE(fs::exists(fs::symlink_status(arranged.folder / "HKEY_CURRENT_USER.reg")))
        << "written through a refused folder";
  } else {
    EXPECT_EQ(told, "");
    EXPECT_NE(ReadFile(arranged.folder / "HKEY_CURRENT_USER.reg").find("\"Batch Size\"=\"7\""),
              std::string::npos);
    // The folders made on the way, the settings folder among them: the brewer's, closed to
    // others.
    std::vector<fs::path> made = arranged.made;
    made.push_back(arranged.folder);
    for (const fs::path& folder : made) {
      struct stat st;
      ASSERT_EQ(::stat(folder.c_str(), &st), 0) << folder;
      EXPECT_EQ(st.st_uid, brewer) << folder;
      EXPECT_EQ(st.st_mode & 07777, 0700u) << folder;
    }
  }
  if (!arranged.victim.empty()) {
    std::vector<std::string> after;
    for (const auto& entry : fs::directory_iterator(arranged.victim)) {
      after.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(after, before) << "the victim's folder changed";
  }
}

INSTANTIATE_TEST_SUITE_P(Ways, WayToTheFolderTest, testing::ValuesIn(kWays),
                         [](const testing::TestParamInfo<WayCase>& info) {
                           return info.param.name;
                         });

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
