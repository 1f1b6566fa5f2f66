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

void ShowInto(ShownValue& shown, Extended80 held, Quantity quantity, UnitSystem units,
              ShownTexts texts) {
  const Extended80 view = ViewValue(held, quantity, units);
  char digits[kNumberTextCapacity];
  const std::size_t length = WriteNumberText(view, digits);
  if (texts == ShownTexts::kBoth) {
    shown.brewDay = RoundedText(view, BrewDayDecimals(quantity));
  } else {
    shown.brewDay.clear();
  }
  shown.full.assign(digits, length);
  shown.value = held;
}

void ClearShown(ShownValue& shown) {
  shown.value.reset();
  shown.brewDay.clear();
  shown.full.clear();
}

}  // namespace hopvale::mash
