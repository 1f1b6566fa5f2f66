// The water calculation: eleven input texts in, fifteen result texts out.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "calc/extended80.h"

#include "calc/units.h"
#include "calc/water_fields.h"

namespace hopvale {

// Gives the current text of an input field, asked at the moment of the step that reads it. The
// text needs to stay valid only until the next call on this source: it is read at once.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual std::string_view InputText(InputField field) = 0;
};

// Replaces the text of a result field, at the moment the result is computed. The text is valid
// only for the call: a sink that keeps it copies it.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  virtual void ReplaceResult(ResultField field, std::string_view text) = 0;
  // Whether the sink reads the texts at all. One that only wants the held quantities answers
  // false, and no text is written for it (writing them was a sixth of a mash batch row); the run
  // is otherwise the same, its quantities, failures and messages.
  virtual bool WantsTexts() const { return true; }
};

// Runs the 27 steps in order. Each input is read (TextToNumber, stored as Real6) at its step;
// each result is written the moment it is computed. The first failure ends the run and
// propagates: EConvertError (an input is not a number), EOverflow (a stored value reaches
// 2^127), EZeroDivide / EInvalidOp (strike temperature with no mash water). Results written
// before the failure stay written. Whatever the source or sink raise passes through as well.
// Keeps nothing between runs, so a sink may start another run.
void Recalculate(InputSource& inputs, ResultSink& results);

// The same 27 steps in a unit system. kUs is the run above. kMetric reads metric texts and
// writes metric texts: each input read is converted to its US quantity (MetricToUs) before it is
// stored as Real6, and each result is converted (UsToMetric) from the value the US run would show
// just before its text is written, with 11 significant digits (SignificantDigits::kMetric). Same
// order, same partial results, same failures and messages.
void Recalculate(InputSource& inputs, ResultSink& results, UnitSystem units);

// The US quantities a run held, for the calculations that build on this one (the mash schedule,
// the water chemistry), so that they start from the very bits the window shows: each input as
// stored (its Real6, widened), each result as stored, Wort Into Boiler as shown. A field the run
// did not reach holds nothing.
struct HeldQuantities {
  std::array<std::optional<Extended80>, kInputFields.size()> inputs;
  std::array<std::optional<Extended80>, kResultFields.size()> results;

  const std::optional<Extended80>& Of(InputField field) const { return inputs[Index(field)]; }
  const std::optional<Extended80>& Of(ResultField field) const { return results[Index(field)]; }
};

// The run above that also records what it holds into `held` (emptied first). The same texts,
// failures and order; held keeps what was reached when a failure propagates. Each result's
// quantity is recorded before its text is written, so a sink may read it there.
void Recalculate(InputSource& inputs, ResultSink& results, UnitSystem units, HeldQuantities& held);

}  // namespace hopvale
