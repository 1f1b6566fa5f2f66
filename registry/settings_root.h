// Where every key the program stores lives, below HKEY_CURRENT_USER: the main window's sections,
// the companion windows' keys, and what hopvale-calc reads of them.
#pragma once

#include <string_view>

namespace hopvale {

inline constexpr std::string_view kSettingsRoot = "Software\\Vantrel\\Hopvale\\";

}  // namespace hopvale
