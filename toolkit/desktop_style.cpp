#include "toolkit/desktop_style.h"

#include <QApplication>
#include <QChildEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

namespace hopvale {

namespace {

QString& RememberedName() {
  static QString name;
  return name;
}

// Hands the style to each widget added below one it watches, and watches that one in turn. A
// widget is added (QEvent::ChildAdded) while its QWidget base is being made, before its own
// constructor measures anything in its style.
class StyleHandOn : public QObject {
 public:
  StyleHandOn(QWidget& window, QStyle* style) : QObject(&window), style_(style) { Adopt(&window); }

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    if (event->type() == QEvent::ChildAdded) {
      QObject* child = static_cast<QChildEvent*>(event)->child();
      if (child->isWidgetType()) Adopt(static_cast<QWidget*>(child));
    }
    return false;
  }

 private:
  void Adopt(QWidget* widget) {
    if (widget->style() != style_) widget->setStyle(style_);
    widget->installEventFilter(this);
    for (QObject* child : widget->children()) {
      if (child->isWidgetType()) Adopt(static_cast<QWidget*>(child));
    }
  }

  QStyle* style_;
};

}  // namespace

void RememberDesktopStyle(const QString& name) {
  RememberedName() = name;
}

QStyle* DesktopStyle() {
  static QStyle* made = nullptr;
  const QString& name = RememberedName();
  if (name.isEmpty() || QApplication::style()->name().compare(name, Qt::CaseInsensitive) == 0) {
    return nullptr;
  }
  if (made == nullptr || made->name().compare(name, Qt::CaseInsensitive) != 0) {
    // Owned by the application: every window in this style shares it, and it lives as long as
    // they can.
    made = QStyleFactory::create(name);
    if (made != nullptr) made->setParent(qApp);
  }
  return made;
}

void UseDesktopStyle(QWidget& window) {
  if (QStyle* style = DesktopStyle()) new StyleHandOn(window, style);
}

}  // namespace hopvale
