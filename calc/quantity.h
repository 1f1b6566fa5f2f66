// What a field of any calculation measures: the one kind that decides how its value converts
// between the unit systems and how many decimals its brew-day text keeps.
#pragma once

#include <cstdint>

#include "calc/units.h"

namespace hopvale {

enum class Quantity : std::uint8_t {
  kTemperature,       // degrees Fahrenheit / Celsius
  kDegreesPerHour,    // a rate of cooling: degrees Fahrenheit / Celsius an hour
  kVolume,            // US gallons / litres
  kSmallVolume,       // US quarts / litres: the losses, which brewers measure by the quart
  kThickness,         // quarts per pound / litres per kilogram
  kMass,              // pounds / kilograms (also a heat capacity, as a mass of water)
  kHours,             // a boil's length, the same in both systems
  kPercentPerHour,    // an evaporation rate, the same in both systems
  kFraction,          // a share of the mash, held as 0 to 1, shown in percent
  kMinutes,           // a rest's length, the same in both systems
  kSpecificHeat,      // relative to water, the same in both systems
  kConcentration,     // mg/L of an ion, or as CaCO3
  kMilliequivalents,  // mEq/L
  kRatio,             // one concentration over another
  kPercent,           // a share typed in percent: a dilution, an acid's strength
  kPh,                // pH
  kGrams,             // a salt's or the acid malt's weight, in grams in both systems
  kMillilitres,       // an acid's volume, in mL in both systems
  kColour,            // a malt's colour, in the scale the brewer picks
  kCount,             // a whole number of things, such as steps
  kChoice,            // one of a field's named choices ("batch", "fly"), never a number
  kText,              // free text, such as a step's name, never a number
};

// How the quantity converts between the systems (calc/unit_conversion.h); kSame for the
// quantities whose unit is the same in both.
constexpr Measure MeasureOf(Quantity quantity) {
  switch (quantity) {
    case Quantity::kTemperature:
      return Measure::kFahrenheit;
    case Quantity::kDegreesPerHour:
      return Measure::kFahrenheitDegrees;
    case Quantity::kVolume:
      return Measure::kGallons;
    case Quantity::kSmallVolume:
      return Measure::kQuarts;
    case Quantity::kThickness:
      return Measure::kQuartsPerPound;
    case Quantity::kMass:
      return Measure::kPounds;
    default:
      break;
  }
  return Measure::kSame;
}

// The decimals of the brew-day text: what a thermometer, a jug, a scale or a pH meter reads.
// Temperatures to 0.1 degree, volumes, thicknesses and masses to 0.01 of the unit, fractions to
// 0.1 %, ions to 1 mg/L, pH to 0.01, acids to 0.1 mL.
constexpr int BrewDayDecimals(Quantity quantity) {
  switch (quantity) {
    case Quantity::kTemperature:
    case Quantity::kDegreesPerHour:
    case Quantity::kFraction:
    case Quantity::kMinutes:
    case Quantity::kPercent:
    case Quantity::kPercentPerHour:
    case Quantity::kMillilitres:
    case Quantity::kGrams:
    case Quantity::kColour:
      return 1;
    case Quantity::kVolume:
    case Quantity::kSmallVolume:
    case Quantity::kThickness:
    case Quantity::kMass:
    case Quantity::kHours:
    case Quantity::kMilliequivalents:
    case Quantity::kRatio:
    case Quantity::kPh:
      return 2;
    case Quantity::kSpecificHeat:
      return 3;
    case Quantity::kConcentration:
    case Quantity::kCount:
    case Quantity::kChoice:
    case Quantity::kText:
      return 0;
  }
  return 2;
}

}  // namespace hopvale
