/*
 * Reads figures kept as text, converts them between units and writes them back as text for a field
 * or a file. Text comes in through ReadNumber, which bounds both its form and its size. Convert
 * then goes through one base unit per kind, so a unit needs just a way in (ToBase) and a way out
 * (FromBase) rather than a factor for each pair. ToFieldText and TextAsFileNumber keep the written
 * digits where the target can carry them and fall back on a rounded or rewritten number. Inside,
 * the decimal point is '.'; the active DecimalMark matters only where a field's text is made or
 * read.
 */
#include "recipe/amount.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "calc/decimal_mark.h"
#include "calc/extended80_double.h"
#include "calc/rounded_text.h"
#include "calc/unit_conversion.h"

namespace hopvale::recipe {
namespace {

// One row of names for a unit: beerJson is matched and written in files, label is shown to people.
// The two can differ, as "hr" and "h" do.
struct UnitName {
  Unit unit;
  std::string_view beerJson;
  std::string_view label;
};

// The rows stand in the order of enum Unit, because BeerJsonName and UnitLabel use the unit's
// value as the index without a search. A unit added to the enum needs its row at the same
// position, or the later names shift. The degree sign is split from a following "C" or "F" since a
// hex escape would swallow those letters as further digits; "L" is no hex digit and needs no
// split.
constexpr std::array<UnitName, 19> kUnitNames{{
    {Unit::kLitre, "l", "L"},
    {Unit::kMillilitre, "ml", "mL"},
    {Unit::kGallon, "gal", "gal"},
    {Unit::kQuart, "qt", "qt"},
    {Unit::kKilogram, "kg", "kg"},
    {Unit::kGram, "g", "g"},
    {Unit::kPound, "lb", "lb"},
    {Unit::kOunce, "oz", "oz"},
    {Unit::kCelsius, "C",
     "\xC2\xB0"
     "C"},
    {Unit::kFahrenheit, "F",
     "\xC2\xB0"
     "F"},
    {Unit::kMinute, "min", "min"},
    {Unit::kHour, "hr", "h"},
    {Unit::kPercent, "%", "%"},
    {Unit::kPpm, "ppm", "mg/L"},
    {Unit::kLovibond, "Lovi", "\xC2\xB0L"},
    {Unit::kSrm, "SRM", "SRM"},
    {Unit::kEbc, "EBC", "EBC"},
    {Unit::kCalPerGramDegree, "Cal/(g C)",
     "cal/(g\xC2\xB7\xC2\xB0"
     "C)"},
    {Unit::kNone, "", ""},
}};

// Units convert only within one kind. kOther is no real kind: it gathers units such as percent and
// ppm, which have no factor between them, so Convert refuses it.
enum class Kind : std::uint8_t { kVolume, kMass, kTemperature, kTime, kColour, kOther };

Kind KindOf(Unit unit) {
  switch (unit) {
    case Unit::kLitre:
    case Unit::kMillilitre:
    case Unit::kGallon:
    case Unit::kQuart:
      return Kind::kVolume;
    case Unit::kKilogram:
    case Unit::kGram:
    case Unit::kPound:
    case Unit::kOunce:
      return Kind::kMass;
    case Unit::kCelsius:
    case Unit::kFahrenheit:
      return Kind::kTemperature;
    case Unit::kMinute:
    case Unit::kHour:
      return Kind::kTime;
    case Unit::kLovibond:
    case Unit::kSrm:
    case Unit::kEbc:
      return Kind::kColour;
    default:
      return Kind::kOther;
  }
}

Extended80 Exact(std::uint64_t value) {
  return Extended80FromUint64(value);
}

// Into the kind's base unit: litres, kilograms, degrees Celsius, minutes, degrees Lovibond.
Extended80 ToBase(Extended80 v, Unit unit) {
  // A unit that already is its kind's base falls to the default and passes through unchanged.
  switch (unit) {
    case Unit::kMillilitre:
    case Unit::kGram:
      return v / Exact(1000);
    case Unit::kGallon:
      return UsToMetric(Measure::kGallons, v);
    case Unit::kQuart:
      return UsToMetric(Measure::kQuarts, v);
    case Unit::kPound:
      return UsToMetric(Measure::kPounds, v);
    case Unit::kOunce:
      // Ounces go by way of pounds: 32 oz are 2 lb, which then become kilograms.
      return UsToMetric(Measure::kPounds, v / Exact(16));
    case Unit::kFahrenheit:
      return UsToMetric(Measure::kFahrenheit, v);
    case Unit::kHour:
      return v * Exact(60);
    // SRM = 1.3546 x °L - 0.76 and EBC = 1.97 x SRM, the scales the chemistry's malts use.
    case Unit::kSrm:
      // The SRM line solved for °L. It has an offset, so zero does not map to zero: 0 SRM gives
      // 0.76 / 1.3546, about 0.56 °L.
      return (v + DoubleToExtended80(0.76)) / DoubleToExtended80(1.3546);
    case Unit::kEbc:
      // EBC is first brought to SRM, then to °L: 19.7 EBC are 10 SRM, and (10 + 0.76) / 1.3546 is
      // about 7.94 °L.
      return (v / DoubleToExtended80(1.97) + DoubleToExtended80(0.76)) / DoubleToExtended80(1.3546);
    default:
      return v;
  }
}

// The inverse of ToBase, case by case. A unit given a factor in one switch needs it in the other
// too, or the default would hand the value on unscaled.
Extended80 FromBase(Extended80 v, Unit unit) {
  switch (unit) {
    case Unit::kMillilitre:
    case Unit::kGram:
      return v * Exact(1000);
    case Unit::kGallon:
      return MetricToUs(Measure::kGallons, v);
    case Unit::kQuart:
      return MetricToUs(Measure::kQuarts, v);
    case Unit::kPound:
      return MetricToUs(Measure::kPounds, v);
    case Unit::kOunce:
      return MetricToUs(Measure::kPounds, v) * Exact(16);
    case Unit::kFahrenheit:
      return MetricToUs(Measure::kFahrenheit, v);
    case Unit::kHour:
      return v / Exact(60);
    case Unit::kSrm:
      return v * DoubleToExtended80(1.3546) - DoubleToExtended80(0.76);
    case Unit::kEbc:
      return (v * DoubleToExtended80(1.3546) - DoubleToExtended80(0.76)) * DoubleToExtended80(1.97);
    default:
      return v;
  }
}

// The decimals written after the point, or -1 for a text in exponent form.
int DecimalsOf(std::string_view number) {
  // Digits after the point say nothing about precision once an exponent shifts them; the -1 makes
  // ToFieldText write the number anew.
  if (number.find_first_of("eE") != std::string_view::npos) return -1;
  const std::size_t point = number.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

std::string WithMark(std::string text) {
  const char mark = DecimalMark();
  for (char& c : text) {
    if (c == '.') c = mark;
  }
  return text;
}

}  // namespace

// The match is exact, case included: "l" is a litre, "L" is not found. kNone is skipped because
// its name is empty and an empty name must not count as a unit.
std::optional<Unit> UnitByBeerJsonName(std::string_view name) {
  for (const UnitName& row : kUnitNames) {
    if (row.unit != Unit::kNone && row.beerJson == name) return row.unit;
  }
  // A second spelling of the same unit. BeerJsonName gives "ppm" for it, so a figure read as
  // "mg/l" is written as "ppm".
  if (name == "mg/l") return Unit::kPpm;
  return std::nullopt;
}

std::string_view BeerJsonName(Unit unit) {
  return kUnitNames[static_cast<std::size_t>(unit)].beerJson;
}

std::string_view UnitLabel(Unit unit) {
  return kUnitNames[static_cast<std::size_t>(unit)].label;
}

Unit FieldUnit(Quantity quantity, UnitSystem units) {
  const bool metric = units == UnitSystem::kMetric;
  switch (quantity) {
    case Quantity::kTemperature:
      return metric ? Unit::kCelsius : Unit::kFahrenheit;
    case Quantity::kVolume:
      return metric ? Unit::kLitre : Unit::kGallon;
    case Quantity::kSmallVolume:
      return metric ? Unit::kLitre : Unit::kQuart;
    case Quantity::kMass:
      return metric ? Unit::kKilogram : Unit::kPound;
    case Quantity::kHours:
      return Unit::kHour;
    case Quantity::kMinutes:
      return Unit::kMinute;
    // The rate's hour is not part of the unit, so a rate and a plain percentage share one.
    case Quantity::kPercentPerHour:
    case Quantity::kPercent:
      return Unit::kPercent;
    case Quantity::kConcentration:
      return Unit::kPpm;
    case Quantity::kGrams:
      return Unit::kGram;
    case Quantity::kMillilitres:
      return Unit::kMillilitre;
    case Quantity::kSpecificHeat:
      return Unit::kCalPerGramDegree;
    case Quantity::kColour:
      return Unit::kLovibond;
    default:
      return Unit::kNone;
  }
}

std::optional<Extended80> ReadNumber(std::string_view number) {
  // Plain decimals only: a sign, digits, a point, an exponent; no blanks, no hex, no "inf".
  if (number.empty() || number.size() > 64) return std::nullopt;
  for (char c : number) {
    const bool allowed =
        (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E';
    if (!allowed) return std::nullopt;
  }
  const char* first = number.data();
  // std::from_chars accepts a leading '-' but no '+', so the plus is stepped over.
  if (*first == '+') ++first;
  double value = 0;
  const auto [end, error] = std::from_chars(first, number.data() + number.size(), value);
  // The number has to use up the whole text: "1.2.3" stops at its second point and is refused, and
  // "1e999" fails as out of range.
  if (error != std::errc{} || end != number.data() + number.size() || !std::isfinite(value)) {
    return std::nullopt;
  }
  // Far past any brewing figure: refused, so that no conversion can leave the number range.
  if (std::fabs(value) > 1e12) return std::nullopt;
  return DoubleToExtended80(value);
}

std::optional<Extended80> Convert(Extended80 value, Unit from, Unit to) {
  // Comes before the test of the kind, so that a percent stays a percent although kOther converts
  // into nothing.
  if (from == to) return value;
  const Kind kind = KindOf(from);
  if (kind == Kind::kOther || kind != KindOf(to)) return std::nullopt;
  return FromBase(ToBase(value, from), to);
}

int FieldDecimals(Quantity quantity) {
  switch (quantity) {
    case Quantity::kTemperature:
    case Quantity::kColour:
    case Quantity::kMinutes:
      return 1;
    case Quantity::kSpecificHeat:
      return 3;
    case Quantity::kConcentration:
      return 1;
    default:
      return 2;
  }
}

std::optional<FieldText> ToFieldText(const Amount& amount, Quantity quantity, UnitSystem units) {
  const std::optional<Extended80> value = ReadNumber(amount.number);
  if (!value) return std::nullopt;
  const Unit target = FieldUnit(quantity, units);
  if (target == Unit::kNone) return std::nullopt;
  const int decimals = FieldDecimals(quantity);
  if (amount.unit == target) {
    const int written = DecimalsOf(amount.number);
    // The file's own text survives when it fits: "19.0" litres stay "19.0" in a field of two
    // decimals. "152.25" °F in a field of one decimal is rounded, and a form such as "+5", ".5" or
    // "1e1" is written anew.
    if (written >= 0 && written <= decimals && amount.number.front() != '+' &&
        amount.number.front() != '.') {
      return FieldText{WithMark(amount.number), false};
    }
    // Only rounded to what the field keeps: the figure itself, not a change of meaning.
    return FieldText{RoundedText(*value, decimals), false};
  }
  // Gives nothing when the unit is of another kind than the field, for example kilograms for a
  // volume.
  const std::optional<Extended80> converted = Convert(*value, amount.unit, target);
  if (!converted) return std::nullopt;
  return FieldText{RoundedText(*converted, decimals), true};
}

std::string FileNumber(Extended80 value) {
  // Room to spare: ten digits with sign, point and exponent take at most 17 characters. The format
  // drops trailing zeros, so 19.0 becomes "19".
  char buffer[40];
  const int length = std::snprintf(buffer, sizeof buffer, "%.10g", Extended80ToDouble(value));
  std::string text(buffer, length > 0 ? static_cast<std::size_t>(length) : 0);
  if (text == "-0") text = "0";
  return text;
}

std::optional<std::string> TextAsFileNumber(std::string_view text) {
  std::string number(text);
  const char mark = DecimalMark();
  for (char& c : number) {
    // With a comma as the mark, "1,5" becomes "1.5". A thousands point does not slip through:
    // "1.234,5" turns into "1.234.5", which ReadNumber refuses.
    if (c == mark) c = '.';
  }
  // Trimmed of the blanks a field may hold around its number.
  const std::size_t first = number.find_first_not_of(' ');
  // An empty or blank field is no number rather than a zero.
  if (first == std::string::npos) return std::nullopt;
  number = number.substr(first, number.find_last_not_of(' ') - first + 1);
  if (!ReadNumber(number)) return std::nullopt;
  // JSON's grammar: no leading '+', no bare point, no leading zeros; such texts are rewritten.
  const bool plain =
      number.front() != '+' && number.front() != '.' && number.back() != '.' &&
      number.find(".e") == std::string::npos &&
      !(number.size() > 1 && number[0] == '0' && number[1] != '.') &&
      !(number.size() > 2 && number[0] == '-' && number[1] == '0' && number[2] != '.') &&
      number.find("-.") == std::string::npos;
  if (plain) return number;
  // Reached by texts ReadNumber accepts but JSON does not: "007" becomes "7", ".5" becomes "0.5"
  // and "5." becomes "5". The same text was read just above, so the value is present.
  return FileNumber(*ReadNumber(number));
}

}  // namespace hopvale::recipe
