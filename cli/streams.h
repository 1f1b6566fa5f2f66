// Byte sources and sinks: the program's only view of standard input, output and error, so that
// the batch loop and the option handling can run over memory in tests and benchmarks. The
// process's own streams are used in binary mode everywhere, so that every byte passes unchanged
// (no CR/LF translation on Windows).
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace hopvale::cli {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to capacity bytes (capacity > 0); 0 means the end of the input or a read failure
  // (then Failed() is true). May return fewer bytes than are still to come. Never throws.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
  bool Failed() const { return failed_; }
  // The system's error number of the failure, 0 when there is none or none is known.
  int ErrorNumber() const { return errorNumber_; }

 protected:
  void SetFailed(int errorNumber) {
    failed_ = true;
    errorNumber_ = errorNumber;
  }

 private:
  bool failed_ = false;
  int errorNumber_ = 0;
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all bytes; false when they could not all be written. Never throws.
  virtual bool Write(std::string_view bytes) = 0;
  // Whether a person reads what is written, on a terminal.
  virtual bool IsTerminal() const { return false; }
  // The system's error number of the last failed write, 0 when none is known.
  int ErrorNumber() const { return errorNumber_; }

 protected:
  int errorNumber_ = 0;
};

// ": " and the system's text for an error number, or nothing when the number is 0: the tail of
// a message about a failed read or write.
std::string SystemReason(int errorNumber);

// A source over bytes held in memory; hands them out at most chunk bytes at a time.
class MemorySource : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes, std::size_t chunk = static_cast<std::size_t>(-1))
      : bytes_(bytes), chunk_(chunk) {}
  std::size_t Read(char* buffer, std::size_t capacity) override;

 private:
  std::string_view bytes_;
  std::size_t chunk_;
};

// A sink that appends to a string.
class StringSink : public ByteSink {
 public:
  bool Write(std::string_view bytes) override {
    text.append(bytes);
    return true;
  }
  std::string text;
};

// Puts standard input and output into binary mode (Windows); nothing elsewhere. Never fails.
void UseBinaryStandardStreams() noexcept;

// Standard input read with the plain descriptor call, which returns what is available instead
// of waiting for a whole block, so that a co-process that writes one line and waits is answered.
// Input that is set not to block is waited for, not taken as failed.
class StandardInput : public ByteSource {
 public:
  std::size_t Read(char* buffer, std::size_t capacity) override;
};

// The descriptor under a C stream (standard output or error), written with the plain descriptor
// call: nothing is buffered here, as the callers write in large blocks themselves. Output that is
// set not to block is waited for, not taken as failed.
class FileSink : public ByteSink {
 public:
  explicit FileSink(std::FILE* file);
  bool Write(std::string_view bytes) override;
  bool IsTerminal() const override;

 private:
  int descriptor_;
};

}  // namespace hopvale::cli
