// Shared by the start-up benchmark programs: on the window's first paint, print the time since
// the launcher's timestamp and the peak memory so far, then quit the message loop.
#pragma once

#include <sys/resource.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace hopvale::bench {

class FirstPaintExit : public QObject {
 public:
  // Watches every widget: the window itself may be covered whole by opaque children.
  explicit FirstPaintExit(QWidget& window) : QObject(&window), window_(window) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const auto* widget = qobject_cast<QWidget*>(watched);
    if (event->type() == QEvent::Paint && !seen_ && widget && widget->window() == &window_) {
      seen_ = true;
      QTimer::singleShot(0, [] {
        Report();
        QCoreApplication::quit();
      });
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // HOPVALE_BENCH_LAUNCH_NS: the launcher's CLOCK_REALTIME just before it started us.
  static void Report() {
    const char* launch = std::getenv("HOPVALE_BENCH_LAUNCH_NS");
    const long long now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("first_paint_us=%lld maxrss_kib=%ld\n",
                launch ? (now - std::atoll(launch)) / 1000 : -1LL, usage.ru_maxrss);
    std::fflush(stdout);
  }

  QWidget& window_;
  bool seen_ = false;
};

}  // namespace hopvale::bench
