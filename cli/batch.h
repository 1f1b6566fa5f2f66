// hopvale-calc --batch: one independent run per input line, one output row per input line, in
// memory bounded by the longest accepted line however long the input is.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/recorded_run.h"
#include "cli/streams.h"

namespace hopvale::cli {

// The longest batch line kept (bytes before the LF): far beyond any sensible eleven texts, yet
// it bounds the memory of one line.
inline constexpr std::size_t kMaxBatchLineBytes = std::size_t{64} << 20;

// Bytes asked of the input at a time, and the size at which the output is written out.
inline constexpr std::size_t kBatchBlockBytes = std::size_t{1} << 20;

// Splits a byte source into lines with a fixed-size buffer.
class LineReader {
 public:
  enum class Status { kLine, kTooLong, kEnd };

  // blockSize: bytes asked of the source at a time and the buffer's first size. maxLine: the
  // longest line kept (bytes before the LF, a CR included); the buffer never grows past it.
  explicit LineReader(ByteSource& source, std::size_t blockSize = kBatchBlockBytes,
                      std::size_t maxLine = kMaxBatchLineBytes);

  // The next line, without its LF and without one CR right before the LF or the end of the
  // input. A last line without LF counts when it has at least one byte. kTooLong: the line was
  // longer than maxLine and has been skipped up to its LF (line is then empty). kEnd: no more
  // lines (the source ended or failed). The view stays valid until the next call. Never throws
  // except std::bad_alloc when the buffer grows.
  Status Next(std::string_view& line);

  // The buffer's current size: the block size until a line longer than a block comes.
  std::size_t BufferBytes() const { return capacity_; }

 private:
  bool Fill();  // reads more into the buffer's free tail; false at the end of the source
  void SkipRestOfLine();

  ByteSource& source_;
  std::size_t blockSize_;
  std::size_t maxLine_;
  std::unique_ptr<char[]> buffer_;
  std::size_t capacity_;
  std::size_t begin_ = 0;    // first byte of the current line
  std::size_t scanned_ = 0;  // bytes from begin_ known to hold no LF
  std::size_t end_ = 0;      // end of the bytes read
  bool ended_ = false;
};

// Splits line at TAB into fields (kInputFields order). Returns the number of fields the line
// holds (one more than its TABs); fields is filled only when that is exactly eleven.
std::size_t SplitInputFields(std::string_view line, InputTexts& fields);

// Splits line at every TAB into fields (cleared first): one more field than the line has TABs.
void SplitAtTabs(std::string_view line, std::vector<std::string_view>& fields);

struct BatchLimits {
  std::size_t blockBytes = kBatchBlockBytes;
  std::size_t maxLineBytes = kMaxBatchLineBytes;
};

// What one kind of batch makes of a line: the water calculation's, the schedule's, the
// chemistry's.
class BatchRows {
 public:
  virtual ~BatchRows() = default;
  // Appends the row of line to out, ending in LF; or, for a line it cannot take, appends nothing
  // and returns why, in words that follow "line N: ". Throws only std::bad_alloc.
  virtual std::string AppendRow(std::string_view line, std::string& out) = 0;
};

// The loop every batch shares. Reads input to its end: for each line the row rows makes of it,
// or, for a line too long or refused, an empty line to out and "PROGRAM: line N: why; skipped"
// to errors. The output is written whenever it reaches limits.blockBytes and before each read of
// the input, so that a program feeding one line at a time gets each answer. Returns the exit
// status: 0, or 2 after a bad line or a read or write failure (reported to errors with the
// system's reason; a write failure ends the run). Throws only std::bad_alloc.
int RunBatchLines(ByteSource& input, ByteSink& out, ByteSink& errors, BatchRows& rows,
                  std::string_view program, const BatchLimits& limits = {});

// The water calculation's batch: eleven TAB-separated texts a line (kInputFields order), a row
// (AppendBatchRow) each, read and written in the given unit system.
int RunBatch(ByteSource& input, ByteSink& out, ByteSink& errors, const BatchLimits& limits = {},
             UnitSystem units = UnitSystem::kUs);

}  // namespace hopvale::cli
