// The unit labels of the window in each system: the labels beside the fields, the running
// totals' caption, and the "°C" labels that only the metric view shows after the temperatures.
#pragma once

#include <QLabel>
#include <QString>
#include <vector>

#include "calc/units.h"

namespace hopvale {

class TForm;
class TGroupBox;

class UnitLabels {
 public:
  // Finds the layout's unit labels in form and adds the hidden "°C" labels. Never fails.
  explicit UnitLabels(TForm& form);

  // Shows the labels of units. Never fails.
  void Show(UnitSystem units);

 private:
  struct UnitLabel {
    QLabel* label;
    QString usCaption;
    Measure measure;
  };
  std::vector<UnitLabel> labels_;
  TGroupBox* totalWaterBox_ = nullptr;
  QString totalWaterUsCaption_;
  std::vector<QLabel*> celsiusLabels_;
};

}  // namespace hopvale
