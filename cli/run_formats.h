// The three ways hopvale-calc writes a run: a table for people, name/text lines, batch rows.
// All texts come from the calculation as they are; nothing here formats a number.
#pragma once

#include <string>

#include "cli/recorded_run.h"

namespace hopvale::cli {

// One line per replaced result, in result order: the label padded to a common width, two
// blanks, the text, and a blank and the unit when the result has one. Never throws except
// std::bad_alloc.
void AppendResultTable(const RecordedRun& run, std::string& out);

// The failure as the error box shows it: the message and a full stop, then a newline. Empty when
// the run did not fail.
std::string ErrorBoxLine(const RecordedRun& run);

// "ControlName<TAB>text" per replaced result, then "error<TAB>Kind<TAB>message" on failure; each
// line ends in LF.
void AppendNameTextLines(const RecordedRun& run, std::string& out);

// One batch row: the fifteen texts (empty where not replaced), the failure's kind and message
// (empty on success), 17 columns joined by TAB, ending in LF.
void AppendBatchRow(const RecordedRun& run, std::string& out);

}  // namespace hopvale::cli
