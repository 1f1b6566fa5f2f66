#include "settings/registry/store_file.h"

#include "settings/registry/registry.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <system_error>
#include <thread>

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
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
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

void SyncFolder(const fs::path& folder) {
  FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() < 0) ThrowErrno(folder);
  if (::fsync(dir.get()) != 0) ThrowErrno(folder);
}

std::string TemporaryPrefix(const fs::path& file) {
  return file.filename().string() + ".tmp-";
}

fs::path FolderOf(const fs::path& file) {
  return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Counts InterruptStoreLockWaits calls; a wait ends when it changes.
std::atomic<unsigned> lockWaitInterrupts{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "used from signal handlers");

}  // namespace

StoreFileError::StoreFileError(fs::path file, std::string reason)
    : std::runtime_error("'" + file.string() + "': " + reason),
      file_(std::move(file)),
      reason_(std::move(reason)) {}

StoreFileError::StoreFileError(fs::path file, int errorNumber)
    : StoreFileError(std::move(file), std::generic_category().message(errorNumber)) {}

std::optional<FileIdentity> IdentifyFile(const fs::path& file) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  FileIdentity id;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = static_cast<std::uint64_t>(st.st_size);
  id.mtimeNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  id.ctimeNs = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return id;
}

std::optional<std::string> ReadWholeFile(const fs::path& file, std::size_t limit) {
  // O_NONBLOCK: a FIFO planted in the file's place must not hold the program up.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno(file);
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) ThrowErrno(file);
  if (!S_ISREG(st.st_mode)) throw StoreFileError(file, "not a regular file");
  const auto tooLarge = [&] {
    return StoreFileTooLarge(file, "larger than " + std::to_string(limit) + " bytes");
  };
  if (static_cast<std::uintmax_t>(st.st_size) > limit) throw tooLarge();
  std::string content;
  content.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno(file);
    }
    if (n == 0) return content;
    // The file may grow while it is read.
    if (content.size() + static_cast<std::size_t>(n) > limit) throw tooLarge();
    content.append(buf, static_cast<std::size_t>(n));
  }
}

bool CanWriteStore(const fs::path& folder, const fs::path& file) {
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) {
    if (!S_ISDIR(st.st_mode) || ::access(folder.c_str(), W_OK | X_OK) != 0) return false;
    if (::stat(file.c_str(), &st) == 0) {
      return S_ISREG(st.st_mode) && ::access(file.c_str(), R_OK | W_OK) == 0;
    }
    return errno == ENOENT;
  }
  if (errno != ENOENT) return false;
  // The folder would be created: its nearest existing ancestor must let us.
  for (fs::path p = folder.parent_path(); !p.empty(); p = p.parent_path()) {
    if (::stat(p.c_str(), &st) == 0) {
      return S_ISDIR(st.st_mode) && ::access(p.c_str(), W_OK | X_OK) == 0;
    }
    if (errno != ENOENT) return false;
    if (p == p.parent_path()) break;
  }
  return false;
}

std::optional<StoreFileError> UnsafeStore(const fs::path& folder, const fs::path& file) {
  const uid_t me = ::geteuid();
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) {
    if (st.st_uid != me) return StoreFileError(folder, "the folder belongs to another user");
    if (st.st_mode & (S_IWGRP | S_IWOTH)) {
      return StoreFileError(folder, "the folder can be written by other users");
    }
  }
  // stat follows a link: its target must be the brewer's own file too.
  if (::stat(file.c_str(), &st) == 0 && st.st_uid != me) {
    return StoreFileError(file, "the file belongs to another user");
  }
  return std::nullopt;
}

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

void InterruptStoreLockWaits() noexcept {
  lockWaitInterrupts.fetch_add(1, std::memory_order_relaxed);
}

StoreFileLock::StoreFileLock(const fs::path& file, std::chrono::milliseconds wait) {
  const fs::path lock = fs::path(file) += ".lock";
  fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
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

fs::path LinkTarget(const fs::path& file) {
  fs::path target = file;
  // As many links as the kernel itself follows in one path.
  for (int depth = 0; depth < 40; ++depth) {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(target, ec))) return target;
    const fs::path next = fs::read_symlink(target, ec);
    if (ec) throw StoreFileError(target, ec.value());
    target = next.is_absolute() ? next : FolderOf(target) / next;
  }
  throw StoreFileError(file, ELOOP);
}

void ReplaceFileDurably(const fs::path& file, std::string_view bytes) {
  const fs::path target = LinkTarget(file);
  const fs::path folder = FolderOf(target);
  static std::atomic<unsigned> counter{0};
  const fs::path temporary = folder / (TemporaryPrefix(target) + std::to_string(::getpid()) + "-" +
                                       std::to_string(counter.fetch_add(1)));
  // The failures name the file being replaced: the temporary one means nothing to the brewer.
  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (fd.get() < 0) ThrowErrno(target);
  try {
    WriteAll(fd.get(), bytes, target);
    if (::fsync(fd.get()) != 0) ThrowErrno(target);
    fd.Close(target);
    if (::rename(temporary.c_str(), target.c_str()) != 0) ThrowErrno(target);
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  SyncFolder(folder);
}

void RemoveStaleTemporaries(const fs::path& file) {
  fs::path target;
  try {
    target = LinkTarget(file);
  } catch (const StoreFileError&) {
    return;  // the write that follows reports the loop
  }
  const fs::path folder = FolderOf(target);
  const std::string prefix = TemporaryPrefix(target);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.starts_with(prefix)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

fs::path KeepFileAside(const fs::path& link) {
  // link() would take a symbolic link itself: the brewer's link stays, and the next save
  // writes its target anew.
  const fs::path file = LinkTarget(link);
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  ::gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &utc);
  const std::string base = file.string() + ".corrupt-" + stamp;
  for (int n = 0;; ++n) {
    const fs::path aside = n == 0 ? fs::path(base) : fs::path(base + "-" + std::to_string(n));
    // link() never replaces an existing file, unlike rename().
    if (::link(file.c_str(), aside.c_str()) == 0) {
      if (::unlink(file.c_str()) != 0) ThrowErrno(file);
      SyncFolder(FolderOf(file));
      return aside;
    }
    if (errno != EEXIST || n > 1000) ThrowErrno(file);
  }
}

}  // namespace hopvale
