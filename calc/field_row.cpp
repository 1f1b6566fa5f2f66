#include "calc/field_row.h"

#include "calc/decimal_mark.h"

namespace hopvale {

std::string DefaultText(const FieldRow& row, UnitSystem units) {
  return InDecimalMark(row.defaultText.In(units));
}

}  // namespace hopvale
