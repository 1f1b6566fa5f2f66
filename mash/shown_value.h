// A result of the mash schedule as a window shows it: the value held, the figure for the brew day
// and every digit for the tooltip.
#pragma once

#include <string>

#include "calc/extended80.h"
#include "mash/quantity.h"

namespace hopvale::mash {

struct ShownValue {
  Extended80 held;      // the US quantity as the schedule holds it: a Real6, widened
  std::string brewDay;  // in the view's units, to BrewDayDecimals places (RoundedText)
  std::string full;     // in the view's units, NumberToText: every digit the value carries
};

// The value as the view shows it: UsToMetric of held in the metric system (nothing in the US
// one), a fraction times 100 (in percent). Each step one Extended80 operation. Faults: EOverflow
// where a step leaves the Extended80 range (never for a value within the Real6 range).
Extended80 ViewValue(Extended80 held, Quantity quantity, UnitSystem units);

// held as the view shows it, brew-day and full texts, with the current DecimalMark. Faults: as
// ViewValue; otherwise only std::bad_alloc.
ShownValue Show(Extended80 held, Quantity quantity, UnitSystem units);

}  // namespace hopvale::mash
