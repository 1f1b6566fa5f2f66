// The round figures a chart's scale runs between, so that its grid lines fall on figures a
// brewer reads at a glance.
#pragma once

namespace hopvale {

struct ScaleRange {
  double low;
  double high;
  int ticks;  // grid lines, the ends included

  friend bool operator==(const ScaleRange&, const ScaleRange&) = default;
};

// The range from low to high (low <= high) widened to whole steps, a step being 1, 2 or 5 times
// a power of ten and about a fifth of the span (of high's tenth, or 1, for no span). Never fails.
ScaleRange RoundRange(double low, double high);

}  // namespace hopvale
