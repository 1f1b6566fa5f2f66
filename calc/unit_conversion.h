// Conversion between the US quantities of the calculation and their metric view, in Extended80
// at fixed points (docs/metric-units.md gives the steps). Every factor is an exact definition
// held as integers, so each step is one rounded Extended80 operation and every platform gets
// the same bits.
#pragma once

#include <string>
#include <string_view>

#include "calc/extended80.h"
#include "calc/units.h"
#include "calc/water_fields.h"

namespace hopvale {

// The US quantity of a metric value: (metric x b) / a, then + 32 for temperatures, where the
// metric value is (us - 32) x a / b (see UsToMetric). kSame: unchanged. Faults: EOverflow when
// a step leaves the Extended80 range.
Extended80 MetricToUs(Measure measure, Extended80 metric);

// The metric view of a US quantity: (us - 32 for temperatures) x a, then / b, with a / b the
// exact metric amount of one US unit (3785411784 / 10^9 litres per gallon, 946352946 / 10^9
// litres per quart, 45359237 / 10^8 kg per pound, 946352946 / 453592370 L/kg per qt/lb, 5 / 9
// for temperatures). kSame: unchanged. Faults: EOverflow when a step leaves the Extended80 range
// (never for a value within the Real6 range).
Extended80 UsToMetric(Measure measure, Extended80 us);

// The decimals kept when a switch converts an input: 1 for temperatures, 2 for the rest.
int SwitchDecimals(Measure measure);

// An input text as the other system shows it after a switch: the text read as Extended80,
// converted, rounded to SwitchDecimals places (to nearest, ties to even) and written with the
// DecimalMark, trailing zeros and a bare mark dropped, never "-0". A value of 2^56 or more is
// written as NumberToText of the converted value. The text itself when from == to, when the
// field's measure is kSame, when it is not a number, or when the conversion overflows: the other
// view then reports the same failure. Never throws except std::bad_alloc.
std::string ConvertInputText(InputField field, std::string_view text, UnitSystem from,
                             UnitSystem to);

// ConvertInputText for a text that measures measure (the companion windows' inputs).
std::string ConvertMeasureText(Measure measure, std::string_view text, UnitSystem from,
                               UnitSystem to);

}  // namespace hopvale
