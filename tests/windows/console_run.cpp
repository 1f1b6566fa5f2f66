// Runs a program from a console the way cmd runs a window program typed at its prompt, and
// prints what the program left on that console: for the checks under Wine that hopvale.exe
// --help reaches the console it is started from. With --console-program first, the program is
// run as cmd runs a console program, writing to the console through the handles it inherits:
// for the checks that hopvale-calc's units read right on a console in its default code page.
// Usage: hopvale-console-run [--console-program] COMMAND_LINE... Prints the console's text (one
// line a row, blanks at the ends dropped) on standard output; exit status the program's, or 125
// when it could not be run or the console not read.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The command line after this program's own name, as Windows gave it.
std::wstring CommandAfterOwnName() {
  const std::wstring line = GetCommandLineW();
  std::size_t at = line[0] == L'"' ? line.find(L'"', 1) + 1 : line.find(L' ');
  if (at == std::wstring::npos || at > line.size()) return {};
  while (at < line.size() && line[at] == L' ') ++at;
  return line.substr(at);
}

// The console's rows up to the cursor's, blanks at the ends dropped, as UTF-8.
bool ReadConsoleText(HANDLE console, std::string& text) {
  CONSOLE_SCREEN_BUFFER_INFO info{};
  if (!GetConsoleScreenBufferInfo(console, &info)) return false;
  for (SHORT row = 0; row <= info.dwCursorPosition.Y; ++row) {
    std::vector<wchar_t> cells(info.dwSize.X);
    DWORD read = 0;
    if (!ReadConsoleOutputCharacterW(console, cells.data(), info.dwSize.X, COORD{0, row}, &read)) {
      return false;
    }
    while (read > 0 && cells[read - 1] == L' ') --read;
    if (read > 0) {
      const int size = WideCharToMultiByte(CP_UTF8, 0, cells.data(), static_cast<int>(read),
                                           nullptr, 0, nullptr, nullptr);
      std::string utf8(size, '\0');
      WideCharToMultiByte(CP_UTF8, 0, cells.data(), static_cast<int>(read), utf8.data(), size,
                          nullptr, nullptr);
      text += utf8;
    }
    text += '\n';
  }
  return true;
}

}  // namespace

int main() {
  std::wstring command = CommandAfterOwnName();
  const std::wstring consoleFlag = L"--console-program";
  const bool consoleProgram = command.compare(0, consoleFlag.size(), consoleFlag) == 0;
  if (consoleProgram) {
    command.erase(0, consoleFlag.size());
    command.erase(0, command.find_first_not_of(L' '));
  }
  if (command.empty()) {
    std::fputs("usage: hopvale-console-run COMMAND_LINE...\n", stderr);
    return 125;
  }
  // This program's output goes where the caller wants it; the program runs on a console of its
  // own, which nothing else writes to.
  const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
  FreeConsole();
  if (!AllocConsole()) {
    std::fprintf(stderr, "no console: error %lu\n", GetLastError());
    return 125;
  }
  // The console's screen itself, whatever the standard handles were before (the caller's file).
  SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
  const HANDLE console =
      CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                  &inherited, OPEN_EXISTING, 0, nullptr);
  if (console == INVALID_HANDLE_VALUE) {
    std::fprintf(stderr, "no console screen: error %lu\n", GetLastError());
    return 125;
  }
  // Wide enough that no line of a table or a help text wraps into the next row.
  if (!SetConsoleScreenBufferSize(console, COORD{240, 1000})) {
    std::fprintf(stderr, "cannot size the console: error %lu\n", GetLastError());
  }

  // What a window program started at cmd's prompt gets: no standard handles, nothing inherited.
  // A console program gets the console's screen as its output and error, as from cmd.
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  if (consoleProgram) {
    startup.hStdOutput = console;
    startup.hStdError = console;
  }
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, consoleProgram, 0, nullptr,
                      nullptr, &startup, &process)) {
    std::fprintf(stderr, "cannot run the program: error %lu\n", GetLastError());
    return 125;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD status = 125;
  GetExitCodeProcess(process.hProcess, &status);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);

  std::string text;
  if (!ReadConsoleText(console, text)) {
    std::fprintf(stderr, "cannot read the console: error %lu\n", GetLastError());
    return 125;
  }
  DWORD written = 0;
  if (!WriteFile(output, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) ||
      written != text.size()) {
    return 125;
  }
  return static_cast<int>(status);
}
