// TIniOut: the settings component of a form. Its binding lines (Items) name properties of the
// form and of its components; Load gives each its stored text (or the line's default) and Save
// stores each current text, in the registry under the root RegistryRoot selects.
#pragma once

#include <QObject>
#include <QString>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "settings/component.h"

namespace hopvale {

using UnconvertedTexts = std::map<std::string, std::pair<QString, std::string>>;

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
  // open or holds no such value. Raises EInvalidCast ("Invalid class typecast") when the owner
  // is not a form and ENoOwnerForm when there is no owner, before touching the registry; every
  // failure of a single line is dropped.
  void Load();
  // Stores the text of every bound property whose line's save switch is not "1", creating keys
  // on the way. Raises as Load does; every failure of a single line is dropped, but a failure
  // of the store's own write (EStoreWriteError, naming the file and the reason) is raised, and
  // so, once everything is stored, is the notice of an unreadable file kept aside
  // (EStoreKeptAside, naming the file and its new name). A stored text that the system's
  // encoding could not show (bytes that are not UTF-8) is written back as the bytes Load read,
  // as long as its property still holds the text Load gave it.
  void Save();
  // What a Load found it could not read, for the brewer to be told once (a settings file that
  // cannot be read, a value too large for a field): "" when nothing. Taking it clears it.
  std::string TakeLoadFailure() { return std::exchange(loadFailure_, {}); }

 private:
  std::string loadFailure_;
  // Stored texts the system's encoding changed on the way in, by value (folded "key\\name"):
  // the text a Load gave and the bytes it read.
  UnconvertedTexts unconverted_;
  QString fileName_;
  std::unique_ptr<TStringList> items_;
  TRegRoots registryRoot_ = CURRENT_USER;
};

using TRegRoots = TIniOut::TRegRoots;

// Texts crossing into the registry: key paths, value names and string data are single-byte
// strings in the system's 8-bit encoding (the ANSI code page on Windows, UTF-8 elsewhere).
// Never fail; characters the encoding cannot hold become "?".
std::string ToRegistryText(const QString& text);
QString FromRegistryText(const std::string& bytes);

}  // namespace hopvale
