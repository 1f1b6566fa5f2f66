// The mash's temperature over time in the Mash Schedule window: each step's rest a level line,
// the rises between them. Follows each computation, setting the line, the scales and the words
// only when the curve changed: a key in the main window seldom moves a target, and then costs a
// comparison.
#pragma once

#include "companion/companion_chart.h"
#include "mash/temperature_curve.h"

class QLineSeries;
class QValueAxis;

namespace hopvale {

class TemperatureChart : public CompanionChart {
  Q_OBJECT

 public:
  explicit TemperatureChart(QWidget* parent);

  // Shows curve. Never fails.
  void Show(const mash::TemperatureCurve& curve);

  // The curve last given, the line and the scales (for tests).
  const mash::TemperatureCurve& Shown() const { return wanted_; }
  QLineSeries* Line() const { return line_; }
  QValueAxis* Time() const { return time_; }
  QValueAxis* Temperature() const { return temperature_; }

 private:
  void Apply() override;

  QLineSeries* line_ = nullptr;
  QValueAxis* time_ = nullptr;
  QValueAxis* temperature_ = nullptr;
  mash::TemperatureCurve wanted_;  // the curve last given
  mash::TemperatureCurve shown_;   // the one the line holds
};

}  // namespace hopvale
