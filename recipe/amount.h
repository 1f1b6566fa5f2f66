// A figure of a recipe file: the number as the file wrote it and its unit. Held as text so that a
// figure already in the field's unit and precision reaches the field exactly as written, and a
// Hopvale file read back gives every field its own text again.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/extended80.h"
#include "calc/quantity.h"
#include "calc/units.h"

namespace hopvale::recipe {

enum class Unit : std::uint8_t {
  kLitre,
  kMillilitre,
  kGallon,
  kQuart,
  kKilogram,
  kGram,
  kPound,
  kOunce,
  kCelsius,
  kFahrenheit,
  kMinute,
  kHour,
  kPercent,
  kPpm,
  kLovibond,
  kSrm,
  kEbc,
  kCalPerGramDegree,  // a specific heat: BeerXML's and BeerJSON's Cal/(g C), Hopvale's own
  kNone,
};

struct Amount {
  std::string number;  // as written, with '.' for the decimal point
  Unit unit = Unit::kNone;
  friend bool operator==(const Amount&, const Amount&) = default;
};

// BeerJSON's unit names ("l", "gal", "kg", "C", "min", "Lovi", ...), exactly as its schema spells
// them; nullopt for the units Hopvale cannot convert (imperial pints, teaspoons, ...).
std::optional<Unit> UnitByBeerJsonName(std::string_view name);
std::string_view BeerJsonName(Unit unit);

// The short name in a summary line and in BeerXML's display texts: "L", "gal", "°C", "min".
std::string_view UnitLabel(Unit unit);

// The unit a field's quantity is shown in by Hopvale in a unit system (gal or L for a volume, qt
// or L for a loss, ...); kNone for a quantity without one.
Unit FieldUnit(Quantity quantity, UnitSystem units);

// The number read with '.' as its point, whatever the active DecimalMark: nullopt when the text
// is not a finite number. Never throws except std::bad_alloc.
std::optional<Extended80> ReadNumber(std::string_view number);

// The value in another unit of the same kind (volume, mass, temperature, time, colour); nullopt
// when the two do not convert into each other. Litres and gallons go through calc's exact
// factors, so an import converts as a unit switch of the window does.
std::optional<Extended80> Convert(Extended80 value, Unit from, Unit to);

// The decimals a figure keeps when it lands in a field of that quantity: what the window's unit
// switch keeps (0.1 degree, 0.01 of a volume or mass), 2 for hours and rates, 3 for a specific
// heat, 1 for a colour or a rest.
int FieldDecimals(Quantity quantity);

// The field text of an amount for a field of `quantity` in `units`, in the active DecimalMark:
// the file's own number when it is already in the field's unit and has no more decimals than the
// field keeps, else the value converted and rounded to FieldDecimals. `converted` tells which.
// nullopt when the number is not a number or the unit does not fit the quantity.
struct FieldText {
  std::string text;
  bool converted = false;  // the unit changed (a figure only rounded is not converted)
};
std::optional<FieldText> ToFieldText(const Amount& amount, Quantity quantity, UnitSystem units);

// The value as a figure for a file, in '.' and up to 10 significant digits (enough for every
// figure a field keeps to come back the same after a conversion and its rounding).
std::string FileNumber(Extended80 value);

// A field's text as a file's number: the text itself with the DecimalMark made '.', when it is a
// plain decimal the formats can carry; nullopt when the text is not a number.
std::optional<std::string> TextAsFileNumber(std::string_view text);

}  // namespace hopvale::recipe
