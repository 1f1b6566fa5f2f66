#include "cli/water_command.h"

#include <algorithm>
#include <string>
#include <vector>

#include "base/exception.h"
#include "calc/decimal_mark.h"
#include "calc/number_text.h"
#include "calc/recalculate.h"
#include "chemistry/result_rows.h"
#include "chemistry/salt_solver.h"
#include "cli/batch.h"
#include "cli/recorded_run.h"
#include "cli/terminal_text.h"
#include "cli/water_options.h"

namespace hopvale::cli {

namespace {

using namespace hopvale::chemistry;

// The main calculation's run over its texts, as the window runs it: what it held, and its
// failure's message when it failed (the chemistry then misses what the run did not reach).
MainQuantities RunMain(const WaterOptions& options, std::string* failure) {
  InputTexts texts = InitialInputTexts(options.units);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (options.mainInputs[i]) texts[i] = *options.mainInputs[i];
  }
  HeldQuantities held;
  std::string kind;
  std::string message;
  if (!RunHolding(texts, options.units, held, kind, message)) {
    *failure = "the main calculation failed: " + message;
  }
  return FromHeld(held, options.units);
}

std::string SeverityName(Severity severity) {
  return severity == Severity::kFault ? "fault" : "warning";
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

SolverRows MakeSolverRows(const SolverOutcome& outcome, const BySalt<bool>& allowed) {
  SolverRows made;
  made.grams.reserve(2 * kSaltCount);
  for (std::size_t w = 0; w < 2; ++w) {
    const std::string water = w == 0 ? "mash" : "sparge";
    const std::string label = w == 0 ? "Mash" : "Sparge";
    for (const SaltInfo& salt : kSalts) {
      if (!allowed[Index(salt.salt)]) continue;
      ShownValue figure;
      const std::string& text = outcome.inputs.additions[w].saltGrams[Index(salt.salt)];
      figure.value = TextToNumber(text);
      figure.full = figure.brewDay = text;
      made.grams.push_back(figure);
      made.rows.push_back({"solve." + water + "." + std::string(salt.key),
                           label + " " + std::string(salt.name), "g", &made.grams.back()});
    }
  }
  for (std::size_t w = 0; w < 2; ++w) {
    const std::string water = w == 0 ? "mash" : "sparge";
    for (const IonInfo& ion : kIons) {
      made.rows.push_back(
          {"remaining." + water + "." + std::string(ion.key),
           (w == 0 ? "Mash " : "Sparge ") + std::string(ion.symbol) + " from the target", "mg/L",
           &outcome.remaining[w][Index(ion.ion)]});
    }
  }
  return made;
}

int RunOnce(const WaterOptions& options, ByteSink& out, ByteSink& errors) {
  std::string mainFailure;
  const MainQuantities main = RunMain(options, &mainFailure);
  std::optional<SolverOutcome> solved;
  ChemistryResults results;
  std::vector<FieldMessage> messages;
  if (options.target) {
    SolverRequest request{*options.target, options.allowed};
    solved = SolveSalts(options.chemistry, main, request);
    results = solved->results;
    messages = solved->messages;
  } else {
    results = ComputeChemistry(options.chemistry, main);
  }
  messages.insert(messages.begin(), results.messages.begin(), results.messages.end());
  std::vector<ResultRow> rows = ResultRows(results, options.units);
  SolverRows solverRows;
  if (solved) {
    solverRows = MakeSolverRows(*solved, options.allowed);
    rows.insert(rows.begin(), solverRows.rows.begin(), solverRows.rows.end());
  }
  std::string text;
  if (options.mode == WaterMode::kTsv) {
    AppendTsv(rows, text);
    for (const FieldMessage& m : messages) {
      text +=
          "message\t" + SeverityName(m.severity) + "\t" + FieldName(m.about) + "\t" + m.text + "\n";
    }
    if (!mainFailure.empty()) text += "message\tfault\tmain\t" + mainFailure + "\n";
  } else {
    AppendTable(rows, text);
    if (out.IsTerminal()) text = EscapeControlsByLine(text);
  }
  if (!WriteOutput(out, errors, text)) return 2;
  bool fault = !mainFailure.empty();
  for (const FieldMessage& m : messages) fault = fault || m.severity == Severity::kFault;
  if (options.mode == WaterMode::kTable) {
    if (!mainFailure.empty()) WriteMessageLine(errors, "hopvale-calc water: " + mainFailure);
    for (const FieldMessage& m : messages) {
      WriteMessageLine(errors, "hopvale-calc water: " + FieldName(m.about) + ": " + m.text);
    }
  }
  return fault ? 1 : 0;
}

// One batch line into the chemistry's inputs; false with why when its columns do not fit.
bool ReadBatchLine(std::string_view line, ChemistryInputs& in, std::string* why) {
  const std::vector<WaterTextOption>& options = WaterTextOptions();
  std::vector<std::string_view> columns;
  SplitAtTabs(line, columns);
  if (columns.size() != options.size() + 1) {
    *why = "expected " + std::to_string(options.size() + 1) + " TAB-separated fields, found " +
           std::to_string(columns.size());
    return false;
  }
  for (std::size_t i = 0; i < options.size(); ++i) {
    options[i].field(in, options[i].index) = columns[i];
  }
  in.grist.clear();
  std::string_view grist = columns.back();
  while (!grist.empty()) {
    const std::size_t semicolon = grist.find(';');
    std::string malt;
    const std::optional<MaltInput> parsed = ParseMalt(grist.substr(0, semicolon), &malt);
    if (!parsed) {
      *why = malt;
      return false;
    }
    in.grist.push_back(*parsed);
    if (semicolon == std::string_view::npos) break;
    grist.remove_prefix(semicolon + 1);
  }
  return true;
}

// A chemistry a line over the one main run: its columns in place of the options' texts.
class ChemistryRows : public BatchRows {
 public:
  ChemistryRows(const WaterOptions& options, const MainQuantities& main)
      : options_(options), main_(main) {}
  std::string AppendRow(std::string_view line, std::string& out) override {
    ChemistryInputs in = options_.chemistry;
    std::string why;
    if (!ReadBatchLine(line, in, &why)) return why;
    const ChemistryResults results = ComputeChemistry(in, main_);
    for (const ResultRow& row : ResultRows(results, options_.units)) {
      out += row.figure->full + "\t";
    }
    std::string joined;
    for (const FieldMessage& m : results.messages) {
      joined += (joined.empty() ? "" : "; ") + FieldName(m.about) + ": " + m.text;
    }
    out += joined + "\n";
    return {};
  }

 private:
  const WaterOptions& options_;
  const MainQuantities& main_;
};

int RunWaterBatch(const WaterOptions& options, ByteSource& input, ByteSink& out, ByteSink& errors) {
  std::string mainFailure;
  const MainQuantities main = RunMain(options, &mainFailure);
  if (!mainFailure.empty()) WriteMessageLine(errors, "hopvale-calc water: " + mainFailure);
  ChemistryRows rows(options, main);
  return RunBatchLines(input, out, errors, rows, "hopvale-calc water");
}

}  // namespace

int RunWater(std::span<const std::string_view> args, ByteSource& input, ByteSink& out,
             ByteSink& errors) {
  const ParsedWaterCommandLine parsed = ParseWaterCommandLine(args);
  if (!parsed.error.empty()) {
    WriteMessageLine(errors, "hopvale-calc water: " + parsed.error);
    WriteMessageLine(errors, "Try 'hopvale-calc water --help'.");
    return 2;
  }
  const WaterOptions& options = parsed.options;
  if (options.mode == WaterMode::kHelp) return WriteOutput(out, errors, WaterHelpText()) ? 0 : 2;
  if (options.decimalMark) SetDecimalMark(*options.decimalMark);
  if (options.mode == WaterMode::kBatch) return RunWaterBatch(options, input, out, errors);
  return RunOnce(options, out, errors);
}

}  // namespace hopvale::cli
