#include "toolkit/component.h"

#include <string_view>

#include "base/ascii_case.h"

namespace hopvale {

namespace {

constexpr qsizetype kMaxMethodNameLength = 255;

std::u16string_view View(QStringView text) {
  return {text.utf16(), static_cast<std::size_t>(text.size())};
}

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

QObject* FindComponentBelow(const QObject& parent, std::u16string_view name) {
  for (QObject* child : parent.children()) {
    if (IsComponent(child) && SameTextAscii(View(child->objectName()), name)) return child;
    if (QObject* found = FindComponentBelow(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

QString TStrings::Text() const {
  QString text;
  for (const QString& line : lines_) {
    text += line;
    text += QStringLiteral("\r\n");
  }
  return text;
}

void TStrings::SetText(const QString& text) {
  lines_.clear();
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const qsizetype start = i;
    while (i < n && text[i] != u'\r' && text[i] != u'\n') ++i;
    lines_.append(text.mid(start, i - start));
    if (i < n && text[i] == u'\r') ++i;
    if (i < n && text[i] == u'\n') ++i;
  }
}

void CallNotifyEvent(const TNotifyEvent& event, QObject* sender) {
  if (!event.IsAssigned()) return;
  void* argv[] = {nullptr, &sender};
  event.object->qt_metacall(QMetaObject::InvokeMetaMethod, event.method.methodIndex(), argv);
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

TForm::TForm(QWidget* parent) : TControl<QWidget>(parent) {}

bool IsComponent(const QObject* object) {
  return object != nullptr && (qobject_cast<const TComponent*>(object) || object->isWidgetType());
}

QObject* FindOwnedComponent(const TForm& form, QStringView name) {
  if (name.isEmpty()) return nullptr;
  return FindComponentBelow(form, View(name));
}

std::optional<TNotifyEvent> FindFormHandler(TForm& form, QStringView name) {
  const std::optional<QMetaMethod> method = FindPublishedMethod(form.metaObject(), name);
  if (!method) return std::nullopt;
  return TNotifyEvent{&form, *method};
}

}  // namespace hopvale
