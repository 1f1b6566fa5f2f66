#include "ui/window_menu.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>
#include <utility>

#include "toolkit/guards.h"

namespace hopvale {

WindowMenu::WindowMenu(QWidget& window, const std::vector<QWidget*>& fields)
    : QObject(&window), window_(window) {
  menu_ = new QMenu(&window);
  menu_->setObjectName(QStringLiteral("WindowMenu"));
  menu_->setSeparatorsCollapsible(true);
  afterChoices_ = menu_->addSeparator();
  afterEntries_ = menu_->addSeparator();
  window.installEventFilter(this);
  for (QWidget* field : fields) field->installEventFilter(this);
}

QAction* WindowMenu::Insert(QAction* before, const QString& text, const QKeySequence& shortcut,
                            std::function<void()> run) {
  auto* entry = new QAction(text, menu_);
  menu_->insertAction(before, entry);
  connect(entry, &QAction::triggered, this,
          [run = std::move(run)] { RunGuarded([&run] { run(); }); });
  if (!shortcut.isEmpty()) {
    entry->setShortcut(shortcut);
    entry->setShortcutContext(Qt::WindowShortcut);
    // The menu is seen only while it is open; on the window the key works all the time.
    window_.addAction(entry);
  }
  return entry;
}

QAction* WindowMenu::AddChoice(const QString& text, std::function<void()> run) {
  return Insert(afterChoices_, text, {}, std::move(run));
}

QAction* WindowMenu::AddEntry(const QString& text, const QKeySequence& shortcut,
                              std::function<void()> run) {
  return Insert(afterEntries_, text, shortcut, std::move(run));
}

QAction* WindowMenu::AddHelpEntry(const QString& text, const QKeySequence& shortcut,
                                  std::function<void()> run) {
  return Insert(nullptr, text, shortcut, std::move(run));
}

void WindowMenu::AddShared(QAction* entry) {
  menu_->insertAction(afterEntries_, entry);
}

void WindowMenu::Popup(const QPoint& at) {
  menu_->popup(at);
}

bool WindowMenu::eventFilter(QObject* watched, QEvent* event) {
  // Every event but these two passes at the cost of a comparison or two.
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ContextMenu) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  const auto belowFocus = [widget] { return widget->mapToGlobal(QPoint(0, widget->height())); };
  if (type == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) return false;
    Popup(belowFocus());
    return true;
  }
  const auto* menu = static_cast<QContextMenuEvent*>(event);
  if (menu->reason() == QContextMenuEvent::Keyboard) {
    Popup(belowFocus());
    return true;
  }
  if (watched != &window_) return false;
  Popup(menu->globalPos());
  return true;
}

}  // namespace hopvale
