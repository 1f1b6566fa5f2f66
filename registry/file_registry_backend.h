// The registry stand-in where Windows has none: one file per root in the registry's export
// format, HKEY_CURRENT_USER in the user's folder and the other roots in a system folder.
#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "registry/registry.h"
#include "registry/store_file.h"

namespace hopvale {

struct FileRegistryStoreOptions {
  std::filesystem::path userFolder;    // holds HKEY_CURRENT_USER.reg
  std::filesystem::path systemFolder;  // holds the file of every other root
  // Roots whose store counts as unwritable whatever the permissions say, so that opening
  // their keys fails as for a store the user may not write. Permissions cannot show that to a
  // process running as root, which may write anywhere.
  std::vector<RegistryRoot> readOnlyRoots;
  // How long Flush waits for another program's lock on a file before it gives up.
  std::chrono::milliseconds lockWait = kStoreLockWait;
  // The brewer's home: the way to userFolder is checked from here down, or from "/" down when
  // userFolder lies elsewhere (StorePlace). Empty: userFolder alone is checked.
  std::filesystem::path home = {};
};

// Writes are kept pending in memory (and seen by later reads through this backend) until
// Flush, which TRegistry::Commit runs; Discard and the destructor drop them. Keys may outlive
// the backend.
class FileRegistryBackend final : public RegistryBackend {
 public:
  explicit FileRegistryBackend(FileRegistryStoreOptions options);
  ~FileRegistryBackend() override;  // drops what was not flushed

  // Opening needs a store that can be written, as full access does on Windows, and that is
  // safe to write (StorePlace); a Save refused for either is reported by the next Flush, for
  // the brewer's own folder (not the system's, nor a root in readOnlyRoots). A Load from the
  // brewer's folder reads the file even then, to tell why it cannot be read
  // (TakeReadFailure).
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot root, std::string_view path,
                                       bool create) override;
  // Under the lock of each root's file (waiting at most lockWait): reads the file again,
  // applies this backend's pending writes on top, and replaces the file durably. A file that
  // cannot be parsed or is too large is first kept aside under a new name; so is one holding a
  // value over kMaxRegValueBytes, whose other values are kept in the new file. Raises
  // EStoreWriteError "Failed to save the settings in '<file>': <reason>" for the first root
  // that failed (adding where a file was kept aside); every root is tried, and what failed is
  // forgotten. Without a failure, returns the first file kept aside.
  StoreOutcome Flush() override;
  void Discard() noexcept override;
  // "Failed to read the settings in '<file>': <reason>" for a file of the brewer's folder that
  // could not be read (a FIFO, a folder, no permission), once per root and backend.
  std::optional<std::string> TakeReadFailure() override;

  // The file that holds the root: "<folder>/HKEY_CURRENT_USER.reg" and so on.
  std::filesystem::path StoreFile(RegistryRoot root) const;

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace hopvale
