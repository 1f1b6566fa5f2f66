// Arbitrary bytes as a run of hopvale-calc, in process: the first byte picks the subcommand, the
// mode and the unit system; the rest is either the arguments (split at NUL) or, for --batch, the
// standard input. Whatever comes, each answer keeps the shape the user guide documents, so that
// no input can forge a line or a column of it:
// - --tsv: a command line whose text holds TAB, CR or LF is refused (status 2, nothing on
//   standard output); otherwise every line has the columns its kind of line has;
// - --batch: one output line per input line, empty or with the subcommand's number of columns.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "calc/decimal_mark.h"
#include "chemistry/result_rows.h"
#include "cli/cli_app.h"
#include "cli/mash_report.h"

namespace {

using namespace hopvale;
using namespace hopvale::cli;

void Check(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string_view> Lines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    Check(lf != std::string_view::npos);  // every answer line ends in LF
    lines.push_back(text.substr(0, lf));
    text.remove_prefix(lf + 1);
  }
  return lines;
}

std::size_t Columns(std::string_view line) {
  return static_cast<std::size_t>(std::count(line.begin(), line.end(), '\t')) + 1;
}

// The input lines a batch answers: LF ends one, and a last one without LF counts.
std::size_t InputLines(std::string_view input) {
  const auto lfs = static_cast<std::size_t>(std::count(input.begin(), input.end(), '\n'));
  return lfs + (!input.empty() && input.back() != '\n' ? 1 : 0);
}

enum class Command { kVolumes, kMash, kWater };

void CheckTsvLine(Command command, std::string_view line) {
  const std::size_t columns = Columns(line);
  switch (command) {
    case Command::kVolumes:  // ControlName TAB text, or error TAB Kind TAB message
      Check(columns == (line.starts_with("error\t") ? 3u : 2u));
      break;
    case Command::kMash:  // KEY TAB full TAB brew-day, or KEY TAB message (water.error: 3)
      Check(columns == 2 || columns == 3);
      break;
    case Command::kWater:  // key TAB full TAB brew-day, or message TAB severity TAB FIELD TAB text
      Check(columns == (line.starts_with("message\t") ? 4u : 3u));
      break;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned pick = data[0];
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const auto command = static_cast<Command>(pick % 3);
  const bool batch = (pick & 0x10u) != 0;
  const bool metric = (pick & 0x20u) != 0;

  std::vector<std::string> words;
  if (command == Command::kMash) words.emplace_back("mash");
  if (command == Command::kWater) words.emplace_back("water");
  words.emplace_back(batch ? "--batch" : "--tsv");
  if (metric) words.emplace_back("--units=metric");
  bool breaking = false;
  if (!batch) {
    for (std::size_t at = 0; at <= rest.size();) {
      const std::size_t end = std::min(rest.find('\0', at), rest.size());
      const std::string_view word = rest.substr(at, end - at);
      at = end + 1;
      // The store and the file system are not this target's to read.
      if (word.find("saved:") != std::string_view::npos || word.find("import") != word.npos) {
        return 0;
      }
      breaking = breaking || word.find_first_of("\t\r\n") != std::string_view::npos;
      words.emplace_back(word);
    }
  }
  std::vector<std::string_view> args(words.begin(), words.end());
  SetDecimalMark('.');
  MemorySource input(batch ? rest : std::string_view{});
  StringSink out;
  StringSink errors;
  const int status = RunCli(args, input, out, errors);
  Check(status >= 0 && status <= 2);
  const std::vector<std::string_view> lines = Lines(out.text);

  // --help and --version answer in prose; their shape is the help's, not a TSV's.
  const bool prose = std::any_of(args.begin(), args.end(), [](std::string_view a) {
    return a.starts_with("--help") || a.starts_with("--version");
  });
  if (!batch) {
    if (breaking && !prose) Check(status == 2 && out.text.empty());
    if (status == 2 || prose) return 0;
    for (std::string_view line : lines) CheckTsvLine(command, line);
    return 0;
  }
  if (status == 2 && lines.empty()) return 0;  // a command line refused, or nothing read
  Check(lines.size() == InputLines(rest));
  std::size_t wanted = 0;
  switch (command) {
    case Command::kVolumes:
      wanted = kResultFields.size() + 2;
      break;
    case Command::kMash:
      wanted = kMashBatchOutputColumns;
      break;
    case Command::kWater:
      wanted = chemistry::ResultRows({}, metric ? UnitSystem::kMetric : UnitSystem::kUs).size() + 1;
      break;
  }
  for (std::string_view line : lines) Check(line.empty() || Columns(line) == wanted);
  return 0;
}
