// OwnerForm: the form whose settings component last began a Load or Save, shared by every
// TIniOut, and the lookups by name that the binding lines and the property texts make against it.
#pragma once

#include <QObject>
#include <QStringView>
#include <optional>

#include "toolkit/component.h"

namespace hopvale {

// The form last set, or null (none yet, or destroyed since: it reads as null once that form is
// gone, so no lookup ever reaches a form that is gone). Load and Save set it; nothing clears it.
// Never fails.
TForm* OwnerForm();
void SetOwnerForm(TForm* form);

// Lookups against OwnerForm; each finds nothing when there is no OwnerForm. Never fail.
// The component of OwnerForm called name (FindOwnedComponent).
QObject* FindOwnedComponent(QStringView name);
// The form itself when name equals its Name exactly, letter case included; otherwise
// FindOwnedComponent(name).
QObject* FindBindingTarget(QStringView name);
// The form's published method called name (FindFormHandler).
std::optional<TNotifyEvent> FindOwnerHandler(QStringView name);

}  // namespace hopvale
