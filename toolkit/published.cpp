#include "toolkit/published.h"

#include <QMetaType>
#include <QVariant>
#include <algorithm>
#include <string>

#include "base/ascii_case.h"
#include "toolkit/component.h"

namespace hopvale {

namespace {

constexpr qsizetype kMaxMethodNameLength = 255;

bool IsPublished(const QMetaMethod& method) {
  const bool callable =
      method.methodType() == QMetaMethod::Method || method.methodType() == QMetaMethod::Slot;
  return callable && method.returnMetaType() == QMetaType::fromType<void>() &&
         method.parameterCount() == 1 &&
         method.parameterMetaType(0) == QMetaType::fromType<QObject*>();
}

// Visits the published methods that each of our classes declares itself, most derived class
// first; stops at the first for which visit returns true, and says whether one did.
template <typename Visit>
bool ForEachPublishedMethod(const QMetaObject* cls, Visit visit) {
  for (; IsOwnClass(cls); cls = cls->superClass()) {
    for (int i = cls->methodOffset(); i < cls->methodCount(); ++i) {
      const QMetaMethod method = cls->method(i);
      if (IsPublished(method) && visit(method)) return true;
    }
  }
  return false;
}

// The one place where Qt's types meet the kinds; nullopt for a type of no kind.
std::optional<TypeKind> KindOf(const QMetaProperty& property) {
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
  return std::nullopt;
}

QByteArray TypeNameOf(const QMetaProperty& property) {
  if (property.metaType() == QMetaType::fromType<bool>()) return "Boolean";
  const QByteArray name = property.typeName();
  const qsizetype colons = name.lastIndexOf("::");
  return colons < 0 ? name : name.mid(colons + 2);
}

std::optional<PublishedProperty> Describe(const QMetaProperty& meta) {
  const std::optional<TypeKind> kind = KindOf(meta);
  if (!kind) return std::nullopt;
  return PublishedProperty{meta, *kind, TypeNameOf(meta)};
}

// Visits the properties that each of our classes declares itself, most derived class first;
// stops when visit returns true.
template <typename Visit>
void ForEachDeclared(const QMetaObject* cls, Visit visit) {
  for (; IsOwnClass(cls); cls = cls->superClass()) {
    for (int i = cls->propertyOffset(); i < cls->propertyCount(); ++i) {
      if (visit(cls->property(i))) return;
    }
  }
}

}  // namespace

std::vector<PublishedProperty> PropertyList(const QMetaObject* cls) {
  std::vector<PublishedProperty> declared;
  ForEachDeclared(cls, [&](const QMetaProperty& meta) {
    const std::string_view name = meta.name();
    const bool hidden = std::any_of(declared.begin(), declared.end(),
                                    [&](const auto& p) { return SameTextAscii(p.Name(), name); });
    if (!hidden) {
      if (std::optional<PublishedProperty> property = Describe(meta)) {
        declared.push_back(std::move(*property));
      }
    }
    return false;
  });
  std::erase_if(declared, [](const PublishedProperty& p) { return !p.IsListed(); });
  std::sort(declared.begin(), declared.end(),
            [](const PublishedProperty& a, const PublishedProperty& b) {
              return CompareTextAscii(a.Name(), b.Name()) < 0;
            });
  return declared;
}

std::optional<PublishedProperty> FindPublishedProperty(const QMetaObject* cls, QStringView name) {
  std::optional<PublishedProperty> found;
  if (name.isEmpty()) return found;
  const QByteArray wanted = name.toLatin1();
  ForEachDeclared(cls, [&](const QMetaProperty& meta) {
    if (!SameTextAscii(std::string_view(meta.name()), std::string_view(wanted))) return false;
    found = Describe(meta);
    return found.has_value();
  });
  return found;
}

bool IsOwnClass(const QMetaObject* cls) {
  return cls != nullptr && std::string_view(cls->className()).starts_with("hopvale::");
}

std::optional<QMetaMethod> FindPublishedMethod(const QMetaObject* cls, QStringView name) {
  const QByteArray wanted = name.left(kMaxMethodNameLength).toLatin1();
  std::optional<QMetaMethod> found;
  ForEachPublishedMethod(cls, [&](const QMetaMethod& method) {
    if (!SameTextAscii(std::string_view(method.name()), std::string_view(wanted))) return false;
    found = method;
    return true;
  });
  return found;
}

QString PublishedMethodName(const QMetaObject* cls, const QMetaMethod& method) {
  if (!method.isValid()) return {};
  const bool published =
      ForEachPublishedMethod(cls, [&](const QMetaMethod& m) { return m == method; });
  return published ? QString::fromLatin1(method.name()) : QString();
}

}  // namespace hopvale
