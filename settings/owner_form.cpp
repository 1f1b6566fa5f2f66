#include "settings/owner_form.h"

#include <QPointer>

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

QObject* FindOwnedComponent(QStringView name) {
  const TForm* form = OwnerForm();
  return form == nullptr ? nullptr : FindOwnedComponent(*form, name);
}

QObject* FindBindingTarget(QStringView name) {
  TForm* form = OwnerForm();
  if (form != nullptr && name == form->objectName()) return form;
  return FindOwnedComponent(name);
}

std::optional<TNotifyEvent> FindOwnerHandler(QStringView name) {
  TForm* form = OwnerForm();
  if (form == nullptr) return std::nullopt;
  return FindFormHandler(*form, name);
}

}  // namespace hopvale
