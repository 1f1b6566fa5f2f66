#include <string>

#include "calc/number_text.h"
#include "settings/ascii_names.h"
#include "settings/binding_line.h"
#include "settings/color_cursor.h"
#include "settings/enum_text.h"
#include "settings/extended80_double.h"
#include "settings/integer_text.h"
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

[[noreturn]] void NoValue(const PublishedProperty& property, const QString& text) {
  throw EPropertyError("'" + text.toStdString() + "' is no value of property " +
                       property.name.toStdString());
}

void AssignInteger(QObject* object, const PublishedProperty& property, const QString& text) {
  if (text.isEmpty()) return;
  const QByteArray ident = text.toLatin1();
  std::optional<std::int32_t> named;
  if (property.typeName == "TColor") named = IdentToColor(ident.toStdString());
  if (property.typeName == "TCursor") named = IdentToCursor(ident.toStdString());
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
  for (int i = 0; i < type.keyCount(); ++i) {
    if (SameTextAscii(QString::fromLatin1(type.key(i)), text)) {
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
  if (QObject* component = FindOwnedComponent(OwnerForm(), text)) {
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
  TForm* form = OwnerForm();
  if (form == nullptr) return;
  if (const auto method = FindPublishedMethod(form->metaObject(), text)) {
    WriteProperty(object, property.meta, QVariant::fromValue(TNotifyEvent{form, *method}));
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
    case TypeKind::kUnknown:
    case TypeKind::kWChar:
    case TypeKind::kWString:
    case TypeKind::kVariant:
      return;
  }
}

}  // namespace

void TextToProperties(QObject* object, const QMetaProperty* property, const QString& text) {
  if (auto* list = qobject_cast<TStrings*>(object)) {
    QString lines = text;
    lines.replace(u'|', QStringLiteral("\r\n"));
    list->SetText(lines);
    return;
  }
  const std::vector<PublishedProperty> properties = PropertyList(object->metaObject());
  for (std::size_t i = 0; i < properties.size(); ++i) {
    const PublishedProperty& p = properties[i];
    if (property != nullptr) {
      if (!SameTextAscii(p.name, QString::fromLatin1(property->name()))) continue;
    } else if (p.kind == TypeKind::kClass || p.kind == TypeKind::kMethod) {
      return;
    }
    const QString field = property != nullptr ? text : GetField(text, static_cast<int>(i), u'|');
    try {
      AssignFromText(object, p, field);
    } catch (...) {
      // A value that does not convert, or a failing setter, costs this property only.
    }
  }
}

}  // namespace hopvale
