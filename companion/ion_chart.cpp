/*
 * Draws the waters' ion figures as grouped bars and touches only what differs from the last
 * drawing. The constructor makes one bar set a water; Show records the figures as wanted_ and
 * calls the base's Update, and Apply brings the series from shown_ to wanted_, comparing the two
 * figure by figure.
 */
#include "companion/ion_chart.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QValueAxis>
#include <algorithm>

#include "companion/chart_scale.h"
#include "toolkit/utf8.h"

namespace hopvale {

using chemistry::kBarWaterCount;
using chemistry::kIonCount;
using chemistry::kIons;

IonChart::IonChart(QWidget* parent)
    : CompanionChart(QStringLiteral("IonChart"), QStringLiteral("Ions of the waters, mg/L"),
                     kBarWaterCount, parent) {
  auto* series = new QBarSeries(chart());
  for (std::size_t w = 0; w < kBarWaterCount; ++w) {
    sets_[w] = new QBarSet(QString(), series);
    // A zero for each ion, so that Apply can replace a bar by its index: replace changes a value
    // that is there and adds none.
    for (std::size_t i = 0; i < kIonCount; ++i) sets_[w]->append(0);
    series->append(sets_[w]);
  }
  chart()->addSeries(series);
  auto* ions = new QBarCategoryAxis(chart());
  for (const chemistry::IonInfo& ion : kIons) ions->append(Utf8(ion.symbol));
  scale_ = new QValueAxis(chart());
  scale_->setTitleText(QStringLiteral("mg/L"));
  scale_->setLabelFormat(QStringLiteral("%.0f"));
  scale_->setRange(0, 10);
  chart()->addAxis(ions, Qt::AlignBottom);
  chart()->addAxis(scale_, Qt::AlignLeft);
  series->attachAxis(ions);
  series->attachAxis(scale_);
  Recolour();
}

void IonChart::Show(const chemistry::IonBars& bars) {
  if (bars == wanted_) return;
  wanted_ = bars;
  Describe(chemistry::DescribeIonBars(bars));
  Update();
}

void IonChart::Apply() {
  const chemistry::IonBars& bars = wanted_;
  if (bars == shown_) return;
  double highest = 0;
  for (std::size_t w = 0; w < kBarWaterCount; ++w) {
    const chemistry::IonBarSet& set = bars.waters[w];
    const chemistry::IonBarSet& was = shown_.waters[w];
    if (set.name != was.name) sets_[w]->setLabel(Utf8(set.name));
    for (std::size_t i = 0; i < kIonCount; ++i) {
      // Empty and negative figures both draw as 0, so neither pulls the scale below its base.
      const double value = std::max(set.mgPerLitre[i].value_or(0), 0.0);
      highest = std::max(highest, value);
      if (set.mgPerLitre[i] != was.mgPerLitre[i]) sets_[w]->replace(static_cast<int>(i), value);
    }
  }
  // At least 10 is asked for: with a highest figure of 4, the call is RoundRange(0, 10).
  const ScaleRange range = RoundRange(0, std::max(highest, 10.0));
  if (scale_->max() != range.high || scale_->tickCount() != range.ticks) {
    scale_->setRange(0, range.high);
    scale_->setTickCount(range.ticks);
  }
  // Last, as the comparisons above need the old figures.
  shown_ = bars;
}

}  // namespace hopvale
