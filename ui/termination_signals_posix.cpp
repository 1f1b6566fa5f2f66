#include "ui/termination_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <system_error>

#include "settings/iniout.h"

namespace hopvale {

namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};
int wakeFds[2] = {-1, -1};

// Async-signal-safe: only write(2) and an atomic counter, and errno left as it was. A save that
// waits for another program's lock gives up at once, so the program still ends promptly.
void OnSignal(int) {
  const int saved = errno;
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(wakeFds[1], &byte, 1);
  InterruptSettingsLockWait();
  errno = saved;
}

}  // namespace

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, wakeFds) != 0) {
    throw std::system_error(errno, std::generic_category(), "socketpair");
  }
  notifier_ = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, this);
  connect(notifier_, &QSocketNotifier::activated, this, &TerminationSignals::Drain);
  struct sigaction action {};
  action.sa_handler = OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kSignals) sigaction(number, &action, nullptr);
}

TerminationSignals::~TerminationSignals() {
  // Ignored, not the default: the inputs are stored (or the failure told) by now, and a signal
  // from here to the process's end must not turn that outcome into a death by signal.
  struct sigaction action {};
  action.sa_handler = SIG_IGN;
  for (int number : kSignals) sigaction(number, &action, nullptr);
  close(wakeFds[0]);
  close(wakeFds[1]);
  wakeFds[0] = wakeFds[1] = -1;
}

void TerminationSignals::Drain() noexcept {
  char buffer[16];
  while (read(wakeFds[0], buffer, sizeof buffer) > 0) {
  }
  received_ = true;
  // exit, not quit: it also ends a nested loop (an open error box) and works before exec.
  QCoreApplication::exit(0);
}

}  // namespace hopvale
