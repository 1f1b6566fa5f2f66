// Texts rounded to a fixed number of decimals: the converted inputs of a unit switch, and the
// brew-day figures of the companion calculations (temperatures to 0.1, volumes to 0.01).
#pragma once

#include <string>

#include "calc/extended80.h"

namespace hopvale {

// v rounded to `decimals` places (0 to 15; v x 10^decimals in Extended80, then to the nearest
// integer, ties to even) and written with the DecimalMark, trailing zeros and a bare mark dropped,
// never "-0". A value of 2^56 or more in magnitude, or one whose scaled value reaches 2^63, is
// written as NumberToText(v). v finite. Faults: EOverflow only where the scaling overflows.
// Never throws except std::bad_alloc.
std::string RoundedText(Extended80 v, int decimals);

}  // namespace hopvale
