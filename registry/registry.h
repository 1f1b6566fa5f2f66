// The registry access layer: plain C++, no Qt. TRegistry is the access object of one Load or
// Save; a RegistryBackend is the store behind it (the Win32 registry on Windows, a file store
// in the registry's export format elsewhere).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "registry/errors.h"

namespace hopvale {

// What a commit has to tell the brewer, once: that the store's file could not be read (the
// first commit after the reading), and that it was kept aside under a new name before the
// settings were written anew (also when only a value too large to hold was left out of it).
// Failures to store are not outcomes: they are raised (EStoreWriteError).
struct StoreOutcome {
  // "Failed to read the settings in '<file>': <why>", or a value too large for a field; empty
  // when everything read was read.
  std::string unread;
  std::string keptAsideAt;  // the old file's new name; empty when nothing was kept aside
  // "The settings file '<file>' could not be read (<why>); it was kept as '<new name>'", or
  // "The value '<name>' in '<key>' of the settings file '<file>' is larger than 64 KiB, ...".
  std::string notice;

  bool KeptAside() const { return !keptAsideAt.empty(); }
};

// The seven roots, in the order of TRegRoots.
enum class RegistryRoot : std::uint8_t {
  kClassesRoot,
  kCurrentUser,
  kLocalMachine,
  kUsers,
  kPerformanceData,
  kCurrentConfig,
  kDynData,
};

// "HKEY_CURRENT_USER" and so on.
std::string_view RegistryRootName(RegistryRoot root);

// Value types as the Win32 registry numbers them.
inline constexpr std::uint32_t kRegNone = 0, kRegSz = 1, kRegExpandSz = 2, kRegBinary = 3,
                               kRegDword = 4;

struct RegistryValue {
  std::uint32_t type = kRegNone;
  std::string data;  // raw bytes as stored (for strings: the text bytes, as stored)
};

// A key opened with full access. Closing is destruction.
class RegistryKey {
 public:
  virtual ~RegistryKey() = default;
  // The value of that name (empty name: the unnamed value), or nullopt when there is none.
  // Raises ERegistryException "Failed to get data for '%s'" when it exists but cannot be read.
  virtual std::optional<RegistryValue> QueryValue(std::string_view name) = 0;
  // Creates or replaces the value as REG_SZ with exactly these bytes (no terminating NUL).
  // Raises ERegistryException "Failed to set data for '%s'".
  virtual void SetStringValue(std::string_view name, std::string_view data) = 0;
  // Whether a value of that name exists, of any type. Raises nothing.
  virtual bool ValueExists(std::string_view name) = 0;
};

class RegistryBackend {
 public:
  virtual ~RegistryBackend() = default;
  // Opens path below root for full access; create: first create every missing key on the path.
  // A leading "\" makes no difference; an empty path is the root itself. nullptr when the key
  // does not exist (and create is false) or cannot be opened with full access.
  virtual std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, std::string_view path,
                                               bool create) = 0;
  // Makes every write made so far durable. Stores that write through (the Win32 registry) do
  // nothing; the file store writes its pending changes. Raises EStoreWriteError when they
  // cannot be written; they are forgotten then. Returns whether an unreadable file had to be
  // kept aside first.
  virtual StoreOutcome Flush() { return {}; }
  // Forgets the writes not yet made durable. Raises nothing.
  virtual void Discard() noexcept {}
  // What the brewer must be told about reading the store (a file that cannot be read, a value
  // too large for a field), each once for the backend's life; nullopt when nothing is untold.
  virtual std::optional<std::string> TakeReadFailure() { return std::nullopt; }
};

// The backend that TIniOut uses unless one is installed: the Win32 registry on Windows; on other
// systems the file store, user root under $XDG_CONFIG_HOME/hopvale (default ~/.config/hopvale),
// the other roots under /etc/xdg/hopvale.
std::shared_ptr<RegistryBackend> DefaultRegistryBackend();
// Replaces what DefaultRegistryBackend returns (tests); nullptr restores the built-in choice.
void SetDefaultRegistryBackend(std::shared_ptr<RegistryBackend> backend);

// Ends the waits for another program's lock on a store file that are in progress now (later
// waits are not affected): a termination signal must not be held up by another program's lock.
// The Win32 registry takes no such lock. Async-signal-safe.
void InterruptStoreLockWaits() noexcept;

// The access object: a root and at most one open key, the current key.
class TRegistry {
 public:
  explicit TRegistry(std::shared_ptr<RegistryBackend> backend = DefaultRegistryBackend());
  // Closes the current key and discards what was not committed: writing, which can fail, is
  // Commit's alone.
  ~TRegistry();
  TRegistry(const TRegistry&) = delete;
  TRegistry& operator=(const TRegistry&) = delete;

  void SetRootKey(RegistryRoot root);  // closes the current key; later opens start here
  void CloseKey();
  // Opens the path (creating what is missing when canCreate) and makes it the current key.
  bool OpenKey(std::string_view path, bool canCreate);
  // Needs a current key; false without one.
  bool ValueExists(std::string_view name);
  // REG_SZ / REG_EXPAND_SZ data up to the first NUL; a value with no data reads as the empty
  // text whatever its type. Raises ERegistryException for a missing value ("Failed to get data
  // for '%s'") or a value with data of another type ("Invalid data type for '%s'").
  std::string ReadString(std::string_view name);
  // Raises ERegistryException "Failed to set data for '%s'".
  void WriteString(std::string_view name, std::string_view value);
  // Closes the current key and makes the writes through this object durable (the end of a
  // session: one lock, one replace of the file, whatever the number of keys). Raises
  // EStoreWriteError naming the file and the system's reason; the old file is then unchanged.
  // Once stored, tells where an old file that could not be read was kept (Flush) and what the
  // reading could not read (the backend's TakeReadFailure), each once.
  StoreOutcome Commit();

 private:
  std::shared_ptr<RegistryBackend> backend_;
  RegistryRoot root_ = RegistryRoot::kCurrentUser;
  std::unique_ptr<RegistryKey> current_;
};

}  // namespace hopvale
