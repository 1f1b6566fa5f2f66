#include "toolkit/component.h"

#include <string_view>

#include "base/ascii_case.h"

namespace hopvale {

namespace {

std::u16string_view View(QStringView text) {
  return {text.utf16(), static_cast<std::size_t>(text.size())};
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
