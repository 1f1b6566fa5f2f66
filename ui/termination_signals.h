// SIGTERM, SIGHUP and SIGINT end the program the orderly way: they quit the message loop, so
// the usual shutdown (FormDestroy included) runs once. A signal during the save ends a wait for
// another program's lock on the settings (InterruptSettingsLockWait).
#pragma once

#include <QObject>

class QSocketNotifier;

namespace hopvale {

class TerminationSignals : public QObject {
  Q_OBJECT
 public:
  // Installs the signal handlers (one instance per process). Fails with std::system_error when
  // the wake-up pipe cannot be made.
  explicit TerminationSignals(QObject* parent = nullptr);
  // Leaves the signals ignored until the process ends: the shutdown's outcome, and with it the
  // exit status, is decided by the time this runs.
  ~TerminationSignals() override;

  // Whether a signal has arrived (also before the message loop ran).
  bool Received() const { return received_; }

 private:
  void Drain() noexcept;

  QSocketNotifier* notifier_ = nullptr;
  bool received_ = false;
};

}  // namespace hopvale
