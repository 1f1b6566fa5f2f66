// The yardsticks for start-up, each ending after its first paint: a plain Qt window with as
// many widgets as the main window, doing nothing else; with the argument "kinds", the same
// window built of the main window's kinds of widget with text (group boxes, labels, line edits),
// which also pays for loading fonts.
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <cstring>

#include "bench/ui/first_paint.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  const bool kinds = argc > 1 && std::strcmp(argv[1], "kinds") == 0;
  QWidget window;
  window.setWindowTitle(QStringLiteral("blank"));
  constexpr int kWidgets = 90;
  for (int i = 0; i < kWidgets; ++i) {
    QWidget* child;
    if (!kinds) {
      child = new QWidget(&window);
    } else if (i % 9 == 0) {
      child = new QGroupBox(QStringLiteral("Group %1").arg(i), &window);
    } else if (i % 2 == 0) {
      child = new QLabel(QStringLiteral("Label %1").arg(i), &window);
    } else {
      child = new QLineEdit(QStringLiteral("%1.5").arg(i), &window);
    }
    child->setGeometry((i % 10) * 45 + 5, (i / 10) * 45 + 5, 40, 40);
  }
  window.setGeometry(193, 92, 483, 473);
  window.show();
  new hopvale::bench::FirstPaintExit(window);
  return QApplication::exec();
}
