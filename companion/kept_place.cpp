#include "companion/kept_place.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMargins>
#include <QScreen>
#include <QShowEvent>
#include <QWidget>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "base/exception.h"
#include "companion/companion_place.h"
#include "companion/companion_window.h"
#include "companion/stored_text.h"
#include "registry/registry.h"
#include "registry/settings_root.h"

namespace hopvale {

namespace {

// The frame the window manager put round window; none before it has framed it.
QMargins Margins(const QWidget& window) {
  const QRect outer = window.frameGeometry(), inner = window.geometry();
  return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
          outer.bottom() - inner.bottom()};
}

QSize Grown(QSize size, const QMargins& frame) {
  return {size.width() + frame.left() + frame.right(),
          size.height() + frame.top() + frame.bottom()};
}

std::optional<int> WholeNumber(const QString& text) {
  bool ok = false;
  const int value = text.trimmed().toInt(&ok);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace

bool KeptOpen(std::string_view key) {
  try {
    TRegistry store;
    store.SetRootKey(RegistryRoot::kCurrentUser);
    if (!store.OpenKey(std::string(kSettingsRoot) + std::string(key), false)) return false;
    return store.ValueExists(kKeptOpen) && store.ReadString(kKeptOpen) == "1";
  } catch (const Exception&) {
    // A value of another type, or a store that cannot be read (told when the window opens, if
    // the brewer opens it): the window stays closed.
    return false;
  }
}

KeptPlace::KeptPlace(CompanionWindow& window) : QObject(&window), window_(window) {
  const std::string name = window.objectName().toStdString();
  left_ = window.AddStoredText(name + "Left", kKeptLeft, "");
  top_ = window.AddStoredText(name + "Top", kKeptTop, "");
  width_ = window.AddStoredText(name + "Width", kKeptWidth, "");
  height_ = window.AddStoredText(name + "Height", kKeptHeight, "");
  open_ = window.AddStoredText(name + "Open", kKeptOpen, "0");
  window.installEventFilter(this);
}

std::optional<QRect> KeptPlace::Kept() const {
  const std::optional<int> left = WholeNumber(left_->text), top = WholeNumber(top_->text),
                           width = WholeNumber(width_->text), height = WholeNumber(height_->text);
  if (!left || !top || !width || !height || *width <= 0 || *height <= 0) return std::nullopt;
  return QRect(*left, *top, *width, *height);
}

void KeptPlace::Place() {
  // From now on the window's moves and sizes are the brewer's (or the window manager's); the
  // sizing for the first show before this is not.
  placed_ = true;
  const QWidget* owner = window_.parentWidget();
  // Before its first show the window manager has not framed the window: it will frame it as it
  // framed its owner.
  const bool framed = !Margins(window_).isNull();
  const QMargins frame = framed || owner == nullptr ? Margins(window_) : Margins(*owner);
  std::vector<QRect> availables;
  for (const QScreen* screen : QGuiApplication::screens()) {
    availables.push_back(screen->availableGeometry());
  }
  std::optional<QRect> outer;
  if (const std::optional<QRect> kept = Kept()) outer = PlaceKept(*kept, availables);
  if (!outer) {
    const QScreen* screen = owner != nullptr ? owner->screen() : window_.screen();
    if (screen == nullptr) return;
    const QRect available = screen->availableGeometry();
    const QSize wanted = Grown(window_.size(), frame);
    // With its owner off the screen there is nothing to keep clear of.
    if (owner == nullptr || !owner->isVisible()) {
      outer = PlaceKept(QRect(window_.pos(), wanted), {available});
    } else {
      std::vector<QRect> others;
      for (QObject* child : owner->children()) {
        const auto* companion = qobject_cast<const CompanionWindow*>(child);
        if (companion != nullptr && companion != &window_ && companion->isVisible()) {
          // One shown just now is framed alike once the window manager has come to it.
          const bool otherFramed = !Margins(*companion).isNull();
          others.push_back(otherFramed ? companion->frameGeometry()
                                       : companion->geometry().marginsAdded(frame));
        }
      }
      // Narrower or lower than this, a companion shows too little of its page to be read.
      const QSize smallest = Grown(window_.minimumSizeHint().expandedTo(QSize(160, 120)), frame);
      outer = PlaceBeside(wanted, owner->frameGeometry(), others, available, smallest);
      // Over another companion, below its title bar, which stays in view to raise it by.
      for (const QRect& other : others) {
        if ((outer->topLeft() - other.topLeft()).manhattanLength() > frame.top()) continue;
        outer->setTop(std::min(outer->top() + frame.top(), available.bottom()));
        outer->setBottom(std::min(outer->bottom() + frame.top(), available.bottom()));
      }
    }
  }
  if (!outer) return;
  const QSize client = outer->size().shrunkBy(frame).expandedTo(QSize(1, 1));
  if (framed) {
    window_.resize(client);
    window_.move(outer->topLeft());
  } else {
    // Not framed yet, the platform would put the client area where the frame is asked to go
    // (it knows no frame to subtract): the client's own place, inside the frame to come.
    window_.setGeometry(QRect(outer->topLeft() + QPoint(frame.left(), frame.top()), client));
  }
}

void KeptPlace::Keep() {
  if (!placed_) return;
  // A maximised or minimised window keeps the place it had before.
  if (window_.windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) {
    return;
  }
  // Just placed, the window may not be framed yet: its outer rectangle is then the one its
  // owner's frame gives it (no later move tells when the frame comes).
  const QWidget* owner = window_.parentWidget();
  const bool framed = !Margins(window_).isNull() || owner == nullptr;
  const QRect outer =
      framed ? window_.frameGeometry() : window_.geometry().marginsAdded(Margins(*owner));
  left_->text = QString::number(outer.left());
  top_->text = QString::number(outer.top());
  width_->text = QString::number(outer.width());
  height_->text = QString::number(outer.height());
}

bool KeptPlace::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &window_) return false;
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
      if (window_.isVisible()) Keep();
      break;
    case QEvent::Show:
      if (!event->spontaneous()) open_->text = QStringLiteral("1");
      break;
    case QEvent::Hide: {
      // Closed by the brewer while the program goes on; the program's end, which hides its
      // main window first, leaves it open for the next run.
      const QWidget* owner = window_.parentWidget();
      if (!event->spontaneous() && (owner == nullptr || owner->isVisible())) {
        Keep();
        open_->text = QStringLiteral("0");
      }
      break;
    }
    default:
      break;
  }
  return false;
}

}  // namespace hopvale
