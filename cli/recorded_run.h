// One run of the calculation over eleven given texts, and the three ways hopvale-calc writes it:
// a table for people, name/text lines, batch rows. All texts come from the calculation as they
// are; nothing here formats a number.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "calc/recalculate.h"
#include "calc/water_fields.h"

namespace hopvale::cli {

// What a run replaced and how it ended; reused from run to run so that a long batch does not
// allocate per line.
struct RecordedRun {
  std::array<std::string, kResultFields.size()> texts;  // by kResultFields position
  std::array<bool, kResultFields.size()> replaced{};
  bool failed = false;
  std::string failureKind;     // Exception::ClassName(), e.g. "EConvertError"
  std::string failureMessage;  // Exception::Message(), as raised (no full stop)
};

using InputTexts = std::array<std::string_view, kInputFields.size()>;

// The eleven initial texts of the window in a unit system, in kInputFields order.
InputTexts InitialInputTexts(UnitSystem units = UnitSystem::kUs);

// Runs Recalculate over texts (kInputFields order) with the current DecimalMark and records the
// outcome in run (previous contents cleared). A failure of the calculation (hopvale::Exception)
// is recorded, not raised; anything else (std::bad_alloc) passes through.
// Texts and results are in the given unit system.
void RunRecorded(const InputTexts& texts, RecordedRun& run, UnitSystem units = UnitSystem::kUs);

// Runs Recalculate over texts (kInputFields order) for the quantities it holds, which the
// schedule and the chemistry are computed from; the result texts are dropped. Returns false when
// the calculation failed, with its kind and message in failureKind and failureMessage (cleared
// first); what it held until then stays in held. Never throws except std::bad_alloc.
bool RunHolding(const InputTexts& texts, UnitSystem units, HeldQuantities& held,
                std::string& failureKind, std::string& failureMessage);

// RunRecorded followed by AppendBatchRow, without keeping the texts in between: each result goes
// straight into out as the calculation writes it. The same row, byte for byte; the same
// failures recorded and passed through.
void AppendBatchRowOfRun(const InputTexts& texts, std::string& out,
                         UnitSystem units = UnitSystem::kUs);

// One line per replaced result, in result order: the label padded to a common width, two
// blanks, the text, and a blank and the unit (of the given system) when the result has one.
// Never throws except std::bad_alloc.
void AppendResultTable(const RecordedRun& run, std::string& out,
                       UnitSystem units = UnitSystem::kUs);

// The failure as the error box shows it: the message and a full stop, without a line end. Empty
// when the run did not fail.
std::string ErrorBoxText(const RecordedRun& run);

// "ControlName<TAB>text" per replaced result, then "error<TAB>Kind<TAB>message" on failure; each
// line ends in LF.
void AppendNameTextLines(const RecordedRun& run, std::string& out);

// One batch row: the fifteen texts (empty where not replaced), the failure's kind and message
// (empty on success), 17 columns joined by TAB, ending in LF.
void AppendBatchRow(const RecordedRun& run, std::string& out);

}  // namespace hopvale::cli
