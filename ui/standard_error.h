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

// From now on Qt's messages (its warnings, and the fatal error before it ends the program) go to
// standard error escaped line by line, formatted as Qt's own handler does (QT_MESSAGE_PATTERN).
// Needs no QCoreApplication; call first thing in main.
void EscapeQtMessages();

}  // namespace hopvale
