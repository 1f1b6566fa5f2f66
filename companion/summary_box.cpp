#include "companion/summary_box.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>

#include "toolkit/utf8.h"

namespace hopvale {

namespace {

constexpr int kFlags = Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop;

}  // namespace

SummaryText::SummaryText(QWidget* parent) : QWidget(parent) {
  setFocusPolicy(Qt::StrongFocus);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
  // Larger than the fields' text: read from across the brew kettle.
  QFont shown = font();
  shown.setPointSizeF(shown.pointSizeF() * 1.15);
  shown.setBold(true);
  setFont(shown);
  // A new text repaints this widget alone, not the box and the window behind it as well: that
  // was two thirds of a companion's painting at each key in the main window.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

int SummaryText::heightForWidth(int width) const {
  return fontMetrics()
      .boundingRect(QRect(0, 0, std::max(width, 1), 1 << 20), kFlags, text_)
      .height();
}

QSize SummaryText::sizeHint() const {
  const int width =
      fontMetrics().boundingRect(QRect(0, 0, 1 << 20, 1 << 20), kFlags, text_).width();
  return {width, heightForWidth(width)};
}

QSize SummaryText::minimumSizeHint() const {
  return {fontMetrics().averageCharWidth() * 20, fontMetrics().height()};
}

void SummaryText::setText(const QString& text) {
  if (text == text_) return;
  text_ = text;
  setAccessibleName(text);  // announced as a name change
  const int needed = heightForWidth(width());
  if (needed != height_) {
    height_ = needed;
    updateGeometry();
  }
  update();
}

void SummaryText::resizeEvent(QResizeEvent* event) {
  height_ = heightForWidth(width());
  QWidget::resizeEvent(event);
}

const QPixmap& SummaryText::Ground() const {
  const qreal ratio = devicePixelRatioF();
  const auto* box = qobject_cast<const SummaryBox*>(parentWidget());
  GroundKey key{size(),          pos(), box ? box->size() : QSize(), palette().cacheKey(), style(),
                style()->name(), ratio};
  if (key == groundKey_ && !ground_.isNull()) return ground_;
  groundKey_ = key;
  // What lies behind, as the window and the box paint it (a textured brush lines up with the
  // window's; a style may tint the box's inside), drawn once for each size, place and palette.
  ground_ = QPixmap(size() * ratio);
  ground_.setDevicePixelRatio(ratio);
  QPainter painter(&ground_);
  painter.setBrushOrigin(-mapTo(window(), QPoint()));
  painter.fillRect(rect(), palette().brush(QPalette::Window));
  if (box != nullptr) {
    painter.translate(-pos());
    box->PaintFrame(painter);
  }
  return ground_;
}

void SummaryText::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  if (testAttribute(Qt::WA_OpaquePaintEvent)) painter.drawPixmap(0, 0, Ground());
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), kFlags, text_);
  if (hasFocus()) {
    // Focus shown as the style draws it, around the text.
    QStyleOptionFocusRect option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
  }
}

SummaryBox::SummaryBox(const QString& title, const QString& name, QWidget* parent)
    : QGroupBox(title, parent), text_(new SummaryText(this)) {
  setObjectName(name + QStringLiteral("Box"));
  text_->setObjectName(name);
  auto* column = new QVBoxLayout(this);
  column->addWidget(text_);
}

void SummaryBox::PaintFrame(QPainter& painter) const {
  QStyleOptionGroupBox option;
  initStyleOption(&option);
  style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
}

void SummaryBox::Show(const std::vector<std::string>& lines) {
  QStringList shown;
  for (const std::string& line : lines) shown.append(Utf8(line));
  text_->setText(shown.join(u'\n'));
}

}  // namespace hopvale
