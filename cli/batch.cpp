#include "cli/batch.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "cli/terminal_text.h"

namespace hopvale::cli {

namespace {
std::string_view WithoutCarriageReturn(const char* data, std::size_t size) {
  if (size > 0 && data[size - 1] == '\r') --size;
  return {data, size};
}
}  // namespace

LineReader::LineReader(ByteSource& source, std::size_t blockSize, std::size_t maxLine)
    : source_(source),
      blockSize_(std::max<std::size_t>(blockSize, 1)),
      maxLine_(maxLine),
      capacity_(std::min(blockSize_, maxLine_ + 1)) {
  buffer_ = std::make_unique<char[]>(capacity_);
}

bool LineReader::Fill() {
  if (ended_) return false;
  // Moving the unfinished line to the front costs little (it is short), while reading into a
  // nearly full tail would mean many small reads.
  if (begin_ > 0 && capacity_ - end_ < blockSize_ / 2 + 1) {
    std::memmove(buffer_.get(), buffer_.get() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == capacity_) {
    // One line fills the whole buffer: grow it, but never past what the longest line needs.
    const std::size_t grown = std::min(std::max(capacity_ * 2, capacity_ + 1), maxLine_ + 1);
    auto bigger = std::make_unique<char[]>(grown);
    std::memcpy(bigger.get(), buffer_.get(), end_);
    buffer_ = std::move(bigger);
    capacity_ = grown;
  }
  const std::size_t n = source_.Read(buffer_.get() + end_, std::min(capacity_ - end_, blockSize_));
  if (n == 0) {
    ended_ = true;
    return false;
  }
  end_ += n;
  return true;
}

void LineReader::SkipRestOfLine() {
  for (;;) {
    const char* data = buffer_.get();
    const void* lf = std::memchr(data + begin_, '\n', end_ - begin_);
    if (lf != nullptr) {
      begin_ = static_cast<std::size_t>(static_cast<const char*>(lf) - data) + 1;
      scanned_ = 0;
      return;
    }
    begin_ = end_ = scanned_ = 0;
    if (!Fill()) return;
  }
}

LineReader::Status LineReader::Next(std::string_view& line) {
  line = {};
  for (;;) {
    const char* data = buffer_.get();
    const char* from = data + begin_ + scanned_;
    const void* lf = std::memchr(from, '\n', end_ - begin_ - scanned_);
    if (lf != nullptr) {
      const std::size_t size =
          static_cast<std::size_t>(static_cast<const char*>(lf) - data) - begin_;
      if (size > maxLine_) {
        begin_ += size + 1;
        scanned_ = 0;
        return Status::kTooLong;
      }
      line = WithoutCarriageReturn(data + begin_, size);
      begin_ += size + 1;
      scanned_ = 0;
      return Status::kLine;
    }
    scanned_ = end_ - begin_;
    if (scanned_ > maxLine_) {
      SkipRestOfLine();
      return Status::kTooLong;
    }
    if (!Fill()) {
      if (begin_ == end_) return Status::kEnd;
      line = WithoutCarriageReturn(buffer_.get() + begin_, end_ - begin_);
      begin_ = end_;
      scanned_ = 0;
      return Status::kLine;
    }
  }
}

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

void SplitAtTabs(std::string_view line, std::vector<std::string_view>& fields) {
  fields.clear();
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return;
    line.remove_prefix(tab + 1);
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

// Hands out the rows written so far before it may wait for more input.
class FlushingSource : public ByteSource {
 public:
  FlushingSource(ByteSource& source, BlockWriter& writer) : source_(source), writer_(writer) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    writer_.Flush();
    if (writer_.Failed()) return 0;
    return source_.Read(buffer, capacity);
  }

 private:
  ByteSource& source_;
  BlockWriter& writer_;
};

// Eleven texts a line, each run's results straight into the row.
class InputRows : public BatchRows {
 public:
  explicit InputRows(UnitSystem units) : units_(units) {}
  std::string AppendRow(std::string_view line, std::string& out) override {
    if (const std::size_t count = SplitInputFields(line, fields_); count != fields_.size()) {
      return "expected " + std::to_string(fields_.size()) + " TAB-separated fields, found " +
             std::to_string(count);
    }
    AppendBatchRowOfRun(fields_, out, units_);
    return {};
  }

 private:
  UnitSystem units_;
  InputTexts fields_;
};

}  // namespace

int RunBatchLines(ByteSource& input, ByteSink& out, ByteSink& errors, BatchRows& rows,
                  std::string_view program, const BatchLimits& limits) {
  BlockWriter writer(out, limits.blockBytes);
  FlushingSource source(input, writer);
  LineReader reader(source, limits.blockBytes, limits.maxLineBytes);
  std::uint64_t lineNumber = 0;
  int status = 0;
  std::string_view line;
  auto skip = [&](const std::string& why) {
    WriteMessageLine(errors, std::string(program) + ": line " + std::to_string(lineNumber) + ": " +
                                 why + "; skipped");
    writer.Pending().push_back('\n');
    status = 2;
  };

  for (;;) {
    const LineReader::Status got = reader.Next(line);
    if (got == LineReader::Status::kEnd || writer.Failed()) break;
    ++lineNumber;
    if (got == LineReader::Status::kTooLong) {
      skip("longer than " + std::to_string(limits.maxLineBytes) + " bytes");
    } else if (const std::string why = rows.AppendRow(line, writer.Pending()); !why.empty()) {
      skip(why);
    }
    writer.FlushIfFull();
  }
  writer.Flush();
  if (writer.Failed()) {
    WriteMessageLine(errors, std::string(program) + ": cannot write the output" +
                                 SystemReason(out.ErrorNumber()));
    return 2;
  }
  if (input.Failed()) {
    WriteMessageLine(errors, std::string(program) + ": cannot read the input (stopped after line " +
                                 std::to_string(lineNumber) + ")" +
                                 SystemReason(input.ErrorNumber()));
    return 2;
  }
  return status;
}

int RunBatch(ByteSource& input, ByteSink& out, ByteSink& errors, const BatchLimits& limits,
             UnitSystem units) {
  InputRows rows(units);
  return RunBatchLines(input, out, errors, rows, "hopvale-calc", limits);
}

}  // namespace hopvale::cli
