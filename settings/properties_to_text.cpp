#include <string>

#include "calc/number_text.h"
#include "settings/ascii_names.h"
#include "settings/color_cursor.h"
#include "settings/enum_text.h"
#include "settings/extended80_double.h"
#include "settings/ordinal_value.h"
#include "settings/owner_form.h"
#include "settings/property_access.h"
#include "settings/property_list.h"
#include "settings/property_text.h"
#include "settings/published_methods.h"
#include "settings/settings_errors.h"
#include "settings/tnotify_event.h"
#include "settings/tstrings.h"

namespace hopvale {

namespace {

QString StringListText(const TStrings& list) {
  QString text = list.Text();
  text.replace(QStringLiteral("\r\n"), QStringLiteral("|"));
  if (text.endsWith(u'|')) text.chop(1);
  return text;
}

QString IntegerText(const PublishedProperty& property, std::int64_t value) {
  std::optional<std::string_view> ident;
  if (property.typeName == "TColor") ident = ColorToIdent(static_cast<std::int32_t>(value));
  if (property.typeName == "TCursor") ident = CursorToIdent(static_cast<std::int32_t>(value));
  if (ident) return QString::fromLatin1(ident->data(), static_cast<qsizetype>(ident->size()));
  return QString::number(value);
}

QString FloatText(const QVariant& value) {
  const double number = value.metaType() == QMetaType::fromType<float>()
                            ? static_cast<double>(value.value<float>())
                            : value.value<double>();
  return QString::fromLatin1(NumberToText(DoubleToExtended80(number)));
}

QString ObjectText(const PublishedProperty& property, const QVariant& value) {
  QObject* held = *static_cast<QObject* const*>(value.constData());
  if (held == nullptr) {
    throw EPropertyError("Property " + property.name.toStdString() + " holds no object");
  }
  if (IsComponent(held)) return held->objectName();
  return PropertiesToText(held, nullptr);
}

QString MethodText(const QVariant& value) {
  const auto handler = value.value<TNotifyEvent>();
  if (!handler.IsAssigned()) return {};
  return PublishedMethodName(handler.object->metaObject(), handler.method);
}

QString PropertyText(QObject* object, const PublishedProperty& property) {
  const QVariant value = ReadProperty(object, property.meta);
  switch (property.kind) {
    case TypeKind::kInteger:
      return IntegerText(property, OrdinalOf(value));
    case TypeKind::kChar:
      return QString(QChar(static_cast<unsigned char>(value.value<char>())));
    case TypeKind::kEnumeration:
      if (property.typeName == "Boolean")
        return OrdinalOf(value) == 1 ? QStringLiteral("1") : QStringLiteral("0");
      return EnumValueName(static_cast<int>(OrdinalOf(value)), property.meta.enumerator());
    case TypeKind::kFloat:
      return FloatText(value);
    case TypeKind::kString:
      return QString::fromLatin1(value.toByteArray());
    case TypeKind::kLString:
      return value.toString();
    case TypeKind::kSet:
      return SetToText(static_cast<std::uint32_t>(OrdinalOf(value)), property.meta.enumerator());
    case TypeKind::kClass:
      return ObjectText(property, value);
    case TypeKind::kMethod:
      return MethodText(value);
    case TypeKind::kUnknown:
    case TypeKind::kWChar:
    case TypeKind::kWString:
    case TypeKind::kVariant:
      break;
  }
  return {};
}

}  // namespace

QString PropertiesToText(QObject* object, const QMetaProperty* property) {
  if (const auto* list = qobject_cast<const TStrings*>(object)) return StringListText(*list);
  const std::vector<PublishedProperty> properties = PropertyList(object->metaObject());
  if (properties.empty()) return {};
  QString result;
  bool matched = false;
  for (const PublishedProperty& p : properties) {
    if (property != nullptr && !SameTextAscii(p.name, QString::fromLatin1(property->name()))) {
      continue;
    }
    matched = true;
    result += PropertyText(object, p);
    result += u'|';
  }
  if (!matched) {
    throw EPropertyError(std::string("Property ") + property->name() + " has no text");
  }
  result.chop(1);
  return result;
}

}  // namespace hopvale
