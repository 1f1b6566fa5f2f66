#include "companion/companion_chart.h"

#include <QChart>
#include <QEvent>
#include <QGraphicsLayout>
#include <QGroupBox>
#include <QStringList>
#include <QVBoxLayout>

#include "companion/chart_look.h"
#include "toolkit/utf8.h"

namespace hopvale {

CompanionChart::CompanionChart(const QString& objectName, const QString& name, std::size_t count,
                               QWidget* parent)
    : QChartView(new QChart, parent), count_(count) {
  setObjectName(objectName);
  setAccessibleName(name);
  // The chart is a picture of figures shown elsewhere: no animation to wait for, no theme's
  // drop shadow, margins no wider than the box around it needs.
  chart()->setAnimationOptions(QChart::NoAnimation);
  chart()->setDropShadowEnabled(false);
  chart()->layout()->setContentsMargins(0, 0, 0, 0);
  chart()->setBackgroundRoundness(0);
  chart()->legend()->setAlignment(Qt::AlignBottom);
  // Held as the widget's own minimum, which a page in a scroll area is never laid out below.
  setMinimumSize(minimumSizeHint());
}

QSize CompanionChart::sizeHint() const {
  const int line = fontMetrics().height();
  return {line * 46, line * 16};
}

QSize CompanionChart::minimumSizeHint() const {
  const int line = fontMetrics().height();
  return {line * 16, line * 15};
}

void CompanionChart::Describe(const std::vector<std::string>& lines) {
  QStringList shown;
  for (const std::string& line : lines) shown.append(Utf8(line));
  const QString text = shown.join(u'\n');
  if (text != accessibleDescription()) setAccessibleDescription(text);
}

void CompanionChart::Update() {
  if (viewport()->isVisible() && !viewport()->visibleRegion().isEmpty()) {
    waiting_ = false;
    Apply();
  } else {
    waiting_ = true;
  }
}

bool CompanionChart::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Paint && waiting_) {
    // The items move to the figures before the scene is drawn, so this paint shows them.
    waiting_ = false;
    Apply();
  }
  return QChartView::viewportEvent(event);
}

void CompanionChart::Recolour() {
  ColourChart(*chart(), ChartColoursFor(palette(), count_));
}

void CompanionChart::changeEvent(QEvent* event) {
  QChartView::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) Recolour();
}

QGroupBox* ChartBox(const QString& title, CompanionChart* chart, QWidget* page) {
  auto* box = new QGroupBox(title, page);
  box->setObjectName(chart->objectName() + QStringLiteral("Box"));
  auto* column = new QVBoxLayout(box);
  // No wider than a page of text: a chart as wide as the steps table is a thin strip.
  chart->setMaximumWidth(chart->fontMetrics().height() * 50);
  column->addWidget(chart, 0, Qt::AlignLeft);
  return box;
}

}  // namespace hopvale
