// The operating-system side of one store file: reading it, replacing it atomically and durably
// under a lock shared between processes, and keeping an unreadable file aside. Every step goes
// through folders held open once they were checked, so that a path swapped meanwhile reaches
// nothing. POSIX only.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/exception.h"

namespace hopvale {

// The largest settings file: a larger one (a whole exported hive) is no settings file. The store
// reads it as damaged (no keys), without reading it whole, and keeps it aside before it writes
// a new one. Values have their own bound, kMaxRegValueBytes.
inline constexpr std::size_t kMaxStoreFileBytes = 4 * 1024 * 1024;

// How long a save waits for another program's lock on the file before it gives up.
inline constexpr std::chrono::milliseconds kStoreLockWait{5000};

// A step on the store's files that failed: the file the brewer can act on (the lock file, the
// settings file or its folder) and the system's reason ("No space left on device").
class StoreFileError : public Exception {
 public:
  StoreFileError(std::filesystem::path file, std::string reason);
  // The reason is the system's text for errno.
  StoreFileError(std::filesystem::path file, int errorNumber);
  const std::filesystem::path& File() const noexcept { return file_; }
  const std::string& Reason() const noexcept { return reason_; }
  std::string_view ClassName() const noexcept override { return "StoreFileError"; }

 private:
  std::filesystem::path file_;
  std::string reason_;
};

// A file larger than kMaxStoreFileBytes.
class StoreFileTooLarge : public StoreFileError {
 public:
  using StoreFileError::StoreFileError;
};

// Where the store may not go although it could: another user could redirect it there.
class StoreFileUnsafe : public StoreFileError {
 public:
  using StoreFileError::StoreFileError;
};

// What tells one version of the file from another: every replacement is a new inode.
struct FileIdentity {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t mtimeNs = 0, ctimeNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

// Creates the folder and its missing parents, readable and writable by the owner only.
// Raises StoreFileError naming the folder that could not be made.
void CreateStoreFolder(const std::filesystem::path& folder);

// Why the folder, which does not exist, could not be created by this process: the nearest
// existing ancestor is no folder or may not be written. nullopt when it could.
std::optional<StoreFileError> WhyFolderCannotBeMade(const std::filesystem::path& folder);

// One root's settings file, reached through held folder handles. The settings folder must be
// the brewer's and writable by no one else (as OpenSSH treats ~/.ssh). So must be, for the
// brewer's own store, every folder on the way to it from the brewer's home down, or from "/"
// down when the settings folder lies outside the home (an XDG_CONFIG_HOME elsewhere): each
// belongs to the brewer or root and no one else may write it, or it is sticky and the entry
// taken from it is the brewer's or the folder owner's; else another user could swap a folder on
// the way for a link to somewhere else. A symbolic link on that way, or in the settings folder,
// is followed, as the brewer's dotfiles may need, only as the kernel's protected_symlinks rule
// would allow it and further: every folder from the link to its final target passes the same
// test, and the final target, when it exists, is the brewer's. A target that does not exist yet
// is made at the first save (its folder must exist).
class StorePlace {
 public:
  // Opens folder/name, checking the way to folder from home as above; an empty home checks the
  // settings folder alone (a store that is not the brewer's own, tests). nullopt when a folder
  // on the way does not exist, unless create: then each missing folder is made (mode 0700) in
  // the folder checked before it. Raises StoreFileUnsafe for a folder, link or file the rules
  // above refuse (naming it), StoreFileError for a loop of links or a failing step.
  static std::optional<StorePlace> Open(const std::filesystem::path& folder,
                                        const std::string& name,
                                        const std::filesystem::path& home = {},
                                        bool create = false);
  ~StorePlace();
  StorePlace(StorePlace&&) noexcept;
  StorePlace& operator=(StorePlace&&) = delete;

  // The file as the brewer names it (folder/name), and the file a save really replaces.
  const std::filesystem::path& File() const { return file_; }
  const std::filesystem::path& Target() const { return target_; }

  // Why this process could not read and replace the file (a folder or the file it may not
  // write, a file that is not a regular file). nullopt when it could.
  std::optional<StoreFileError> WhyUnwritable() const;
  // The identity of the target, or nullopt when it does not exist.
  std::optional<FileIdentity> Identify() const;
  // The target's whole content, or nullopt when it does not exist. Never opens anything but a
  // regular file, nor blocks on one that is not. Raises StoreFileTooLarge beyond limit bytes,
  // without reading them, and StoreFileError when it cannot be read.
  std::optional<std::string> Read(std::size_t limit = kMaxStoreFileBytes) const;
  // Replaces the target by one holding exactly bytes (mode 0600): a temporary file beside it,
  // flushed to disk, renamed over it, and the folder flushed, so that the file is always either
  // the old or the new whole. The brewer's link stays. Call under the lock. Raises
  // StoreFileError; no temporary file is left then.
  void Replace(std::string_view bytes) const;
  // Removes temporary files that a writer killed before its rename left beside the target.
  // Call under the lock, when no other writer can be between creating and renaming its own.
  void RemoveStaleTemporaries() const;
  // Moves the target to "<target>.corrupt-<UTC time>[-n]" beside itself, replacing nothing
  // there, and returns the new name; a link stays. Works where the file system has no hard
  // links (a copy then). Raises StoreFileError.
  std::filesystem::path KeepAside() const;

 private:
  friend class StoreFileLock;
  StorePlace() = default;

  int folder_ = -1;        // the settings folder: the lock file lives here
  int targetFolder_ = -1;  // the folder of the final target (may be the settings folder's twin)
  std::string targetName_;
  std::filesystem::path file_, target_;
};

// An exclusive lock between processes on "<file>.lock" in the place's settings folder, held for
// the object's life. Waits at most wait for another holder, less when InterruptStoreLockWaits
// (registry.h) is called meanwhile. Raises StoreFileError (naming the lock file) when it cannot be
// opened or the wait ends first.
class StoreFileLock {
 public:
  explicit StoreFileLock(const StorePlace& place, std::chrono::milliseconds wait = kStoreLockWait);
  ~StoreFileLock();
  StoreFileLock(const StoreFileLock&) = delete;
  StoreFileLock& operator=(const StoreFileLock&) = delete;

 private:
  int fd_ = -1;
};

}  // namespace hopvale
