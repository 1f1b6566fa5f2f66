// Reading and writing a published property through the class's own moc dispatch (qt_metacall),
// never through QMetaProperty::read/write: no frame of the Qt library lies between the
// conversion and the accessor, so whatever a setter (or the change event it runs) raises comes
// straight back to the caller. Ordinal values are the numbers that integer, character,
// enumeration and set properties hold, whatever the C++ type's size and signedness.
#pragma once

#include <QMetaProperty>
#include <QMetaType>
#include <QObject>
#include <QVariant>
#include <cstdint>

#include "base/exception.h"

namespace hopvale {

// A property that has no text: a class-kind property holding no object, a property of no
// listed kind, or a value that does not fit the property's type.
class EPropertyError : public Exception {
 public:
  using Exception::Exception;
  std::string_view ClassName() const noexcept override { return "EPropertyError"; }
};

// The value of property on object, a QVariant of the property's type. Whatever the getter
// raises passes through.
QVariant ReadProperty(QObject* object, const QMetaProperty& property);

// Runs property's setter on object with value (of the property's exact type). Raises
// EPropertyError when the property has no setter or value has another type, and whatever the
// setter (or what it runs, such as a change event) raised.
void WriteProperty(QObject* object, const QMetaProperty& property, QVariant value);

// The number value holds (an integer, char, bool, enumeration or flags type of at most 4 bytes),
// sign-extended for signed types. Raises EPropertyError for any other type.
std::int64_t OrdinalOf(const QVariant& value);

// A value of type holding ordinal. A 4-byte type takes any 32-bit pattern (-2^31 .. 2^32-1);
// a smaller type only the values it can hold. Raises EPropertyError when ordinal does not fit.
QVariant MakeOrdinal(QMetaType type, std::int64_t ordinal);

}  // namespace hopvale
