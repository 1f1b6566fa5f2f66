// Watches for the default error box while it runs its modal loop, records what it showed and
// presses its OK button.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <vector>

namespace hopvale::testing {

struct SeenBox {
  QString title;
  QString text;  // as the brewer reads it: without the invisible isolation around quoted text
  QMessageBox::Icon icon;
  QMessageBox::StandardButtons buttons;
  int buttonCount;
  bool mainWindowVisible;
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
  void Poll() {
    for (QWidget* top : QApplication::topLevelWidgets()) {
      auto* box = qobject_cast<QMessageBox*>(top);
      if (!box || !box->isVisible() || QApplication::activeModalWidget() != box) continue;
      QString text = box->text();
      text.remove(QChar(0x2068)).remove(QChar(0x2069));
      seen_.push_back({box->windowTitle(), text, box->icon(), box->standardButtons(),
                       static_cast<int>(box->buttons().size()),
                       mainWindow_ && mainWindow_->isVisible()});
      box->button(QMessageBox::Ok)->click();
    }
  }

  QWidget* mainWindow_;
  QTimer timer_;
  std::vector<SeenBox> seen_;
};

}  // namespace hopvale::testing
