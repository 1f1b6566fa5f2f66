// Large texts against the window and its store, one case per run so that the peak memory is the
// case's own: prints the time and the growth of the peak resident size.
//   size_limits_bench load-value MB   start with a store whose "Batch Size" is MB megabytes
//   size_limits_bench load-keys MB    start with a store holding MB megabytes of other keys
//   size_limits_bench paste MB        paste MB megabytes into the grain bill
//   size_limits_bench keystroke MB    one key in a grain bill holding MB megabytes
// The texts are numbers ("0.000...01"), so that the calculation accepts them.
#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "registry/registry.h"
#include "tests/support/temp_folder.h"
#include "ui/app_frame.h"
#include "ui/hopvale_application.h"
#include "ui/water_usage.h"

namespace {

using Clock = std::chrono::steady_clock;

long PeakKiB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

std::string NumberText(std::size_t bytes) {
  std::string text = "0.";
  text.resize(bytes > 3 ? bytes - 1 : 2, '0');
  return text + "1";
}

// Presses OK on any box, so that a case never waits for a hand.
void CloseBoxes() {
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, [] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
  });
  timer->start(5);
}

double Seconds(Clock::time_point since) {
  return std::chrono::duration<double>(Clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: size_limits_bench load-value|load-keys|paste|keystroke MB\n");
    return 2;
  }
  const std::string what = argv[1];
  const std::size_t bytes = static_cast<std::size_t>(std::atof(argv[2]) * 1000 * 1000);
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const hopvale::test::TempFolder config;
  qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path().string()));
  hopvale::HopvaleApplication application(argc, argv);
  CloseBoxes();

  if (what == "load-value" || what == "load-keys") {
    const std::filesystem::path folder = config / "hopvale";
    std::filesystem::create_directories(folder);
    std::ofstream file(folder / "HKEY_CURRENT_USER.reg", std::ios::binary);
    file << "REGEDIT4\n\n";
    if (what == "load-value") {
      file << "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n\"Batch Size\"=\""
           << NumberText(bytes) << "\"\n";
    } else {
      for (std::size_t n = 0, written = 0; written < bytes; ++n) {
        const std::string section = "[HKEY_CURRENT_USER\\Software\\Other\\Key " +
                                    std::to_string(n) + "]\n\"Value\"=\"" + std::string(200, 'v') +
                                    "\"\n\n";
        file << section;
        written += section.size();
      }
    }
    file.close();
    const long before = PeakKiB();
    const auto start = Clock::now();
    hopvale::TWaterUsageForm* form = hopvale::CreateMainWindow();
    form->show();
    QApplication::processEvents();
    std::printf("%s %s MB: %.3f s to the window, peak +%ld MiB\n", what.c_str(), argv[2],
                Seconds(start), (PeakKiB() - before) / 1024);
    hopvale::DestroyMainWindow(form);
    return 0;
  }

  hopvale::TWaterUsageForm* form = hopvale::CreateMainWindow();
  form->show();
  if (!QTest::qWaitForWindowExposed(form)) std::fprintf(stderr, "the window was not exposed\n");
  hopvale::TCustomEdit* field = form->MaskEditGrainBill;
  field->setFocus(Qt::TabFocusReason);
  const QString text = QString::fromStdString(NumberText(bytes));
  if (what == "paste") {
    QGuiApplication::clipboard()->setText(text);
    const long before = PeakKiB();
    const auto start = Clock::now();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    const double blocked = Seconds(start);
    QApplication::processEvents();
    std::printf("paste %s MB: blocked %.3f s, peak +%ld MiB, field holds %lld characters\n",
                argv[2], blocked, (PeakKiB() - before) / 1024,
                static_cast<long long>(field->text().size()));
  } else if (what == "keystroke") {
    field->setText(text);
    QTest::keyClick(field, Qt::Key_End);
    QApplication::processEvents();
    constexpr int kKeys = 6;
    const auto start = Clock::now();
    for (int i = 0; i < kKeys / 2; ++i) {
      QTest::keyClick(field, Qt::Key_5);
      QTest::keyClick(field, Qt::Key_Backspace);
    }
    std::printf("keystroke in %s MB (field holds %lld characters): %.1f ms per key\n", argv[2],
                static_cast<long long>(field->text().size()), Seconds(start) * 1000 / kKeys);
  } else {
    std::fprintf(stderr, "unknown case %s\n", what.c_str());
    return 2;
  }
  hopvale::DestroyMainWindow(form);
  return 0;
}
