#include "cli/mash_batch.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "cli/mash_command_line.h"
#include "cli/mash_report.h"
#include "cli/terminal_text.h"

namespace hopvale::cli {

namespace {

void SplitAtTabs(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return;
    line.remove_prefix(tab + 1);
  }
}

// Collects output rows and writes them in large blocks, and before the input is read again, so
// that a program feeding one line at a time gets each answer (the water batch does the same).
class RowWriter {
 public:
  RowWriter(ByteSink& sink, std::size_t blockBytes) : sink_(sink), blockBytes_(blockBytes) {}
  std::string& Pending() { return pending_; }
  void FlushIfFull() {
    if (pending_.size() >= blockBytes_) Flush();
  }
  void Flush() {
    if (!pending_.empty() && !failed_) failed_ = !sink_.Write(pending_);
    pending_.clear();
  }
  bool Failed() const { return failed_; }

 private:
  ByteSink& sink_;
  std::size_t blockBytes_;
  std::string pending_;
  bool failed_ = false;
};

class FlushingSource : public ByteSource {
 public:
  FlushingSource(ByteSource& source, RowWriter& writer) : source_(source), writer_(writer) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    writer_.Flush();
    if (writer_.Failed()) return 0;
    return source_.Read(buffer, capacity);
  }

 private:
  ByteSource& source_;
  RowWriter& writer_;
};

}  // namespace

std::string ReadMashBatchLine(std::string_view line, InputTexts& water, mash::MashInputs& inputs) {
  std::vector<std::string_view> fields;
  SplitAtTabs(line, fields);
  const std::size_t fixed = kMashBatchFixedColumns;
  if (fields.size() <= fixed || fields.size() > fixed + mash::kMaxSteps) {
    return "expected " + std::to_string(fixed + 1) + " to " +
           std::to_string(fixed + mash::kMaxSteps) + " TAB-separated fields, found " +
           std::to_string(fields.size());
  }
  std::size_t at = 0;
  for (std::string_view& text : water) text = fields[at++];
  for (std::string& text : inputs.texts) text.assign(fields[at++]);
  const std::optional<mash::SpargeKind> sparge = mash::ParseSpargeKind(fields[at]);
  if (!sparge)
    return std::string("the sparge kind is 'batch' or 'fly', not '").append(fields[at]).append("'");
  inputs.spargeKind = *sparge;
  ++at;
  inputs.steps.clear();
  for (; at < fields.size(); ++at) {
    std::string why;
    std::optional<mash::StepInput> step = ParseStepText(fields[at], &why);
    if (!step) return why;
    inputs.steps.push_back(std::move(*step));
  }
  return {};
}

int RunMashBatch(ByteSource& input, ByteSink& out, ByteSink& errors, UnitSystem units,
                 const BatchLimits& limits) {
  RowWriter writer(out, limits.blockBytes);
  FlushingSource source(input, writer);
  LineReader reader(source, limits.blockBytes, limits.maxLineBytes);
  InputTexts water;
  mash::MashInputs inputs;
  MashOutcome run;
  std::uint64_t lineNumber = 0;
  int status = 0;
  std::string_view line;
  auto report = [&](const std::string& what) {
    WriteMessageLine(errors, "hopvale-calc: line " + std::to_string(lineNumber) + ": " + what);
    writer.Pending().push_back('\n');
    status = 2;
  };
  for (;;) {
    const LineReader::Status got = reader.Next(line);
    if (got == LineReader::Status::kEnd || writer.Failed()) break;
    ++lineNumber;
    if (got == LineReader::Status::kTooLong) {
      report("longer than " + std::to_string(limits.maxLineBytes) + " bytes; skipped");
    } else if (const std::string why = ReadMashBatchLine(line, water, inputs); !why.empty()) {
      report(why + "; skipped");
    } else {
      RunMash(water, inputs, units, run);
      AppendMashBatchRow(run, writer.Pending());
    }
    writer.FlushIfFull();
  }
  writer.Flush();
  if (writer.Failed()) {
    WriteMessageLine(errors,
                     "hopvale-calc: cannot write the output" + SystemReason(out.ErrorNumber()));
    return 2;
  }
  if (input.Failed()) {
    WriteMessageLine(errors, "hopvale-calc: cannot read the input (stopped after line " +
                                 std::to_string(lineNumber) + ")" +
                                 SystemReason(input.ErrorNumber()));
    return 2;
  }
  return status;
}

}  // namespace hopvale::cli
