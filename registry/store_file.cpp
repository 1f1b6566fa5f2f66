#include "registry/store_file.h"

#include "registry/registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace hopvale {

namespace fs = std::filesystem;

namespace {

// The file named in a failure is the one the brewer can look at, not the step that failed.
[[noreturn]] void ThrowErrno(const fs::path& file) {
  const int error = errno;
  throw StoreFileError(file, error);
}

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(FileDescriptor&& other) noexcept {
    if (this != &other) {
      if (fd_ >= 0) ::close(fd_);
      fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
  }
  int get() const { return fd_; }
  int Release() { return std::exchange(fd_, -1); }
  // Closes now, reporting the failure that a deferred write may only show here.
  void Close(const fs::path& file) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ThrowErrno(file);
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view bytes, const fs::path& what) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(what);
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

std::string TemporaryPrefix(const std::string& name) {
  return name + ".tmp-";
}

// Counts InterruptStoreLockWaits calls; a wait ends when it changes.
std::atomic<unsigned> lockWaitInterrupts{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "used from signal handlers");

}  // namespace

StoreFileError::StoreFileError(fs::path file, std::string reason)
    : Exception("'" + file.string() + "': " + reason),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

StoreFileError::StoreFileError(fs::path file, int errorNumber)
    : StoreFileError(std::move(file), std::generic_category().message(errorNumber)) {}

void CreateStoreFolder(const fs::path& folder) {
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return;
    throw StoreFileError(folder, ENOTDIR);
  }
  const fs::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder) CreateStoreFolder(parent);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno(folder);
}

std::optional<StoreFileError> WhyFolderCannotBeMade(const fs::path& folder) {
  fs::path missing = folder;
  for (fs::path p = folder.parent_path(); !p.empty(); missing = p, p = p.parent_path()) {
    struct stat st;
    if (::stat(p.c_str(), &st) == 0) {
      if (!S_ISDIR(st.st_mode)) return StoreFileError(p, ENOTDIR);
      // The folder that mkdir would fail to make.
      if (::access(p.c_str(), W_OK | X_OK) != 0) return StoreFileError(missing, errno);
      return std::nullopt;
    }
    if (errno != ENOENT) return StoreFileError(p, errno);
    if (p == p.parent_path()) break;
  }
  return StoreFileError(folder, ENOENT);
}

namespace {

// Why another user could change what an entry of this folder leads to, for a folder met on the
// way from the brewer's link to its target. entry: the entry looked up there, when it exists.
std::optional<std::string> SharedFolderRefusal(const struct stat& folder,
                                               const struct stat* entry) {
  const uid_t me = ::geteuid();
  if (folder.st_uid != me && folder.st_uid != 0) return "the folder belongs to another user";
  if ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0) return std::nullopt;
  if ((folder.st_mode & S_ISVTX) == 0) return "the folder can be written by other users";
  // Sticky: only an entry's owner (or the folder's) may replace it, as protected_symlinks has it.
  if (entry && entry->st_uid != me && entry->st_uid != folder.st_uid) {
    return "a link or file in this shared folder belongs to another user";
  }
  return std::nullopt;
}

std::string ReadLinkAt(int dir, const std::string& name, const fs::path& shown) {
  std::string text(256, '\0');
  while (true) {
    const ssize_t n = ::readlinkat(dir, name.c_str(), text.data(), text.size());
    if (n < 0) ThrowErrno(shown);
    if (static_cast<std::size_t>(n) < text.size()) {
      text.resize(static_cast<std::size_t>(n));
      return text;
    }
    text.resize(text.size() * 2);
  }
}

// The parts of a link's text, in order; empty parts and "." dropped.
std::vector<std::string> PathParts(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t begin = 0;
  while (begin <= text.size()) {
    std::size_t end = text.find('/', begin);
    if (end == std::string::npos) end = text.size();
    std::string part = text.substr(begin, end - begin);
    if (!part.empty() && part != ".") parts.push_back(std::move(part));
    begin = end + 1;
  }
  return parts;
}

int OpenFolderAt(int dir, const char* name) {
  return ::openat(dir, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// A folder held open at the end of a walk, and what it was when it was reached.
struct HeldFolder {
  int fd = -1;
  struct stat st {};
  fs::path path;
};

// Where the walk to folder starts, and the entries it takes from there: from home when folder
// lies in it (lexically, with no ".." below home), else from "/".
std::pair<fs::path, std::vector<std::string>> WayFrom(const fs::path& home,
                                                      const fs::path& folder) {
  const std::vector<std::string> homeParts = PathParts(home.string());
  std::vector<std::string> parts = PathParts(fs::absolute(folder).string());
  const bool inHome = parts.size() >= homeParts.size() &&
                      std::equal(homeParts.begin(), homeParts.end(), parts.begin()) &&
                      std::find(parts.begin() + static_cast<std::ptrdiff_t>(homeParts.size()),
                                parts.end(), "..") == parts.end();
  if (!inHome) return {"/", parts};
  parts.erase(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(homeParts.size()));
  return {home, parts};
}

// Walks from start (opened by its path, which is trusted) through parts, one entry at a time
// from held folders and following links, and returns the last folder held open. Every folder an
// entry is taken from, start included, must pass SharedFolderRefusal. A missing folder is made
// (mode 0700) when create, else the walk ends with nullopt. Raises StoreFileUnsafe naming the
// folder refused, StoreFileError for a loop of links, an entry that is no folder or a failing
// step.
std::optional<HeldFolder> WalkCheckedFolders(const fs::path& start,
                                             const std::vector<std::string>& parts, bool create) {
  FileDescriptor dir(::open(start.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) {
    if (errno != ENOENT || !create) {
      if (errno == ENOENT) return std::nullopt;
      ThrowErrno(start);
    }
    // A home that does not exist yet: made by its path, as the brewer named it.
    CreateStoreFolder(start);
    dir = FileDescriptor(::open(start.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() < 0) ThrowErrno(start);
  }
  HeldFolder held;
  if (::fstat(dir.get(), &held.st) != 0) ThrowErrno(start);
  held.path = start;
  std::vector<std::string> rest(parts.rbegin(), parts.rend());  // last first
  int links = 0;
  while (!rest.empty()) {
    const std::string entry = std::move(rest.back());
    rest.pop_back();
    const fs::path entryPath = (held.path / entry).lexically_normal();
    struct stat st;
    const bool exists = ::fstatat(dir.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) ThrowErrno(entryPath);
    if (std::optional<std::string> why = SharedFolderRefusal(held.st, exists ? &st : nullptr)) {
      throw StoreFileUnsafe(held.path, *why);
    }
    if (exists && S_ISLNK(st.st_mode)) {
      // The kernel's own bound on links in one lookup.
      if (++links > 40) throw StoreFileError(entryPath, ELOOP);
      const std::string text = ReadLinkAt(dir.get(), entry, entryPath);
      const std::vector<std::string> target = PathParts(text);
      rest.insert(rest.end(), target.rbegin(), target.rend());
      if (!text.empty() && text.front() == '/') {
        dir = FileDescriptor(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() < 0 || ::fstat(dir.get(), &held.st) != 0) ThrowErrno("/");
        held.path = "/";
      }
      continue;
    }
    if (!exists) {
      if (!create) return std::nullopt;
      if (::mkdirat(dir.get(), entry.c_str(), 0700) != 0 && errno != EEXIST) {
        ThrowErrno(entryPath);
      }
      rest.push_back(entry);  // looked at again: made here, or by someone else meanwhile
      continue;
    }
    FileDescriptor next(OpenFolderAt(dir.get(), entry.c_str()));
    if (next.get() < 0 || ::fstat(next.get(), &held.st) != 0) ThrowErrno(entryPath);
    dir = std::move(next);
    held.path = entryPath;
  }
  held.fd = dir.Release();
  return held;
}

// Copies the whole of the file from to a new file to, both in folder dir. Raises StoreFileError
// naming shown; EEXIST is left in errno for the caller to try another name.
bool CopyNewFile(int dir, const std::string& from, const std::string& to, const fs::path& shown) {
  FileDescriptor in(::openat(dir, from.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
  if (in.get() < 0) ThrowErrno(shown);
  FileDescriptor out(
      ::openat(dir, to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (out.get() < 0) {
    if (errno == EEXIST) return false;
    ThrowErrno(shown);
  }
  try {
    char buf[1 << 16];
    for (;;) {
      const ssize_t n = ::read(in.get(), buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) ThrowErrno(shown);
      if (n == 0) break;
      WriteAll(out.get(), std::string_view(buf, static_cast<std::size_t>(n)), shown);
    }
    if (::fsync(out.get()) != 0) ThrowErrno(shown);
    out.Close(shown);
  } catch (...) {
    ::unlinkat(dir, to.c_str(), 0);
    throw;
  }
  return true;
}

}  // namespace

std::optional<StorePlace> StorePlace::Open(const fs::path& folder, const std::string& name,
                                           const fs::path& home, bool create) {
  StorePlace place;
  place.file_ = folder / name;
  struct stat folderStat;
  if (!home.empty()) {
    const auto [start, parts] = WayFrom(home, folder);
    std::optional<HeldFolder> held = WalkCheckedFolders(start, parts, create);
    if (!held) return std::nullopt;
    place.folder_ = held->fd;
    folderStat = held->st;
  } else {
    if (create) CreateStoreFolder(folder);
    place.folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (place.folder_ < 0) {
      // A folder still to be made, even where a file stands in the way of one of its parents.
      struct stat st;
      if (errno == ENOENT || (errno == ENOTDIR && ::stat(folder.c_str(), &st) != 0)) {
        return std::nullopt;
      }
      ThrowErrno(folder);
    }
    if (::fstat(place.folder_, &folderStat) != 0) ThrowErrno(folder);
  }
  const uid_t me = ::geteuid();
  if (folderStat.st_uid != me) throw StoreFileUnsafe(folder, "the folder belongs to another user");
  if (folderStat.st_mode & (S_IWGRP | S_IWOTH)) {
    throw StoreFileUnsafe(folder, "the folder can be written by other users");
  }

  // Resolved one entry at a time from held folders, never by a path looked up again.
  FileDescriptor dir(::fcntl(place.folder_, F_DUPFD_CLOEXEC, 0));
  if (dir.get() < 0) ThrowErrno(folder);
  fs::path dirPath = folder;
  struct stat dirStat = folderStat;
  std::vector<std::string> rest = {name};  // the parts still to resolve, last first
  bool viaLink = false;
  int links = 0;
  while (!rest.empty()) {
    const std::string entry = std::move(rest.back());
    rest.pop_back();
    const fs::path entryPath = dirPath / entry;
    struct stat st;
    const bool exists = ::fstatat(dir.get(), entry.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    if (!exists && errno != ENOENT) ThrowErrno(entryPath);
    if (viaLink) {
      if (std::optional<std::string> why = SharedFolderRefusal(dirStat, exists ? &st : nullptr)) {
        throw StoreFileUnsafe(dirPath, *why);
      }
    }
    if (exists && S_ISLNK(st.st_mode)) {
      // The kernel's own bound on links in one lookup.
      if (++links > 40) throw StoreFileError(place.file_, ELOOP);
      const std::string text = ReadLinkAt(dir.get(), entry, entryPath);
      viaLink = true;
      const std::vector<std::string> parts = PathParts(text);
      rest.insert(rest.end(), parts.rbegin(), parts.rend());
      if (!text.empty() && text.front() == '/') {
        dir = FileDescriptor(::open("/", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.get() < 0 || ::fstat(dir.get(), &dirStat) != 0) ThrowErrno("/");
        dirPath = "/";
      }
      if (rest.empty()) throw StoreFileError(entryPath, EISDIR);  // a link to "/"
      continue;
    }
    if (rest.empty()) {
      if (exists && st.st_uid != me) {
        throw StoreFileUnsafe(entryPath, "the file belongs to another user");
      }
      place.targetName_ = entry;
      place.target_ = entryPath.lexically_normal();
      place.targetFolder_ = dir.Release();
      return place;
    }
    FileDescriptor next(OpenFolderAt(dir.get(), entry.c_str()));
    if (next.get() < 0 || ::fstat(next.get(), &dirStat) != 0) ThrowErrno(entryPath);
    dir = std::move(next);
    dirPath = entryPath;
  }
  throw StoreFileError(place.file_, EISDIR);  // unreachable: the last part always ends the loop
}

StorePlace::~StorePlace() {
  if (targetFolder_ >= 0) ::close(targetFolder_);
  if (folder_ >= 0) ::close(folder_);
}

StorePlace::StorePlace(StorePlace&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      targetFolder_(std::exchange(other.targetFolder_, -1)),
      targetName_(std::move(other.targetName_)),
      file_(std::move(other.file_)),
      target_(std::move(other.target_)) {}

std::optional<StoreFileError> StorePlace::WhyUnwritable() const {
  // The lock file is made in the settings folder; the temporary file and the rename need the
  // target's folder.
  if (::faccessat(folder_, ".", W_OK | X_OK, 0) != 0)
    return StoreFileError(file_.parent_path(), errno);
  if (::faccessat(targetFolder_, ".", W_OK | X_OK, 0) != 0) return StoreFileError(target_, errno);
  struct stat st;
  if (::fstatat(targetFolder_, targetName_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::nullopt;
    return StoreFileError(target_, errno);
  }
  if (S_ISDIR(st.st_mode)) return StoreFileError(target_, EISDIR);
  if (!S_ISREG(st.st_mode)) return StoreFileError(target_, "not a regular file");
  // A file the brewer made read-only stays as it is.
  if (::faccessat(targetFolder_, targetName_.c_str(), R_OK | W_OK, 0) != 0) {
    return StoreFileError(target_, errno);
  }
  return std::nullopt;
}

std::optional<FileIdentity> StorePlace::Identify() const {
  struct stat st;
  if (::fstatat(targetFolder_, targetName_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    return std::nullopt;
  }
  FileIdentity id;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = static_cast<std::uint64_t>(st.st_size);
  id.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  id.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return id;
}

std::optional<std::string> StorePlace::Read(std::size_t limit) const {
  const auto notRegular = [this](const struct stat& st) {
    if (S_ISDIR(st.st_mode)) return StoreFileError(target_, EISDIR);
    return StoreFileError(target_, "not a regular file");
  };
  // Looked at before it is opened: a FIFO or a device is never opened at all.
  struct stat st;
  if (::fstatat(targetFolder_, targetName_.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno(target_);
  }
  if (!S_ISREG(st.st_mode)) throw notRegular(st);
  // O_NONBLOCK: one swapped in meanwhile must not hold the program up either.
  FileDescriptor fd(::openat(targetFolder_, targetName_.c_str(),
                             O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno(target_);
  }
  if (::fstat(fd.get(), &st) != 0) ThrowErrno(target_);
  if (!S_ISREG(st.st_mode)) throw notRegular(st);
  const auto tooLarge = [&] {
    return StoreFileTooLarge(target_, "larger than " + std::to_string(limit) + " bytes");
  };
  if (static_cast<std::uintmax_t>(st.st_size) > limit) throw tooLarge();
  std::string content;
  content.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(target_);
    }
    if (n == 0) return content;
    // The file may grow while it is read.
    if (content.size() + static_cast<std::size_t>(n) > limit) throw tooLarge();
    content.append(buf, static_cast<std::size_t>(n));
  }
}

void StorePlace::Replace(std::string_view bytes) const {
  static std::atomic<unsigned> counter{0};
  const std::string temporary = TemporaryPrefix(targetName_) + std::to_string(::getpid()) + "-" +
                                std::to_string(counter.fetch_add(1));
  // The failures name the file being replaced: the temporary one means nothing to the brewer.
  FileDescriptor fd(::openat(targetFolder_, temporary.c_str(),
                             O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600));
  if (fd.get() < 0) ThrowErrno(target_);
  try {
    WriteAll(fd.get(), bytes, target_);
    if (::fsync(fd.get()) != 0) ThrowErrno(target_);
    fd.Close(target_);
    // rename replaces the entry itself: a link planted there is replaced, never followed.
    if (::renameat(targetFolder_, temporary.c_str(), targetFolder_, targetName_.c_str()) != 0) {
      ThrowErrno(target_);
    }
  } catch (...) {
    ::unlinkat(targetFolder_, temporary.c_str(), 0);
    throw;
  }
  if (::fsync(targetFolder_) != 0) ThrowErrno(target_.parent_path());
}

void StorePlace::RemoveStaleTemporaries() const {
  const int fd = ::openat(targetFolder_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  DIR* dir = ::fdopendir(fd);
  if (!dir) {
    ::close(fd);
    return;
  }
  const std::string prefix = TemporaryPrefix(targetName_);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.starts_with(prefix)) ::unlinkat(targetFolder_, entry->d_name, 0);
  }
  ::closedir(dir);
}

fs::path StorePlace::KeepAside() const {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = targetName_ + ".corrupt-" + stamp;
  // A hard link replaces nothing, unlike rename; without hard links (vfat, exFAT, some network
  // shares), a copy made with O_EXCL does the same.
  bool hardLinks = true;
  for (int n = 0; n <= 1000; ++n) {
    const std::string aside = n == 0 ? base : base + "-" + std::to_string(n);
    bool made = false;
    if (hardLinks) {
      made = ::linkat(targetFolder_, targetName_.c_str(), targetFolder_, aside.c_str(), 0) == 0;
      if (!made && errno != EEXIST) {
        if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOTSUP && errno != EMLINK &&
            errno != ENOSYS) {
          ThrowErrno(target_);
        }
        hardLinks = false;
      }
    }
    if (!hardLinks) made = CopyNewFile(targetFolder_, targetName_, aside, target_);
    if (!made) continue;  // the name is taken
    if (::unlinkat(targetFolder_, targetName_.c_str(), 0) != 0) ThrowErrno(target_);
    if (::fsync(targetFolder_) != 0) ThrowErrno(target_.parent_path());
    return target_.parent_path() / aside;
  }
  throw StoreFileError(target_, EEXIST);
}

void InterruptStoreLockWaits() noexcept {
  lockWaitInterrupts.fetch_add(1, std::memory_order_relaxed);
}

StoreFileLock::StoreFileLock(const StorePlace& place, std::chrono::milliseconds wait) {
  const std::string name = place.file_.filename().string() + ".lock";
  const fs::path lock = fs::path(place.file_) += ".lock";
  fd_ = ::openat(place.folder_, name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) ThrowErrno(lock);
  // Polled rather than blocking: a blocking flock can be bounded only with a timer signal,
  // which a library must not take from the program.
  const unsigned interrupts = lockWaitInterrupts.load(std::memory_order_relaxed);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    std::string reason;
    if (error == EWOULDBLOCK) {
      if (lockWaitInterrupts.load(std::memory_order_relaxed) != interrupts) {
        reason = "the wait for another program's lock was ended by a signal";
      } else if (std::chrono::steady_clock::now() >= deadline) {
        char seconds[32];
        std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(wait.count()) / 1000);
        reason = std::string("locked by another program for more than ") + seconds + " seconds";
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
    } else if (error == EINTR) {
      continue;
    } else {
      reason = std::generic_category().message(error);
    }
    ::close(fd_);
    throw StoreFileError(lock, reason);
  }
}

StoreFileLock::~StoreFileLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

}  // namespace hopvale
