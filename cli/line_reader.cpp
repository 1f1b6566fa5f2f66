#include "cli/line_reader.h"

#include <algorithm>
#include <cstring>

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

}  // namespace hopvale::cli
