#include "ui/units_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QWidget>

#include "toolkit/guards.h"

namespace hopvale {

UnitsMenu::UnitsMenu(QWidget& window, const std::vector<QWidget*>& fields,
                     std::function<void(UnitSystem)> choose)
    : QObject(&window), window_(window) {
  menu_ = new QMenu(&window);
  menu_->setObjectName(QStringLiteral("UnitsMenu"));
  auto* group = new QActionGroup(menu_);
  usAction_ = menu_->addAction(QStringLiteral("&US units (gallons, pounds, \u00B0F)"));
  metricAction_ = menu_->addAction(QStringLiteral("&Metric units (litres, kilograms, \u00B0C)"));
  for (QAction* action : {usAction_, metricAction_}) {
    action->setCheckable(true);
    group->addAction(action);
  }
  usAction_->setChecked(true);
  connect(usAction_, &QAction::triggered, this,
          [choose] { RunGuarded([&choose] { choose(UnitSystem::kUs); }); });
  connect(metricAction_, &QAction::triggered, this,
          [choose] { RunGuarded([&choose] { choose(UnitSystem::kMetric); }); });

  window.installEventFilter(this);
  for (QWidget* field : fields) field->installEventFilter(this);
}

void UnitsMenu::Popup(const QPoint& at, UnitSystem shown) {
  usAction_->setChecked(shown == UnitSystem::kUs);
  metricAction_->setChecked(shown == UnitSystem::kMetric);
  menu_->popup(at);
}

bool UnitsMenu::eventFilter(QObject* watched, QEvent* event) {
  // Every event but these two passes at the cost of a comparison or two.
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ContextMenu) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  const auto belowFocus = [widget] { return widget->mapToGlobal(QPoint(0, widget->height())); };
  if (type == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) return false;
    Popup(belowFocus(), shown_);
    return true;
  }
  const auto* menu = static_cast<QContextMenuEvent*>(event);
  if (menu->reason() == QContextMenuEvent::Keyboard) {
    Popup(belowFocus(), shown_);
    return true;
  }
  if (watched != &window_) return false;
  Popup(menu->globalPos(), shown_);
  return true;
}

}  // namespace hopvale
