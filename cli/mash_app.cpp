#include "cli/mash_app.h"

#include "calc/decimal_mark.h"
#include "cli/command_line.h"
#include "cli/mash_batch.h"
#include "cli/mash_command_line.h"
#include "cli/mash_report.h"
#include "cli/terminal_text.h"

namespace hopvale::cli {

namespace {

// The schedule's inputs: the system's initial ones, the steps of --step or --template, then
// each option given.
mash::MashInputs InputsOf(const MashCliOptions& options) {
  mash::MashInputs inputs = mash::InitialMashInputs(options.units);
  if (!options.steps.empty()) inputs.steps = options.steps;
  if (options.stepsFrom) inputs.steps = mash::TemplateSteps(*options.stepsFrom, options.units);
  for (std::size_t i = 0; i < options.fields.size(); ++i) {
    if (options.fields[i]) inputs.texts[i] = *options.fields[i];
  }
  if (options.sparge) inputs.spargeKind = *options.sparge;
  return inputs;
}

int RunOnce(const MashCliOptions& options, ByteSink& out, ByteSink& errors) {
  InputTexts water = InitialInputTexts(options.units);
  for (std::size_t i = 0; i < water.size(); ++i) {
    if (options.water[i]) water[i] = *options.water[i];
  }
  const mash::MashInputs inputs = InputsOf(options);
  MashOutcome run;
  RunMash(water, inputs, options.units, run);
  std::string text;
  if (options.mode == MashRunMode::kTsv) {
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

int RunMashCli(std::span<const std::string_view> args, ByteSource& input, ByteSink& out,
               ByteSink& errors) {
  const ParsedMashCommandLine parsed = ParseMashCommandLine(args);
  if (!parsed.error.empty()) {
    WriteMessageLine(errors, "hopvale-calc mash: " + parsed.error);
    WriteMessageLine(errors, "Try 'hopvale-calc mash --help'.");
    return 2;
  }
  const MashCliOptions& options = parsed.options;
  if (options.mode == MashRunMode::kHelp || options.mode == MashRunMode::kVersion) {
    const std::string text =
        options.mode == MashRunMode::kHelp ? MashHelpText(options.units) : VersionText();
    return WriteOutput(out, errors, text) ? 0 : 2;
  }
  if (options.decimalMark) SetDecimalMark(*options.decimalMark);
  if (options.mode == MashRunMode::kBatch) return RunMashBatch(input, out, errors, options.units);
  return RunOnce(options, out, errors);
}

}  // namespace hopvale::cli
