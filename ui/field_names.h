// What screen readers and tooltips say of each field in a unit system: its label and unit as its
// accessible name, and in the metric view each result's text with its unit as its tooltip.
#pragma once

#include <QObject>
#include <array>
#include <vector>

#include "calc/units.h"
#include "calc/water_fields.h"

namespace hopvale {

class TCustomEdit;

class FieldNames : public QObject {
  Q_OBJECT

 public:
  using Inputs = std::array<TCustomEdit*, kInputFields.size()>;
  using Results = std::array<TCustomEdit*, kResultFields.size()>;

  FieldNames(QObject* owner, const Inputs& inputs, const Results& results);

  // Names every field for units, and makes the results' tooltips follow their texts with the
  // unit in the metric view. Never fails.
  void Show(UnitSystem units);

 private:
  // In the metric view each result's tooltip is its text and unit, at every change; the US view
  // keeps the layout's own tooltip (the text alone) and pays nothing per keystroke.
  void FollowResultsWithUnits(bool follow);

  Inputs inputs_;
  Results results_;
  std::vector<QMetaObject::Connection> metricTooltips_;
};

}  // namespace hopvale
