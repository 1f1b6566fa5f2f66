// The published properties of a class: those its own (namespace hopvale) classes declare with
// Q_PROPERTY, from the object's class up to the first Qt class.
#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QMetaProperty>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

#include "settings/property_kind.h"

namespace hopvale {

struct PublishedProperty {
  QMetaProperty meta;
  TypeKind kind = TypeKind::kUnknown;
  QByteArray typeName;  // PropertyTypeName
  QString name;
};

// The properties of cls and its ancestors of a listed kind, each name once (the most derived
// declaration counts), sorted by name with ASCII letter case ignored, a name before any longer
// name it begins. The position in this list is a property's field in an object text.
// Never fails.
std::vector<PublishedProperty> PropertyList(const QMetaObject* cls);

// The published property of cls or an ancestor (the class's own declaration first), of any kind,
// whose name equals name over its full length with ASCII letter case ignored. Never fails.
std::optional<PublishedProperty> FindPublishedProperty(const QMetaObject* cls, QStringView name);

}  // namespace hopvale
