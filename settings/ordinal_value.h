// Ordinal values: the numbers held by integer, character, enumeration and set properties,
// whatever the C++ type's size and signedness.
#pragma once

#include <QMetaType>
#include <QVariant>
#include <cstdint>

namespace hopvale {

// The number value holds (an integer, char, bool, enumeration or flags type of at most 4 bytes),
// sign-extended for signed types. Raises EPropertyError for any other type.
std::int64_t OrdinalOf(const QVariant& value);

// A value of type holding ordinal. A 4-byte type takes any 32-bit pattern (-2^31 .. 2^32-1);
// a smaller type only the values it can hold. Raises EPropertyError when ordinal does not fit.
QVariant MakeOrdinal(QMetaType type, std::int64_t ordinal);

}  // namespace hopvale
