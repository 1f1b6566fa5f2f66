#include "ui/app_frame.h"

#include <QSessionManager>

#include "calc/decimal_mark.h"
#include "ui/guards.h"
#include "ui/hopvale_application.h"
#include "ui/session_end.h"
#include "ui/termination_signals.h"
#include "ui/water_usage.h"

namespace hopvale {

TWaterUsageForm* CreateMainWindow() {
  auto* form = new TWaterUsageForm;
  RunGuarded([form] { form->FormCreate(form); });
  return form;
}

void EndMainWindow(TWaterUsageForm* form) {
  form->hide();
  RunGuarded([form] { form->FormDestroy(form); });
}

void DestroyMainWindow(TWaterUsageForm* form) {
  EndMainWindow(form);
  delete form;
}

int RunProgram(int argc, char** argv, const std::function<void(QWidget&)>& shown) {
  RefreshDecimalMark();
  HopvaleApplication application(argc, argv);
  TerminationSignals terminations;
#ifndef QT_NO_SESSIONMANAGER
  // The session is ending: end the way closing the window does, so the inputs are stored.
  QObject::connect(&application, &QGuiApplication::commitDataRequest, &application,
                   [](QSessionManager&) { QCoreApplication::quit(); });
#endif

  TWaterUsageForm* form = CreateMainWindow();
  if (!terminations.Received()) {
    const SessionEnd sessionEnd([form] { EndMainWindow(form); });
    form->show();
    if (shown) shown(*form);
    QApplication::exec();
  }
  DestroyMainWindow(form);
  return 0;
}

}  // namespace hopvale
