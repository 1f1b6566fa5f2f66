// What screen readers say of each field in a unit system: its label and unit as its accessible
// name ("Batch Size, L"). The US view's temperatures are degrees Fahrenheit, said though the
// layout shows no unit label for them.
#pragma once

#include <QObject>
#include <array>
#include <string_view>

#include "calc/units.h"
#include "calc/water_fields.h"

namespace hopvale {

class TCustomEdit;

// The unit a field is said and described in: its unit in units, and "°F" for a temperature in US
// units.
constexpr std::string_view SpokenUnitIn(UnitSystem units, const FieldRow& info) {
  if (units == UnitSystem::kUs && info.quantity == Quantity::kTemperature) {
    return kDegreesFahrenheit;
  }
  return info.unit.In(units);
}

class FieldNames : public QObject {
  Q_OBJECT

 public:
  using Inputs = std::array<TCustomEdit*, kInputFields.size()>;
  using Results = std::array<TCustomEdit*, kResultFields.size()>;

  FieldNames(QObject* owner, const Inputs& inputs, const Results& results);

  // Names every field for units. Never fails.
  void Show(UnitSystem units);

 private:
  Inputs inputs_;
  Results results_;
};

}  // namespace hopvale
