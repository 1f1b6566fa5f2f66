// What the command line reads of a row of a field table: its option's name and the default text
// an option left out stands for, written in the active decimal mark (the tables keep '.'), so that
// a default reads back as a number whatever the locale or --decimal-mark.
#pragma once

#include <string>
#include <string_view>

#include "calc/field_row.h"
#include "calc/units.h"
#include "calc/water_fields.h"
#include "mash/mash_fields.h"

namespace hopvale::cli {

// A canonical text (written with '.') in the active DecimalMark. Throws only std::bad_alloc.
std::string InDecimalMark(std::string_view canonical);

constexpr std::string_view OptionName(const FieldRow& field) {
  return field.key;
}

// The field's default in a unit system, in the active DecimalMark.
std::string DefaultIn(UnitSystem units, const FieldRow& field);

}  // namespace hopvale::cli
