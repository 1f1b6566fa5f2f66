// The two unit systems of the window and hopvale-calc, and what each quantity measures. The
// calculation itself always works in the US units; the metric system is a view over it.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace hopvale {

enum class UnitSystem : std::uint8_t { kUs, kMetric };

// What a field measures, which decides how it converts between the systems.
enum class Measure : std::uint8_t {
  kSame,            // hours, percent per hour: one unit in both systems, never converted
  kGallons,         // US gallons, litres
  kQuarts,          // US quarts, litres
  kPounds,          // pounds, kilograms
  kQuartsPerPound,  // quarts per pound, litres per kilogram
  kFahrenheit,      // degrees Fahrenheit, degrees Celsius
  // A difference of temperatures, or its rate (a tun's loss per hour): the degrees' 5/9 without
  // the scales' offset.
  kFahrenheitDegrees,
};

// "°C" in UTF-8, written as bytes so that no compiler's source character set can change it.
inline constexpr std::string_view kDegreesCelsius =
    "\xC2\xB0"
    "C";

// "°F" in UTF-8, likewise.
inline constexpr std::string_view kDegreesFahrenheit =
    "\xC2\xB0"
    "F";

// "us" or "metric": the name on command lines and in the store.
constexpr std::string_view UnitSystemName(UnitSystem units) {
  return units == UnitSystem::kMetric ? "metric" : "us";
}

// The system a name stands for; names are compared exactly. nullopt for any other text.
constexpr std::optional<UnitSystem> ParseUnitSystem(std::string_view name) {
  if (name == "us") return UnitSystem::kUs;
  if (name == "metric") return UnitSystem::kMetric;
  return std::nullopt;
}

// The metric unit label of a measure: "L", "kg", "L/kg", "°C"; empty for kSame, whose label is
// the US one.
constexpr std::string_view MetricUnit(Measure measure) {
  switch (measure) {
    case Measure::kGallons:
    case Measure::kQuarts:
      return "L";
    case Measure::kPounds:
      return "kg";
    case Measure::kQuartsPerPound:
      return "L/kg";
    case Measure::kFahrenheit:
    case Measure::kFahrenheitDegrees:
      return kDegreesCelsius;
    case Measure::kSame:
      break;
  }
  return {};
}

}  // namespace hopvale
