// A result as a window or the command line shows it: the value held, rounded for the brew day, and
// every digit for the tooltip. Empty (no value, empty texts) where a fault prevents it: never an
// old number.
#pragma once

#include <optional>
#include <string>

#include "calc/extended80.h"

namespace hopvale {

struct ShownValue {
  // The quantity as the calculation holds it. The mash schedule holds US quantities (Real6,
  // widened) and writes its texts in the view's units; the chemistry holds what it shows.
  std::optional<Extended80> value;
  std::string brewDay;  // to the quantity's brew-day decimals (a thermometer's 0.1 degree)
  std::string full;     // NumberToText of the shown value: every digit it carries

  explicit operator bool() const { return value.has_value(); }
};

}  // namespace hopvale
