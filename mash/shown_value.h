// A result of the mash schedule as a window shows it: the US quantity held, its texts in the
// view's units.
#pragma once

#include <cstdint>
#include <string>

#include "calc/extended80.h"
#include "calc/shown_value.h"
#include "mash/quantity.h"

namespace hopvale::mash {

// The value as the view shows it: UsToMetric of held in the metric system (nothing in the US
// one), a fraction times 100 (in percent). Each step one Extended80 operation. Faults: EOverflow
// where a step leaves the Extended80 range (never for a value within the Real6 range).
Extended80 ViewValue(Extended80 held, Quantity quantity, UnitSystem units);

// held (the US quantity as the schedule holds it: a Real6, widened) with its texts in the view's
// units: brew-day to BrewDayDecimals places (RoundedText), full with every digit (NumberToText),
// in the current DecimalMark. Faults: as ViewValue; otherwise only std::bad_alloc.
ShownValue Show(Extended80 held, Quantity quantity, UnitSystem units);

// Which texts a result carries: both, or the full one alone (a --batch row writes no other, and
// the rounding was a fifth of a row's work).
enum class ShownTexts : std::uint8_t { kBoth, kFullOnly };

// Show into shown, its texts' storage reused (a schedule recomputed at every keystroke keeps its
// strings); with kFullOnly the brew-day text is left empty. Faults: as Show.
void ShowInto(ShownValue& shown, Extended80 held, Quantity quantity, UnitSystem units,
              ShownTexts texts);

// shown emptied, its storage kept.
void ClearShown(ShownValue& shown);

}  // namespace hopvale::mash
