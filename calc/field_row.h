// The row of a calculation's field table: everything the program says or keeps of one input or
// result, written once. The volumes, the mash schedule and the chemistry each have a table of
// these rows; the windows, hopvale-calc (options, help, TSV keys, batch columns), the stores and
// the docs read them, so that a field is named in one place.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "calc/quantity.h"
#include "calc/units.h"

namespace hopvale {

// One text for each unit system.
struct InEachSystem {
  std::string_view us;
  std::string_view metric;

  constexpr std::string_view In(UnitSystem units) const {
    return units == UnitSystem::kMetric ? metric : us;
  }
};

struct FieldRow {
  // Stable and ASCII: the command-line option, the TSV key, the batch column and the store's
  // value name, all written the same, so renaming a label never orphans a stored value.
  std::string_view key;
  // The one label for people: the window, the command line's table, --help, the manual page and
  // the screen reader.
  std::string_view label;
  InEachSystem unit;  // empty where the field shows none
  // The canonical default in each system, written with '.' whatever the locale: the text the
  // window starts with and what an option left out means. Empty where the field starts empty.
  InEachSystem defaultText;
  Quantity quantity;
  // The field in a sentence ("the tun mass"); empty where messages use the label.
  std::string_view noun = {};
  // What an empty text means ("not checked"); empty where the field needs a number.
  std::string_view whenEmpty = {};
  // Names an already published format gave the field before it had a key, kept because brewers'
  // stores and scripts hold them; empty where the key is used.
  std::string_view landedStoreName = {};
  std::string_view landedTsvKey = {};
  // A name an earlier version stored the value under and no longer does: read once, where the
  // store name holds nothing, and written back under the store name at the next save.
  std::string_view formerStoreName = {};
  // How a text made of several parts is written where one option or column holds it
  // ("NAME:KIND:TEMP:MINUTES"); empty for a single number or choice.
  std::string_view form = {};
};

// The name of the field's value in a store.
constexpr std::string_view StoreName(const FieldRow& row) {
  return row.landedStoreName.empty() ? row.key : row.landedStoreName;
}

// The field's key in `--tsv` output.
constexpr std::string_view TsvKey(const FieldRow& row) {
  return row.landedTsvKey.empty() ? row.key : row.landedTsvKey;
}

// The field in a sentence.
constexpr std::string_view Noun(const FieldRow& row) {
  return row.noun.empty() ? row.label : row.noun;
}

// How the field's value converts between the unit systems.
constexpr Measure MeasureOf(const FieldRow& row) {
  return MeasureOf(row.quantity);
}

// The field's default text in a unit system, written with the active DecimalMark in place of the
// table's point: every window and subcommand starts from this text, so that what it shows reads
// back as a number in any locale. Throws only std::bad_alloc.
std::string DefaultText(const FieldRow& row, UnitSystem units);

// A row given with the field it describes, for ByField.
template <typename Field>
struct PlacedRow {
  Field field;
  FieldRow row;
};

// A table indexed by its field enum: each row lands at its field's position, and a field given
// twice, or one left out, stops the build.
template <typename Field, std::size_t N>
consteval std::array<FieldRow, N> ByField(const PlacedRow<Field> (&rows)[N]) {
  std::array<FieldRow, N> table{};
  std::array<bool, N> placed{};
  for (const PlacedRow<Field>& placedRow : rows) {
    const auto at = static_cast<std::size_t>(placedRow.field);
    if (at >= N || placed[at]) throw "each field of a table has exactly one row";
    placed[at] = true;
    table[at] = placedRow.row;
  }
  return table;
}

// The position of the row with that key, or N when no row has it.
template <std::size_t N>
constexpr std::size_t RowWithKey(const std::array<FieldRow, N>& table, std::string_view key) {
  for (std::size_t i = 0; i < N; ++i) {
    if (table[i].key == key) return i;
  }
  return N;
}

}  // namespace hopvale
