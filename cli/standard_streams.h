// The process's standard input, output and error as byte streams, in binary mode everywhere so
// that every byte passes unchanged (no CR/LF translation on Windows).
#pragma once

#include <cstdio>

#include "cli/byte_stream.h"

namespace hopvale::cli {

// Puts standard input and output into binary mode (Windows); nothing elsewhere. Never fails.
void UseBinaryStandardStreams() noexcept;

// Standard input read with the plain descriptor call, which returns what is available instead
// of waiting for a whole block, so that a co-process that writes one line and waits is answered.
class StandardInput : public ByteSource {
 public:
  std::size_t Read(char* buffer, std::size_t capacity) override;
  bool Failed() const override { return failed_; }

 private:
  bool failed_ = false;
};

// A C stream; each Write is flushed at once (the callers buffer in large blocks themselves).
class FileSink : public ByteSink {
 public:
  explicit FileSink(std::FILE* file) : file_(file) {}
  bool Write(std::string_view bytes) override;

 private:
  std::FILE* file_;
};

}  // namespace hopvale::cli
