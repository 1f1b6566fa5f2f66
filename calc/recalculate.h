// The water usage calculation: eleven input texts in, fifteen result texts out.
#pragma once

#include <string>
#include <string_view>

namespace hopvale {

// Gives the current text of a named input field (a control name of kInputFields). Asked at the
// moment of the step that reads the field.
class InputSource {
 public:
  virtual ~InputSource() = default;
  virtual std::string InputText(std::string_view controlName) = 0;
};

// Replaces the text of a named result field (a control name of kResultFields), at the moment
// the result is computed.
class ResultSink {
 public:
  virtual ~ResultSink() = default;
  virtual void ReplaceResult(std::string_view controlName, const std::string& text) = 0;
};

// Runs the 27 steps in order. Each input is read (TextToNumber, stored as Real6) at its step;
// each result is written the moment it is computed. The first failure ends the run and
// propagates: EConvertError (an input is not a number), EOverflow (a stored value reaches
// 2^127), EZeroDivide / EInvalidOp (strike temperature with no mash water). Results written
// before the failure stay written. Whatever the source or sink raise passes through as well.
void Recalculate(InputSource& inputs, ResultSink& results);

}  // namespace hopvale
