#include "mash/shown_value.h"

#include "calc/number_text.h"
#include "calc/rounded_text.h"
#include "calc/unit_conversion.h"

namespace hopvale::mash {

namespace {
constexpr Extended80 kHundred = Extended80FromUint64(100);
}  // namespace

Extended80 ViewValue(Extended80 held, Quantity quantity, UnitSystem units) {
  if (quantity == Quantity::kFraction) return held * kHundred;
  if (units == UnitSystem::kUs) return held;
  return UsToMetric(MeasureOf(quantity), held);
}

ShownValue Show(Extended80 held, Quantity quantity, UnitSystem units) {
  const Extended80 view = ViewValue(held, quantity, units);
  return {held, RoundedText(view, BrewDayDecimals(quantity)), NumberToText(view)};
}

}  // namespace hopvale::mash
