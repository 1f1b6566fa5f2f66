#include "ui/hopvale_application.h"

#include <QEvent>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>

#include "calc/decimal_mark.h"

namespace hopvale {

HopvaleApplication::HopvaleApplication(int& argc, char** argv) : QApplication(argc, argv) {
  // The name the desktop shows for the program (X11 WM_CLASS, the desktop entry) and the
  // caption of the error box. No display name is set: Qt would append it to the main window's
  // caption.
  setApplicationName(QString::fromLatin1(kApplicationTitle));
  setDesktopFileName(QStringLiteral("hopvale"));
  // The classic look the layout was drawn for: sunken field borders, group box captions set
  // into the frame's top edge. Qt always has it built in.
  if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) setStyle(classic);
  // The sizes a title bar and a task switcher use; the desktop takes larger ones from the
  // installed icon theme. Each size given here is decoded and sent to the X server at start.
  QIcon icon;
  for (int size : {HOPVALE_WINDOW_ICON_SIZES}) {  // from ui/CMakeLists.txt
    icon.addFile(QStringLiteral(":/hopvale/icons/hopvale-%1.png").arg(size), QSize(size, size));
  }
  setWindowIcon(icon);
}

bool HopvaleApplication::event(QEvent* event) {
  if (event->type() == QEvent::LocaleChange) RefreshDecimalMark();
  return QApplication::event(event);
}

}  // namespace hopvale
