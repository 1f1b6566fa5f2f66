#include "settings/property_text.h"

#include <string>

#include "base/ascii_case.h"
#include "calc/extended80_double.h"
#include "calc/number_text.h"
#include "settings/binding_line.h"
#include "settings/owner_form.h"
#include "settings/value_text.h"
#include "toolkit/component.h"
#include "toolkit/property_access.h"

namespace hopvale {

namespace {

// --- Property to text ---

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
    throw EPropertyError("Property " + std::string(property.Name()) + " holds no object");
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
    case TypeKind::kWChar:
    case TypeKind::kWString:
    case TypeKind::kVariant:
      break;
  }
  return {};
}

// --- Text to property ---

[[noreturn]] void NoValue(const PublishedProperty& property, const QString& text) {
  throw EPropertyError("'" + text.toStdString() + "' is no value of property " +
                       std::string(property.Name()));
}

void AssignInteger(QObject* object, const PublishedProperty& property, const QString& text) {
  if (text.isEmpty()) return;
  const std::string ident = text.toLatin1().toStdString();
  std::optional<std::int32_t> named;
  if (property.typeName == "TColor") named = IdentToColor(ident);
  if (property.typeName == "TCursor") named = IdentToCursor(ident);
  const std::int64_t value = named ? *named : TextToInteger(text);
  WriteProperty(object, property.meta, MakeOrdinal(property.meta.metaType(), value));
}

void AssignChar(QObject* object, const PublishedProperty& property, const QString& text) {
  if (text.isEmpty() || text[0].unicode() > 0xFF) NoValue(property, text);
  const char c = static_cast<char>(text[0].unicode());
  WriteProperty(object, property.meta, QVariant::fromValue(c));
}

void AssignEnumeration(QObject* object, const PublishedProperty& property, const QString& text) {
  if (property.typeName == "Boolean") {
    if (text.isEmpty()) NoValue(property, text);
    const bool value = QStringView(u"1TYty").contains(text[0]);
    WriteProperty(object, property.meta, QVariant::fromValue(value));
    return;
  }
  const QMetaEnum type = property.meta.enumerator();
  const QByteArray name = text.toLatin1();
  for (int i = 0; i < type.keyCount(); ++i) {
    if (SameTextAscii(std::string_view(type.key(i)), std::string_view(name))) {
      WriteProperty(object, property.meta, MakeOrdinal(property.meta.metaType(), type.value(i)));
      return;
    }
  }
  NoValue(property, text);
}

void AssignFloat(QObject* object, const PublishedProperty& property, const QString& text) {
  const Extended80 number = TextToNumber(text.toLatin1().toStdString());
  if (property.meta.metaType() == QMetaType::fromType<float>()) {
    WriteProperty(object, property.meta, QVariant::fromValue(Extended80ToFloat(number)));
  } else {
    WriteProperty(object, property.meta, QVariant::fromValue(Extended80ToDouble(number)));
  }
}

// A component of the owner form by that name, if it fits the property's class; otherwise the
// text goes to the object the property already holds. A component of another class is not
// referred to at all.
void AssignObject(QObject* object, const PublishedProperty& property, const QString& text) {
  const QMetaType type = property.meta.metaType();
  if (QObject* component = FindOwnedComponent(text)) {
    const QMetaObject* wanted = type.metaObject();
    if (wanted != nullptr && component->metaObject()->inherits(wanted)) {
      WriteProperty(object, property.meta, QVariant(type, &component));
    }
    return;
  }
  const QVariant value = ReadProperty(object, property.meta);
  if (QObject* held = *static_cast<QObject* const*>(value.constData())) {
    TextToProperties(held, nullptr, text);
  }
}

void AssignMethod(QObject* object, const PublishedProperty& property, const QString& text) {
  if (const std::optional<TNotifyEvent> handler = FindOwnerHandler(text)) {
    WriteProperty(object, property.meta, QVariant::fromValue(*handler));
  }
}

void AssignFromText(QObject* object, const PublishedProperty& property, const QString& text) {
  switch (property.kind) {
    case TypeKind::kInteger:
      return AssignInteger(object, property, text);
    case TypeKind::kChar:
      return AssignChar(object, property, text);
    case TypeKind::kEnumeration:
      return AssignEnumeration(object, property, text);
    case TypeKind::kFloat:
      return AssignFloat(object, property, text);
    case TypeKind::kString:
      return WriteProperty(object, property.meta, QVariant(text.toLatin1()));
    case TypeKind::kLString:
      return WriteProperty(object, property.meta, QVariant(text));
    case TypeKind::kSet: {
      const std::uint32_t set = TextToSet(text, property.meta.enumerator());
      return WriteProperty(object, property.meta, MakeOrdinal(property.meta.metaType(), set));
    }
    case TypeKind::kClass:
      return AssignObject(object, property, text);
    case TypeKind::kMethod:
      return AssignMethod(object, property, text);
    case TypeKind::kWChar:
    case TypeKind::kWString:
    case TypeKind::kVariant:
      return;
  }
}

// A failing conversion or setter costs this property only.
void AssignDroppingFailures(QObject* object, const PublishedProperty& property,
                            const QString& text) {
  try {
    AssignFromText(object, property, text);
  } catch (...) {
  }
}

}  // namespace

QString PropertiesToText(QObject* object, const PublishedProperty* property) {
  if (const auto* list = qobject_cast<const TStrings*>(object)) return StringListText(*list);
  if (property != nullptr) {
    if (!property->IsListed()) {
      throw EPropertyError("Property " + std::string(property->Name()) + " has no text");
    }
    return PropertyText(object, *property);
  }
  QString result;
  for (const PublishedProperty& p : PropertyList(object->metaObject())) {
    result += PropertyText(object, p);
    result += u'|';
  }
  result.chop(1);
  return result;
}

void TextToProperties(QObject* object, const PublishedProperty* property, const QString& text) {
  if (auto* list = qobject_cast<TStrings*>(object)) {
    QString lines = text;
    lines.replace(u'|', QStringLiteral("\r\n"));
    list->SetText(lines);
    return;
  }
  if (property != nullptr) {
    if (property->IsListed()) AssignDroppingFailures(object, *property, text);
    return;
  }
  const std::vector<PublishedProperty> properties = PropertyList(object->metaObject());
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const PublishedProperty& p = properties[i];
    if (p.kind == TypeKind::kClass || p.kind == TypeKind::kMethod) return;
    AssignDroppingFailures(object, p, GetField(text, static_cast<int>(i), u'|'));
  }
}

}  // namespace hopvale
