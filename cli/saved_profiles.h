// The brewer's own water profiles, as the Water Chemistry window saved them in the brewer's
// store, for --target=saved:NAME. Read only: nothing is written and no session is committed, so
// the command line never changes or keeps aside the window's file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chemistry/profiles.h"

namespace hopvale::cli {

// The first saved profile of that name (compared exactly); nullopt, with why in *why, when none
// is (no store, no such name, or a store that cannot be read). Throws only std::bad_alloc.
std::optional<chemistry::NamedProfile> SavedProfile(std::string_view name, std::string* why);

}  // namespace hopvale::cli
