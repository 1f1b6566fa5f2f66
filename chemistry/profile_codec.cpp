#include "chemistry/profile_codec.h"

#include "base/exception.h"

namespace hopvale::chemistry {

namespace {

constexpr char kSeparator = ';';
constexpr char kEscape = '\\';

}  // namespace

std::string OwnProfileKey(std::size_t slot) {
  return "Own Profile " + std::to_string(slot + 1);
}

std::string EncodeProfile(const NamedProfile& profile) {
  if (profile.name.empty()) throw Exception("A profile needs a name");
  std::string text;
  for (const std::string& ion : profile.ions) {
    for (const char c : ion) {
      if (c == kSeparator || c == kEscape) text += kEscape;
      text += c;
    }
    text += kSeparator;
  }
  // The name is everything after the sixth separator, so it needs no escape; written as it is,
  // a name reads the same as the earlier version's, which stored it so.
  text += profile.name;
  return text;
}

StoredProfile DecodeProfile(std::string_view text) {
  if (text.empty()) return {};
  StoredProfile stored{SlotState::kUnreadable, {}};
  std::size_t at = 0;
  for (std::string& ion : stored.profile.ions) {
    for (;;) {
      if (at == text.size()) return {SlotState::kUnreadable, {}};
      const char c = text[at++];
      if (c == kSeparator) break;
      // Only "\;" and "\\" are escapes: the earlier version wrote ion texts unescaped, and any
      // other '\' it kept (never a number, but stored all the same) reads back as it was.
      if (c == kEscape && at < text.size() && (text[at] == kSeparator || text[at] == kEscape)) {
        ion += text[at++];
      } else {
        ion += c;
      }
    }
  }
  stored.profile.name = text.substr(at);
  if (stored.profile.name.empty()) return {SlotState::kUnreadable, {}};
  stored.state = SlotState::kProfile;
  return stored;
}

std::optional<NamedProfile> FindProfile(std::span<const std::string> texts, std::string_view name) {
  for (const std::string& text : texts) {
    StoredProfile stored = DecodeProfile(text);
    if (stored.state == SlotState::kProfile && stored.profile.name == name) {
      return std::move(stored.profile);
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> SlotForSaving(std::span<const std::string> texts,
                                         std::string_view name) {
  std::optional<std::size_t> free;
  for (std::size_t slot = 0; slot < texts.size(); ++slot) {
    const StoredProfile stored = DecodeProfile(texts[slot]);
    if (stored.state == SlotState::kProfile && stored.profile.name == name) return slot;
    if (stored.state == SlotState::kFree && !free) free = slot;
  }
  return free;
}

}  // namespace hopvale::chemistry
