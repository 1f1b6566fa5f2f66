#include "cli/terminal_text.h"

#include <string>

namespace hopvale::cli {

void WriteMessageLine(ByteSink& errors, std::string_view message) {
  errors.Write(EscapeControls(message) + "\n");
}

bool WriteOutput(ByteSink& out, ByteSink& errors, std::string_view text) {
  if (out.Write(text)) return true;
  WriteMessageLine(errors,
                   "hopvale-calc: cannot write the output" + SystemReason(out.ErrorNumber()));
  return false;
}

}  // namespace hopvale::cli
