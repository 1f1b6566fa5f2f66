// Key paths as the registry addresses them: "\"-separated key names below a root, compared
// with ASCII letter case ignored (base/ascii_case.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hopvale {

// The registry's own limits: a key name of at most 255 characters, at most 512 levels.
inline constexpr std::size_t kMaxKeyNameLength = 255;
inline constexpr std::size_t kMaxKeyDepth = 512;

// The key names of a path below a root. One leading "\" is dropped; an empty path (or "\"
// alone) is the root itself and gives no names. nullopt when the path cannot name a key: an
// empty name between separators or at the end, a name longer than kMaxKeyNameLength, more
// than kMaxKeyDepth levels, or a NUL, CR or LF in a name.
std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path);

}  // namespace hopvale
