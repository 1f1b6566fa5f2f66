// hopvale-calc --batch: one independent run per input line, one output row per input line.
#pragma once

#include <cstddef>
#include <string_view>

#include "cli/byte_stream.h"
#include "cli/line_limits.h"
#include "cli/recorded_run.h"

namespace hopvale::cli {

// Splits line at TAB into fields (kInputFields order). Returns the number of fields the line
// holds (one more than its TABs); fields is filled only when that is exactly eleven.
std::size_t SplitInputFields(std::string_view line, InputTexts& fields);

struct BatchLimits {
  std::size_t blockBytes = kBatchBlockBytes;
  std::size_t maxLineBytes = kMaxBatchLineBytes;
};

// Reads input to its end. Writes a row (AppendBatchRow) or, for a line with another number of
// fields or one too long, an empty line to out and a message naming the line to errors. The
// output is written whenever it reaches blockBytes and before each read of the input. Returns
// the exit status: 0, or 2 after a bad line or a read or write failure (reported to errors;
// a write failure ends the run). Throws only std::bad_alloc.
int RunBatch(ByteSource& input, ByteSink& out, ByteSink& errors, const BatchLimits& limits = {});

}  // namespace hopvale::cli
