#include "ui/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace hopvale {

void ShowDefaultErrorBox(std::string_view message) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  QPointer<QWidget> previouslyActive = QApplication::activeWindow();

  QMessageBox box(
      QMessageBox::Critical, QString::fromLatin1(kApplicationTitle),
      QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())) + QLatin1Char('.'),
      QMessageBox::Ok, previouslyActive);
  // The message quotes whatever the user typed: never read it as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();

  if (previouslyActive && previouslyActive->isVisible()) previouslyActive->activateWindow();
}

}  // namespace hopvale
