#include "registry/registry_path.h"

namespace hopvale {

namespace {

// A name that the file store can write in a section header and read back unchanged.
bool IsUsableKeyName(std::string_view name) {
  if (name.empty() || name.size() > kMaxKeyNameLength) return false;
  return name.find_first_of(std::string_view("\0\r\n", 3)) == std::string_view::npos;
}

}  // namespace

std::optional<std::vector<std::string>> SplitKeyPath(std::string_view path) {
  if (!path.empty() && path.front() == '\\') path.remove_prefix(1);
  std::vector<std::string> names;
  if (path.empty()) return names;
  while (true) {
    const std::size_t end = path.find('\\');
    const std::string_view name = path.substr(0, end);
    if (!IsUsableKeyName(name) || names.size() == kMaxKeyDepth) return std::nullopt;
    names.emplace_back(name);
    if (end == std::string_view::npos) return names;
    path.remove_prefix(end + 1);
  }
}

}  // namespace hopvale
