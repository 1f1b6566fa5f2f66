#include "settings/published_methods.h"

#include <QMetaType>

#include "settings/ascii_names.h"
#include "settings/own_classes.h"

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

// The methods that cls itself declares, when it is one of ours.
template <typename Visit>
bool ForEachPublished(const QMetaObject* cls, Visit visit) {
  for (; IsOwnClass(cls); cls = cls->superClass()) {
    for (int i = cls->methodOffset(); i < cls->methodCount(); ++i) {
      const QMetaMethod method = cls->method(i);
      if (IsPublished(method) && visit(method)) return true;
    }
  }
  return false;
}

}  // namespace

std::optional<QMetaMethod> FindPublishedMethod(const QMetaObject* cls, QStringView name) {
  const QStringView wanted = name.left(kMaxMethodNameLength);
  std::optional<QMetaMethod> found;
  ForEachPublished(cls, [&](const QMetaMethod& method) {
    if (!SameTextAscii(QString::fromLatin1(method.name()), wanted)) return false;
    found = method;
    return true;
  });
  return found;
}

QString PublishedMethodName(const QMetaObject* cls, const QMetaMethod& method) {
  if (!method.isValid()) return {};
  const bool published = ForEachPublished(cls, [&](const QMetaMethod& m) { return m == method; });
  return published ? QString::fromLatin1(method.name()) : QString();
}

}  // namespace hopvale
