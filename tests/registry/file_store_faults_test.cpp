// The file store under faults and hostile files: a write that fails is reported with the file
// and the system's reason and changes nothing on disk; a lock held elsewhere is waited for only
// so long; a folder another user controls is refused; the brewer's own links are followed;
// files too large to be settings, or damaged ones, are kept aside whole (beside a link's target)
// and told once; and a value too large to hold costs that value alone.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include "registry/file_registry_backend.h"
#include "registry/reg_file_format.h"
#include "registry/store_file.h"
#include "tests/registry/save_one.h"
#include "tests/registry/unprivileged_child.h"
#include "tests/support/temp_folder.h"

namespace hopvale {
namespace {

namespace fs = std::filesystem;
using test::BecomeUnprivileged;
using test::InChild;
using test::kNobody;
using test::ReadFile;
using test::SaveOne;
using test::TempFolder;
using test::WriteFile;

const std::string kOldFile = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software]\n\"old\"=\"1\"\n\n";

FileRegistryStoreOptions Options(const fs::path& folder) {
  return test::StoreOptions(folder);
}

fs::path StoreFile(const fs::path& folder) {
  return test::UserStoreFile(folder);
}

std::vector<std::string> TemporaryFiles(const fs::path& folder) {
  std::vector<std::string> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.find(".tmp-") != std::string::npos) found.push_back(name);
  }
  return found;
}

// The files kept aside in folder.
std::vector<fs::path> KeptAside(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
      found.push_back(entry.path());
    }
  }
  return found;
}

struct FailingWrite {
  const char* name;
  enum { kAnyUser, kUnprivileged, kMountsFileSystem } needs;
  // Arranges the fault around the saved store in folder; returns "skip: ..." when it cannot.
  std::function<std::string(const fs::path& folder)> arrange;
  const char* named;   // the file the message names, relative to folder
  const char* reason;  // the system's reason in the message
};

const FailingWrite kFailingWrites[] = {
    {"lock is a folder", FailingWrite::kAnyUser,
     [](const fs::path& folder) {
       fs::create_directory(StoreFile(folder).string() + ".lock");
       return std::string();
     },
     "user/HKEY_CURRENT_USER.reg.lock", "Is a directory"},
    {"lock not writable", FailingWrite::kUnprivileged,
     [](const fs::path& folder) {
       // As a run under sudo leaves it: root's own.
       const fs::path lock = StoreFile(folder).string() + ".lock";
       WriteFile(lock, "");
       ::chmod(lock.c_str(), ::geteuid() == 0 ? 0600 : 0400);
       return BecomeUnprivileged(folder, lock);
     },
     "user/HKEY_CURRENT_USER.reg.lock", "Permission denied"},
    {"no space left for the temporary file", FailingWrite::kMountsFileSystem,
     [](const fs::path& folder) {
       if (::geteuid() != 0) return std::string("skip: mounting needs root");
       if (::unshare(CLONE_NEWNS) != 0 ||
           ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
         return std::string("skip: no private mount namespace");
       }
       const fs::path user = folder / "user";
       if (::mount("tmpfs", user.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
         return std::string("skip: cannot mount tmpfs");
       }
       WriteFile(StoreFile(folder), kOldFile);
       WriteFile(user / "HKEY_CURRENT_USER.reg.lock", "");
       // Fill what is left.
       const int fd = ::open((user / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
       const std::string block(4096, 'f');
       while (::write(fd, block.data(), block.size()) > 0) {
       }
       ::close(fd);
       return std::string();
     },
     "user/HKEY_CURRENT_USER.reg", "No space left on device"},
    {"read-only folder of the link's target", FailingWrite::kUnprivileged,
     [](const fs::path& folder) {
       const fs::path target = folder / "dotfiles" / "hopvale.reg";
       WriteFile(target, kOldFile);
       fs::remove(StoreFile(folder));
       fs::create_symlink(target, StoreFile(folder));
       std::string dropped = BecomeUnprivileged(folder);
       ::chmod((folder / "dotfiles").c_str(), 0500);
       return dropped;
     },
     "dotfiles/hopvale.reg", "Permission denied"},
};

void PrintTo(const FailingWrite& fault, std::ostream* os) {
  *os << fault.name;
}

class FailingWriteTest : public testing::TestWithParam<FailingWrite> {};

TEST_P(FailingWriteTest, IsReportedWithFileAndReasonAndChangesNothing) {
  const FailingWrite& fault = GetParam();
  TempFolder temp;
  const fs::path folder = temp.path();
  WriteFile(StoreFile(folder), kOldFile);
  const std::string problems = InChild([&]() -> std::string {
    const std::string arranged = fault.arrange(folder);
    if (!arranged.empty()) return arranged;
    const fs::path real = fs::weakly_canonical(StoreFile(folder));
    const std::string message = SaveOne(Options(folder), std::string(20000, '7'));
    std::string problems;
    const std::string want =
        "Failed to save the settings in '" + (folder / fault.named).string() + "': " + fault.reason;
    if (message != want) problems += "message '" + message + "', wanted '" + want + "'; ";
    if (ReadFile(real) != kOldFile) problems += "the old file changed; ";
    for (const fs::path& place : {folder / "user", real.parent_path()}) {
      for (const std::string& name : TemporaryFiles(place)) problems += "left " + name + "; ";
      if (place == real.parent_path()) break;
    }
    return problems;
  });
  if (problems.starts_with("skip: ")) GTEST_SKIP() << problems.substr(6);
  EXPECT_EQ(problems, "");
}

INSTANTIATE_TEST_SUITE_P(Faults, FailingWriteTest, testing::ValuesIn(kFailingWrites),
                         [](const testing::TestParamInfo<FailingWrite>& info) {
                           std::string name;
                           for (const char* c = info.param.name; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

TEST(FileStoreLock, HeldElsewhereTheSaveGivesUpWithinTheBound) {
  TempFolder temp;
  WriteFile(StoreFile(temp.path()), kOldFile);
  const std::string lock = StoreFile(temp.path()).string() + ".lock";
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t holder = ::fork();
  if (holder == 0) {
    const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
    ::flock(fd, LOCK_EX);
    [[maybe_unused]] const ssize_t n = ::write(ready[1], "x", 1);
    ::pause();
    ::_exit(0);
  }
  char byte;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);

  FileRegistryStoreOptions options = Options(temp.path());
  options.lockWait = std::chrono::milliseconds(300);
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(SaveOne(options), "Failed to save the settings in '" + lock +
                                  "': locked by another program for more than 0.3 seconds");
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));

  // A termination signal ends a long wait at once.
  options.lockWait = std::chrono::seconds(60);
  start = std::chrono::steady_clock::now();
  std::thread signal([] {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    InterruptStoreLockWaits();
  });
  EXPECT_EQ(SaveOne(options), "Failed to save the settings in '" + lock +
                                  "': the wait for another program's lock was ended by a signal");
  signal.join();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_EQ(ReadFile(StoreFile(temp.path())), kOldFile);

  ::kill(holder, SIGKILL);
  ::waitpid(holder, nullptr, 0);
  // An interrupt before a wait does not end it: the lock is free now, and the save goes through.
  InterruptStoreLockWaits();
  EXPECT_EQ(SaveOne(options), "");
}

// A folder others control, with a link planted in it to a file of the brewer's.
struct UnsafeFolder {
  const char* name;
  mode_t mode;
  bool foreign_owner;  // needs root to arrange
  const char* reason;
};

void PrintTo(const UnsafeFolder& unsafe, std::ostream* os) {
  *os << unsafe.name;
}

class UnsafeFolderTest : public testing::TestWithParam<UnsafeFolder> {};

TEST_P(UnsafeFolderTest, IsRefusedAndTheLinkTargetUntouched) {
  const UnsafeFolder& unsafe = GetParam();
  if (unsafe.foreign_owner && ::geteuid() != 0) GTEST_SKIP() << "giving a folder away needs root";
  TempFolder temp;
  const fs::path victim = temp / "victim" / "own.reg";
  WriteFile(victim, kOldFile);
  ::chmod(victim.c_str(), 0644);
  const fs::path user = temp / "user";
  fs::create_directory(user);
  fs::create_symlink(victim, StoreFile(temp.path()));
  ::chmod(user.c_str(), unsafe.mode);
  if (unsafe.foreign_owner) {
    ASSERT_EQ(::chown(user.c_str(), kNobody, kNobody), 0);
  }

  EXPECT_EQ(SaveOne(Options(temp.path())),
            "Failed to save the settings in '" + user.string() + "': " + unsafe.reason);
  EXPECT_EQ(ReadFile(victim), kOldFile);
  struct stat st;
  ASSERT_EQ(::stat(victim.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0644u);
  EXPECT_EQ(std::distance(fs::directory_iterator(user), fs::directory_iterator()), 1)
      << "nothing but the planted link";
  // Nor is anything read from there.
  TRegistry reg(std::make_shared<FileRegistryBackend>(Options(temp.path())));
  EXPECT_FALSE(reg.OpenKey("Software", false));
}

INSTANTIATE_TEST_SUITE_P(
    Folders, UnsafeFolderTest,
    testing::Values(
        UnsafeFolder{"OwnedByAnotherUser", 0700, true, "the folder belongs to another user"},
        UnsafeFolder{"WritableByGroup", 0770, false, "the folder can be written by other users"},
        UnsafeFolder{"WritableByOthers", 01777, false, "the folder can be written by other users"}),
    [](const testing::TestParamInfo<UnsafeFolder>& info) { return info.param.name; });

TEST(FileStoreLinks, OwnLinkSavesThroughAndCleansBesideTheTarget) {
  TempFolder temp;
  const fs::path dotfiles = temp / "dotfiles";
  const fs::path target = dotfiles / "hopvale.reg";
  WriteFile(target, kOldFile);
  WriteFile(dotfiles / "hopvale.reg.tmp-999-0", "left by a killed save");
  fs::create_directories(temp / "user");
  fs::create_symlink("../dotfiles/hopvale.reg", StoreFile(temp.path()));
  EXPECT_EQ(SaveOne(Options(temp.path())), "");
  EXPECT_TRUE(fs::is_symlink(StoreFile(temp.path())));
  EXPECT_NE(ReadFile(target).find("\"Batch Size\"=\"new\""), std::string::npos);
  EXPECT_EQ(TemporaryFiles(dotfiles), std::vector<std::string>{});
}

TEST(FileStoreLinks, DanglingLinkGetsItsTargetCreated) {
  TempFolder temp;
  const fs::path target = temp / "dotfiles" / "hopvale.reg";
  fs::create_directories(target.parent_path());
  fs::create_directories(temp / "user");
  fs::create_symlink(target, StoreFile(temp.path()));
  EXPECT_EQ(SaveOne(Options(temp.path())), "");
  EXPECT_TRUE(fs::is_symlink(StoreFile(temp.path())));
  EXPECT_NE(ReadFile(target).find("\"Batch Size\"=\"new\""), std::string::npos);
}

TEST(FileStoreLinks, DamagedTargetIsKeptAsideBesideItAndTheLinkStays) {
  TempFolder temp;
  const fs::path target = temp / "dotfiles" / "hopvale.reg";
  const std::string damaged = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\n\"old\"=\"1\"\n";
  WriteFile(target, damaged);
  fs::create_directories(temp / "user");
  fs::create_symlink("../dotfiles/hopvale.reg", StoreFile(temp.path()));
  const std::string told = SaveOne(Options(temp.path()));
  EXPECT_TRUE(fs::is_symlink(StoreFile(temp.path())));
  EXPECT_EQ(fs::read_symlink(StoreFile(temp.path())), "../dotfiles/hopvale.reg");
  EXPECT_NE(ReadFile(target).find("\"Batch Size\"=\"new\""), std::string::npos);
  // Beside the target only.
  EXPECT_EQ(KeptAside(temp / "user"), std::vector<fs::path>{});
  const std::vector<fs::path> aside = KeptAside(temp / "dotfiles");
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(aside[0])));
  EXPECT_EQ(ReadFile(aside[0]), damaged);
  EXPECT_EQ(told, "The settings file '" + StoreFile(temp.path()).string() +
                      "' could not be read (damaged or not a settings file); it was kept as '" +
                      fs::canonical(aside[0]).string() + "'");
}

// A file holding one key with values of the given sizes (filled with digits).
std::string FileWithValues(const std::vector<std::size_t>& sizes) {
  std::string file = "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other]\n";
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    file += "\"v" + std::to_string(i) + "\"=\"" + std::string(sizes[i], '1') + "\"\n";
  }
  return file + "\n";
}

// Values that make the file exactly bytes long: as many of the largest value a file may hold as
// fit, the last one shortened. Counted line by line, since the cases are made at every start of
// the test program, one start per test.
std::vector<std::size_t> ValuesForFileSize(std::size_t bytes) {
  std::vector<std::size_t> sizes;
  std::size_t length = FileWithValues(sizes).size();
  while (length < bytes) {
    // "vN"="...", its quotes and its line end.
    const std::size_t name = std::to_string(sizes.size()).size() + 1;
    length += name + 6 + kMaxRegValueBytes;
    sizes.push_back(kMaxRegValueBytes);
    if (length > bytes) {
      sizes.back() -= length - bytes;
      length = bytes;
    }
  }
  return sizes;
}

struct SizeCase {
  const char* name;
  std::vector<std::size_t> values;  // the sizes of the file's values (FileWithValues)
  enum {
    kRead,          // a settings file, read and written as usual
    kReadButFull,   // read, but the store refuses to write a file over the limit
    kKeptAside,     // no settings file: read as none, kept aside whole at the save, and told
    kValueLeftOut,  // read without the value too large to hold, kept aside whole, and told
  } outcome;
  const char* why = "";  // told for kKeptAside
};

void PrintTo(const SizeCase& size, std::ostream* os) {
  *os << size.name;
}

class SizeLimitTest : public testing::TestWithParam<SizeCase> {};

TEST_P(SizeLimitTest, BeyondTheLimitsTheFileIsKeptAsideWhole) {
  const SizeCase& size = GetParam();
  const std::string content = FileWithValues(size.values);
  TempFolder temp;
  const std::string file = StoreFile(temp.path()).string();
  WriteFile(StoreFile(temp.path()), content);
  {
    TRegistry reg(std::make_shared<FileRegistryBackend>(Options(temp.path())));
    EXPECT_EQ(reg.OpenKey("Software\\Other", false), size.outcome != SizeCase::kKeptAside);
    if (size.outcome == SizeCase::kValueLeftOut) {
      EXPECT_FALSE(reg.ValueExists("v0"));
    }
  }
  const std::string message = SaveOne(Options(temp.path()));
  const std::vector<fs::path> aside = KeptAside(temp / "user");
  const std::string saved = ReadFile(StoreFile(temp.path()));
  if (size.outcome == SizeCase::kRead) {
    EXPECT_EQ(message, "");
    EXPECT_TRUE(aside.empty());
    EXPECT_TRUE(saved.starts_with(content.substr(0, content.size() - 1))) << "values lost";
    EXPECT_NE(saved.find("\"Batch Size\"=\"new\""), std::string::npos);
  } else if (size.outcome == SizeCase::kReadButFull) {
    EXPECT_EQ(message, "Failed to save the settings in '" + StoreFile(temp.path()).string() +
                           "': the settings would be larger than 4 MiB");
    EXPECT_TRUE(aside.empty());
    EXPECT_TRUE(saved == content) << "the file changed";
  } else {
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadFile(aside[0]) == content) << "the file kept aside differs";
    const std::string key = "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n";
    if (size.outcome == SizeCase::kKeptAside) {
      EXPECT_EQ(message, "The settings file '" + file + "' could not be read (" + size.why +
                             "); it was kept as '" + aside[0].string() + "'");
      EXPECT_EQ(ReadFile(StoreFile(temp.path())),
                "REGEDIT4\n\n" + key + "\"Batch Size\"=\"new\"\n\n");
    } else {
      EXPECT_TRUE(message.starts_with("The value 'v0' in 'HKEY_CURRENT_USER\\Software\\Other'"))
          << message;
      EXPECT_EQ(ReadFile(StoreFile(temp.path())),
                "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Other]\n\n" + key +
                    "\"Batch Size\"=\"new\"\n\n");
    }
    // Told once: the next save finds the new file.
    EXPECT_EQ(SaveOne(Options(temp.path()), "newer"), "");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Limits, SizeLimitTest,
    testing::Values(
        SizeCase{"FileAtTheLimit", ValuesForFileSize(kMaxStoreFileBytes), SizeCase::kReadButFull},
        SizeCase{"FileOverTheLimit", ValuesForFileSize(kMaxStoreFileBytes + 1),
                 SizeCase::kKeptAside, "larger than 4194304 bytes"},
        SizeCase{"ValueAtTheLimit", {kMaxRegValueBytes}, SizeCase::kRead},
        SizeCase{"ValueOverTheLimit", {kMaxRegValueBytes + 1}, SizeCase::kValueLeftOut}),
    [](const testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

// A value too large to hold costs that value alone (here the metric batch size of the Units
// key, 65,537 bytes, as a re-encoded text can grow): the other values load, and the save keeps
// the file aside whole, writes the rest with the new value, and says which value was left out.
struct LeftOutCase {
  const char* name;
  std::vector<const char*> tooLarge;  // names of Units values of 65,537 bytes
  const char* told;                   // the notice up to the file's name
};

void PrintTo(const LeftOutCase& left, std::ostream* os) {
  *os << left.name;
}

class LeftOutTest : public testing::TestWithParam<LeftOutCase> {};

TEST_P(LeftOutTest, OnlyTheValueTooLargeIsLost) {
  const LeftOutCase& left = GetParam();
  TempFolder temp;
  const std::string mash = "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n";
  const std::string units = "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Units]\n";
  std::string file = "REGEDIT4\n\n" + mash + "\"Batch Size\"=\"12.5\"\n\"Grain Bill\"=\"30\"\n\n" +
                     units + "\"System\"=\"metric\"\n";
  for (const char* name : left.tooLarge) {
    file += "\"" + std::string(name) + "\"=\"" + std::string(kMaxRegValueBytes + 1, '1') + "\"\n";
  }
  file += "\"Grain Bill (metric)\"=\"13.6\"\n";
  WriteFile(StoreFile(temp.path()), file);
  {
    TRegistry reg(std::make_shared<FileRegistryBackend>(Options(temp.path())));
    ASSERT_TRUE(reg.OpenKey("Software\\Vantrel\\Hopvale\\Mash Data", false));
    EXPECT_EQ(reg.ReadString("Batch Size"), "12.5");
    EXPECT_EQ(reg.ReadString("Grain Bill"), "30");
    ASSERT_TRUE(reg.OpenKey("Software\\Vantrel\\Hopvale\\Units", false));
    EXPECT_EQ(reg.ReadString("System"), "metric");
    EXPECT_EQ(reg.ReadString("Grain Bill (metric)"), "13.6");
    for (const char* name : left.tooLarge) EXPECT_FALSE(reg.ValueExists(name)) << name;
  }
  const std::string told = SaveOne(Options(temp.path()), "13");
  const std::vector<fs::path> aside = KeptAside(temp / "user");
  ASSERT_EQ(aside.size(), 1u) << told;
  EXPECT_TRUE(ReadFile(aside[0]) == file) << "the file kept aside differs";
  EXPECT_EQ(told, std::string(left.told) + StoreFile(temp.path()).string() + "' " +
                      (left.tooLarge.size() == 1 ? "is" : "are") +
                      " larger than 64 KiB, more than a field holds: " +
                      (left.tooLarge.size() == 1 ? "it was" : "they were") +
                      " left out and the other settings were read; the file was kept as '" +
                      aside[0].string() + "'");
  EXPECT_EQ(ReadFile(StoreFile(temp.path())),
            "REGEDIT4\n\n" + mash + "\"Batch Size\"=\"13\"\n\"Grain Bill\"=\"30\"\n\n" + units +
                "\"System\"=\"metric\"\n\"Grain Bill (metric)\"=\"13.6\"\n\n");
  // Told once: the next save finds the new file.
  EXPECT_EQ(SaveOne(Options(temp.path()), "14"), "");
}

INSTANTIATE_TEST_SUITE_P(
    Units, LeftOutTest,
    testing::Values(LeftOutCase{"OneValue",
                                {"Batch Size (metric)"},
                                "The value 'Batch Size (metric)' in "
                                "'HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Units' of the "
                                "settings file '"},
                    LeftOutCase{
                        "ThreeValues",
                        {"Batch Size (metric)", "Batch Size (US)", "Infusion Temp (metric)"},
                        "The value 'Batch Size (metric)' in "
                        "'HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Units' and 2 "
                        "others of the settings file '"}),
    [](const testing::TestParamInfo<LeftOutCase>& info) { return info.param.name; });

}  // namespace
}  // namespace hopvale
