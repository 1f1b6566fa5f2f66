#include "ui/help_version.h"

#include <cstdio>
#include <string_view>

#ifdef _WIN32
#include <windows.h>
#endif

#ifndef HOPVALE_VERSION
#error "HOPVALE_VERSION must come from the build (the project's version)"
#endif

namespace hopvale {

namespace {

// help2man builds the manual page from these two texts: keep "Usage:" and the option lines.
constexpr std::string_view kHelpText =
    "Usage: hopvale [--help | --version]\n"
    "  or:  hopvale [--units=us|metric]\n"
    "\n"
    "Opens the Hopvale window, a water calculator for all-grain home brewers. Type\n"
    "the batch size, grain bill, mash thickness, evaporation rate, boil time, the\n"
    "four equipment losses and the infusion and grain temperatures; at every\n"
    "keystroke the window shows, working back from the packaged batch, the volume\n"
    "needed before each stage of loss, the wort into the boiler, the total, mash\n"
    "and sparge water, and the strike water temperature. Hover over a result to\n"
    "read all of its digits.\n"
    "\n"
    "The inputs are kept from one run to the next in\n"
    "$XDG_CONFIG_HOME/hopvale/HKEY_CURRENT_USER.reg (by default under ~/.config),\n"
    "a file in the Windows registry's export format.\n"
    "\n"
    "The window shows US units (gallons, quarts, pounds, degrees F) or metric units\n"
    "(litres, kilograms, litres per kilogram, degrees C); right-click the window,\n"
    "or press Shift+F10 or the Menu key, to switch. The choice is kept.\n"
    "\n"
    "Options:\n"
    "  --units=us|metric  start in US or in metric units\n"
    "  --help        print this text and exit\n"
    "  --version     print the version and exit\n"
    "\n"
    "Other arguments are ignored, except those Qt takes itself, such as -platform,\n"
    "or -style NAME to draw the window in another of Qt's styles than its classic\n"
    "one. hopvale-calc runs the same calculation on the command line.\n"
    "\n"
    // help2man's mark of a section of its own: EXIT STATUS.
    "*Exit status*\n"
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
// Whether the standard handle `which` leads nowhere: a window program started without redirection
// gets none, even from a console.
bool LeadsNowhere(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  return handle == nullptr || handle == INVALID_HANDLE_VALUE;
}
#endif

bool Print(std::string_view text) {
  return std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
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

void ReachParentConsole() {
#ifdef _WIN32
  const bool out = LeadsNowhere(STD_OUTPUT_HANDLE);
  const bool err = LeadsNowhere(STD_ERROR_HANDLE);
  // A redirected stream stays where it leads; without a parent console (started from
  // Explorer) there is nowhere to write.
  if ((!out && !err) || !AttachConsole(ATTACH_PARENT_PROCESS)) return;
  if (out) (void)std::freopen("CONOUT$", "w", stdout);
  if (err) (void)std::freopen("CONOUT$", "w", stderr);
#endif
}

std::optional<int> AnswerHelpOrVersion(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    bool written = true;
    if (argument == "--help" || argument == "--version") ReachParentConsole();
    if (argument == "--help") {
      written = Print(kHelpText);
    } else if (argument == "--version") {
      written = Print("hopvale " HOPVALE_VERSION "\n") && Print(kLicenceNotice);
    } else {
      continue;
    }
    // A full disk or a closed pipe must not pass for a printed text.
    if (std::fflush(stdout) != 0 || !written) {
      std::fputs("hopvale: cannot write to standard output\n", stderr);
      return 1;
    }
    return 0;
  }
  return std::nullopt;
}

}  // namespace hopvale
