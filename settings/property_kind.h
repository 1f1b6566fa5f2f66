// The kind of a published property: the one place where Qt's types are mapped onto the thirteen
// kinds that the property text conversion knows.
#pragma once

#include <QByteArray>
#include <QMetaProperty>

namespace hopvale {

// Numbered as the kinds of published properties have always been numbered.
enum class TypeKind : int {
  kUnknown = 0,      // any type of no other kind (QPoint, qint64, ...)
  kInteger = 1,      // int, uint, short, ushort, signed char, uchar; plain enums (TColor, TCursor)
  kChar = 2,         // char
  kEnumeration = 3,  // Q_ENUM enumerations, and bool (type name "Boolean")
  kFloat = 4,        // double, float
  kString = 5,       // QByteArray: a string of one-byte characters
  kSet = 6,          // Q_FLAG flags: element e is the flag of value 1 << e
  kClass = 7,        // a pointer to a QObject (or subclass)
  kMethod = 8,       // TNotifyEvent
  kWChar = 9,        // QChar, char16_t
  kLString = 10,     // QString
  kWString = 11,     // std::u16string: takes no part in either conversion
  kVariant = 12,     // QVariant
};

// The kind of property. Never fails.
TypeKind PropertyKind(const QMetaProperty& property);

// The type name the conversion compares exactly: "Boolean" for bool, otherwise the property's
// type name without namespace qualifiers ("hopvale::TColor" -> "TColor"). Never fails.
QByteArray PropertyTypeName(const QMetaProperty& property);

// All kinds but the wide string take part in the conversions.
inline bool IsListedKind(TypeKind kind) {
  return kind != TypeKind::kWString;
}

}  // namespace hopvale
