// The operating-system side of one store file: reading it, replacing it atomically and durably
// under a lock shared between processes, and keeping an unreadable file aside. POSIX only.
#pragma once

#ifndef _WIN32

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace hopvale {

// What tells one version of the file from another: every replacement is a new inode.
struct FileIdentity {
  std::uint64_t device = 0, inode = 0, size = 0;
  std::int64_t mtime_ns = 0, ctime_ns = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of the file, or nullopt when it does not exist (or cannot be looked at).
std::optional<FileIdentity> IdentifyFile(const std::filesystem::path& file);

// The whole content, or nullopt when the file does not exist. Raises std::system_error when it
// exists but cannot be read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

// Whether the folder (created with the file when missing) and the file could be written by
// this process: the nearest existing ancestor of a missing folder must be a writable folder.
bool CanWriteStore(const std::filesystem::path& folder, const std::filesystem::path& file);

// Creates the folder and its missing parents, readable and writable by the owner only.
// Raises std::system_error.
void CreateStoreFolder(const std::filesystem::path& folder);

// An exclusive lock between processes on "<file>.lock", held for the object's life.
// Raises std::system_error when the lock file cannot be opened.
class StoreFileLock {
 public:
  explicit StoreFileLock(const std::filesystem::path& file);
  ~StoreFileLock();
  StoreFileLock(const StoreFileLock&) = delete;
  StoreFileLock& operator=(const StoreFileLock&) = delete;

 private:
  int fd_ = -1;
};

// Replaces the file by one holding exactly bytes (mode 0600): a temporary file in the same
// folder, flushed to disk, renamed over the file, and the folder flushed, so that the file is
// always either the old or the new whole. A symbolic link is followed and kept. Call under the
// lock. Raises std::system_error.
void ReplaceFileDurably(const std::filesystem::path& file, std::string_view bytes);

// Removes temporary files that a writer killed before its rename left behind. Call under the
// lock, when no other writer can be between creating and renaming its temporary file.
void RemoveStaleTemporaries(const std::filesystem::path& file);

// Moves the file to "<file>.corrupt-<UTC time>[-n]" without replacing anything there, and
// returns the new name. Raises std::system_error.
std::filesystem::path KeepFileAside(const std::filesystem::path& file);

}  // namespace hopvale

#endif
