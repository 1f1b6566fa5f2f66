// Splits a byte source into lines with a fixed-size buffer, so that memory stays bounded by the
// longest accepted line however long the input is.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "cli/byte_stream.h"

namespace hopvale::cli {

class LineReader {
 public:
  enum class Status { kLine, kTooLong, kEnd };

  // blockSize: bytes asked of the source at a time and the buffer's first size. maxLine: the
  // longest line kept (bytes before the LF, a CR included); the buffer never grows past it.
  explicit LineReader(ByteSource& source, std::size_t blockSize = 1 << 20,
                      std::size_t maxLine = std::size_t{64} << 20);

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

}  // namespace hopvale::cli
