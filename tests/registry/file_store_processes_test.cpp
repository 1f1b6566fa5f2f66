// The file store between processes: writers that save at once, and a writer killed at any
// moment, must always leave a whole, readable file holding each value's last write.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <random>

#include "registry/file_registry_backend.h"
#include "registry/reg_file_format.h"
#include "tests/support/temp_folder.h"

namespace hopvale {
namespace {

namespace fs = std::filesystem;
using test::ReadFile;
using test::TempFolder;

constexpr std::string_view kKey = "Software\\Vantrel\\Hopvale\\Mash Data";

FileRegistryStoreOptions Options(const TempFolder& folder) {
  return test::StoreOptions(folder.path());
}

// HOPVALE_STORE_TRIALS, when set, is the number of rounds of each loop below (a long run before
// a release); otherwise each runs a short default.
std::optional<int> TrialsFromEnvironment() {
  const char* text = std::getenv("HOPVALE_STORE_TRIALS");
  if (!text || !*text) return std::nullopt;
  return std::max(1, std::atoi(text));
}

// Runs body in a child process, which exits with its result (0 for success).
pid_t RunInChild(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    int rc = 1;
    try {
      rc = body();
    } catch (...) {
    }
    ::_exit(rc);
  }
  return pid;
}

int ExitCode(pid_t pid) {
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadValue(const FileRegistryStoreOptions& options, std::string_view name) {
  TRegistry reg(std::make_shared<FileRegistryBackend>(options));
  if (!reg.OpenKey(kKey, false)) return "<no key>";
  if (!reg.ValueExists(name)) return "<no value>";
  return reg.ReadString(name);
}

TEST(FileStoreProcesses, TwoWritersSavingAtOnceLoseNothing) {
  TempFolder folder;
  const auto options = Options(folder);
  const int kRounds = TrialsFromEnvironment().value_or(60);
  auto writer = [&](const std::string& own) {
    return [&, own] {
      auto backend = std::make_shared<FileRegistryBackend>(options);
      for (int i = 1; i <= kRounds; ++i) {
        {
          TRegistry reg(backend);
          if (!reg.OpenKey(kKey, true)) return 2;
          reg.WriteString(own, std::to_string(i));
          reg.WriteString("Shared", own + " " + std::to_string(i));
          reg.Commit();
        }
        // Nobody else writes this value, so the file must hold this round's text now.
        if (ReadValue(options, own) != std::to_string(i)) return 3;
      }
      return 0;
    };
  };
  const pid_t first = RunInChild(writer("Batch Size"));
  const pid_t second = RunInChild(writer("Grain Bill"));
  EXPECT_EQ(ExitCode(first), 0);
  EXPECT_EQ(ExitCode(second), 0);
  EXPECT_EQ(ReadValue(options, "Batch Size"), std::to_string(kRounds));
  EXPECT_EQ(ReadValue(options, "Grain Bill"), std::to_string(kRounds));
  const std::string shared = ReadValue(options, "Shared");
  EXPECT_TRUE(shared == "Batch Size " + std::to_string(kRounds) ||
              shared == "Grain Bill " + std::to_string(kRounds))
      << shared;
}

// A value whose every part carries the round number, so that a mix of two rounds shows.
std::string RoundText(int round, int value) {
  std::string text;
  for (int k = 0; k < 200; ++k) text += std::to_string(round) + "/" + std::to_string(value) + ";";
  return text;
}

TEST(FileStoreProcesses, WriterKilledAtAnyMomentLeavesAWholeFile) {
  TempFolder folder;
  const auto options = Options(folder);
  const fs::path file = folder / "user" / "HKEY_CURRENT_USER.reg";
  {
    // One whole save first, so that every kill below lands on an existing file even when the
    // machine is too slow (a sanitizer build, a loaded CI) for the child to finish one itself.
    TRegistry reg(std::make_shared<FileRegistryBackend>(options));
    ASSERT_TRUE(reg.OpenKey(kKey, true));
    for (int v = 0; v < 11; ++v) reg.WriteString("Value " + std::to_string(v), RoundText(0, v));
    reg.Commit();
  }
  std::mt19937 random(12345);
  // By default as many kills as fit in 3 seconds.
  const std::optional<int> trials = TrialsFromEnvironment();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  int kills = 0, checked = 0;
  while (trials ? kills < *trials : std::chrono::steady_clock::now() < deadline) {
    const int base = kills * 100000;
    const pid_t child = RunInChild([&] {
      auto backend = std::make_shared<FileRegistryBackend>(options);
      for (int round = base;; ++round) {
        TRegistry reg(backend);
        if (!reg.OpenKey(kKey, true)) return 2;
        for (int v = 0; v < 11; ++v)
          reg.WriteString("Value " + std::to_string(v), RoundText(round, v));
        reg.Commit();
      }
    });
    ::usleep(std::uniform_int_distribution<int>(0, 30000)(random));
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ++kills;

    if (!fs::exists(file)) continue;
    std::string error;
    const auto doc = ParseRegFile(ReadFile(file), &error);
    ASSERT_TRUE(doc) << "after kill " << kills << ": " << error;
    const RegKeyNode* key =
        doc->Find(RegistryRoot::kCurrentUser, {"Software", "Vantrel", "Hopvale", "Mash Data"});
    ASSERT_NE(key, nullptr);
    int round = -1;
    for (int v = 0; v < 11; ++v) {
      const RegistryValue* value = key->Value("Value " + std::to_string(v));
      ASSERT_NE(value, nullptr);
      if (round < 0) round = std::stoi(value->data);
      // All eleven values come from one Save: each round is written as a whole.
      EXPECT_EQ(value->data, RoundText(round, v)) << "after kill " << kills;
    }
    ++checked;
  }
  EXPECT_GT(checked, 10) << "too few kills landed after a first save";
  std::printf("%d kills, %d files checked\n", kills, checked);
  for (const auto& entry : fs::directory_iterator(folder / "user")) {
    const std::string name = entry.path().filename().string();
    EXPECT_FALSE(name.find(".corrupt-") != std::string::npos) << name;
  }
}

}  // namespace
}  // namespace hopvale
