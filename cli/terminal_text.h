// hopvale-calc's messages for a person, escaped for the terminal (base/terminal_text.h), and
// the output that says when it could not be written.
#pragma once

#include <string_view>

#include "base/terminal_text.h"
#include "cli/streams.h"

namespace hopvale::cli {

// Writes a message for a person, escaped as EscapeControls does, and a line end: every message
// of the program to standard error goes through here. A failure to write it is ignored, there
// being no better place to say so.
void WriteMessageLine(ByteSink& errors, std::string_view message);

// Writes text to out; when that fails, says so on errors with the system's reason
// ("hopvale-calc: cannot write the output: ...") and returns false.
bool WriteOutput(ByteSink& out, ByteSink& errors, std::string_view text);

}  // namespace hopvale::cli
