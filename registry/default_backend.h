// Where the file store lives when no Windows registry exists.
#pragma once

#include <filesystem>

namespace hopvale {

// "$XDG_CONFIG_HOME/hopvale", or "$HOME/.config/hopvale" when XDG_CONFIG_HOME is unset, empty
// or not an absolute path (the home folder from the password database when HOME is unset or
// not absolute). Empty when there is no home either: the store then opens no key.
std::filesystem::path DefaultUserStoreFolder();

// The brewer's home as DefaultUserStoreFolder finds it, or empty: where the way to the user
// store is checked from.
std::filesystem::path DefaultHomeFolder();

// "/etc/xdg/hopvale": the roots other than HKEY_CURRENT_USER, which a brewer cannot write.
std::filesystem::path DefaultSystemStoreFolder();

}  // namespace hopvale
