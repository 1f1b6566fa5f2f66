// The saved profiles in a build without the brewer's store (the phone page, whose own profiles
// reach the solver by value): --target=saved:NAME says so instead of reading a store.
#include "cli/saved_profiles.h"

namespace hopvale::cli {

std::optional<chemistry::NamedProfile> SavedProfile(std::string_view, std::string* why) {
  *why = "--target: this hopvale-calc reads no saved profiles (it was built without the store)";
  return std::nullopt;
}

}  // namespace hopvale::cli
