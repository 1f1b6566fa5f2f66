// What the command line reads of a row of a field table beside its label and unit: its option's
// name. Defaults an option left out stands for come from DefaultText, in the active decimal mark.
#pragma once

#include <string>
#include <string_view>

#include "calc/field_row.h"
#include "calc/units.h"
#include "calc/water_fields.h"
#include "mash/mash_fields.h"

namespace hopvale::cli {

constexpr std::string_view OptionName(const FieldRow& field) {
  return field.key;
}

// The option with the form of its text: "--step=NAME:KIND:TEMP:MINUTES".
inline std::string OptionForm(const FieldRow& field) {
  return "--" + std::string(OptionName(field)) + "=" + std::string(field.form);
}

}  // namespace hopvale::cli
