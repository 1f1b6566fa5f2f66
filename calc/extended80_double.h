// Exact conversion of the C++ floating-point types to Extended80, and rounding back: the kept
// value of a floating-point property passes through Extended80 on its way to and from text.
#pragma once

#include "calc/extended80.h"

namespace hopvale {

// Exact (every double and float is an Extended80). Never fails.
Extended80 DoubleToExtended80(double value);

// Rounded to nearest, ties to even, denormals included; infinities and NaNs carry over. Raises
// EOverflow when a finite value rounds beyond the largest finite double / float.
double Extended80ToDouble(Extended80 value);
float Extended80ToFloat(Extended80 value);

}  // namespace hopvale
