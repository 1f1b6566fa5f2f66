// Texts of the values that are not plain strings: integers, enumeration and set values, and the
// colour and cursor identifiers ("clBtnFace", "crHourGlass") of TColor and TCursor values.
#pragma once

#include <QMetaEnum>
#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hopvale {

// Reads optional leading blanks, an optional sign, then decimal digits or "$" and hexadecimal
// digits, and nothing after them. The result lies in -2^31 .. 2^32-1 (a 32-bit value, signed or
// not). Raises EConvertError "'%s' is not a valid integer value" for anything else.
std::int64_t TextToInteger(QStringView text);

// The name of value in the enumeration type. A value without a name (below the lowest value,
// above the highest, or in a gap between declared values) gives the name of the lowest value.
// Empty for an enumeration without values. Never fails.
QString EnumValueName(int value, const QMetaEnum& type);

// "[" + the names of the elements present in value, in ascending order, joined by "," + "]".
// setType is a Q_FLAG: element e is its flag of value 1 << e; flags of other values (none, or
// combinations) are no elements. The empty set gives "[]". Never fails.
QString SetToText(std::uint32_t value, const QMetaEnum& setType);

// The set of every element whose name occurs anywhere in text (letter case included); nothing
// else in the text is looked at. Never fails.
std::uint32_t TextToSet(const QString& text, const QMetaEnum& setType);

// The first colour identifier with that value, if any. Never fails.
std::optional<std::string_view> ColorToIdent(std::int32_t color);
// The value of the colour identifier equal to ident with ASCII letter case ignored. Never fails.
std::optional<std::int32_t> IdentToColor(std::string_view ident);
// The first cursor identifier with that value, if any. Never fails.
std::optional<std::string_view> CursorToIdent(std::int32_t cursor);
// The value of the cursor identifier equal to ident with ASCII letter case ignored. Never fails.
std::optional<std::int32_t> IdentToCursor(std::string_view ident);

}  // namespace hopvale
