#include "cli/cli_app.h"

#include <cstddef>
#include <exception>
#include <string>

#include "calc/decimal_mark.h"
#include "cli/batch.h"
#include "cli/command_line.h"
#include "cli/mash_app.h"
#include "cli/recorded_run.h"
#include "cli/terminal_text.h"
#include "cli/water_command.h"

namespace hopvale::cli {

namespace {

int RunOnce(const CliOptions& options, ByteSink& out, ByteSink& errors) {
  InputTexts texts = InitialInputTexts(options.units);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (options.inputs[i]) texts[i] = *options.inputs[i];
  }
  RecordedRun run;
  RunRecorded(texts, run, options.units);
  std::string text;
  if (options.mode == RunMode::kNameText) {
    AppendNameTextLines(run, text);
  } else {
    AppendResultTable(run, text, options.units);
    // The table is for people; on a terminal no byte of it may steer the terminal (a decimal
    // mark can be any byte that is not part of a number).
    if (out.IsTerminal()) text = EscapeControlsByLine(text);
  }
  // The results go out before the message, so that both read in order on one terminal.
  if (!WriteOutput(out, errors, text)) return 2;
  if (!run.failed) return 0;
  if (options.mode == RunMode::kTable) WriteMessageLine(errors, ErrorBoxText(run));
  return 1;
}

int Run(std::span<const std::string_view> args, ByteSource& input, ByteSink& out,
        ByteSink& errors) {
  if (!args.empty() && args.front() == "mash") {
    return RunMashCli(args.subspan(1), input, out, errors);
  }
  if (!args.empty() && args.front() == "water")
    return RunWater(args.subspan(1), input, out, errors);
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    WriteMessageLine(errors, "hopvale-calc: " + parsed.error);
    WriteMessageLine(errors, "Try 'hopvale-calc --help'.");
    return 2;
  }
  const CliOptions& options = parsed.options;
  if (options.mode == RunMode::kHelp || options.mode == RunMode::kVersion) {
    return WriteOutput(out, errors,
                       options.mode == RunMode::kHelp ? HelpText(options.units) : VersionText())
               ? 0
               : 2;
  }
  if (options.decimalMark) SetDecimalMark(*options.decimalMark);
  if (options.mode == RunMode::kBatch) return RunBatch(input, out, errors, {}, options.units);
  return RunOnce(options, out, errors);
}

}  // namespace

int RunCli(std::span<const std::string_view> args, ByteSource& input, ByteSink& out,
           ByteSink& errors) noexcept {
  try {
    return Run(args, input, out, errors);
  } catch (const std::exception& failure) {
    WriteMessageLine(errors, std::string("hopvale-calc: ") + failure.what());
  } catch (...) {
    WriteMessageLine(errors, "hopvale-calc: unexpected failure");
  }
  return 2;
}

}  // namespace hopvale::cli
