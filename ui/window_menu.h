// The window's context menu of unit systems, and the ways to it: a right click on the window,
// Shift+F10 and the Menu key from a field or the window. A right click on a field keeps the
// field's own menu.
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "calc/units.h"

class QAction;
class QMenu;
class QPoint;
class QWidget;

namespace hopvale {

class UnitsMenu : public QObject {
  Q_OBJECT

 public:
  // The menu "UnitsMenu", owned by window, opened from window and from each of fields (every
  // widget in the list); choose runs, under the dispatch guard, when the brewer picks a system.
  UnitsMenu(QWidget& window, const std::vector<QWidget*>& fields,
            std::function<void(UnitSystem)> choose);

  // Opens the menu at at (global coordinates), shown checked.
  void Popup(const QPoint& at, UnitSystem shown);
  QMenu* Menu() const { return menu_; }
  // The system the window shows, which the menu checks when it opens.
  void SetShown(UnitSystem shown) { shown_ = shown; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& window_;
  UnitSystem shown_ = UnitSystem::kUs;
  QMenu* menu_ = nullptr;
  QAction* usAction_ = nullptr;
  QAction* metricAction_ = nullptr;
};

}  // namespace hopvale
