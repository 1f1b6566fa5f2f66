#include "settings/tnotify_event.h"

namespace hopvale {

void CallNotifyEvent(const TNotifyEvent& event, QObject* sender) {
  if (!event.IsAssigned()) return;
  void* argv[] = {nullptr, &sender};
  event.object->qt_metacall(QMetaObject::InvokeMetaMethod, event.method.methodIndex(), argv);
}

}  // namespace hopvale
