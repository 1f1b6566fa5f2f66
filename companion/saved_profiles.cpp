/*
 * Keeps named water profiles as encoded texts in a fixed set of stored slots and offers them in a
 * combo box. The slot texts are the record: List and Find decode them afresh on each call. Save,
 * Delete and UndoDelete change slot texts and then call Relist, which rebuilds the box, sets the
 * buttons and emits Listed. Save also has its slot stored at once, while Delete and UndoDelete
 * change only the text held here. Free slots are looked for through SlotText, so that an
 * unreadable value is passed over and not overwritten.
 */
#include "companion/saved_profiles.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStandardItemModel>
#include <QStringList>

#include "chemistry/ions.h"
#include "chemistry/profile_codec.h"
#include "companion/companion_window.h"
#include "companion/message_line.h"
#include "companion/stored_text.h"
#include "settings/iniout.h"
#include "toolkit/guards.h"
#include "toolkit/tcustom_edit.h"
#include "toolkit/utf8.h"

namespace hopvale {

namespace {

using chemistry::kIonCount;

// A slot's profile; none for a free slot or a text this version cannot read.
std::optional<chemistry::NamedProfile> Profile(const QString& text) {
  chemistry::StoredProfile stored = chemistry::DecodeProfile(text.toStdString());
  if (stored.state != chemistry::SlotState::kProfile) return std::nullopt;
  return std::move(stored.profile);
}

QPushButton* Button(const QString& text, const char* name, const QString& accessibleName,
                    QWidget* parent) {
  auto* button = new QPushButton(text, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setAccessibleName(accessibleName);
  return button;
}

}  // namespace

SavedProfiles::SavedProfiles(CompanionWindow& window, QFormLayout* form, Report report)
    : QObject(&window), window_(window), report_(std::move(report)) {
  for (std::size_t p = 0; p < kSlots; ++p) {
    // Slots count from 0 here but from 1 in the names: p = 0 gives "OwnProfile1Text".
    const std::string n = std::to_string(p + 1);
    slots_[p] = window.AddStoredText("OwnProfile" + n + "Text", chemistry::OwnProfileKey(p), "");
  }
  QWidget* parent = form->parentWidget();
  auto* saveRow = new QHBoxLayout;
  name_ = new QLineEdit(parent);
  name_->setObjectName(QStringLiteral("ProfileName"));
  name_->setAccessibleName(QStringLiteral("Name to save the report under"));
  name_->setMaxLength(kMaxNameLength);
  save_ = Button(QStringLiteral("Save &report"), "SaveProfile",
                 QStringLiteral("Save the report under the name"), parent);
  saveRow->addWidget(name_, 1);
  saveRow->addWidget(save_);
  // Reached from the keyboard like the list's buttons: the name is where a save starts.
  auto* saveLabel = new QLabel(QStringLiteral("Sa&ve as"), parent);
  saveLabel->setBuddy(name_);
  form->addRow(saveLabel, saveRow);
  auto* useRow = new QHBoxLayout;
  list_ = new QComboBox(parent);
  list_->setObjectName(QStringLiteral("OwnProfiles"));
  list_->setAccessibleName(QStringLiteral("Saved profiles"));
  use_ = Button(QStringLiteral("&Use"), "UseProfile",
                QStringLiteral("Use the saved profile as the report"), parent);
  delete_ = Button(QStringLiteral("&Delete"), "DeleteProfile",
                   QStringLiteral("Delete the saved profile"), parent);
  useRow->addWidget(list_, 1);
  useRow->addWidget(use_);
  useRow->addWidget(delete_);
  undo_ = Button(QStringLiteral("U&ndo delete"), "UndoDeleteProfile",
                 QStringLiteral("Bring back the profile deleted last"), parent);
  // Nothing to undo yet: deleted_ starts empty, and the button follows it from then on.
  undo_->setEnabled(false);
  useRow->addWidget(undo_);
  form->addRow(QStringLiteral("Saved profiles"), useRow);
  message_ = new MessageLine(parent, "ProfileMessage");
  form->addRow(message_);
  connect(save_, &QPushButton::clicked, this, &SavedProfiles::Save);
  connect(name_, &QLineEdit::returnPressed, this, &SavedProfiles::Save);
  // The profile is looked up by name at the click, so what goes out is what the slot holds now; a
  // name no slot holds emits nothing.
  connect(use_, &QPushButton::clicked, this, [this] {
    if (auto profile = Find(list_->currentText().toStdString())) emit Use(*profile);
  });
  connect(delete_, &QPushButton::clicked, this, &SavedProfiles::Delete);
  connect(undo_, &QPushButton::clicked, this, &SavedProfiles::UndoDelete);
  // The constructor lists nothing itself: the box is first filled when the window runs this.
  window.AddRestore([this] { Relist(); });
}

std::vector<chemistry::NamedProfile> SavedProfiles::List() const {
  std::vector<chemistry::NamedProfile> list;
  for (const StoredText* stored : slots_) {
    if (auto profile = Profile(stored->text)) list.push_back(std::move(*profile));
  }
  return list;
}

// The match is exact, case included. Where two slots hold the same name, the lower slot wins,
// since List keeps slot order.
std::optional<chemistry::NamedProfile> SavedProfiles::Find(const std::string& name) const {
  for (chemistry::NamedProfile& profile : List()) {
    if (profile.name == name) return std::move(profile);
  }
  return std::nullopt;
}

std::string SavedProfiles::SlotText(std::size_t slot) const {
  // Not a profile's text (no name): the codec reads it as unreadable.
  if (window_.Settings()->LeftUntaken(slots_[slot]->Name())) return ";";
  return slots_[slot]->text.toStdString();
}

// Rebuilds the box from the slots, readable profiles first, and keeps the selection by its text,
// since positions shift when a slot fills or empties.
void SavedProfiles::Relist(const QString& deleted) {
  const QString shown = list_->currentText();
  {
    // Clearing and refilling would otherwise send the box's own change signals while it is half
    // built.
    const QSignalBlocker quiet(list_);
    list_->clear();
    for (const chemistry::NamedProfile& profile : List()) {
      const QString name = QString::fromStdString(profile.name);
      list_->addItem(name, name);
    }
    // Listed, so that the brewer knows the slot is taken; never used, deleted or overwritten.
    for (std::size_t p = 0; p < kSlots; ++p) {
      if (chemistry::DecodeProfile(SlotText(p)).state != chemistry::SlotState::kUnreadable) {
        continue;
      }
      list_->addItem(QStringLiteral("%1 (unreadable, kept as stored)")
                         .arg(QString::fromStdString(chemistry::OwnProfileKey(p))));
      // The entry just added is the last one; disabling it lets the brewer see it but not pick it.
      if (auto* model = qobject_cast<QStandardItemModel*>(list_->model())) {
        model->item(list_->count() - 1)->setEnabled(false);
      }
    }
    // When the earlier name is gone, the box stays on the first entry, which became current as it
    // was added.
    const int again = list_->findText(shown);
    if (again >= 0) list_->setCurrentIndex(again);
  }
  // Counts readable profiles only: a box with nothing but unreadable entries leaves Use and Delete
  // off.
  const bool any = !List().empty();
  use_->setEnabled(any);
  delete_->setEnabled(any);
  // Sent last, so that a listener finds the box, the buttons and List already up to date.
  emit Listed(deleted);
}

// Every check comes before the first change to a slot, so a refused save leaves the profiles as
// they were and only tells why.
void SavedProfiles::Save() {
  // Blanks around the name are dropped, and a name of blanks alone counts as none.
  const QString name = name_->text().trimmed();
  if (name.isEmpty()) {
    message_->Show(QStringLiteral("Type a name to save the report under"));
    return;
  }
  QString why;
  std::optional<chemistry::NamedProfile> profile = report_(&why);
  if (!profile) {
    message_->Show(why);
    return;
  }
  // The typed name replaces whatever name the report came with, and must be in place before the
  // slot is chosen and the text encoded.
  profile->name = name.toStdString();
  // The same name replaces its profile; a new one takes the first free slot, never one holding a
  // text this version cannot read.
  std::vector<std::string> texts;
  // One text for each slot, in slot order, so that the index SlotForSaving returns is also an
  // index into slots_.
  for (std::size_t p = 0; p < kSlots; ++p) texts.push_back(SlotText(p));
  const std::optional<std::size_t> slot = chemistry::SlotForSaving(texts, profile->name);
  if (!slot) {
    message_->Show(QStringLiteral("All %1 profiles are in use: delete one first").arg(kSlots));
    return;
  }
  QString encoded;
  if (!RunGuarded([&] { encoded = QString::fromStdString(chemistry::EncodeProfile(*profile)); },
                  [](auto) {})) {
    return;  // a profile with a name always has a text
  }
  if (!FitsInField(encoded)) {
    message_->Show(QStringLiteral("This profile is too long for the settings to keep"));
    return;
  }
  // Kept to put back if storing fails. SaveNow is given only the slot's name, so the new text has
  // to be in the slot before the call.
  const QString before = slots_[*slot]->text;
  slots_[*slot]->text = encoded;
  // Stored now, as a close stores: a profile listed as saved is in the file.
  QString failed;
  // The added full stop keeps failed from being empty whenever an error is reported, so an empty
  // failed means the save went through.
  RunGuarded([&] { window_.Settings()->SaveNow(slots_[*slot]->Name()); },
             [&](const auto& message) { failed = Utf8(message) + u'.'; });
  if (!failed.isEmpty()) {
    slots_[*slot]->text = before;
    message_->Show(failed);
    return;
  }
  Relist();
  // Relist has put the earlier selection back, so the saved profile is selected after it.
  list_->setCurrentIndex(list_->findText(name));
  message_->Show(QString());
}

void SavedProfiles::Delete() {
  const QString name = list_->currentText();
  // The loop goes on after a match, so every slot of that name is emptied and gets its own entry.
  // If slots 2 and 5 share a name, undo brings back 5 first, then 2.
  for (std::size_t p = 0; p < kSlots; ++p) {
    const auto kept = Profile(slots_[p]->text);
    if (kept && kept->name == name.toStdString()) {
      deleted_.push_back({p, slots_[p]->text});
      slots_[p]->text.clear();
    }
  }
  undo_->setEnabled(!deleted_.empty());
  Relist(name);
}

void SavedProfiles::UndoDelete() {
  if (deleted_.empty()) return;
  // Its own slot again when still free (the close then finds the value as read and leaves the
  // store alone); else the first free one, never a slot a save took meanwhile.
  std::optional<std::size_t> slot;
  if (SlotText(deleted_.back().slot).empty()) slot = deleted_.back().slot;
  // Runs only while no slot is chosen. If the profile came from slot 0, a save has since filled it
  // and slot 1 is taken too, an empty slot 2 is used.
  for (std::size_t p = 0; !slot && p < kSlots; ++p) {
    if (SlotText(p).empty()) slot = p;
  }
  // The entry stays in deleted_, so undo can be tried again once a slot is free.
  if (!slot) {
    message_->Show(QStringLiteral("All %1 profiles are in use: delete one first").arg(kSlots));
    return;
  }
  slots_[*slot]->text = deleted_.back().text;
  // Delete only keeps texts it has just decoded, so there is a profile here to take the name from.
  // It is read before pop_back removes the entry.
  const QString name = QString::fromStdString(Profile(deleted_.back().text)->name);
  deleted_.pop_back();
  undo_->setEnabled(!deleted_.empty());
  Relist();
  list_->setCurrentIndex(list_->findText(name));
  message_->Show(QString());
}

}  // namespace hopvale
