// What each number of the mash schedule measures: how it converts to the metric view, how many
// decimals the brew-day text keeps, and the unit it is shown in.
#pragma once

#include <cstdint>
#include <string_view>

#include "calc/units.h"

namespace hopvale::mash {

enum class Quantity : std::uint8_t {
  kTemperature,   // degrees Fahrenheit / Celsius
  kVolume,        // US gallons / litres
  kThickness,     // quarts per pound / litres per kilogram
  kMass,          // pounds / kilograms (also a heat capacity, as a mass of water)
  kFraction,      // a share of the mash, held as 0 to 1, shown in percent
  kMinutes,       // a rest's length, the same in both systems
  kSpecificHeat,  // relative to water, the same in both systems
};

// How the quantity converts between the systems (calc/unit_conversion.h). A fraction, minutes and
// a specific heat do not convert.
constexpr Measure MeasureOf(Quantity quantity) {
  switch (quantity) {
    case Quantity::kTemperature:
      return Measure::kFahrenheit;
    case Quantity::kVolume:
      return Measure::kGallons;
    case Quantity::kThickness:
      return Measure::kQuartsPerPound;
    case Quantity::kMass:
      return Measure::kPounds;
    case Quantity::kFraction:
    case Quantity::kMinutes:
    case Quantity::kSpecificHeat:
      break;
  }
  return Measure::kSame;
}

// The decimals of the brew-day text: what a thermometer, a jug or a scale reads. Temperatures to
// 0.1 degree, volumes, thicknesses and masses to 0.01 of the unit, fractions to 0.1 %.
constexpr int BrewDayDecimals(Quantity quantity) {
  switch (quantity) {
    case Quantity::kTemperature:
    case Quantity::kFraction:
    case Quantity::kMinutes:
      return 1;
    case Quantity::kVolume:
    case Quantity::kThickness:
    case Quantity::kMass:
      return 2;
    case Quantity::kSpecificHeat:
      return 3;
  }
  return 2;
}

// "°F" in UTF-8, written as bytes like kDegreesCelsius.
inline constexpr std::string_view kDegreesFahrenheit =
    "\xC2\xB0"
    "F";

// The unit written after a value in a unit system: "°F", "gal", "qt/lb", "lb", "%", "min"; empty
// for a specific heat, which has none.
constexpr std::string_view UnitOf(Quantity quantity, UnitSystem units) {
  const bool metric = units == UnitSystem::kMetric;
  switch (quantity) {
    case Quantity::kTemperature:
      return metric ? kDegreesCelsius : kDegreesFahrenheit;
    case Quantity::kVolume:
      return metric ? "L" : "gal";
    case Quantity::kThickness:
      return metric ? "L/kg" : "qt/lb";
    case Quantity::kMass:
      return metric ? "kg" : "lb";
    case Quantity::kFraction:
      return "%";
    case Quantity::kMinutes:
      return "min";
    case Quantity::kSpecificHeat:
      break;
  }
  return {};
}

}  // namespace hopvale::mash
