#include "companion/summary_box.h"

#include <QAccessible>
#include <QPaintEvent>
#include <QPainter>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QStyleOptionGroupBox>
#include <QVBoxLayout>
#include <cmath>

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

std::vector<SummaryText::Paragraph>& SummaryText::LaidOut(int width) const {
  width = std::max(width, 1);
  const QStringList texts = text_.split(u'\n');
  if (paragraphs_.size() != static_cast<std::size_t>(texts.size())) {
    paragraphs_.resize(static_cast<std::size_t>(texts.size()));
  }
  const qreal leading = fontMetrics().leading();
  for (std::size_t i = 0; i < paragraphs_.size(); ++i) {
    Paragraph& paragraph = paragraphs_[i];
    const QString& text = texts[static_cast<qsizetype>(i)];
    if (paragraph.layout && paragraph.text == text && paragraph.width == width) continue;
    // Broken into lines as QPainter::drawText breaks a wrapped text: each line's top on a whole
    // pixel, the font's leading between lines.
    paragraph.text = text;
    paragraph.width = width;
    paragraph.layout = std::make_unique<QTextLayout>(text, font(), this);
    QTextOption option(Qt::AlignLeft | Qt::AlignTop);
    option.setWrapMode(QTextOption::WordWrap);
    paragraph.layout->setTextOption(option);
    paragraph.layout->setCacheEnabled(true);
    paragraph.layout->beginLayout();
    qreal height = -leading;
    for (QTextLine line = paragraph.layout->createLine(); line.isValid();
         line = paragraph.layout->createLine()) {
      line.setLineWidth(width);
      height = std::ceil(height + leading);
      line.setPosition(QPointF(0, height));
      height += line.height();
    }
    paragraph.layout->endLayout();
    paragraph.height = height;
  }
  return paragraphs_;
}

std::vector<QRect> SummaryText::LineRects() const {
  std::vector<QRect> rects;
  const qreal leading = fontMetrics().leading();
  qreal top = -leading;
  for (const Paragraph& paragraph : LaidOut(width())) {
    top = std::ceil(top + leading);
    const int from = static_cast<int>(std::floor(top));
    rects.emplace_back(0, from, width(),
                       static_cast<int>(std::ceil(top + paragraph.height)) - from);
    top += paragraph.height;
  }
  return rects;
}

int SummaryText::heightForWidth(int width) const {
  const qreal leading = fontMetrics().leading();
  qreal height = -leading;
  for (const Paragraph& paragraph : LaidOut(width)) {
    height = std::ceil(height + leading) + paragraph.height;
  }
  return static_cast<int>(std::ceil(height));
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
  const QStringList before = text_.split(u'\n');
  const std::vector<QRect> placed = LineRects();
  text_ = text;
  setAccessibleName(text);  // announced as a name change
  const int needed = heightForWidth(width());
  if (needed != height_) {
    height_ = needed;
    updateGeometry();
    update();
    return;
  }
  // A key typed elsewhere changes a figure or two: only the lines that changed are drawn again
  // (drawing the glyphs of every line was the most of a companion's painting at each key).
  const QStringList after = text_.split(u'\n');
  const std::vector<QRect> now = LineRects();
  if (after.size() != before.size() || now.size() != placed.size()) {
    update();
    return;
  }
  QRegion changed;
  for (std::size_t i = 0; i < now.size(); ++i) {
    const auto at = static_cast<qsizetype>(i);
    if (after[at] != before[at] || now[i] != placed[i]) changed += now[i] | placed[i];
  }
  update(changed);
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

void SummaryText::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  const QRegion& asked = event->region();
  // Clipped to the region asked for by the painter itself.
  if (testAttribute(Qt::WA_OpaquePaintEvent)) painter.drawPixmap(0, 0, Ground());
  painter.setPen(palette().color(QPalette::WindowText));
  // The lines laid out at the last change of text or width: a key that changes one figure
  // shapes that line alone.
  const qreal leading = fontMetrics().leading();
  qreal top = -leading;
  for (const Paragraph& paragraph : LaidOut(width())) {
    top = std::ceil(top + leading);
    // Only the lines in the region asked for: the others show already.
    const int from = static_cast<int>(std::floor(top));
    if (asked.intersects(
            QRect(0, from, width(), static_cast<int>(std::ceil(top + paragraph.height)) - from))) {
      paragraph.layout->draw(&painter, QPointF(0, top));
    }
    top += paragraph.height;
  }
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
