#include "cli/mash_command.h"

#include "calc/decimal_mark.h"
#include "cli/field_texts.h"
#include "cli/mash_batch.h"
#include "cli/mash_report.h"
#include "cli/terminal_text.h"

namespace hopvale::cli {

namespace {

// Steps as they start: their targets in the active DecimalMark (the templates keep '.').
std::vector<mash::StepInput> InMark(std::vector<mash::StepInput> steps) {
  for (mash::StepInput& step : steps) step.target = InDecimalMark(step.target);
  return steps;
}

int RunOnce(const MashCommand& command, ByteSink& out, ByteSink& errors) {
  const VolumeTexts volumes(command.common);
  const mash::MashInputs inputs = MashInputsOf(command.common.units, command.options);
  MashOutcome run;
  RunMash(volumes.Texts(), inputs, command.common.units, run);
  std::string text;
  if (command.common.mode == RunMode::kTsv) {
    AppendMashTsv(inputs, run, text);
  } else {
    AppendMashTable(inputs, run, text);
    // Step names and quoted texts come from the command line: none may steer a terminal.
    if (out.IsTerminal()) text = EscapeControlsByLine(text);
  }
  if (!WriteOutput(out, errors, text)) return 2;
  return run.Failed() ? 1 : 0;
}

}  // namespace

mash::MashInputs MashInputsOf(const UnitSystem units, const MashOptions& options) {
  mash::MashInputs inputs = mash::InitialMashInputs(units);
  for (std::size_t i = 0; i < inputs.texts.size(); ++i) {
    inputs.texts[i] =
        options.fields[i] ? *options.fields[i] : DefaultText(mash::kMashFields[i], units);
  }
  inputs.steps = InMark(std::move(inputs.steps));
  if (!options.steps.empty()) inputs.steps = options.steps;
  if (options.stepsFrom) inputs.steps = InMark(mash::TemplateSteps(*options.stepsFrom, units));
  if (options.sparge) inputs.spargeKind = *options.sparge;
  return inputs;
}

int RunMashCommand(const MashCommand& command, ByteSource& input, ByteSink& out, ByteSink& errors) {
  if (command.common.mode == RunMode::kBatch) {
    return RunMashBatch(input, out, errors, command.common.units, command.program);
  }
  return RunOnce(command, out, errors);
}

}  // namespace hopvale::cli
