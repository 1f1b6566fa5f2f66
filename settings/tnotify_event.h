// TNotifyEvent: the value of an event property, a handler method bound to the object it runs on.
#pragma once

#include <QMetaMethod>
#include <QMetaType>
#include <QObject>

namespace hopvale {

struct TNotifyEvent {
  QObject* object = nullptr;  // the handler's object; null: no handler
  QMetaMethod method;         // a published method of object's class (published_methods.h)

  bool IsAssigned() const { return object != nullptr && method.isValid(); }
  friend bool operator==(const TNotifyEvent& a, const TNotifyEvent& b) {
    return a.object == b.object && a.method == b.method;
  }
};

// Runs the handler, if any, with sender as its argument. Calls the class's own dispatch, not
// Qt's invocation machinery, so a failure of the handler reaches the caller through none of
// Qt's frames; whatever the handler raises passes through.
void CallNotifyEvent(const TNotifyEvent& event, QObject* sender);

}  // namespace hopvale

Q_DECLARE_METATYPE(hopvale::TNotifyEvent)
