#include "toolkit/tpanel.h"

#include <QPainter>

namespace hopvale {

TPanel::TPanel(QWidget* parent) : TControl<QWidget>(parent) {
  setAutoFillBackground(true);
  setBackgroundRole(QPalette::Window);
}

void TPanel::SetCaption(const QString& caption) {
  caption_ = caption;
  update();
}

void TPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& colours = palette();
  QRect edge = rect();  // right() and bottom() are the last column and row of pixels
  // Each bevel is one pixel: light on one pair of sides, shadow on the other.
  const auto bevel = [&](const QColor& topLeft, const QColor& bottomRight) {
    painter.setPen(topLeft);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(bottomRight);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
    edge.adjust(1, 1, -1, -1);
  };
  bevel(colours.color(QPalette::Dark), colours.color(QPalette::Light));  // sunken outer
  bevel(colours.color(QPalette::Light), colours.color(QPalette::Dark));  // raised inner
  painter.setPen(colours.color(QPalette::WindowText));
  painter.drawText(rect(), Qt::AlignCenter, caption_);
}

}  // namespace hopvale
