// Texts of enumeration and set values: value names as Q_ENUM and Q_FLAG declare them.
#pragma once

#include <QMetaEnum>
#include <QString>
#include <cstdint>

namespace hopvale {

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

}  // namespace hopvale
