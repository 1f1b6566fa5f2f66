#include "cli/mash_batch.h"

#include <vector>

#include "cli/mash_options.h"
#include "cli/mash_report.h"

namespace hopvale::cli {

namespace {

// A schedule a line: the volumes' texts, the schedule's own, the sparge kind, then its steps.
class MashRows : public BatchRows {
 public:
  // The fields a line has no column for keep their defaults, as an option left out does.
  explicit MashRows(UnitSystem units) : units_(units), inputs_(mash::InitialMashInputs(units)) {}
  std::string AppendRow(std::string_view line, std::string& out) override {
    std::string why = ReadMashBatchLine(line, volumes_, inputs_, fields_);
    if (!why.empty()) return why;
    // A batch row writes the full texts only.
    RunMash(volumes_, inputs_, units_, run_, mash::ShownTexts::kFullOnly);
    AppendMashBatchRow(run_, out);
    return {};
  }

 private:
  UnitSystem units_;
  InputTexts volumes_;
  mash::MashInputs inputs_;
  std::vector<std::string_view> fields_;  // the line's, its storage kept from line to line
  MashOutcome run_;
};

}  // namespace

std::string ReadMashBatchLine(std::string_view line, InputTexts& volumes, mash::MashInputs& inputs,
                              std::vector<std::string_view>& fields) {
  SplitAtTabs(line, fields);
  const std::size_t fixed = kMashBatchFixedColumns;
  if (fields.size() <= fixed || fields.size() > fixed + mash::kMaxSteps) {
    return "expected " + std::to_string(fixed + 1) + " to " +
           std::to_string(fixed + mash::kMaxSteps) + " TAB-separated fields, found " +
           std::to_string(fields.size());
  }
  std::size_t at = 0;
  for (std::string_view& text : volumes) text = fields[at++];
  for (std::size_t i = 0; i < mash::kBatchMashFieldCount; ++i) inputs.texts[i].assign(fields[at++]);
  const std::optional<mash::SpargeKind> sparge = mash::ParseSpargeKind(fields[at]);
  if (!sparge)
    return std::string("the sparge kind is 'batch' or 'fly', not '").append(fields[at]).append("'");
  inputs.spargeKind = *sparge;
  ++at;
  // The steps of the line before are written over, their strings reused.
  inputs.steps.resize(fields.size() - at);
  for (mash::StepInput& step : inputs.steps) {
    std::string why;
    if (!ReadStepText(fields[at++], step, &why)) return why;
  }
  return {};
}

int RunMashBatch(ByteSource& input, ByteSink& out, ByteSink& errors, UnitSystem units,
                 std::string_view program, const BatchLimits& limits) {
  MashRows rows(units);
  return RunBatchLines(input, out, errors, rows, program, limits);
}

}  // namespace hopvale::cli
