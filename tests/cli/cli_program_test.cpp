// Runs the built hopvale-calc as a process: exit status, the separation of standard output and
// error, and bytes that must pass unchanged through the real standard streams. On Windows (under
// Wine in CI) too, but for the cases that need POSIX devices and pipes.
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "calc/water_fields.h"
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

// Where the program's standard streams come from and go to: a file path, or an open descriptor
// (POSIX only).
struct Streams {
  std::string inPath;
  int inDescriptor = -1;  // used instead of inPath when not -1
  std::string outPath;
  std::string errPath;
  // The whole environment (POSIX; Windows passes the caller's, and takes the decimal mark from
  // its own locale); by default it fixes the locale, so that the system's decimal mark is '.'.
  std::vector<std::string> environment{"LC_ALL=C"};
};

#ifdef _WIN32

std::wstring Wide(const std::string& text) {
  std::wstring wide;
  for (const char c : text) wide += static_cast<wchar_t>(static_cast<unsigned char>(c));
  return wide;  // the tests' texts are ASCII
}

// One argument as the C runtime's parser reads it back: quoted when it holds a blank or a quote,
// a quote and the backslashes before it escaped.
std::wstring Quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) return argument;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (const wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    backslashes = 0;
    quoted += c;
  }
  quoted.append(2 * backslashes, L'\\');
  return quoted + L"\"";
}

HANDLE OpenInherited(const std::string& path, bool writing) {
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  return CreateFileW(Wide(path).c_str(), writing ? GENERIC_WRITE : GENERIC_READ,
                     FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                     writing ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Starts the program with the given streams (files) and waits for it; the exit status. The
// program lies where the build put it, given relative to the test's folder, where it runs.
int Spawn(const std::vector<std::string>& args, const Streams& streams,
          const std::function<void()>& work = {}) {
  std::wstring program = Wide(HOPVALE_CALC_EXE);
  for (auto& c : program) {
    if (c == L'/') c = L'\\';
  }
  std::wstring line = Quoted(program);
  for (const auto& arg : args) line += L" " + Quoted(Wide(arg));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = OpenInherited(streams.inPath, false);
  startup.hStdOutput = OpenInherited(streams.outPath, true);
  startup.hStdError = OpenInherited(streams.errPath, true);
  PROCESS_INFORMATION process{};
  const bool started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                                      nullptr, nullptr, &startup, &process);
  for (HANDLE h : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) CloseHandle(h);
  if (!started) {
    ADD_FAILURE() << "cannot start " << HOPVALE_CALC_EXE << ": error " << GetLastError();
    return -1;
  }
  if (work) work();
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 0;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(status);
}

std::string ProcessNumber() {
  return std::to_string(GetCurrentProcessId());
}

#else

// Starts the program with the given streams and environment and waits for it. Returns the exit
// status, or -1 when it did not exit normally. work, when given, runs while the program does (it
// feeds a pipe).
int Spawn(const std::vector<std::string>& args, const Streams& streams,
          const std::function<void()>& work = {}) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (streams.inDescriptor != -1) {
    posix_spawn_file_actions_adddup2(&actions, streams.inDescriptor, 0);
  } else {
    posix_spawn_file_actions_addopen(&actions, 0, streams.inPath.c_str(), O_RDONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, 1, streams.outPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, streams.errPath.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv{const_cast<char*>(HOPVALE_CALC_EXE)};
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  std::vector<char*> envp;
  for (const auto& variable : streams.environment)
    envp.push_back(const_cast<char*>(variable.c_str()));
  envp.push_back(nullptr);

  pid_t pid = 0;
  const int spawned =
      posix_spawn(&pid, HOPVALE_CALC_EXE, &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    ADD_FAILURE() << "cannot start " << HOPVALE_CALC_EXE;
    return -1;
  }
  if (work) work();
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  return WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
}

std::string ProcessNumber() {
  return std::to_string(::getpid());
}

#endif

std::string TempPath(const std::string& suffix) {
  return ::testing::TempDir() + "hopvale_calc_" + ProcessNumber() + suffix;
}

// Runs the program with the given standard input, through files so that no pipe can fill up.
ProcessResult RunProgram(const std::vector<std::string>& args, const std::string& input = "",
                         const std::string& outPath = TempPath(".out"),
                         const std::vector<std::string>& environment = {"LC_ALL=C"}) {
  const Streams streams{TempPath(".in"), -1, outPath, TempPath(".err"), environment};
  std::ofstream(streams.inPath, std::ios::binary) << input;
  ProcessResult result;
  result.status = Spawn(args, streams);
  const bool device = outPath.rfind("/dev/", 0) == 0;  // /dev/full reads as endless zeros
  if (!device) {
    result.out = ReadFile(outPath);
    std::remove(outPath.c_str());
  }
  result.err = ReadFile(streams.errPath);
  std::remove(streams.inPath.c_str());
  std::remove(streams.errPath.c_str());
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

// The locale's decimal comma, as a German brewer's system has it: every subcommand runs its own
// defaults, and each answers --version.
TEST(CliProgramTest, EverySubcommandRunsItsDefaultsUnderADecimalComma) {
  const std::vector<std::string> german{"LC_ALL=de_DE.UTF-8"};
  const ProcessResult probe = RunProgram({"--tsv"}, "", TempPath(".out"), german);
  if (probe.out.find("EditStrikeTemp\t160,857468581293") == std::string::npos) {
    GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
  }
  for (const std::vector<std::string>& args :
       std::vector<std::vector<std::string>>{{},
                                             {"--units=metric"},
                                             {"mash"},
                                             {"mash", "--units=metric"},
                                             {"water", "--malt=10:2L:base"},
                                             {"chemistry", "--units=metric", "--malt=5:2L:base"}}) {
    const ProcessResult run = RunProgram(args, "", TempPath(".out"), german);
    const std::string shown = args.empty() ? "" : args[0];
    EXPECT_EQ(run.status, 0) << shown << "\n" << run.out << run.err;
    EXPECT_EQ(run.err.find("not a"), std::string::npos) << shown << ": " << run.err;
    EXPECT_NE(run.out.find(','), std::string::npos) << shown << "\n" << run.out;
  }
  for (const char* subcommand : {"mash", "water", "chemistry"}) {
    const ProcessResult version = RunProgram({subcommand, "--version"});
    EXPECT_EQ(version.status, 0) << subcommand;
    EXPECT_EQ(version.out, "hopvale-calc " HOPVALE_VERSION "\n") << subcommand;
  }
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

TEST(CliProgramTest, ControlCharactersFromArgumentsAreEscapedInMessagesAndKeptInData) {
  const ProcessResult title = RunProgram({"\x1b]0;x\a"});
  EXPECT_EQ(title.status, 2);
  EXPECT_EQ(title.err,
            "hopvale-calc: unexpected argument '\\x1b]0;x\\x07' (input texts are given as "
            "--name=TEXT)\nTry 'hopvale-calc --help'.\n");

  const ProcessResult failed = RunProgram({"--grain-bill", "\x1b[2J"});
  EXPECT_EQ(failed.status, 1);
  EXPECT_EQ(failed.err, "'\\x1b[2J' is not a valid floating point value.\n");

  const ProcessResult tsv = RunProgram({"--tsv", "--grain-bill=\x1b[2J"});
  EXPECT_EQ(tsv.status, 1);
  EXPECT_EQ(tsv.out.substr(tsv.out.rfind("error")),
            "error\tEConvertError\t'\x1b[2J' is not a valid floating point value\n");
}

#ifndef _WIN32
// /dev/full, a folder as input and a pipe set not to block are POSIX's.
TEST(CliProgramTest, ReadAndWriteFailuresNameTheSystemsReason) {
  const ProcessResult full = RunProgram({}, "", "/dev/full");
  EXPECT_EQ(full.status, 2);
  EXPECT_EQ(full.err, "hopvale-calc: cannot write the output: No space left on device\n");

  const ProcessResult batchFull = RunProgram({"--batch"}, test::InputLine() + "\n", "/dev/full");
  EXPECT_EQ(batchFull.status, 2);
  EXPECT_EQ(batchFull.err, "hopvale-calc: cannot write the output: No space left on device\n");

  // A folder opens for reading, but cannot be read.
  const int folder = ::open(::testing::TempDir().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_NE(folder, -1);
  const Streams streams{"", folder, TempPath(".out"), TempPath(".err")};
  EXPECT_EQ(Spawn({"--batch"}, streams), 2);
  ::close(folder);
  EXPECT_EQ(ReadFile(streams.errPath),
            "hopvale-calc: cannot read the input (stopped after line 0): Is a directory\n");
  std::remove(streams.outPath.c_str());
  std::remove(streams.errPath.c_str());
}

// A writer that shares its pipe set not to block (as some runtimes set theirs) makes every read
// of an empty pipe fail with EAGAIN; the batch waits for the lines instead.
TEST(CliProgramTest, BatchWaitsForANonBlockingInput) {
  int pipeEnds[2];
  ASSERT_EQ(::pipe2(pipeEnds, O_CLOEXEC), 0);  // the program gets a copy of the read end alone
  ASSERT_EQ(::fcntl(pipeEnds[0], F_SETFL, ::fcntl(pipeEnds[0], F_GETFL) | O_NONBLOCK), 0);
  const Streams streams{"", pipeEnds[0], TempPath(".out"), TempPath(".err")};
  const std::string line = test::InputLine() + "\n";
  const int status = Spawn({"--batch"}, streams, [&] {
    ::close(pipeEnds[0]);
    for (int i = 0; i < 2; ++i) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the program finds it empty
      ASSERT_EQ(::write(pipeEnds[1], line.data(), line.size()), static_cast<ssize_t>(line.size()));
    }
    ::close(pipeEnds[1]);
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(ReadFile(streams.errPath), "");
  const std::string row = test::BatchRow(test::DefaultResults());
  EXPECT_EQ(ReadFile(streams.outPath), row + row);
  std::remove(streams.outPath.c_str());
  std::remove(streams.errPath.c_str());
}

#endif  // _WIN32

// --units=metric --batch over a file gives, row for row, the texts of single --tsv runs of the
// same inputs: one calculation behind both modes.
TEST(CliProgramTest, MetricBatchRowsAreTheTextsOfSingleRuns) {
  const std::vector<std::vector<std::pair<std::size_t, std::string>>> changes{
      {},
      {{0, "40"}, {7, "10"}, {9, "67"}},
      {{10, "-5.5"}, {1, "-1.2"}},
      {{8, "0"}},
      {{7, "x"}},
      {{0, "6.5e38"}},
  };
  std::string file;
  for (const auto& change : changes) {
    std::vector<std::string> fields;
    for (const auto& f : kInputFields) fields.emplace_back(f.defaultText.metric);
    for (const auto& [at, text] : change) fields[at] = text;
    file += test::JoinTabs(fields) + "\n";
  }
  const ProcessResult batch = RunProgram({"--units=metric", "--batch"}, file);
  ASSERT_EQ(batch.status, 0) << batch.err;

  std::string singles;
  for (const auto& change : changes) {
    std::vector<std::string> args{"--units=metric", "--tsv"};
    for (const auto& [at, text] : change) {
      args.push_back("--" + std::string(kInputFields[at].key) + "=" + text);
    }
    const ProcessResult single = RunProgram(args);
    // "TsvKey<TAB>text" lines and the failure line, as a batch row.
    std::vector<std::string> columns(17);
    std::size_t at = 0;
    while (at < single.out.size()) {
      const std::size_t end = single.out.find('\n', at);
      const std::string line = single.out.substr(at, end - at);
      at = end + 1;
      const std::size_t tab = line.find('\t');
      const std::string name = line.substr(0, tab), rest = line.substr(tab + 1);
      if (name == "error") {
        columns[15] = rest.substr(0, rest.find('\t'));
        columns[16] = rest.substr(rest.find('\t') + 1);
      } else {
        const std::size_t row = static_cast<std::size_t>(
            std::find_if(kResultFields.begin(), kResultFields.end(),
                         [&](const FieldRow& f) { return TsvKey(f) == name; }) -
            kResultFields.begin());
        ASSERT_LT(row, kResultFields.size()) << name;
        columns[row] = rest;
      }
    }
    singles += test::JoinTabs(columns) + "\n";
  }
  EXPECT_EQ(batch.out, singles);
  // Metric texts, not the US ones.
  EXPECT_EQ(batch.out.substr(0, batch.out.find('\t')), "37.85");
}

}  // namespace
}  // namespace hopvale::cli
