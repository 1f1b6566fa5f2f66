// The mash's temperature over time, as a chart draws it and a screen reader reads it: each step's
// target held for its rest, one after the other from the dough-in at minute 0; with a tun that
// loses heat, the rest falls to the temperature the schedule gives for its end. An infusion or a
// direct heating is drawn as a rise at the end of the rest before it (the schedule knows no
// heating rate); a decoction's pull boils while the rest of the mash waits at the temperature
// the rest before ended at, so its boil time passes there before the rise.
#pragma once

#include <string>
#include <vector>

#include "mash/mash_inputs.h"
#include "mash/mash_schedule.h"

namespace hopvale::mash {

struct CurvePoint {
  double minutes = 0;
  double temperature = 0;  // in the view's unit
  friend bool operator==(const CurvePoint&, const CurvePoint&) = default;
};

struct TemperatureCurve {
  // In the order of time; a rise is two points at one time. Empty when the dough-in has no
  // figures.
  std::vector<CurvePoint> points;
  // The same in words, one line a step computed ("Step 2: 158 °F from 60 to 90 min"); a step
  // the curve stops before tells why.
  std::vector<std::string> lines;
  std::string unit;  // the temperatures' unit, "°F" or "°C"

  friend bool operator==(const TemperatureCurve&, const TemperatureCurve&) = default;
};

// The curve of a computed schedule. inputs: what the schedule was computed from (each step's
// kind). The curve runs up to the first step whose target is missing or that has a fault (its
// results stay empty, so the mash would not be where the curve says); a negative rest counts as
// none. Never throws except std::bad_alloc.
TemperatureCurve MashTemperatureCurve(const MashInputs& inputs, const MashSchedule& schedule);

}  // namespace hopvale::mash
