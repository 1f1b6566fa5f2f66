#include "settings/iniout.h"

#include "settings/binding_line.h"
#include "settings/ini_file_name.h"
#include "settings/owner_form.h"
#include "settings/property_list.h"
#include "settings/property_text.h"
#include "settings/registry/registry.h"
#include "settings/registry_text.h"
#include "settings/settings_errors.h"

namespace hopvale {

namespace {

RegistryRoot ToRegistryRoot(TRegRoots root) {
  switch (root) {
    case TIniOut::CLASSES_ROOT:
      return RegistryRoot::kClassesRoot;
    case TIniOut::LOCAL_MACHINE:
      return RegistryRoot::kLocalMachine;
    case TIniOut::USERS:
      return RegistryRoot::kUsers;
    case TIniOut::PERFORMANCE_DATA:
      return RegistryRoot::kPerformanceData;
    case TIniOut::CURRENT_CONFIG:
      return RegistryRoot::kCurrentConfig;
    case TIniOut::DYN_DATA:
      return RegistryRoot::kDynData;
    case TIniOut::CURRENT_USER:
      break;
  }
  return RegistryRoot::kCurrentUser;
}

struct Binding {
  QObject* target = nullptr;
  PublishedProperty property;
};

// The form itself when name is its Name exactly, else its first component of that name
// (letter case ignored); then the target's published property called propertyName.
std::optional<Binding> FindBinding(const QString& name, const QString& propertyName) {
  TForm* form = OwnerForm();
  if (form == nullptr) return std::nullopt;
  QObject* target = name == form->objectName() ? form : FindOwnedComponent(form, name);
  if (target == nullptr) return std::nullopt;
  auto property = FindPublishedProperty(target->metaObject(), propertyName);
  if (!property) return std::nullopt;
  return Binding{target, std::move(*property)};
}

QString Field(const QString& line, int index) {
  return GetField(line, index, u';');
}

void LoadLine(TRegistry& registry, const QString& line) {
  if (!IsValidItem(line)) return;
  const auto binding = FindBinding(Field(line, 0), Field(line, 1));
  if (!binding) return;
  try {
    registry.CloseKey();
    const std::string valueName = ToRegistryText(Field(line, 4));
    if (registry.OpenKey(ToRegistryText(Field(line, 3)), false) &&
        registry.ValueExists(valueName)) {
      const QString stored = FromRegistryText(registry.ReadString(valueName));
      TextToProperties(binding->target, &binding->property.meta, stored);
    } else {
      TextToProperties(binding->target, &binding->property.meta, Field(line, 2));
    }
  } catch (...) {
    // A line that cannot be loaded costs that line only; nothing is reported.
  }
}

void SaveLine(TRegistry& registry, const QString& line) {
  if (!IsValidItem(line) || Field(line, 6) == u"1") return;
  const auto binding = FindBinding(Field(line, 0), Field(line, 1));
  if (!binding) return;
  try {
    registry.CloseKey();
    if (!registry.OpenKey(ToRegistryText(Field(line, 3)), true)) return;
    const QString text = PropertiesToText(binding->target, &binding->property.meta);
    registry.WriteString(ToRegistryText(Field(line, 4)), ToRegistryText(text));
  } catch (...) {
    // A line that cannot be saved costs that line only; nothing is reported.
  }
}

// Runs perLine on each line. The count is taken once; lines that a change event removes on
// the way are not visited.
template <typename PerLine>
void ForEachLine(const TStrings& items, PerLine perLine) {
  const qsizetype count = items.Count();
  for (qsizetype i = 0; i < count && i < items.Count(); ++i) {
    const QString line = items.Line(i);
    perLine(line);
  }
}

}  // namespace

TIniOut::TIniOut(QObject* owner) : TComponent(owner), items_(std::make_unique<TStringList>()) {}

TIniOut::~TIniOut() = default;

void TIniOut::SetFileName(const QString& text) {
  fileName_ = NormalizeIniFileName(text);
}

void TIniOut::SetItems(TStrings* lines) {
  if (lines == items_.get()) return;
  if (lines != nullptr) {
    items_->Assign(*lines);
  } else {
    items_->Clear();
  }
}

// Without any owner there is no form to bind against: rather than guess, the call fails with
// ENoOwnerForm, and OwnerForm is left as it was.
void TIniOut::BeginBindings() {
  QObject* owner = parent();
  if (owner == nullptr) throw ENoOwnerForm(Name().toStdString());
  auto* form = qobject_cast<TForm*>(owner);
  if (form == nullptr) throw EInvalidCast();
  SetOwnerForm(form);
}

void TIniOut::Load() {
  BeginBindings();
  TRegistry registry;
  registry.SetRootKey(ToRegistryRoot(registryRoot_));
  ForEachLine(*items_, [&](const QString& line) { LoadLine(registry, line); });
  registry.Commit();  // writes nothing: Load only reads
}

void TIniOut::Save() {
  BeginBindings();
  TRegistry registry;
  registry.SetRootKey(ToRegistryRoot(registryRoot_));
  ForEachLine(*items_, [&](const QString& line) { SaveLine(registry, line); });
  // The lines' failures are dropped above; a failure to store them all reaches the caller.
  registry.Commit();
}

}  // namespace hopvale
