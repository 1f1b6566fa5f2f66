#include "companion/companion_accessible.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>

namespace hopvale {

namespace {

// A combo box named by its accessible name (or its label, as any widget is), its current text as
// its value; its list, and the line edit of an editable one, as its children, as Qt's own.
class NamedComboBox : public QAccessibleWidget {
 public:
  explicit NamedComboBox(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) {}

  QString text(QAccessible::Text t) const override {
    switch (t) {
      case QAccessible::Name:
        return Name();
      case QAccessible::Value:
        return Box()->isEditable() ? Box()->lineEdit()->text() : Box()->currentText();
      default:
        return QAccessibleWidget::text(t);
    }
  }

  int childCount() const override { return Box()->isEditable() ? 2 : 1; }
  QAccessibleInterface* child(int index) const override {
    if (index == 0) return QAccessible::queryAccessibleInterface(Box()->view());
    if (index == 1 && Box()->isEditable()) {
      return QAccessible::queryAccessibleInterface(Box()->lineEdit());
    }
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    if (child->object() == Box()->view()) return 0;
    if (Box()->isEditable() && child->object() == Box()->lineEdit()) return 1;
    return -1;
  }

  QStringList actionNames() const override {
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
  }
  void doAction(const QString& action) override {
    if (action == showMenuAction() || action == pressAction()) {
      Box()->showPopup();
    } else {
      QAccessibleWidget::doAction(action);
    }
  }

 private:
  QComboBox* Box() const { return static_cast<QComboBox*>(widget()); }
  // Its accessible name, else the label it is the buddy of, else its choice (Qt's own name on
  // Linux): never the title of the group box it sits in, which Qt would fall back to.
  QString Name() const {
    if (!Box()->accessibleName().isEmpty()) return Box()->accessibleName();
    for (const QLabel* label : Box()->window()->findChildren<QLabel*>()) {
      if (label->buddy() == Box()) {
        return QString(label->text()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
      }
    }
    return Box()->currentText();
  }
};

QAccessibleInterface* CompanionAccessible(const QString& className, QObject* object) {
  if (!object->isWidgetType()) return nullptr;
  if (className == QLatin1String("hopvale::CompanionWindow")) {
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Window);
  }
  if (className == QLatin1String("hopvale::SummaryText")) {
    // Read as text, which it is, named by its lines.
    return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::StaticText);
  }
  if (className == QLatin1String("QComboBox")) {
    return new NamedComboBox(static_cast<QComboBox*>(object));
  }
  return nullptr;
}

}  // namespace

void InstallCompanionAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(&CompanionAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace hopvale
