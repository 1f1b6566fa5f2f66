#include "settings/property_access.h"

#include <string>

#include "settings/property_write_guard.h"
#include "settings/settings_errors.h"

namespace hopvale {

namespace {

bool HoldsVariant(const QMetaProperty& property) {
  return property.metaType() == QMetaType::fromType<QVariant>();
}

// The accessor sees a QVariant property's value as the QVariant itself, any other as its data.
void* ArgumentOf(QVariant& value, const QMetaProperty& property) {
  return HoldsVariant(property) ? &value : value.data();
}

}  // namespace

QVariant ReadProperty(QObject* object, const QMetaProperty& property) {
  QVariant value = HoldsVariant(property) ? QVariant() : QVariant(property.metaType());
  int status = -1;
  void* argv[] = {ArgumentOf(value, property), &value, &status};
  object->qt_metacall(QMetaObject::ReadProperty, property.propertyIndex(), argv);
  return value;
}

void WriteProperty(QObject* object, const QMetaProperty& property, QVariant value) {
  if (!property.isWritable()) {
    throw EPropertyError(std::string("Property ") + property.name() + " is read-only");
  }
  if (!HoldsVariant(property) && value.metaType() != property.metaType()) {
    throw EPropertyError(std::string("Invalid value type for property ") + property.name());
  }
  int status = -1;
  int flags = 0;
  void* argv[] = {ArgumentOf(value, property), &value, &status, &flags};
  PropertyWriteScope scope;
  object->qt_metacall(QMetaObject::WriteProperty, property.propertyIndex(), argv);
  scope.RethrowParked();
}

}  // namespace hopvale
