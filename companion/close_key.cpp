#include "companion/close_key.h"

#include <QKeySequence>
#include <QList>
#include <QShortcut>
#include <QWidget>

namespace hopvale {

void AddCloseKeys(QWidget& window) {
  QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Close);
  if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_W))) keys.prepend(Qt::CTRL | Qt::Key_W);
  for (const QKeySequence& key : keys) {
    auto* shortcut = new QShortcut(key, &window);
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, &QWidget::close);
  }
}

}  // namespace hopvale
