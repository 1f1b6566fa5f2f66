// Byte sources and sinks: the program's only view of standard input, output and error, so that
// the batch loop and the option handling can run over memory in tests and benchmarks.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hopvale::cli {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Reads up to capacity bytes (capacity > 0); 0 means the end of the input or a read failure
  // (then Failed() is true). May return fewer bytes than are still to come. Never throws.
  virtual std::size_t Read(char* buffer, std::size_t capacity) = 0;
  virtual bool Failed() const { return false; }
};

class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all bytes; false when they could not all be written. Never throws.
  virtual bool Write(std::string_view bytes) = 0;
};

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

}  // namespace hopvale::cli
