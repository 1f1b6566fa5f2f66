// A brewer's own profile as the one text the store keeps for it, and back; and the slots those
// texts live in. Shared by the window that saves profiles and the command line that reads them.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "chemistry/profiles.h"

namespace hopvale::chemistry {

// The number of own profiles kept, each under its own store value.
inline constexpr std::size_t kOwnProfileSlots = 8;

// The store's value name of a slot: "Own Profile 1" for slot 0.
std::string OwnProfileKey(std::size_t slot);

// The stored text of a profile: the six ion texts (Ca Mg Na SO4 Cl HCO3), then the name, each
// after a ';'. A ';' or '\' in an ion text is written after a '\'; the name, last, is written as
// it is. A profile with no name has no text (it would read back as unreadable): throws Exception.
std::string EncodeProfile(const NamedProfile& profile);

enum class SlotState {
  kFree,        // the empty text: nothing saved here
  kProfile,     // a profile
  kUnreadable,  // a text that is not a profile: kept as it is, and never taken as free
};

struct StoredProfile {
  SlotState state = SlotState::kFree;
  NamedProfile profile;  // set for kProfile only
};

// What a stored text holds.
StoredProfile DecodeProfile(std::string_view text);

// The first profile of that name (compared exactly) among the slots' texts.
std::optional<NamedProfile> FindProfile(std::span<const std::string> texts, std::string_view name);

// Where a profile of that name is saved: the slot already holding that name, else the first free
// one; none when every slot holds another profile or an unreadable text.
std::optional<std::size_t> SlotForSaving(std::span<const std::string> texts, std::string_view name);

}  // namespace hopvale::chemistry
