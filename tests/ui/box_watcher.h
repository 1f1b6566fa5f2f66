// Watches for the default error box while it runs its modal loop, records what it showed and
// presses its OK button.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "toolkit/readable_colours.h"

namespace hopvale::test {

struct SeenBox {
  QString title;
  QString text;  // as the brewer reads it: without the invisible isolation around quoted text
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  int buttonCount;
  bool mainWindowVisible;
  double textContrast;  // the lowest of the box's texts on its background (WCAG ratio)
};

class BoxWatcher {
 public:
  explicit BoxWatcher(QWidget* mainWindow = nullptr) : mainWindow_(mainWindow) {
    timer_.setInterval(5);
    QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
    timer_.start();
  }

  const std::vector<SeenBox>& Seen() const { return seen_; }

 private:
  static double TextContrast(const QMessageBox& box) {
    double lowest = 21;
    for (const QLabel* label : box.findChildren<QLabel*>()) {
      if (label->text().isEmpty()) continue;
      for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        lowest =
            std::min(lowest, ContrastRatio(label->palette().color(group, label->foregroundRole()),
                                           label->palette().color(group, QPalette::Window)));
      }
    }
    return lowest;
  }

  void Poll() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (!box || !box->isVisible() || QApplication::activeModalWidget() != box) continue;
      QString text = box->text();
      text.remove(QChar(0x2068)).remove(QChar(0x2069));
      seen_.push_back({box->windowTitle(), text, box->icon(), box->standardButtons(),
                       static_cast<int>(box->buttons().size()),
                       mainWindow_ && mainWindow_->isVisible(), TextContrast(*box)});
      box->button(QMessageBox::Ok)->click();
    }
  }

  QWidget* mainWindow_;
  QTimer timer_;
  std::vector<SeenBox> seen_;
};

}  // namespace hopvale::test
