#include "companion/chart_scale.h"

#include <algorithm>
#include <cmath>

namespace hopvale {

namespace {

// The smallest of 1, 2 or 5 times a power of ten that is at least value (above 0).
double RoundUp(double value) {
  const double power = std::pow(10.0, std::floor(std::log10(value)));
  for (double step : {1.0, 2.0, 5.0}) {
    if (step * power >= value * (1 - 1e-12)) return step * power;
  }
  return 10 * power;
}

}  // namespace

ScaleRange RoundRange(double low, double high) {
  const double span = high - low;
  const double step = RoundUp(span > 0 ? span / 5 : std::max(std::abs(high) / 10, 1.0));
  ScaleRange range{std::floor(low / step) * step, std::ceil(high / step) * step, 0};
  if (range.high <= range.low) range.high = range.low + step;
  range.ticks = static_cast<int>(std::lround((range.high - range.low) / step)) + 1;
  return range;
}

}  // namespace hopvale
