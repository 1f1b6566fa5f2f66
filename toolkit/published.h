// Published properties and methods: the kinds properties come in, the lists a class publishes,
// and the lookups by name. A class publishes what its own (namespace hopvale) classes declare
// with Q_PROPERTY, from the object's class up to the first Qt class; a property whose type has no
// kind is not published at all.
#pragma once

#include <QByteArray>
#include <QMetaMethod>
#include <QMetaObject>
#include <QMetaProperty>
#include <QString>
#include <QStringView>
#include <optional>
#include <string_view>
#include <vector>

namespace hopvale {

// Numbered as the kinds of published properties have always been numbered. Number 0, untyped,
// has no member: a type of no other kind (QPoint, qint64, ...) is not published, so neither
// conversion ever sees it.
enum class TypeKind : int {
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

struct PublishedProperty {
  QMetaProperty meta;
  TypeKind kind;
  // The type name the conversion compares exactly: "Boolean" for bool, otherwise the type's name
  // without namespace qualifiers ("hopvale::TColor" -> "TColor").
  QByteArray typeName;

  std::string_view Name() const { return meta.name(); }
  // Every kind but the wide string takes part in the conversions.
  bool IsListed() const { return kind != TypeKind::kWString; }
};

// The listed properties of cls and its ancestors, each name once (the most derived declaration
// counts), sorted by name with ASCII letter case ignored, a name before any longer name it
// begins. The position in this list is a property's field in an object text. Never fails.
std::vector<PublishedProperty> PropertyList(const QMetaObject* cls);

// The published property of cls or an ancestor (the class's own declaration first), listed or
// not, whose name equals name over its full length with ASCII letter case ignored. Never fails.
std::optional<PublishedProperty> FindPublishedProperty(const QMetaObject* cls, QStringView name);

// True for a class declared in namespace hopvale: only the program's own classes publish
// properties and methods, so a form or an edit field shows exactly what this program declares
// on it, whatever Qt adds underneath. Never fails; false for null.
bool IsOwnClass(const QMetaObject* cls);

// A published method is one that the program's own classes declare as Q_INVOKABLE or as a slot,
// returns nothing and takes exactly one QObject* (the Sender), the shape of TNotifyEvent.
// The one of cls or its ancestors (most derived first) whose name equals the first 255
// characters of name with ASCII letter case ignored. Never fails.
std::optional<QMetaMethod> FindPublishedMethod(const QMetaObject* cls, QStringView name);
// The name of method when it is a published method of cls or one of its ancestors; empty
// otherwise. Never fails.
QString PublishedMethodName(const QMetaObject* cls, const QMetaMethod& method);

}  // namespace hopvale
