// TIniOut: the settings component of a form. Its binding lines (Items) name properties of the
// form and of its components; Load gives each its stored text (or the line's default) and Save
// stores each current text, in the registry under the root RegistryRoot selects.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "registry/registry.h"
#include "settings/owner_form.h"
#include "toolkit/component.h"

namespace hopvale {

// A stored value that a save must not replace while its property still holds the text a load
// left in it: bytes the system's encoding changed on the way in (written back as read), or a
// value the property did not take (left in the store as it is).
struct KeptStoredValue {
  QString loaded;                    // what the property held after the load
  std::optional<std::string> bytes;  // the bytes read; nullopt: the value is not written at all
};
// By value (folded "key\name").
using UnconvertedTexts = std::map<std::string, KeptStoredValue>;

class TIniOut : public TComponent {
  Q_OBJECT
  Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
  Q_PROPERTY(hopvale::TStrings* Items READ Items WRITE SetItems)
  Q_PROPERTY(TRegRoots RegistryRoot READ RegistryRoot WRITE SetRegistryRoot)

 public:
  enum TRegRoots : quint8 {
    CLASSES_ROOT,
    CURRENT_USER,
    LOCAL_MACHINE,
    USERS,
    PERFORMANCE_DATA,
    CURRENT_CONFIG,
    DYN_DATA,
  };
  Q_ENUM(TRegRoots)

  // Enters the component into owner's children; no lines, root CURRENT_USER, empty FileName.
  explicit TIniOut(QObject* owner);
  ~TIniOut() override;

  QString FileName() const { return fileName_; }
  // Drops the extension (the part from the last "." that follows every "\" and ":"), appends
  // ".INI" and turns ASCII a-z into upper case: "c:\Data.Dir\app" -> "C:\DATA.DIR\APP.INI".
  // Nothing reads the file name; all storage is the registry.
  void SetFileName(const QString& text);
  // The component's own list, the same object for the component's whole life.
  TStrings* Items() const { return items_.get(); }
  // Copies the lines of lines (none for null) into the component's own list.
  void SetItems(TStrings* lines);
  TRegRoots RegistryRoot() const { return registryRoot_; }
  void SetRegistryRoot(TRegRoots root) { registryRoot_ = root; }

  // Gives every bound property its stored text, or its line's default when the key does not
  // open or holds no such value, in one session of its own, and returns what the reading has to
  // tell (StoreOutcome::unread). Raises EInvalidCast ("Invalid class typecast") when the owner
  // is not a form and ENoOwnerForm when there is no owner, before touching the registry; every
  // failure of a single line is dropped; the session's commit raises what Commit raises.
  StoreOutcome Load();
  // Stores the text of every bound property whose line's save switch is not "1", creating keys
  // on the way, in one session of its own, and returns the commit's outcome. Raises as Load
  // does; every failure of a single line is dropped, but a failure of the store's own write
  // (EStoreWriteError, naming the file and the reason) is raised. A stored text that the
  // system's encoding could not show (bytes that are not UTF-8) is written back as the bytes
  // Load read, as long as its property still holds the text Load gave it; a stored value its
  // property did not take (of another type than a string, or a text longer than a field holds)
  // is left in the store as it is, byte for byte, as long as its property still holds what it
  // held after the load.
  StoreOutcome Save();

  // Whether a Save writes only the values whose properties hold another text than the last Load
  // left in them, so that a value another program stored meanwhile (a second copy's) survives
  // where this one changed nothing. The values of together (components' names) go as one: all
  // of them are written whenever any value is (texts that only mean something beside each
  // other, such as texts and their unit system). Off by default: a form's inputs are each
  // written at the end, the last copy to close winning.
  void SetSaveChangedOnly(bool changedOnly, std::vector<QString> together = {}) {
    saveChangedOnly_ = changedOnly;
    together_ = std::move(together);
  }
  // Stores the values of component's lines now, changed or not, in one session of its own (the
  // same lock, read, merge and atomic replace as a Save), and takes them as loaded, so that a
  // later Save that writes only changed values leaves them. Raises as Save does.
  StoreOutcome SaveNow(const QString& component);
  // Whether the last Load found a stored value for component's line that its property did not
  // take (of another type than a string, or longer than a field holds).
  bool LeftUntaken(const QString& component) const;

  // Load and Save within a session the caller commits, so that several components read and
  // write the store once: the same rules, but nothing is committed here.
  void Load(TRegistry& session);
  void Save(TRegistry& session);

 private:
  // Stored values a Save keeps as they are while their properties are left alone.
  UnconvertedTexts unconverted_;
  // What each bound property held after the last Load, by value (folded "key\name").
  std::map<std::string, QString> loaded_;
  bool saveChangedOnly_ = false;
  std::vector<QString> together_;
  std::vector<QString> untaken_;  // components, as LeftUntaken tells
  QString fileName_;
  std::unique_ptr<TStringList> items_;
  TRegRoots registryRoot_ = CURRENT_USER;
};

using TRegRoots = TIniOut::TRegRoots;

// Ends a Save's wait for another program's lock on the settings, when one is in progress now, so
// that a termination signal does not wait for it (later saves wait as usual). Async-signal-safe.
void InterruptSettingsLockWait() noexcept;

}  // namespace hopvale
