#include "cli/volumes_command.h"

#include <string>

#include "cli/batch.h"
#include "cli/recorded_run.h"
#include "cli/terminal_text.h"

namespace hopvale::cli {

namespace {

int RunOnce(const CommonOptions& options, ByteSink& out, ByteSink& errors) {
  const VolumeTexts texts(options);
  RecordedRun run;
  RunRecorded(texts.Texts(), run, options.units);
  std::string text;
  if (options.mode == RunMode::kTsv) {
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

}  // namespace

int RunVolumes(const CommonOptions& options, ByteSource& input, ByteSink& out, ByteSink& errors) {
  if (options.mode == RunMode::kBatch) return RunBatch(input, out, errors, {}, options.units);
  return RunOnce(options, out, errors);
}

}  // namespace hopvale::cli
