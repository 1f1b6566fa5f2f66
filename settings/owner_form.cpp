#include "settings/owner_form.h"

#include <QPointer>

#include "settings/ascii_names.h"
#include "settings/tcomponent.h"

namespace hopvale {

namespace {

QPointer<TForm>& OwnerFormSlot() {
  static QPointer<TForm> form;
  return form;
}

}  // namespace

TForm* OwnerForm() {
  return OwnerFormSlot().data();
}

void SetOwnerForm(TForm* form) {
  OwnerFormSlot() = form;
}

bool IsComponent(const QObject* object) {
  return object != nullptr && (qobject_cast<const TComponent*>(object) || object->isWidgetType());
}

QObject* FindOwnedComponent(const TForm* form, QStringView name) {
  if (form == nullptr || name.isEmpty()) return nullptr;
  for (QObject* child : form->findChildren<QObject*>(Qt::FindChildrenRecursively)) {
    if (IsComponent(child) && SameTextAscii(child->objectName(), name)) return child;
  }
  return nullptr;
}

}  // namespace hopvale
