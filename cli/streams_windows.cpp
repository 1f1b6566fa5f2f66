// The standard streams' descriptor calls on Windows (the C runtime's descriptors).
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <string>

#include "cli/stream_descriptors.h"
#include "cli/streams.h"

namespace hopvale::cli {

void UseBinaryStandardStreams() noexcept {
  _setmode(_fileno(stdin), _O_BINARY);
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
}

namespace {

// The console behind a descriptor, or null when it leads to a file, a pipe or nothing.
HANDLE ConsoleOf(int descriptor) {
  const auto handle = reinterpret_cast<HANDLE>(_get_osfhandle(descriptor));
  DWORD mode = 0;
  if (handle == INVALID_HANDLE_VALUE || handle == nullptr || !GetConsoleMode(handle, &mode)) {
    return nullptr;
  }
  return handle;
}

// How many bytes at the end of text begin a UTF-8 sequence that the next write completes.
std::size_t IncompleteTail(const std::string& text) {
  const std::size_t size = text.size();
  for (std::size_t back = 1; back <= 3 && back <= size; ++back) {
    const auto byte = static_cast<unsigned char>(text[size - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    return length > back ? back : 0;
  }
  return 0;
}

// A console shows bytes in its output code page (437 or 850 by default, never UTF-8 unless the
// user chose it), which turns "°F" into "┬░F" and shifts the columns behind it. So the text goes
// to a console as UTF-16 through the console's own call, whatever its code page, and the
// brewer's code page is left as it was. A character cut between two writes waits for the rest.
long WriteConsoleUtf8(HANDLE console, int descriptor, const char* bytes, std::size_t count) {
  static std::array<std::string, 3> held;  // per standard descriptor
  std::string text = descriptor < 3 ? std::move(held[descriptor]) : std::string();
  text.append(bytes, count);
  const std::size_t tail = IncompleteTail(text);
  if (descriptor < 3) held[descriptor] = text.substr(text.size() - tail);
  text.resize(text.size() - tail);
  if (text.empty()) return static_cast<long>(count);

  // Bytes that are no UTF-8 show as U+FFFD, as a UTF-8 console would show them.
  const int units =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(units), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), units);
  const wchar_t* next = wide.data();
  DWORD left = static_cast<DWORD>(wide.size());
  while (left > 0) {
    DWORD written = 0;
    if (!WriteConsoleW(console, next, left, &written, nullptr) || written == 0) {
      errno = EIO;
      return -1;
    }
    next += written;
    left -= written;
  }
  return static_cast<long>(count);
}

}  // namespace

namespace descriptors {

long Read(int descriptor, char* buffer, std::size_t capacity) {
  return _read(descriptor, buffer, static_cast<unsigned>(capacity));
}

long Write(int descriptor, const char* bytes, std::size_t count) {
  // Files and pipes take the UTF-8 bytes unchanged (the batch output is the same bytes as on
  // every other system).
  if (HANDLE console = ConsoleOf(descriptor)) {
    return WriteConsoleUtf8(console, descriptor, bytes, count);
  }
  return _write(descriptor, bytes, static_cast<unsigned>(count));
}

bool WaitAndRetry(int /*descriptor*/, bool /*writing*/) {
  // The C runtime's descriptors do not block-or-fail: only an interrupted call is tried again.
  return errno == EINTR;
}

bool IsTerminal(int descriptor) {
  return _isatty(descriptor) != 0;
}

}  // namespace descriptors

}  // namespace hopvale::cli
