#include "cli/chemistry_command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/exception.h"
#include "calc/decimal_mark.h"
#include "calc/number_text.h"
#include "calc/recalculate.h"
#include "chemistry/chemistry_fields.h"
#include "chemistry/result_rows.h"
#include "chemistry/salt_solver.h"
#include "chemistry/solver_report.h"
#include "cli/batch.h"
#include "cli/chemistry_options.h"
#include "cli/common_options.h"
#include "cli/recorded_run.h"
#include "cli/saved_profiles.h"
#include "cli/solver_lines.h"
#include "cli/terminal_text.h"

namespace hopvale::cli {

namespace {

using namespace hopvale::chemistry;

// The main calculation's run over its texts, as the window runs it: what it held, and its
// failure's message when it failed (the chemistry then misses what the run did not reach).
MainQuantities RunMain(const CommonOptions& options, std::string* failure) {
  const VolumeTexts texts(options);
  HeldQuantities held;
  std::string kind;
  std::string message;
  if (!RunHolding(texts.Texts(), options.units, held, kind, message)) {
    *failure = "the main calculation failed: " + message;
  }
  return FromHeld(held, options.units);
}

void AppendTable(const std::vector<ResultRow>& rows, std::string& out) {
  std::size_t width = 0;
  for (const ResultRow& row : rows) width = std::max(width, row.label.size());
  for (const ResultRow& row : rows) {
    if (!row.figure->value) continue;
    out += row.label + std::string(width + 2 - row.label.size(), ' ') + row.figure->brewDay;
    if (!row.unit.empty()) out += " " + row.unit;
    out += "\n";
  }
}

void AppendTsv(const std::vector<ResultRow>& rows, std::string& out) {
  for (const ResultRow& row : rows) {
    if (!row.figure->value) continue;
    out += row.key + "\t" + row.figure->full + "\t" + row.figure->brewDay + "\n";
  }
}

// The solver's grams and what remains, as rows of their own.
struct SolverRows {
  std::vector<ResultRow> rows;
  std::vector<ShownValue> grams;  // owns the figures the rows point to
};

SolverRows MakeSolverRows(const SolverOutcome& outcome, const BySalt<bool>& allowed,
                          std::optional<Acid> phAcid) {
  SolverRows made;
  made.grams.reserve(2 * kSaltCount);
  const auto row = [](const FieldRow& field, const ShownValue* figure) {
    return ResultRow{std::string(TsvKey(field)), std::string(field.label),
                     std::string(field.unit.us), figure};
  };
  for (std::size_t w = 0; w < 2; ++w) {
    if (outcome.beyondWeighing[w]) continue;  // no figure, the fault says why
    for (std::size_t s = 0; s < kSaltCount; ++s) {
      if (!allowed[s]) continue;
      ShownValue figure;
      const std::string& text = outcome.inputs.additions[w].saltGrams[s];
      figure.value = TextToNumber(text);
      figure.full = figure.brewDay = text;
      made.grams.push_back(figure);
      made.rows.push_back(row(kSolvedGrams[w * kSaltCount + s], &made.grams.back()));
    }
  }
  if (phAcid && outcome.phAcidMl) {
    made.rows.push_back(row(kSolvedAcids[static_cast<std::size_t>(*phAcid)], &outcome.phAcidMl));
  }
  for (std::size_t w = 0; w < 2; ++w) {
    for (std::size_t i = 0; i < kIonCount; ++i) {
      made.rows.push_back(row(kRemainingIons[w * kIonCount + i], &outcome.remaining[w][i]));
    }
  }
  return made;
}

int RunOnce(const ChemistryCommand& command, const std::optional<NamedProfile>& target,
            ByteSink& out, ByteSink& errors) {
  const CommonOptions& common = command.common;
  const ChemistryOptions& options = command.options;
  const std::string prefix = command.program + ": ";
  std::string mainFailure;
  const MainQuantities main = RunMain(common, &mainFailure);
  const ChemistryInputs inputs = InputsOf(options);
  std::optional<SolverOutcome> solved;
  SolverReport report;
  ChemistryResults results;
  std::vector<FieldMessage> messages;
  if (target) {
    SolverRequest request{*target, options.allowed, options.solveAcid};
    solved = SolveSalts(inputs, main, request);
    report = ReportSolve(inputs, main, request, *solved);
    results = solved->results;
    messages = solved->messages;
  } else {
    results = ComputeChemistry(inputs, main);
  }
  messages.insert(messages.begin(), results.messages.begin(), results.messages.end());
  messages.insert(messages.end(), results.ranges.begin(), results.ranges.end());
  std::vector<ResultRow> rows = ResultRows(results, common.units);
  SolverRows solverRows;
  if (solved) {
    solverRows = MakeSolverRows(*solved, options.allowed, options.solveAcid);
    rows.insert(rows.begin(), solverRows.rows.begin(), solverRows.rows.end());
  }
  std::string text;
  if (common.mode == RunMode::kTsv) {
    AppendTsv(rows, text);
    AppendSolverTsv(report, text);
    for (const FieldMessage& m : messages) {
      text += "message\t" + std::string(SeverityKey(m.severity)) + "\t" + FieldName(m.about) +
              "\t" + m.text + "\n";
    }
    if (!mainFailure.empty()) text += "message\tfault\tmain\t" + mainFailure + "\n";
  } else {
    AppendTable(rows, text);
    AppendSolverTable(report, text);
    if (out.IsTerminal()) text = EscapeControlsByLine(text);
  }
  if (!WriteOutput(out, errors, text)) return 2;
  bool fault = !mainFailure.empty();
  for (const FieldMessage& m : messages) fault = fault || m.severity == Severity::kFault;
  if (common.mode == RunMode::kTable) {
    if (!mainFailure.empty()) WriteMessageLine(errors, prefix + mainFailure);
    for (const FieldMessage& m : messages) {
      WriteMessageLine(errors, prefix + FieldName(m.about) + ": " + m.text);
    }
  }
  return fault ? 1 : 0;
}

// One batch line into the chemistry's inputs, its columns split into `columns`; false with why
// when its columns do not fit. Only the texts the columns give and the grist change, so the same
// inputs serve every row.
bool ReadBatchLine(std::string_view line, ChemistryInputs& in,
                   std::vector<std::string_view>& columns, std::string* why) {
  SplitAtTabs(line, columns);
  if (columns.size() != kChemistryTexts.size() + 1) {
    *why = "expected " + std::to_string(kChemistryTexts.size() + 1) +
           " TAB-separated fields, found " + std::to_string(columns.size());
    return false;
  }
  for (std::size_t i = 0; i < kChemistryTexts.size(); ++i) {
    TextOf(in, kChemistryTexts[i].ref)->assign(columns[i]);
  }
  in.grist.clear();
  std::string_view grist = columns.back();
  while (!grist.empty()) {
    const std::size_t semicolon = grist.find(';');
    std::string malt;
    std::optional<MaltInput> parsed = ParseMalt(grist.substr(0, semicolon), &malt);
    if (!parsed) {
      *why = malt;
      return false;
    }
    in.grist.push_back(std::move(*parsed));
    if (semicolon == std::string_view::npos) break;
    grist.remove_prefix(semicolon + 1);
  }
  return true;
}

// A chemistry a line over the one main run: its columns in place of the options' texts. The
// inputs, the columns and the results are kept from row to row, so that a row makes few new
// strings.
class ChemistryRows : public BatchRows {
 public:
  ChemistryRows(const ChemistryInputs& defaults, const MainQuantities& main)
      : in_(defaults), main_(main) {}
  std::string AppendRow(std::string_view line, std::string& out) override {
    std::string why;
    if (!ReadBatchLine(line, in_, columns_, &why)) return why;
    ComputeChemistry(in_, main_, ChemistryScope::kBatchColumns, results_);
    for (const ShownValue* figure : BatchFigures(results_)) {
      out += figure->full;
      out += '\t';
    }
    bool first = true;
    for (const FieldMessage& m : results_.messages) {
      if (!first) out += "; ";
      first = false;
      out += FieldName(m.about);
      out += ": ";
      out += m.text;
    }
    out += '\n';
    return {};
  }

 private:
  ChemistryInputs in_;
  const MainQuantities& main_;
  std::vector<std::string_view> columns_;
  ChemistryResults results_;
};

int RunBatch(const ChemistryCommand& command, ByteSource& input, ByteSink& out, ByteSink& errors) {
  std::string mainFailure;
  const MainQuantities main = RunMain(command.common, &mainFailure);
  if (!mainFailure.empty()) WriteMessageLine(errors, command.program + ": " + mainFailure);
  const ChemistryInputs defaults = InputsOf(command.options);
  ChemistryRows rows(defaults, main);
  return RunBatchLines(input, out, errors, rows, command.program);
}

}  // namespace

int RunChemistry(const ChemistryCommand& command, ByteSource& input, ByteSink& out,
                 ByteSink& errors) {
  if (command.common.mode == RunMode::kBatch) return RunBatch(command, input, out, errors);
  std::optional<NamedProfile> target = command.options.target;
  if (command.options.savedTarget) {
    std::string why;
    target = SavedProfile(*command.options.savedTarget, &why);
    if (!target) {
      WriteMessageLine(errors, command.program + ": " + why);
      return 2;
    }
  }
  return RunOnce(command, target, out, errors);
}

}  // namespace hopvale::cli
