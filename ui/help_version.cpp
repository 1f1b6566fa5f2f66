#include "ui/help_version.h"

#include <cstdio>
#include <string_view>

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
    "one. hopvale-calc runs the same calculation on the command line.\n";

constexpr std::string_view kLicenceNotice =
    "Copyright (C) 2026 The Hopvale authors\n"
    "License GPLv3+: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
    "This is free software: you are free to change and redistribute it.\n"
    "There is NO WARRANTY, to the extent permitted by law.\n";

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
