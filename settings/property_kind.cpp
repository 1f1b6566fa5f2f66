#include "settings/property_kind.h"

#include <QMetaType>
#include <QVariant>
#include <string>

#include "settings/own_classes.h"
#include "settings/tnotify_event.h"

namespace hopvale {

TypeKind PropertyKind(const QMetaProperty& property) {
  if (property.isFlagType()) return TypeKind::kSet;
  if (property.isEnumType()) return TypeKind::kEnumeration;
  const QMetaType type = property.metaType();
  switch (type.id()) {
    case QMetaType::Bool:
      return TypeKind::kEnumeration;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::SChar:
    case QMetaType::UChar:
      return TypeKind::kInteger;
    case QMetaType::Char:
      return TypeKind::kChar;
    case QMetaType::Double:
    case QMetaType::Float:
      return TypeKind::kFloat;
    case QMetaType::QByteArray:
      return TypeKind::kString;
    case QMetaType::QString:
      return TypeKind::kLString;
    case QMetaType::QChar:
    case QMetaType::Char16:
      return TypeKind::kWChar;
    case QMetaType::QVariant:
      return TypeKind::kVariant;
    default:
      break;
  }
  if (type == QMetaType::fromType<std::u16string>()) return TypeKind::kWString;
  if (type == QMetaType::fromType<TNotifyEvent>()) return TypeKind::kMethod;
  if (type.flags() & QMetaType::PointerToQObject) return TypeKind::kClass;
  // Enumerations without Q_ENUM (TColor, TCursor) hold plain numbers.
  if ((type.flags() & QMetaType::IsEnumeration) && type.sizeOf() <= 4) return TypeKind::kInteger;
  return TypeKind::kUnknown;
}

QByteArray PropertyTypeName(const QMetaProperty& property) {
  if (property.metaType() == QMetaType::fromType<bool>()) return "Boolean";
  return UnqualifiedTypeName(property.typeName());
}

}  // namespace hopvale
