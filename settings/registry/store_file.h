// The operating-system side of one store file: reading it, replacing it atomically and durably
// under a lock shared between processes, and keeping an unreadable file aside. POSIX only.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

namespace hopvale {

// The largest settings file: a larger one (a whole exported hive) is no settings file. The store
// reads it as damaged (no keys), without reading it whole, and keeps it aside before it writes
// a new one. Values have their own bound, kMaxRegValueBytes.
inline constexpr std::size_t kMaxStoreFileBytes = 4 * 1024 * 1024;

// How long a save waits for another program's lock on the file before it gives up.
inline constexpr std::chrono::milliseconds kStoreLockWait{5000};

// A step on the store's files that failed: the file the brewer can act on (the lock file, the
// settings file or its folder) and the system's reason ("No space left on device").
class StoreFileError : public std::runtime_error {
 public:
  StoreFileError(std::filesystem::path file, std::string reason);
  // The reason is the system's text for errno.
  StoreFileError(std::filesystem::path file, int errorNumber);
  const std::filesystem::path& File() const noexcept { return file_; }
  const std::string& Reason() const noexcept { return reason_; }

 private:
  std::filesystem::path file_;
  std::string reason_;
};

// A file larger than kMaxStoreFileBytes.
class StoreFileTooLarge : public StoreFileError {
 public:
  using StoreFileError::StoreFileError;
};

// What tells one version of the file from another: every replacement is a new inode.
struct FileIdentity {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t mtimeNs = 0, ctimeNs = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file, or nullopt when it does not exist (or cannot be looked at).
std::optional<FileIdentity> IdentifyFile(const std::filesystem::path& file);

// The whole content, or nullopt when the file does not exist. Raises StoreFileTooLarge beyond
// limit bytes, without reading them, and StoreFileError when it cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file,
                                         std::size_t limit = kMaxStoreFileBytes);

// Whether the folder (created with the file when missing) and the file could be written by
// this process: the nearest existing ancestor of a missing folder must be a writable folder.
bool CanWriteStore(const std::filesystem::path& folder, const std::filesystem::path& file);

// Why the folder or the file may not be used even though they could be written, as OpenSSH
// treats ~/.ssh: a folder that belongs to another user or that others may write (anyone could
// plant a link there), or a file (a link's target included) that belongs to another user.
// nullopt when they are safe or do not exist yet.
std::optional<StoreFileError> UnsafeStore(const std::filesystem::path& folder,
                                          const std::filesystem::path& file);

// Creates the folder and its missing parents, readable and writable by the owner only.
// Raises StoreFileError.
void CreateStoreFolder(const std::filesystem::path& folder);

// An exclusive lock between processes on "<file>.lock", held for the object's life. Waits at
// most wait for another holder, less when InterruptStoreLockWaits (registry.h) is called
// meanwhile. Raises
// StoreFileError (naming the lock file) when it cannot be opened or the wait ends first.
class StoreFileLock {
 public:
  explicit StoreFileLock(const std::filesystem::path& file,
                         std::chrono::milliseconds wait = kStoreLockWait);
  ~StoreFileLock();
  StoreFileLock(const StoreFileLock&) = delete;
  StoreFileLock& operator=(const StoreFileLock&) = delete;

 private:
  int fd_ = -1;
};

// The file that writing to file really replaces: file itself, or the end of its chain of
// symbolic links, which need not exist yet (a dangling link is followed, and its target made).
// Raises StoreFileError for a loop of links.
std::filesystem::path LinkTarget(const std::filesystem::path& file);

// Replaces the file by one holding exactly bytes (mode 0600): a temporary file in the same
// folder, flushed to disk, renamed over the file, and the folder flushed, so that the file is
// always either the old or the new whole. A symbolic link is followed (LinkTarget) and kept:
// the temporary file lives beside the target. Call under the lock. Raises StoreFileError; no
// temporary file is left then.
void ReplaceFileDurably(const std::filesystem::path& file, std::string_view bytes);

// Removes temporary files that a writer killed before its rename left behind, beside the file
// or beside its link target. Call under the lock, when no other writer can be between creating
// and renaming its temporary file.
void RemoveStaleTemporaries(const std::filesystem::path& file);

// Moves the file to "<file>.corrupt-<UTC time>[-n]" without replacing anything there, and
// returns the new name. A symbolic link stays: its target (LinkTarget) is moved, beside itself.
// Raises StoreFileError.
std::filesystem::path KeepFileAside(const std::filesystem::path& file);

}  // namespace hopvale
