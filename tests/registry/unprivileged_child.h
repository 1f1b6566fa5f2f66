// A check run in a child process, which may drop root's rights or enter its own mount
// namespace without touching the test program.
#pragma once

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

namespace hopvale::test {

inline constexpr uid_t kNobody = 65534;

// Runs check in a child process (which may change its user or mount namespace) and returns
// what it wrote: "" for success, else what went wrong or "skip: why".
inline std::string InChild(const std::function<std::string()>& check) {
  int fds[2];
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    std::string result;
    try {
      result = check();
    } catch (const std::exception& e) {
      result = std::string("unexpected failure: ") + e.what();
    }
    [[maybe_unused]] const ssize_t n = ::write(fds[1], result.data(), result.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  std::string result;
  char buf[512];
  for (ssize_t n; (n = ::read(fds[0], buf, sizeof buf)) > 0;) result.append(buf, n);
  ::close(fds[0]);
  ::waitpid(pid, nullptr, 0);
  return result;
}

// Permissions bind everyone but root: a root test process drops to nobody for such a case,
// after handing the test folder over, all but the file that stays root's.
inline std::string BecomeUnprivileged(const std::filesystem::path& folder,
                                      const std::filesystem::path& roots = {}) {
  if (::geteuid() != 0) return {};
  ::chmod(folder.c_str(), 0755);
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (entry.path() != roots && ::lchown(entry.path().c_str(), kNobody, kNobody) != 0) {
      return "skip: cannot hand the test folder over to nobody";
    }
  }
  if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) return "skip: cannot become nobody";
  return {};
}

}  // namespace hopvale::test
