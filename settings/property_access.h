// Reading and writing a published property through the class's own moc dispatch (qt_metacall),
// never through QMetaProperty::read/write: no frame of the Qt library lies between the
// conversion and the accessor, and setters that use GuardPropertyWrite hand their failures back
// here, so a failing setter never unwinds through Qt.
#pragma once

#include <QMetaProperty>
#include <QObject>
#include <QVariant>

namespace hopvale {

// The value of property on object, a QVariant of the property's type. Whatever the getter
// raises passes through.
QVariant ReadProperty(QObject* object, const QMetaProperty& property);

// Runs property's setter on object with value (of the property's exact type). Raises
// EPropertyError when the property has no setter or value has another type, and whatever the
// setter (or what it runs, such as a change event) raised.
void WriteProperty(QObject* object, const QMetaProperty& property, QVariant value);

}  // namespace hopvale
