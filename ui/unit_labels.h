// The unit labels of the window in each system: the labels beside the fields, the running
// totals' caption, and the "°C" labels that only the metric view has after the temperatures.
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
  // Finds the layout's unit labels in form. Never fails.
  explicit UnitLabels(TForm& form);

  // Shows the labels of units: the "°C" labels exist in the metric view only, so that the US
  // view offers screen readers no hidden label. Never fails.
  void Show(UnitSystem units);

 private:
  struct UnitLabel {
    QLabel* label;
    QString usCaption;
    Measure measure;
  };
  void AddCelsiusLabels();

  TForm& form_;
  std::vector<UnitLabel> labels_;
  TGroupBox* totalWaterBox_ = nullptr;
  QString totalWaterUsCaption_;
  std::vector<QLabel*> celsiusLabels_;  // empty in the US view
};

}  // namespace hopvale
