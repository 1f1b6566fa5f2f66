// The brewer's own named water profiles: a few slots in the window's store, listed in a combo
// box, saved from what the window reports under a typed name (the same name replaces its
// profile, a new one takes the first free slot), used again, and deleted.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "chemistry/profile_codec.h"
#include "chemistry/profiles.h"

class QFormLayout;

namespace hopvale {

class CompanionWindow;
class MessageLine;
class StoredText;

class SavedProfiles : public QObject {
  Q_OBJECT

 public:
  static constexpr std::size_t kSlots = chemistry::kOwnProfileSlots;
  // The longest name the field takes: a list entry a brewer can read, far inside what a stored
  // value can hold.
  static constexpr int kMaxNameLength = 100;
  // The profile the window would save, or the reason it cannot (told beside the list).
  using Report = std::function<std::optional<chemistry::NamedProfile>(QString* why)>;

  // The slots "Own Profile 1".."8" of window's store, and the rows "Save as" and "Saved
  // profiles" with their message at the end of form. Never fails.
  SavedProfiles(CompanionWindow& window, QFormLayout* form, Report report);

  // The profiles as stored, in slot order (empty slots and unreadable texts left out).
  std::vector<chemistry::NamedProfile> List() const;
  // The profile of that name; none when no slot holds it.
  std::optional<chemistry::NamedProfile> Find(const std::string& name) const;

  QComboBox* Profiles() const { return list_; }
  QLineEdit* Name() const { return name_; }
  QPushButton* SaveButton() const { return save_; }
  QPushButton* UseButton() const { return use_; }
  QPushButton* DeleteButton() const { return delete_; }
  QPushButton* UndoButton() const { return undo_; }
  MessageLine* Message() const { return message_; }

 signals:
  // The brewer asked for profile as the window's report.
  void Use(const chemistry::NamedProfile& profile);
  // The list changed (a load, a save, a delete): name, when a profile of that name was deleted.
  void Listed(const QString& deleted);

 private:
  void Save();
  void Delete();
  void UndoDelete();
  void Relist(const QString& deleted = {});

  // A slot's text as the slot rules read it: a value the load did not take (of another type)
  // counts as unreadable, never as free.
  std::string SlotText(std::size_t slot) const;

  CompanionWindow& window_;
  Report report_;
  std::array<StoredText*, kSlots> slots_{};
  QComboBox* list_ = nullptr;
  QLineEdit* name_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* use_ = nullptr;
  QPushButton* delete_ = nullptr;
  QPushButton* undo_ = nullptr;
  MessageLine* message_ = nullptr;
  // What Delete took, latest last: kept until the window closes, so that a slip can be undone.
  struct Deleted {
    std::size_t slot = 0;
    QString text;
  };
  std::vector<Deleted> deleted_;
};

}  // namespace hopvale
