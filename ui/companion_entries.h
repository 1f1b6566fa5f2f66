// The windows beside the main one, in one table: their menu entries, shortcuts and the options
// that open them at the start.
#pragma once

#include <string_view>

namespace hopvale {

class TWaterUsageForm;

// Adds each companion window to form's context menu with its shortcut. Never fails.
void AddCompanionWindows(TWaterUsageForm& form);

// Opens the companions whose options ("--mash-schedule") are among the arguments, and those that
// were open when the program last ended, leaving the focus in form. Never fails.
void OpenCompanionWindowsAsked(TWaterUsageForm& form, int argc, char** argv);

// Whether argument is one of the companions' options.
bool IsCompanionOption(std::string_view argument);

}  // namespace hopvale
