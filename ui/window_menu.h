// The window's context menu, and the ways to it: a right click on the window or a label,
// Shift+F10 and the Menu key from a field or the window. A right click on a field keeps the
// field's own menu (cut, copy, paste). Three groups, each entry one call: the unit systems
// (AddChoice), the windows beside this one (AddEntry), and Help and About (AddHelpEntry); a line
// between two groups that have entries.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <functional>
#include <vector>

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace hopvale {

class WindowMenu : public QObject {
  Q_OBJECT

 public:
  // The menu "WindowMenu", empty, owned by window, opened from window and from each of fields
  // (every widget in the list). Never fails.
  WindowMenu(QWidget& window, const std::vector<QWidget*>& fields);

  // Each adds an entry at the end of its group: text (an & before its access key), which runs
  // run under the dispatch guard when chosen. A shortcut, when given, is shown beside the text
  // and works anywhere in the window, menu open or not, the fields included. Returns the entry,
  // owned by the menu. Never fail.
  QAction* AddChoice(const QString& text, std::function<void()> run);
  QAction* AddEntry(const QString& text, const QKeySequence& shortcut, std::function<void()> run);
  QAction* AddHelpEntry(const QString& text, const QKeySequence& shortcut,
                        std::function<void()> run);

  // Shows entry, another window's (its shortcut works here already), at the end of the
  // entries. Never fails.
  void AddShared(QAction* entry);

  // Opens the menu at at (global coordinates).
  void Popup(const QPoint& at);
  QMenu* Menu() const { return menu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // An entry inserted before before (appended when null).
  QAction* Insert(QAction* before, const QString& text, const QKeySequence& shortcut,
                  std::function<void()> run);

  QWidget& window_;
  QMenu* menu_ = nullptr;
  // The lines after the choices and after the entries; Qt hides a line with nothing on one side.
  QAction* afterChoices_ = nullptr;
  QAction* afterEntries_ = nullptr;
};

}  // namespace hopvale
