#include "companion/chart_look.h"

#include <QAbstractAxis>
#include <QAbstractBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QPen>
#include <array>

#include "toolkit/contrast_ratio.h"

namespace hopvale {

namespace {

// Okabe and Ito's colours, told apart with every kind of colour blindness: blue, vermillion,
// bluish green, reddish purple, orange, sky blue, yellow. The first four stand out from white
// and from black; orange, sky blue and yellow from a dark grey.
constexpr std::array<QRgb, 7> kSeriesColours{0x0072B2, 0xD55E00, 0x009E73, 0xCC79A7,
                                             0xE69F00, 0x56B4E9, 0xF0E442};

QColor Mixed(const QColor& a, const QColor& b, double share) {
  return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - share) + b.redF() * share),
                          static_cast<float>(a.greenF() * (1 - share) + b.greenF() * share),
                          static_cast<float>(a.blueF() * (1 - share) + b.blueF() * share));
}

// colour made darker or lighter, away from the ground, until it stands out from it.
QColor StandingOut(const QColor& colour, const QColor& ground) {
  const QColor away = ContrastRatio(Qt::black, ground) >= ContrastRatio(Qt::white, ground)
                          ? QColor(Qt::black)
                          : QColor(Qt::white);
  for (int step = 1; step <= 10; ++step) {
    const QColor mixed = Mixed(colour, away, step / 10.0);
    if (ContrastRatio(mixed, ground) >= kVisibleBorderContrast) return mixed;
  }
  return away;
}

}  // namespace

ChartColours ChartColoursFor(const QPalette& palette, std::size_t count) {
  ChartColours colours;
  colours.ground = palette.color(QPalette::Active, QPalette::Window);
  colours.text = palette.color(QPalette::Active, QPalette::WindowText);
  if (ContrastRatio(colours.text, colours.ground) < kReadableContrast) {
    colours.text =
        ContrastRatio(Qt::black, colours.ground) >= ContrastRatio(Qt::white, colours.ground)
            ? QColor(Qt::black)
            : QColor(Qt::white);
  }
  colours.grid = Mixed(colours.ground, colours.text, 0.25);
  // Those that stand out as they are first, in their order; then the others made to.
  std::vector<QColor> later;
  for (QRgb rgb : kSeriesColours) {
    const QColor colour(rgb);
    if (ContrastRatio(colour, colours.ground) >= kVisibleBorderContrast) {
      colours.series.push_back(colour);
    } else {
      later.push_back(StandingOut(colour, colours.ground));
    }
  }
  colours.series.insert(colours.series.end(), later.begin(), later.end());
  while (colours.series.size() < count) colours.series.push_back(colours.text);
  colours.series.resize(count);
  return colours;
}

void ColourChart(QChart& chart, const ChartColours& colours) {
  chart.setBackgroundBrush(colours.ground);
  chart.setBackgroundPen(QPen(colours.grid));
  chart.setPlotAreaBackgroundVisible(false);
  chart.setTitleBrush(colours.text);
  chart.legend()->setLabelColor(colours.text);
  for (QAbstractAxis* axis : chart.axes()) {
    axis->setLabelsColor(colours.text);
    axis->setTitleBrush(colours.text);
    axis->setLinePenColor(colours.text);
    axis->setGridLineColor(colours.grid);
  }
  std::size_t next = 0;
  const auto colour = [&] {
    return next < colours.series.size() ? colours.series[next++] : colours.text;
  };
  for (QAbstractSeries* series : chart.series()) {
    if (auto* bars = qobject_cast<QAbstractBarSeries*>(series)) {
      for (QBarSet* set : bars->barSets()) {
        const QColor fill = colour();
        set->setColor(fill);
        set->setBorderColor(fill);
        set->setLabelColor(colours.text);
      }
    } else if (auto* line = qobject_cast<QLineSeries*>(series)) {
      QPen pen(colour());
      pen.setWidthF(2.5);
      line->setPen(pen);
    }
  }
}

}  // namespace hopvale
