// hopvale-calc --batch: one independent run per input line, one output row per input line, in
// memory bounded by the longest accepted line however long the input is.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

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

struct BatchLimits {
  std::size_t blockBytes = kBatchBlockBytes;
  std::size_t maxLineBytes = kMaxBatchLineBytes;
};

// Reads input to its end. Writes a row (AppendBatchRow) or, for a line with another number of
// fields or one too long, an empty line to out and a message naming the line to errors. The
// output is written whenever it reaches blockBytes and before each read of the input. Returns
// the exit status: 0, or 2 after a bad line or a read or write failure (reported to errors with
// the system's reason; a write failure ends the run). Rows are read and written in the given
// unit system. Throws only std::bad_alloc.
int RunBatch(ByteSource& input, ByteSink& out, ByteSink& errors, const BatchLimits& limits = {},
             UnitSystem units = UnitSystem::kUs);

}  // namespace hopvale::cli
