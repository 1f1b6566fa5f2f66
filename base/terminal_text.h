// Texts that came from outside (the command line, the input, a stored file's name), made safe to
// show on a terminal: both programs write every message to standard error through here.
#pragma once

#include <string>
#include <string_view>

namespace hopvale {

// text with every byte that could steer a terminal written as \xNN (two lowercase hex digits):
// the C0 controls (TAB, CR and LF among them), DEL, the C1 controls whether as single bytes or
// UTF-8 encoded, bytes 0x80-0x9F that are not part of a UTF-8 character, and the UTF-8 bytes
// of the bidirectional formatting characters (U+061C, U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069) and of the line and paragraph separators (U+2028, U+2029). Everything else,
// printable ASCII, other UTF-8 characters and the other high bytes of 8-bit code pages, passes
// unchanged. Never throws except std::bad_alloc.
std::string EscapeControls(std::string_view text);

// EscapeControls of each line of text, the LF line ends kept.
std::string EscapeControlsByLine(std::string_view text);

}  // namespace hopvale
