#include "calc/water_fields.h"

#include <algorithm>

#include "calc/decimal_mark.h"

namespace hopvale {

namespace {
template <typename Table>
std::optional<std::size_t> IndexOf(const Table& table, std::string_view controlName) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].controlName == controlName) return i;
  }
  return std::nullopt;
}
}  // namespace

std::string DefaultTextIn(UnitSystem units, const InputFieldInfo& info) {
  std::string text(InitialTextIn(units, info));
  std::replace(text.begin(), text.end(), '.', DecimalMark());
  return text;
}

std::optional<std::size_t> InputFieldIndex(std::string_view controlName) {
  return IndexOf(kInputFields, controlName);
}

std::optional<std::size_t> ResultFieldIndex(std::string_view controlName) {
  return IndexOf(kResultFields, controlName);
}

}  // namespace hopvale
