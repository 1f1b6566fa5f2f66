// The ions of the source, mash and sparge water and of the target side by side, a group of bars
// an ion, in the Water Chemistry window. Follows each computation, setting only the bars, the
// scale and the words that changed: a key that changes no figure costs a comparison.
#pragma once

#include <array>

#include "chemistry/ion_bars.h"
#include "companion/companion_chart.h"

class QBarSet;
class QValueAxis;

namespace hopvale {

class IonChart : public CompanionChart {
  Q_OBJECT

 public:
  explicit IonChart(QWidget* parent);

  // Shows bars (an empty figure as no bar). Never fails.
  void Show(const chemistry::IonBars& bars);

  // The figures last given, and a water's bars (for tests).
  const chemistry::IonBars& Shown() const { return wanted_; }
  QBarSet* Set(chemistry::BarWater water) const { return sets_[static_cast<std::size_t>(water)]; }
  QValueAxis* Scale() const { return scale_; }

 private:
  void Apply() override;

  std::array<QBarSet*, chemistry::kBarWaterCount> sets_{};
  QValueAxis* scale_ = nullptr;
  chemistry::IonBars wanted_;  // the figures last given
  chemistry::IonBars shown_;   // those the series hold
};

}  // namespace hopvale
