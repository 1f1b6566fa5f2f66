// hopvale-calc mash --batch: one schedule per input line, one output row per input line, in
// memory bounded by the longest accepted line however long the input is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/batch.h"
#include "cli/mash_run.h"

namespace hopvale::cli {

// Reads one batch line into the volumes' texts (pointing into line) and the schedule's inputs:
// the fields of the published layout (kBatchMashFieldCount), the sparge kind and the steps; the
// later fields keep the texts `inputs` holds.
// Returns an empty text when the line is good, else why it is not: another number of columns
// (kMashBatchFixedColumns plus one to kMaxSteps steps), a sparge kind that is neither batch nor
// fly, or a step that ParseStepText refuses. fields holds the line's columns (its storage reused
// from line to line). Never throws except std::bad_alloc.
std::string ReadMashBatchLine(std::string_view line, InputTexts& volumes, mash::MashInputs& inputs,
                              std::vector<std::string_view>& fields);

// Reads input to its end: for each line a row (AppendMashBatchRow), or for a bad line an empty
// line to out and a message naming program and the line to errors. Output is written whenever it
// reaches limits.blockBytes and before each read of the input. Returns 0, or 2 after a bad line or
// a read or write failure (a write failure ends the run). Throws only std::bad_alloc.
int RunMashBatch(ByteSource& input, ByteSink& out, ByteSink& errors, UnitSystem units,
                 std::string_view program = "hopvale-calc mash", const BatchLimits& limits = {});

}  // namespace hopvale::cli
