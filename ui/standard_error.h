// Everything hopvale writes to standard error, its own lines and Qt's, escaped for the terminal
// as hopvale-calc's are: a name, an argument or a stored file's path could otherwise carry
// control or bidirectional characters that steer the terminal showing them.
#pragma once

#include <string_view>

namespace hopvale {

// Writes "hopvale: <message>" and a line end to standard error, the message escaped with
// EscapeControls (base/terminal_text.h). A failure to write is ignored, there being no better
// place to say so.
void WriteStandardErrorLine(std::string_view message);

// From now on Qt's messages (its warnings, and the fatal error before it ends the program) are
// escaped line by line, the line ends kept, before Qt's own handler formats and writes them as
// always. Needs no QCoreApplication; call first thing in main. Once is enough: later calls do
// nothing.
void EscapeQtMessages();

}  // namespace hopvale
