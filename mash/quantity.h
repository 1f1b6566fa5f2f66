// The mash schedule's quantities (calc/quantity.h holds the one kind every calculation shares) and
// the units its windows, report and messages write after a value.
#pragma once

#include <string_view>

#include "calc/quantity.h"
#include "calc/units.h"

namespace hopvale::mash {

using hopvale::BrewDayDecimals;
using hopvale::MeasureOf;
using hopvale::Quantity;

// "°F/h" and "°C/h" in UTF-8, as bytes like calc's degrees.
inline constexpr std::string_view kDegreesFahrenheitPerHour =
    "\xC2\xB0"
    "F/h";
inline constexpr std::string_view kDegreesCelsiusPerHour =
    "\xC2\xB0"
    "C/h";

// The unit written after a value in a unit system: "°F", "gal", "qt/lb", "lb", "%", "min"; empty
// for a specific heat, which has none.
constexpr std::string_view UnitOf(Quantity quantity, UnitSystem units) {
  const bool metric = units == UnitSystem::kMetric;
  switch (quantity) {
    case Quantity::kTemperature:
      return metric ? kDegreesCelsius : kDegreesFahrenheit;
    case Quantity::kDegreesPerHour:
      return metric ? kDegreesCelsiusPerHour : kDegreesFahrenheitPerHour;
    case Quantity::kVolume:
      return metric ? "L" : "gal";
    case Quantity::kSmallVolume:
      return metric ? "L" : "qt";
    case Quantity::kThickness:
      return metric ? "L/kg" : "qt/lb";
    case Quantity::kMass:
      return metric ? "kg" : "lb";
    case Quantity::kFraction:
      return "%";
    case Quantity::kMinutes:
      return "min";
    default:
      break;
  }
  return {};
}

}  // namespace hopvale::mash
