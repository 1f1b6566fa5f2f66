// Runs the built hopvale-calc as a process: exit status, the separation of standard output and
// error, and bytes that must pass unchanged through the real standard streams.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli_test_rows.h"

namespace hopvale::cli {
namespace {

struct ProcessResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Runs the program with the given standard input, through files so that no pipe can fill up.
// The environment fixes the locale, so that the system's decimal mark is '.'.
ProcessResult RunProgram(const std::vector<std::string>& args, const std::string& input = "") {
  const std::string dir = ::testing::TempDir();
  const std::string base = dir + "hopvale_calc_" + std::to_string(::getpid());
  const std::string inPath = base + ".in", outPath = base + ".out", errPath = base + ".err";
  std::ofstream(inPath, std::ios::binary) << input;

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, inPath.c_str(), O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                   0600);
  std::vector<char*> argv{const_cast<char*>(HOPVALE_CALC_EXE)};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  char lcAll[] = "LC_ALL=C";
  char* envp[] = {lcAll, nullptr};

  ProcessResult result;
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, HOPVALE_CALC_EXE, &actions, nullptr, argv.data(), envp);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << HOPVALE_CALC_EXE;
    return result;
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  result.out = ReadFile(outPath);
  result.err = ReadFile(errPath);
  std::remove(inPath.c_str());
  std::remove(outPath.c_str());
  std::remove(errPath.c_str());
  return result;
}

TEST(CliProgramTest, TableOnStandardOutputAndTheMessageOnStandardError) {
  const ProcessResult ok = RunProgram({});
  EXPECT_EQ(ok.status, 0);
  EXPECT_EQ(ok.out.substr(ok.out.rfind("Strike")), "Strike Temp            160.857468581293\n");
  EXPECT_EQ(ok.err, "");

  const ProcessResult failed = RunProgram({"--boil-time=x", "--evap-rate=y"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.out.substr(failed.out.rfind("After Shrinkage")),
            "After Shrinkage        49.4000000000233 qts.\n");
  EXPECT_EQ(failed.err, "'x' is not a valid floating point value.\n");
}

TEST(CliProgramTest, ExitStatusesOfTheOtherModes) {
  const ProcessResult tsv = RunProgram({"--tsv", "--grain-bill=0"});
  EXPECT_EQ(tsv.status, 1);
  EXPECT_EQ(
      tsv.out.substr(tsv.out.rfind("EditSparge")),
      "EditSpargeWater\t15.257500000007\nerror\tEInvalidOp\tInvalid floating point operation\n");
  EXPECT_EQ(tsv.err, "");

  const ProcessResult version = RunProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "hopvale-calc " HOPVALE_VERSION "\n");

  const ProcessResult bad = RunProgram({"--grain-bil=1"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_EQ(bad.out, "");
  EXPECT_EQ(bad.err, "hopvale-calc: unknown option '--grain-bil'\nTry 'hopvale-calc --help'.\n");
}

TEST(CliProgramTest, BatchPassesRawBytesAndKeepsRowsAlignedPastBadLines) {
  using test::BatchRow;
  using test::DefaultResults;
  using test::InputLine;
  const std::string nul = std::string("2\0", 2);
  const std::string tinyNumber = "0." + std::string(1 << 20, '0') + "5";  // reads as zero
  const std::string input = InputLine() + "\r\n" + "1\t2\t3\n" + InputLine({{2, nul}}) + "\n" +
                            InputLine({{1, tinyNumber}}) + "\n" + InputLine({{7, "\xc3\x28"}}) +
                            "\n" + InputLine();  // no final LF
  const ProcessResult batch = RunProgram({"--batch"}, input);
  EXPECT_EQ(batch.status, 2);
  EXPECT_EQ(batch.out, BatchRow(DefaultResults()) + "\n" +
                           BatchRow({"40"}, "EConvertError",
                                    "'" + nul + "' is not a valid floating point value") +
                           BatchRow(DefaultResults()) +
                           BatchRow(DefaultResults(9), "EConvertError",
                                    "'\xc3\x28' is not a valid floating point value") +
                           BatchRow(DefaultResults()));
  EXPECT_EQ(batch.err,
            "hopvale-calc: line 2: expected 11 TAB-separated fields, found 3; skipped\n");
}

TEST(CliProgramTest, BatchOfOnlyGoodLinesExitsZeroAndEmptyInputPrintsNothing) {
  const ProcessResult good = RunProgram({"--batch"}, test::InputLine() + "\n");
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.out, test::BatchRow(test::DefaultResults()));
  EXPECT_EQ(good.err, "");

  const ProcessResult empty = RunProgram({"--batch"});
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.out, "");
}

}  // namespace
}  // namespace hopvale::cli

#endif  // _WIN32
