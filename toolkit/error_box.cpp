#include "toolkit/error_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "toolkit/owner_window.h"

namespace hopvale {

namespace {

// Characters that steer the layout of the text rather than show: they must show.
bool ActsInsteadOfShowing(char32_t c) {
  return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x061C || c == 0x200E || c == 0x200F ||
         c == 0x2028 || c == 0x2029 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString Visible(const QString& text) {
  QString shown;
  shown.reserve(text.size());
  for (const char32_t c : text.toUcs4()) {
    if (ActsInsteadOfShowing(c)) {
      shown +=
          QStringLiteral("<U+%1>").arg(static_cast<uint>(c), 4, 16, QLatin1Char('0')).toUpper();
    } else {
      shown += QString::fromUcs4(&c, 1);
    }
  }
  return shown;
}

}  // namespace

QString ErrorBoxText(std::string_view message) {
  const QString text =
      QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())) + QLatin1Char('.');
  const qsizetype open = text.indexOf(QLatin1Char('\''));
  const qsizetype close = text.lastIndexOf(QLatin1Char('\''));
  if (open < 0 || close <= open) return Visible(text);
  return Visible(text.left(open + 1)) + QChar(0x2068) +
         Visible(text.mid(open + 1, close - open - 1)) + QChar(0x2069) + Visible(text.mid(close));
}

void ShowDefaultErrorBox(std::string_view message) {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  QPointer<QWidget> previouslyActive = QApplication::activeWindow();

  // The program's owner window owns the box where there is one (Windows), as it owns the
  // main window; elsewhere the box stands over the window that was active.
  QWidget* owner = ApplicationOwnerWindow();
  QMessageBox box(QMessageBox::Critical, QCoreApplication::applicationName(), ErrorBoxText(message),
                  QMessageBox::Ok, owner ? owner : previouslyActive.data());
  // The message quotes whatever the user typed: never read it as markup.
  box.setTextFormat(Qt::PlainText);
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();

  if (previouslyActive && previouslyActive->isVisible()) previouslyActive->activateWindow();
}

}  // namespace hopvale
