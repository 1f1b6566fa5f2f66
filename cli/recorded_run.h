// One run of the calculation over eleven given texts, keeping what it replaced and how it
// ended; the one bridge between hopvale-calc and Recalculate.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/water_fields.h"

namespace hopvale::cli {

// Reused from run to run so that a long batch does not allocate per line.
struct RecordedRun {
  std::array<std::string, kResultFields.size()> texts;  // by kResultFields position
  std::array<bool, kResultFields.size()> replaced{};
  bool failed = false;
  std::string failureKind;     // Exception::ClassName(), e.g. "EConvertError"
  std::string failureMessage;  // Exception::Message(), as raised (no full stop)
};

using InputTexts = std::array<std::string_view, kInputFields.size()>;

// The eleven initial texts of the window, in kInputFields order.
InputTexts InitialInputTexts();

// Runs Recalculate over texts (kInputFields order) with the current DecimalMark and records the
// outcome in run (previous contents cleared). A failure of the calculation (hopvale::Exception)
// is recorded, not raised; anything else (std::bad_alloc) passes through.
void RunRecorded(const InputTexts& texts, RecordedRun& run);

// RunRecorded followed by AppendBatchRow, without keeping the texts in between: each result goes
// straight into out as the calculation writes it. The same row, byte for byte; the same
// failures recorded and passed through.
void AppendBatchRowOfRun(const InputTexts& texts, std::string& out);

}  // namespace hopvale::cli
