// The three ways `hopvale-calc mash` writes a schedule: a table for people, KEY/text lines, batch
// rows. The figures and messages are the library's texts as they are; nothing here formats a
// number.
#pragma once

#include <string>

#include "cli/mash_run.h"
#include "mash/mash_inputs.h"

namespace hopvale::cli {

// The table: a header of column labels and units, one line per step with its brew-day figures,
// then the messages (the water calculation's failure, the schedule's, each step's), the sparge
// line and the calibration line, each with its messages. Never throws except std::bad_alloc.
void AppendMashTable(const mash::MashInputs& inputs, const MashOutcome& run, std::string& out);

// KEY<TAB>text lines: for each step its name, kind, each result (full text, then brew-day text)
// and each message (step.N.fault / warning / note); then the sparge, the calibration, the
// schedule's messages and the water calculation's failure. Never throws except std::bad_alloc.
void AppendMashTsv(const mash::MashInputs& inputs, const MashOutcome& run, std::string& out);

// One batch output row of 108 TAB-separated columns ending in LF: for each of kMaxSteps steps
// its nine results (full texts, empty where none) and its messages; the sparge water, its
// temperature and messages; the tun heat, the two texts to keep and the calibration's messages;
// the schedule's messages with the water calculation's failure first. Messages in a column are
// joined by a blank; a warning starts "Warning: ", a note "Note: ". Never throws except
// std::bad_alloc.
void AppendMashBatchRow(const MashOutcome& run, std::string& out);

// The number of columns of a batch output row.
inline constexpr std::size_t kMashBatchOutputColumns = 108;

}  // namespace hopvale::cli
