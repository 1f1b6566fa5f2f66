// Takes the pictures of the window for the user guide: the first view, the same in metric
// units, the view with the error box of a cleared grain bill, each companion window as it
// opens and its chart (in the palette the program is started with: QT_QPA_PLATFORMTHEME or -style
// pick the dark one). Usage: window_screenshots OUTPUT_FOLDER [SUFFIX]
#include <QAction>
#include <QMessageBox>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "tests/ui/chart_pictures.h"
#include "ui/app_frame.h"
#include "ui/hopvale_application.h"
#include "ui/water_usage.h"

int main(int argc, char** argv) {
  hopvale::HopvaleApplication application(argc, argv);
  const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(".");
  hopvale::TWaterUsageForm* form = hopvale::CreateMainWindow();
  form->show();
  if (!QTest::qWaitForWindowExposed(form)) return 1;
  QTest::qWait(100);
  bool saved = form->grab().save(folder + QStringLiteral("/window.png"));
  // The same window in metric units, then back: the error picture is of the US window.
  form->Units().SwitchTo(hopvale::UnitSystem::kMetric);
  QTest::qWait(100);
  saved = form->grab().save(folder + QStringLiteral("/window-metric.png")) && saved;
  form->Units().SwitchTo(hopvale::UnitSystem::kUs);
  QTest::qWait(100);

  QTimer::singleShot(200, [&] {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (!box || !box->isVisible()) continue;
      QImage picture = form->grab().toImage();
      QPainter painter(&picture);
      const QPoint at = box->geometry().topLeft() - form->geometry().topLeft();
      painter.drawPixmap(at, box->grab());
      painter.end();
      saved = picture.save(folder + QStringLiteral("/window-error.png")) && saved;
      box->done(QMessageBox::Ok);
    }
  });
  const QString grainBill = form->MaskEditGrainBill->text();
  form->MaskEditGrainBill->setFocus(Qt::TabFocusReason);
  QTest::keyClick(form->MaskEditGrainBill, Qt::Key_Delete);
  // The grain bill back: the companions' pictures are of the first view.
  QTest::keyClicks(form->MaskEditGrainBill, grainBill);
  QTest::qWait(100);

  // Each companion from its shortcut, as the brewer opens it.
  const QString suffix = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
  for (const auto& [key, name] : {std::pair{Qt::Key_M, QStringLiteral("mash-schedule")},
                                  std::pair{Qt::Key_H, QStringLiteral("water-chemistry")}}) {
    // The main window's own entry, as its menu and shortcut open it (the shortcut alone would need
    // the main window active again, which not every platform grants a program).
    for (QAction* entry : form->findChildren<QAction*>()) {
      if (entry->shortcut() ==
          QKeySequence(QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, key))) {
        entry->trigger();
      }
    }
    QTest::qWait(200);
    QWidget* companion = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top != form && top->isVisible() && top->objectName().endsWith(u"Form") &&
          top->windowTitle().toLower().replace(u' ', u'-') == name) {
        companion = top;
      }
    }
    saved = companion != nullptr && companion != form &&
            companion->grab().save(folder + u'/' + name + suffix + QStringLiteral(".png")) && saved;
    // Closed again: each picture shows its window where it opens beside the main one alone.
    if (companion != nullptr) companion->close();
    QTest::qWait(100);
  }
  saved = hopvale::SaveChartPictures(form, folder, suffix) && saved;
  hopvale::DestroyMainWindow(form);
  return saved ? 0 : 1;
}
