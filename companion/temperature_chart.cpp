/*
 * Draws one temperature line against minutes and fits both axes to its points. Show keeps the
 * newest curve in wanted_, describes it and calls Update; Apply carries wanted_ into the series
 * and the axes, then records it in shown_. Comparing the two curves part by part spares the chart
 * work that would change nothing.
 */
#include "companion/temperature_chart.h"

#include <QChart>
#include <QLegend>
#include <QLineSeries>
#include <QList>
#include <QPointF>
#include <QValueAxis>
#include <algorithm>

#include "companion/chart_scale.h"
#include "toolkit/utf8.h"

namespace hopvale {

namespace {

void SetRange(QValueAxis* axis, const ScaleRange& range) {
  if (axis->min() == range.low && axis->max() == range.high && axis->tickCount() == range.ticks) {
    return;
  }
  axis->setRange(range.low, range.high);
  axis->setTickCount(range.ticks);
}

}  // namespace

TemperatureChart::TemperatureChart(QWidget* parent)
    : CompanionChart(QStringLiteral("TemperatureChart"),
                     QStringLiteral("Mash temperature over time"), 1, parent) {
  // A sloped line needs smoothing; the ion chart's upright bars do not, and paint faster without.
  setRenderHint(QPainter::Antialiasing);
  line_ = new QLineSeries(chart());
  line_->setName(QStringLiteral("Mash temperature"));
  line_->setPointsVisible(true);
  chart()->addSeries(line_);
  // One line: its name is the box's title, a legend would say it again.
  chart()->legend()->hide();
  time_ = new QValueAxis(chart());
  time_->setTitleText(QStringLiteral("Minutes"));
  time_->setLabelFormat(QStringLiteral("%g"));
  temperature_ = new QValueAxis(chart());
  temperature_->setLabelFormat(QStringLiteral("%g"));
  chart()->addAxis(time_, Qt::AlignBottom);
  chart()->addAxis(temperature_, Qt::AlignLeft);
  line_->attachAxis(time_);
  line_->attachAxis(temperature_);
  // Starting scales, so that the empty chart has sensible axes before the first curve comes.
  SetRange(time_, RoundRange(0, 60));
  SetRange(temperature_, RoundRange(0, 100));
  Recolour();
}

void TemperatureChart::Show(const mash::TemperatureCurve& curve) {
  if (curve == wanted_) return;
  // Kept before Update, because Apply takes no argument and reads the curve from here.
  wanted_ = curve;
  Describe(curve.lines);
  Update();
}

void TemperatureChart::Apply() {
  const mash::TemperatureCurve& curve = wanted_;
  if (curve == shown_) return;
  if (curve.unit != shown_.unit) temperature_->setTitleText(Utf8(curve.unit));
  if (curve.points != shown_.points) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(curve.points.size()));
    double end = 0;
    // Starts from the first point, not from 0: points at 50 and 68 give a scale from 50 to 68,
    // where a start at 0 would squeeze the line into the top.
    double low = curve.points.empty() ? 0 : curve.points.front().temperature;
    double high = low;
    for (const mash::CurvePoint& point : curve.points) {
      points.append({point.minutes, point.temperature});
      end = std::max(end, point.minutes);
      low = std::min(low, point.temperature);
      high = std::max(high, point.temperature);
    }
    // Swaps the points in one step, so the series reports one change instead of one for each
    // point.
    line_->replace(points);
    // With no points, or a single one at minute 0, end is 0; the floor of 1 keeps the time scale
    // from having no width.
    SetRange(time_, RoundRange(0, std::max(end, 1.0)));
    SetRange(temperature_, RoundRange(low, high));
  }
  // Recorded last, since the comparisons above need the curve drawn before.
  shown_ = curve;
}

}  // namespace hopvale
