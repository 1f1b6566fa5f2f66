#include "cli/saved_profiles.h"

#include <array>
#include <memory>
#include <string>

#include "base/exception.h"
#include "chemistry/chemistry_fields.h"
#include "chemistry/profile_codec.h"
#include "registry/registry.h"
#include "registry/settings_root.h"

namespace hopvale::cli {

std::optional<chemistry::NamedProfile> SavedProfile(std::string_view name, std::string* why) {
  const std::shared_ptr<RegistryBackend> backend = DefaultRegistryBackend();
  std::array<std::string, chemistry::kOwnProfileSlots> texts;
  {
    TRegistry store(backend);
    store.SetRootKey(RegistryRoot::kCurrentUser);
    if (store.OpenKey(std::string(kSettingsRoot) + std::string(chemistry::kChemistryStoreKey),
                      false)) {
      for (std::size_t slot = 0; slot < texts.size(); ++slot) {
        const std::string key = chemistry::OwnProfileKey(slot);
        try {
          if (store.ValueExists(key)) texts[slot] = store.ReadString(key);
        } catch (const Exception&) {
          // A value of another type holds no profile, as the window reads it.
        }
      }
    }
  }  // closed without a commit: nothing is written
  if (std::optional<chemistry::NamedProfile> found = chemistry::FindProfile(texts, name)) {
    return found;
  }
  if (std::optional<std::string> failure = backend->TakeReadFailure()) {
    *why = *failure;
  } else {
    *why = "--target: no saved profile is named '" + std::string(name) +
           "' (the Water Chemistry window saves them)";
  }
  return std::nullopt;
}

}  // namespace hopvale::cli
