#include "ui/help_version.h"

#include <cstdio>
#include <string>
#include <string_view>

#include "ui/standard_error.h"

#ifdef _WIN32
#include <windows.h>
#endif

#ifndef HOPVALE_VERSION
#error "HOPVALE_VERSION must come from the build (the project's version)"
#endif

namespace hopvale {

namespace {

#ifdef _WIN32
// Where a Windows brewer's inputs are, and the exit statuses under the heading the other
// sections have (a console shows help2man's section mark as it is).
#define HOPVALE_HELP_STORE                                                \
  "The inputs are kept from one run to the next in the registry, under\n" \
  "HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale.\n"
#define HOPVALE_HELP_EXIT_STATUS "Exit status:\n"
#else
#define HOPVALE_HELP_STORE                                                         \
  "The inputs are kept from one run to the next in\n"                              \
  "$XDG_CONFIG_HOME/hopvale/HKEY_CURRENT_USER.reg (by default under ~/.config),\n" \
  "a file in the Windows registry's export format.\n"
// help2man's mark of a section of its own: EXIT STATUS.
#define HOPVALE_HELP_EXIT_STATUS "*Exit status*\n"
#endif

// help2man builds the manual page from these two texts: keep "Usage:" and the option lines.
constexpr std::string_view kHelpText =
    "Usage: hopvale [--help | --version]\n"
    "  or:  hopvale [--units=us|metric] [--mash-schedule] [--water-chemistry]\n"
    "\n"
    "Opens the Hopvale window, a water calculator for all-grain home brewers. Type\n"
    "the batch size, grain bill, mash thickness, evaporation rate, boil time, the\n"
    "four equipment losses and the infusion and grain temperatures; at every\n"
    "keystroke the window shows, working back from the packaged batch, the volume\n"
    "needed before each stage of loss, the wort into the boiler, the total, mash\n"
    "and sparge water, and the strike water temperature. Hover over a result to\n"
    "read all of its digits.\n"
    "\n" HOPVALE_HELP_STORE
    "\n"
    "The window shows US units (gallons, quarts, pounds, degrees F) or metric units\n"
    "(litres, kilograms, litres per kilogram, degrees C); right-click the window,\n"
    "or press Shift+F10 or the Menu key, to switch. The choice is kept.\n"
    "\n"
    "Options:\n"
    "  --units=us|metric  start in US or in metric units\n"
    "  --mash-schedule    open the Mash Schedule window too (Ctrl+Shift+M)\n"
    "  --water-chemistry  open the Water Chemistry window too (Ctrl+Shift+H)\n"
    "  --help             print this text and exit\n"
    "  --version          print the version and exit\n"
    "\n"
    "Other arguments are ignored, except those Qt takes itself, such as -platform,\n"
    "or -style NAME to draw the window in another of Qt's styles than its classic\n"
    "one. hopvale-calc runs the same calculation on the command line.\n"
    "\n" HOPVALE_HELP_EXIT_STATUS
    "  0  the window closed with the inputs stored, or the help or version printed\n"
    "  1  the inputs could not be stored, the display was lost, or the help or\n"
    "     version could not be written\n"
    "  2  a bad --units option\n";

constexpr std::string_view kLicenceNotice =
    "Copyright (C) 2026 The Hopvale authors\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

#ifdef _WIN32
bool LeadsNowhere(HANDLE handle) {
  return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}

// The console of the program that started this one (cmd, PowerShell), when standard output leads
// nowhere: a window program started from a console without redirection gets no standard
// handles and no console. Null when output is redirected (the C library's stdout works then) or
// there is no such console (started from Explorer). Attaches only here, when text is printed,
// so that a window started from a console never takes it.
HANDLE ParentConsole() {
  if (!LeadsNowhere(GetStdHandle(STD_OUTPUT_HANDLE))) return nullptr;
  if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
    // Wine hands a window program its parent's console without attaching it to it: attach anew.
    if (GetLastError() != ERROR_ACCESS_DENIED || !FreeConsole() ||
        !AttachConsole(ATTACH_PARENT_PROCESS)) {
      return nullptr;
    }
  }
  HANDLE console = GetStdHandle(STD_OUTPUT_HANDLE);
  if (LeadsNowhere(console)) {
    console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE,
                          FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  }
  return LeadsNowhere(console) ? nullptr : console;
}
#endif

// Writes text to standard output, or on Windows to the parent's console (see ParentConsole),
// through its handle: a window program's C stdout has no file behind it, and Wine's C library
// cannot reopen it. Returns whether all of it was written and flushed.
bool Print(std::string_view text) {
#ifdef _WIN32
  if (const HANDLE console = ParentConsole()) {
    DWORD written = 0;
    return WriteFile(console, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size();
  }
#endif
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  return std::fflush(stdout) == 0 && written;
}

}  // namespace

UnitsArgument ReadUnitsArgument(int argc, char** argv) {
  UnitsArgument read;
  constexpr std::string_view kOption = "--units";
  bool given = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    std::string_view value;
    if (argument == kOption) {
      if (i + 1 == argc) return {std::nullopt, "option --units needs a value: --units=us|metric"};
      value = argv[++i];
    } else if (argument.substr(0, kOption.size() + 1) == "--units=") {
      value = argument.substr(kOption.size() + 1);
    } else if (argument == kOption.substr(1) || argument.starts_with("-units=")) {
      // Qt takes its own options with one dash and ignores what it does not know: this one
      // would open the window in the stored units without a word.
      return {std::nullopt, "unknown option '" + std::string(argument) + "' (did you mean -" +
                                std::string(argument) + "?)"};
    } else {
      continue;
    }
    if (given) return {std::nullopt, "option --units given twice"};
    given = true;
    read.units = ParseUnitSystem(value);
    if (!read.units) {
      return {std::nullopt, "--units takes 'us' or 'metric', not '" + std::string(value) + "'"};
    }
  }
  return read;
}

std::optional<int> AnswerHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    bool written = true;
    if (argument == "--help") {
      written = Print(kHelpText);
    } else if (argument == "--version") {
      written = Print("hopvale " HOPVALE_VERSION "\n" + std::string(kLicenceNotice));
    } else {
      continue;
    }
    // A full disk or a closed pipe must not pass for a printed text.
    if (!written) {
      WriteStandardErrorLine("cannot write to standard output");
      return 1;
    }
    return 0;
  }
  return std::nullopt;
}

}  // namespace hopvale
