#include "ui/window_fields.h"

namespace hopvale {

namespace {
template <typename Table>
std::optional<std::size_t> IndexOf(const Table& table, std::string_view controlName) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].name == controlName) return i;
  }
  return std::nullopt;
}
}  // namespace

std::optional<std::size_t> InputFieldIndex(std::string_view controlName) {
  return IndexOf(kInputControls, controlName);
}

std::optional<std::size_t> ResultFieldIndex(std::string_view controlName) {
  return IndexOf(kResultControls, controlName);
}

}  // namespace hopvale
