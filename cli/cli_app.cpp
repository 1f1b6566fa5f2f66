#include "cli/cli_app.h"

#include <cstddef>
#include <exception>
#include <string>

#include "calc/decimal_mark.h"
#include "cli/batch_runner.h"
#include "cli/cli_options.h"
#include "cli/help_text.h"
#include "cli/recorded_run.h"
#include "cli/run_formats.h"

namespace hopvale::cli {

namespace {

int RunOnce(const CliOptions& options, ByteSink& out, ByteSink& errors) {
  InputTexts texts = InitialInputTexts();
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (options.inputs[i]) texts[i] = *options.inputs[i];
  }
  RecordedRun run;
  RunRecorded(texts, run);
  std::string text;
  if (options.mode == RunMode::kNameText) {
    AppendNameTextLines(run, text);
  } else {
    AppendResultTable(run, text);
  }
  // The results go out before the message, so that both read in order on one terminal.
  if (!out.Write(text)) {
    errors.Write("hopvale-calc: cannot write the output\n");
    return 2;
  }
  if (!run.failed) return 0;
  if (options.mode == RunMode::kTable) errors.Write(ErrorBoxLine(run));
  return 1;
}

int Run(std::span<const std::string_view> args, ByteSource& input, ByteSink& out,
        ByteSink& errors) {
  const ParsedCommandLine parsed = ParseCommandLine(args);
  if (!parsed.error.empty()) {
    errors.Write("hopvale-calc: " + parsed.error + "\nTry 'hopvale-calc --help'.\n");
    return 2;
  }
  const CliOptions& options = parsed.options;
  if (options.mode == RunMode::kHelp || options.mode == RunMode::kVersion) {
    if (out.Write(options.mode == RunMode::kHelp ? HelpText() : VersionText())) return 0;
    errors.Write("hopvale-calc: cannot write the output\n");
    return 2;
  }
  if (options.decimalMark) SetDecimalMark(*options.decimalMark);
  if (options.mode == RunMode::kBatch) return RunBatch(input, out, errors);
  return RunOnce(options, out, errors);
}

}  // namespace

int RunCli(std::span<const std::string_view> args, ByteSource& input, ByteSink& out,
           ByteSink& errors) noexcept {
  try {
    return Run(args, input, out, errors);
  } catch (const std::exception& failure) {
    errors.Write(std::string("hopvale-calc: ") + failure.what() + "\n");
  } catch (...) {
    errors.Write("hopvale-calc: unexpected failure\n");
  }
  return 2;
}

}  // namespace hopvale::cli
