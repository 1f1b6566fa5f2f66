#include "cli/terminal_text.h"

#include <string>

namespace hopvale::cli {

void WriteMessageLine(ByteSink& errors, std::string_view message) {
  errors.Write(EscapeControls(message) + "\n");
}

}  // namespace hopvale::cli
