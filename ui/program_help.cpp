#include "ui/program_help.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <QUrl>

#include "ui/guide_section.h"
#include "ui/window_settings.h"
#ifndef _WIN32
#include <filesystem>

#include "registry/default_backend.h"
#endif

#ifndef HOPVALE_VERSION
#error "HOPVALE_VERSION must come from the build (the project's version)"
#endif

namespace hopvale {

namespace {

// The guide and the pages it links to, as ui/CMakeLists.txt builds them in.
constexpr char kGuideUrl[] = "qrc:/hopvale/docs/user-guide.md";
constexpr char kGuideName[] = "UserGuide";
const QSize kGuideSize(720, 640);

// Where the inputs are kept on this system, for a brewer to find or back up.
QString InputsPlace() {
#ifdef _WIN32
  return QStringLiteral("in the registry, under HKEY_CURRENT_USER\\") +
         QString::fromLatin1(kSettingsRoot.data(), static_cast<qsizetype>(kSettingsRoot.size()))
             .chopped(1);
#else
  const std::filesystem::path folder = DefaultUserStoreFolder();
  if (folder.empty()) return QStringLiteral("nowhere: there is no home folder to keep them in");
  return QStringLiteral("in the file ") +
         QString::fromStdString((folder / "HKEY_CURRENT_USER.reg").string());
#endif
}

}  // namespace

QTextBrowser* ShowUserGuide(QWidget& owner, const QString& section) {
  auto* guide =
      owner.findChild<QTextBrowser*>(QLatin1String(kGuideName), Qt::FindDirectChildrenOnly);
  if (guide == nullptr) {
    guide = new QTextBrowser(&owner);
    guide->setObjectName(QLatin1String(kGuideName));
    guide->setWindowFlag(Qt::Window);
    guide->setWindowTitle(QStringLiteral("Hopvale: user guide"));
    // Links to other pages of the guide open in it; a web address in the brewer's browser.
    guide->setOpenExternalLinks(true);
#if QT_CONFIG(textmarkdownreader)
    guide->setSource(QUrl(QLatin1String(kGuideUrl)), QTextDocument::MarkdownResource);
#else
    guide->setSource(QUrl(QLatin1String(kGuideUrl)), QTextDocument::PlainTextResource);
#endif
    const QScreen* screen = owner.screen() ? owner.screen() : QGuiApplication::primaryScreen();
    guide->resize(screen ? kGuideSize.boundedTo(screen->availableGeometry().size() * 9 / 10)
                         : kGuideSize);
  }
  guide->show();
  // Once shown: its text is laid out at the width it shows. Help asked from the main window is
  // the guide's opening, whichever section was read last.
  if (section.isEmpty() || !ScrollToSection(*guide, section)) {
    guide->verticalScrollBar()->setValue(0);
  }
  guide->raise();
  guide->activateWindow();
  return guide;
}

QString AboutText() {
  return QStringLiteral(
             "<p><b>Hopvale %1</b><br>A water calculator for all-grain home brewers: the water "
             "of a brew in this window, and beside it the Mash Schedule (Ctrl+Shift+M) and the "
             "Water Chemistry (Ctrl+Shift+H).</p>"
             "<p>Copyright (C) 2026 The Hopvale authors.<br>Hopvale is free software under the "
             "GNU General Public License, version 3 or (at your option) any later version "
             "(GPL-3.0-or-later). There is NO WARRANTY, to the extent permitted by law. It uses "
             "Qt %2 under the GNU LGPL, version 3.</p>"
             "<p>Your inputs are kept %3.</p>")
      .arg(QStringLiteral(HOPVALE_VERSION), QString::fromLatin1(qVersion()),
           InputsPlace().toHtmlEscaped());
}

void ShowAbout(QWidget& owner) {
  QMessageBox box(QMessageBox::Information, QStringLiteral("About Hopvale"), AboutText(),
                  QMessageBox::Ok, &owner);
  box.setTextFormat(Qt::RichText);
  box.exec();
}

}  // namespace hopvale
