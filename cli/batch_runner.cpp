#include "cli/batch_runner.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "cli/line_reader.h"

namespace hopvale::cli {

std::size_t SplitInputFields(std::string_view line, InputTexts& fields) {
  std::size_t count = 0;
  const char* at = line.data();
  const char* const end = at + line.size();
  for (;;) {
    const void* tab = std::memchr(at, '\t', static_cast<std::size_t>(end - at));
    const char* fieldEnd = tab != nullptr ? static_cast<const char*>(tab) : end;
    if (count < fields.size()) fields[count] = std::string_view(at, fieldEnd - at);
    ++count;
    if (tab == nullptr) return count;
    at = fieldEnd + 1;
  }
}

namespace {

// Collects output rows and writes them in large blocks; remembers a failed write.
class BlockWriter {
 public:
  BlockWriter(ByteSink& sink, std::size_t blockBytes) : sink_(sink), blockBytes_(blockBytes) {
    pending_.reserve(blockBytes + 4096);
  }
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

// Hands out the rows written so far before it may wait for more input, so that a program
// feeding one line at a time gets each answer.
class FlushingSource : public ByteSource {
 public:
  FlushingSource(ByteSource& source, BlockWriter& writer) : source_(source), writer_(writer) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    writer_.Flush();
    if (writer_.Failed()) return 0;
    return source_.Read(buffer, capacity);
  }
  bool Failed() const override { return source_.Failed(); }

 private:
  ByteSource& source_;
  BlockWriter& writer_;
};

void ReportLine(ByteSink& errors, std::uint64_t lineNumber, const std::string& what) {
  errors.Write("hopvale-calc: line " + std::to_string(lineNumber) + ": " + what + "\n");
}

}  // namespace

int RunBatch(ByteSource& input, ByteSink& out, ByteSink& errors, const BatchLimits& limits) {
  BlockWriter writer(out, limits.blockBytes);
  FlushingSource source(input, writer);
  LineReader reader(source, limits.blockBytes, limits.maxLineBytes);
  InputTexts fields;
  std::uint64_t lineNumber = 0;
  int status = 0;
  std::string_view line;

  for (;;) {
    const LineReader::Status got = reader.Next(line);
    if (got == LineReader::Status::kEnd || writer.Failed()) break;
    ++lineNumber;
    if (got == LineReader::Status::kTooLong) {
      ReportLine(errors, lineNumber,
                 "longer than " + std::to_string(limits.maxLineBytes) + " bytes; skipped");
      writer.Pending().push_back('\n');
      status = 2;
    } else if (const std::size_t count = SplitInputFields(line, fields); count != fields.size()) {
      ReportLine(errors, lineNumber,
                 "expected " + std::to_string(fields.size()) + " TAB-separated fields, found " +
                     std::to_string(count) + "; skipped");
      writer.Pending().push_back('\n');
      status = 2;
    } else {
      AppendBatchRowOfRun(fields, writer.Pending());
    }
    writer.FlushIfFull();
  }
  writer.Flush();
  if (writer.Failed()) {
    errors.Write("hopvale-calc: cannot write the output\n");
    return 2;
  }
  if (source.Failed()) {
    errors.Write("hopvale-calc: cannot read the input (stopped after line " +
                 std::to_string(lineNumber) + ")\n");
    return 2;
  }
  return status;
}

}  // namespace hopvale::cli
