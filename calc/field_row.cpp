#include "calc/field_row.h"

#include <algorithm>

#include "calc/decimal_mark.h"

namespace hopvale {

std::string DefaultText(const FieldRow& row, UnitSystem units) {
  std::string text(row.defaultText.In(units));
  std::replace(text.begin(), text.end(), '.', DecimalMark());
  return text;
}

}  // namespace hopvale
