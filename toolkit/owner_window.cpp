#include "toolkit/owner_window.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QCloseEvent>
#include <QPointer>
#include <QScreen>
#include <QTimer>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace hopvale {

namespace {

class OwnerWindow;
OwnerWindow* theOwner = nullptr;

class OwnerWindow : public QWidget, public QAbstractNativeEventFilter {
 public:
  OwnerWindow()
      : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowTransparentForInput) {
    setWindowTitle(QCoreApplication::applicationName());
    // Seen by the taskbar, not by the brewer: one transparent pixel that no click reaches.
    setWindowOpacity(0.0);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The main window's close ends the program, not the owner's staying open.
    setAttribute(Qt::WA_QuitOnClose, false);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    setGeometry(QRect(screen.center(), QSize(1, 1)));
    theOwner = this;
  }
  ~OwnerWindow() override {
    qApp->removeNativeEventFilter(this);
    if (theOwner == this) theOwner = nullptr;
  }

  void Own(QWidget& mainWindow) {
    main_ = &mainWindow;
    const QRect placed = mainWindow.geometry();
    mainWindow.setParent(this, mainWindow.windowFlags() | Qt::Window);
    mainWindow.setGeometry(placed);
    mainWindow.installEventFilter(this);
    qApp->installNativeEventFilter(this);
  }

  bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
#ifdef Q_OS_WIN
    // The main window's minimise button minimises the program: the owner, which hides the
    // windows it owns and keeps the taskbar entry (an owned window minimised on its own would
    // lie as a stub at the desktop's corner).
    const auto* msg = static_cast<const MSG*>(message);
    if (type == "windows_generic_MSG" && main_ && msg->message == WM_SYSCOMMAND &&
        (msg->wParam & 0xFFF0) == SC_MINIMIZE &&
        msg->hwnd == reinterpret_cast<HWND>(main_->effectiveWinId())) {
      ShowWindow(reinterpret_cast<HWND>(winId()), SW_MINIMIZE);
      return true;
    }
#else
    (void)type;
    (void)message;
#endif
    return false;
  }

 protected:
  bool event(QEvent* event) override {
    if (event->type() == QEvent::WindowActivate) {
      // The taskbar entry was chosen: what the brewer works in comes to the front.
      QWidget* front = QApplication::activeModalWidget();
      if (!front && main_ && main_->isVisible()) front = main_;
      if (front) front->activateWindow();
    } else if (event->type() == QEvent::Close && event->spontaneous() && main_ &&
               main_->isVisible()) {
      // Close on the taskbar entry: the owner passes it on to the main window. (The loop's
      // quit closes every window itself, this one included, and that close goes through.)
      event->ignore();
      QTimer::singleShot(0, main_, [main = main_] { main->close(); });
      return true;
    }
    return QWidget::event(event);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    // Qt ends the loop when the last window without an owner closes, which the main window no
    // longer is: closing it posts the quit request itself.
    if (watched == main_ && event->type() == QEvent::Close) {
      QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }
    return false;
  }

 private:
  QPointer<QWidget> main_;
};

}  // namespace

std::unique_ptr<QWidget> CreateOwnerWindow() {
#ifdef Q_OS_WIN
  auto owner = std::make_unique<OwnerWindow>();
  owner->show();
  return owner;
#else
  return nullptr;
#endif
}

QWidget* ApplicationOwnerWindow() {
  return theOwner;
}

void OwnMainWindow(QWidget& owner, QWidget& mainWindow) {
  if (auto* ours = dynamic_cast<OwnerWindow*>(&owner)) ours->Own(mainWindow);
}

}  // namespace hopvale
