#include "cli/run_formats.h"

#include <algorithm>
#include <cstddef>

namespace hopvale::cli {

namespace {
constexpr std::size_t LongestResultLabel() {
  std::size_t longest = 0;
  for (const auto& field : kResultFields) longest = std::max(longest, field.label.size());
  return longest;
}
}  // namespace

void AppendResultTable(const RecordedRun& run, std::string& out) {
  constexpr std::size_t kTextColumn = LongestResultLabel() + 2;
  for (std::size_t i = 0; i < kResultFields.size(); ++i) {
    if (!run.replaced[i]) continue;
    const auto& field = kResultFields[i];
    out.append(field.label);
    out.append(kTextColumn - field.label.size(), ' ');
    out.append(run.texts[i]);
    if (!field.unit.empty()) {
      out.push_back(' ');
      out.append(field.unit);
    }
    out.push_back('\n');
  }
}

std::string ErrorBoxLine(const RecordedRun& run) {
  if (!run.failed) return {};
  return run.failureMessage + ".\n";
}

void AppendNameTextLines(const RecordedRun& run, std::string& out) {
  for (std::size_t i = 0; i < kResultFields.size(); ++i) {
    if (!run.replaced[i]) continue;
    out.append(kResultFields[i].controlName);
    out.push_back('\t');
    out.append(run.texts[i]);
    out.push_back('\n');
  }
  if (run.failed) {
    out.append("error\t");
    out.append(run.failureKind);
    out.push_back('\t');
    out.append(run.failureMessage);
    out.push_back('\n');
  }
}

void AppendBatchRow(const RecordedRun& run, std::string& out) {
  for (std::size_t i = 0; i < kResultFields.size(); ++i) {
    if (run.replaced[i]) out.append(run.texts[i]);
    out.push_back('\t');
  }
  if (run.failed) {
    out.append(run.failureKind);
    out.push_back('\t');
    out.append(run.failureMessage);
  } else {
    out.push_back('\t');
  }
  out.push_back('\n');
}

}  // namespace hopvale::cli
