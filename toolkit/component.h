// The component model: named components owned by a form, string lists, event handlers, the form
// itself, and the lookup by name among what a form owns (what a class publishes: published.h).
#pragma once

#include <QMetaMethod>
#include <QMetaType>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QWidget>
#include <optional>

#include "toolkit/control.h"
#include "toolkit/published.h"

namespace hopvale {

// The base of the program's non-visual, named components. Its owner is its QObject parent; its
// Name is the QObject name, so lookups by name see components and widgets alike.
class TComponent : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Name READ Name WRITE SetName)
  Q_PROPERTY(int Tag READ Tag WRITE SetTag)

 public:
  // Enters the component into owner's children (owner may be null). Never fails.
  explicit TComponent(QObject* owner = nullptr) : QObject(owner) {}

  QString Name() const { return objectName(); }
  void SetName(const QString& name) { setObjectName(name); }
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }

 private:
  int tag_ = 0;
};

// A list of text lines held by a published property. The property text conversion treats it as
// a whole ("|" between lines) rather than property by property.
class TStrings : public QObject {
  Q_OBJECT

 public:
  explicit TStrings(QObject* parent = nullptr) : QObject(parent) {}

  const QStringList& Lines() const { return lines_; }
  qsizetype Count() const { return lines_.size(); }
  // Line number index, 0 <= index < Count().
  const QString& Line(qsizetype index) const { return lines_.at(index); }
  void Add(const QString& line) { lines_.append(line); }
  void Clear() { lines_.clear(); }
  // Replaces all lines by copies of source's lines. Never fails.
  void Assign(const TStrings& source) { lines_ = source.lines_; }

  // Every line followed by CR LF. Never fails.
  QString Text() const;
  // Empties the list, then one line per piece of text, a piece ending at CR, LF or CR LF, so a
  // final line break adds no empty line. Never fails.
  void SetText(const QString& text);

 private:
  QStringList lines_;
};

// The list that components create for themselves.
class TStringList : public TStrings {
  Q_OBJECT

 public:
  explicit TStringList(QObject* parent = nullptr) : TStrings(parent) {}
};

// The value of an event property: a handler method bound to the object it runs on.
struct TNotifyEvent {
  QObject* object = nullptr;  // the handler's object; null: no handler
  QMetaMethod method;         // a published method of object's class

  bool IsAssigned() const { return object != nullptr && method.isValid(); }
  friend bool operator==(const TNotifyEvent& a, const TNotifyEvent& b) {
    return a.object == b.object && a.method == b.method;
  }
};

}  // namespace hopvale

Q_DECLARE_METATYPE(hopvale::TNotifyEvent)

namespace hopvale {

// Runs the handler, if any, with sender as its argument. Calls the class's own dispatch, not
// Qt's invocation machinery, so a failure of the handler reaches the caller through none of
// Qt's frames; whatever the handler raises passes through.
void CallNotifyEvent(const TNotifyEvent& event, QObject* sender);

// A top-level window that owns components: the owner a settings component needs. Its events
// run when the program's frame calls DoCreate, DoDestroy and DoActivate.
class TForm : public TControl<QWidget> {
  Q_OBJECT
  HOPVALE_CONTROL_PROPERTIES
  HOPVALE_TAB_PROPERTIES
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(hopvale::TNotifyEvent OnActivate MEMBER OnActivate)
  Q_PROPERTY(hopvale::TNotifyEvent OnCreate MEMBER OnCreate)
  Q_PROPERTY(hopvale::TNotifyEvent OnDestroy MEMBER OnDestroy)

 public:
  explicit TForm(QWidget* parent = nullptr);

  QString Caption() const { return windowTitle(); }
  void SetCaption(const QString& caption) { setWindowTitle(caption); }

  // Each runs its handler, if any, with the form as Sender; whatever it raises passes through.
  void DoCreate() { CallNotifyEvent(OnCreate, this); }
  void DoDestroy() { CallNotifyEvent(OnDestroy, this); }
  void DoActivate() { CallNotifyEvent(OnActivate, this); }

  TNotifyEvent OnActivate;
  TNotifyEvent OnCreate;
  TNotifyEvent OnDestroy;
};

// True for the objects that count as components: our TComponents and Qt's widgets (the form's
// controls). String lists and other objects are not components. Never fails.
bool IsComponent(const QObject* object);

// The first component among form's descendants, depth first in the order they were given their
// parents, whose Name equals name with ASCII letter case ignored; null for an empty name. Never
// fails.
QObject* FindOwnedComponent(const TForm& form, QStringView name);
// The form's published method called name (FindPublishedMethod), bound to the form. Never fails.
std::optional<TNotifyEvent> FindFormHandler(TForm& form, QStringView name);

}  // namespace hopvale
