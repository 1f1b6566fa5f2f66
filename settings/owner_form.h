// OwnerForm: the form whose settings component last began a Load or Save, shared by every
// settings component. Load and Save set it; nothing clears it, but it reads as null once that
// form has been destroyed, so no lookup ever reaches a form that is gone.
#pragma once

#include <QObject>
#include <QStringView>

#include "settings/tform.h"

namespace hopvale {

// The form last set, or null (none yet, or destroyed since). Never fails.
TForm* OwnerForm();
// Never fails.
void SetOwnerForm(TForm* form);

// True for the objects that count as components: our TComponents and Qt's widgets (the form's
// controls). String lists and other objects are not components. Never fails.
bool IsComponent(const QObject* object);

// The first component among form's descendants, in the order they were given their parents,
// whose Name equals name with ASCII letter case ignored; null for an empty name or a null form.
// Never fails.
QObject* FindOwnedComponent(const TForm* form, QStringView name);

}  // namespace hopvale
