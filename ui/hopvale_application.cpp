#include "ui/hopvale_application.h"

#include <QEvent>
#include <QIcon>
#include <QStyle>
#include <QStyleFactory>
#include <string_view>

#include "calc/decimal_mark.h"
#include "toolkit/desktop_style.h"
#include "toolkit/readable_colours.h"

namespace hopvale {

namespace {

// The style named by the command line (-style NAME, -style=NAME, also with two dashes) or else
// by QT_STYLE_OVERRIDE, as Qt reads them; empty when none is. Read before Qt takes its
// arguments out of argv.
QString AskedStyle(int argc, char** argv) {
  QString asked = qEnvironmentVariable("QT_STYLE_OVERRIDE");
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    if (argument.starts_with("--")) argument.remove_prefix(1);
    if (argument == "-style" && i + 1 < argc) {
      asked = QString::fromLocal8Bit(argv[++i]);
    } else if (argument.starts_with("-style=")) {
      argument.remove_prefix(7);
      asked = QString::fromLocal8Bit(argument.data(), static_cast<qsizetype>(argument.size()));
    }
  }
  return asked;
}

}  // namespace

HopvaleApplication::HopvaleApplication(int& argc, char** argv)
    : HopvaleApplication(argc, argv, AskedStyle(argc, argv)) {}

HopvaleApplication::HopvaleApplication(int& argc, char** argv, const QString& askedStyle)
    : QApplication(argc, argv) {
  // The name the desktop shows for the program (X11 WM_CLASS, the desktop entry) and the
  // caption of the error box. No display name is set: Qt would append it to the main window's
  // caption.
  setApplicationName(QString::fromLatin1(kApplicationTitle));
  setDesktopFileName(QStringLiteral("hopvale"));
  // The classic look the layout was drawn for: sunken field borders, group box captions set
  // into the frame's top edge. Qt always has it built in. A style asked for and found is the
  // brewer's choice; one Qt does not have leaves the classic look.
  const bool askedStyleFound =
      !askedStyle.isEmpty() && style()->name().compare(askedStyle, Qt::CaseInsensitive) == 0;
  if (!askedStyleFound) {
    // The companion windows show the desktop's own look (its focus, its controls): the style Qt
    // picked for this desktop, before the classic one replaces it.
    RememberDesktopStyle(style()->name());
    if (QStyle* classic = QStyleFactory::create(QStringLiteral("Windows"))) setStyle(classic);
  }
  KeepApplicationTextReadable();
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
