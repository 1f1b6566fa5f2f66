#ifndef _WIN32

#include "settings/registry/store_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>
#include <system_error>

namespace hopvale {

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowErrno(const std::string& what) {
  throw std::system_error(errno, std::generic_category(), what);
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
  void Close(const std::string& what) {
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) ThrowErrno(what);
  }

 private:
  int fd_;
};

void WriteAll(int fd, std::string_view bytes, const std::string& what) {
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
  if (dir.get() < 0) ThrowErrno("open " + folder.string());
  if (::fsync(dir.get()) != 0) ThrowErrno("fsync " + folder.string());
}

std::string TemporaryPrefix(const fs::path& file) {
  return file.filename().string() + ".tmp-";
}

}  // namespace

std::optional<FileIdentity> IdentifyFile(const fs::path& file) {
  struct stat st;
  if (::stat(file.c_str(), &st) != 0) return std::nullopt;
  FileIdentity id;
  id.device = st.st_dev;
  id.inode = st.st_ino;
  id.size = static_cast<std::uint64_t>(st.st_size);
  id.mtime_ns = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  id.ctime_ns = static_cast<std::int64_t>(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec;
  return id;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) {
    if (errno == ENOENT) return std::nullopt;
    ThrowErrno("open " + file.string());
  }
  struct stat st;
  if (::fstat(fd.get(), &st) != 0) ThrowErrno("stat " + file.string());
  if (!S_ISREG(st.st_mode)) {
    throw std::system_error(std::make_error_code(std::errc::invalid_argument),
                            "not a regular file: " + file.string());
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(st.st_size));
  char buf[1 << 16];
  while (true) {
    const ssize_t n = ::read(fd.get(), buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      ThrowErrno("read " + file.string());
    }
    if (n == 0) return content;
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

void CreateStoreFolder(const fs::path& folder) {
  struct stat st;
  if (::stat(folder.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return;
    throw std::system_error(std::make_error_code(std::errc::not_a_directory), folder.string());
  }
  const fs::path parent = folder.parent_path();
  if (!parent.empty() && parent != folder) CreateStoreFolder(parent);
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) ThrowErrno("mkdir " + folder.string());
}

StoreFileLock::StoreFileLock(const fs::path& file) {
  const fs::path lock = fs::path(file) += ".lock";
  fd_ = ::open(lock.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (fd_ < 0) ThrowErrno("open " + lock.string());
  while (::flock(fd_, LOCK_EX) != 0) {
    if (errno != EINTR) {
      const int saved = errno;
      ::close(fd_);
      errno = saved;
      ThrowErrno("lock " + lock.string());
    }
  }
}

StoreFileLock::~StoreFileLock() {
  if (fd_ >= 0) ::close(fd_);  // releases the lock
}

void ReplaceFileDurably(const fs::path& file, std::string_view bytes) {
  fs::path target = file;
  std::error_code ec;
  if (fs::is_symlink(file, ec)) {
    target = fs::weakly_canonical(file, ec);
    if (ec) throw std::system_error(ec, "resolve " + file.string());
  }
  const fs::path folder = target.has_parent_path() ? target.parent_path() : fs::path(".");
  static std::atomic<unsigned> counter{0};
  const fs::path temporary = folder / (TemporaryPrefix(target) + std::to_string(::getpid()) + "-" +
                                       std::to_string(counter.fetch_add(1)));
  FileDescriptor fd(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
  if (fd.get() < 0) ThrowErrno("create " + temporary.string());
  try {
    WriteAll(fd.get(), bytes, "write " + temporary.string());
    if (::fsync(fd.get()) != 0) ThrowErrno("fsync " + temporary.string());
    fd.Close("close " + temporary.string());
    if (::rename(temporary.c_str(), target.c_str()) != 0) ThrowErrno("rename " + target.string());
  } catch (...) {
    ::unlink(temporary.c_str());
    throw;
  }
  SyncFolder(folder);
}

void RemoveStaleTemporaries(const fs::path& file) {
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const std::string prefix = TemporaryPrefix(file);
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name(entry->d_name);
    if (name.starts_with(prefix)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

fs::path KeepFileAside(const fs::path& file) {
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
      if (::unlink(file.c_str()) != 0) ThrowErrno("unlink " + file.string());
      SyncFolder(file.has_parent_path() ? file.parent_path() : fs::path("."));
      return aside;
    }
    if (errno != EEXIST || n > 1000) ThrowErrno("link " + aside.string());
  }
}

}  // namespace hopvale

#endif
