#include "cli/field_texts.h"

#include <algorithm>

#include "calc/decimal_mark.h"

namespace hopvale::cli {

std::string InDecimalMark(std::string_view canonical) {
  std::string text(canonical);
  std::replace(text.begin(), text.end(), '.', DecimalMark());
  return text;
}

std::string DefaultIn(UnitSystem units, const FieldRow& field) {
  return DefaultText(field, units);
}

}  // namespace hopvale::cli
