#include "ui/companions.h"

#include "companion/companion_window.h"
#include "settings/iniout.h"
#include "toolkit/error_box.h"
#include "toolkit/guards.h"

namespace hopvale {

std::size_t Companions::Add(Make make, QString guideSection) {
  entries_.push_back({std::move(make), std::move(guideSection), nullptr});
  return entries_.size() - 1;
}

CompanionWindow* Companions::Open(std::size_t at, bool activate) {
  Entry& entry = entries_.at(at);
  if (entry.form == nullptr) {
    CompanionWindow* form = nullptr;
    StoreOutcome loaded;
    const bool made = RunGuarded([&] {
      form = entry.make(&main_);
      loaded = form->Load(held_, units_);
    });
    if (!made) {
      delete form;
      return nullptr;
    }
    entry.form = form;
    // Never a dead end: the main window's entries (the units, the other companion, help) work
    // from the companion too, by their shortcuts.
    form->addActions(main_.actions());
    for (const Made& made : made_) RunGuarded([&] { made(*form); });
    if (!loaded.unread.empty()) ShowDefaultErrorBox(loaded.unread);
  }
  if (!activate) {
    entry.form->setAttribute(Qt::WA_ShowWithoutActivating);
    entry.form->show();
    entry.form->setAttribute(Qt::WA_ShowWithoutActivating, false);
    return entry.form;
  }
  entry.form->show();
  entry.form->raise();
  entry.form->activateWindow();
  return entry.form;
}

QWidget* Companions::DialogParent() const {
  for (const Entry& entry : entries_) {
    if (entry.form != nullptr && entry.form->isActiveWindow()) return entry.form;
  }
  return &main_;
}

QString Companions::ActiveGuideSection() const {
  for (const Entry& entry : entries_) {
    if (entry.form != nullptr && entry.form->isActiveWindow()) return entry.guideSection;
  }
  return {};
}

void Companions::Follow(const HeldQuantities& held, UnitSystem units) {
  held_ = held;
  units_ = units;
  for (const Entry& entry : entries_) {
    if (entry.form != nullptr) entry.form->Follow(held, units);
  }
}

std::vector<TIniOut*> Companions::OpenedSettings() const {
  std::vector<TIniOut*> settings;
  for (const Entry& entry : entries_) {
    if (entry.form != nullptr) settings.push_back(entry.form->Settings());
  }
  return settings;
}

}  // namespace hopvale
