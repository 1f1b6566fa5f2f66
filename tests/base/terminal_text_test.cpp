#include "base/terminal_text.h"

#include <gtest/gtest.h>

#include <string>

namespace hopvale {
namespace {

TEST(EscapeControlsTest, EscapesWhatCouldSteerATerminalAndKeepsTheRest) {
  const struct {
    std::string text;
    std::string shown;
  } cases[] = {
      {"12.5 qts.", "12.5 qts."},
      {"\x1b]0;title\a", "\\x1b]0;title\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\t\r\n\x7f", "\\x09\\x0d\\x0a\\x7f"},
      {"\\x1b", "\\x1b"},  // text that only looks like an escape stays as it is
      // UTF-8 characters stay, C1 controls go, encoded or as single bytes.
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xba", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xba"},
      {"\xc2\x9b"
       "31m",
       "\\xc2\\x9b31m"},
      {"\x9b"
       "31m",
       "\\x9b31m"},
      {"\xc2\xa0", "\xc2\xa0"},  // a no-break space is no control
      // Bytes outside UTF-8: those of an 8-bit code page's printable half stay.
      {"1\xb7"
       "5",
       "1\xb7"
       "5"},
      {"\xe2\x82", "\xe2\\x82"},          // a character cut short
      {"\xc0\x80", "\xc0\\x80"},          // an overlong NUL
      {"\xed\xa0\x80", "\xed\xa0\\x80"},  // a surrogate
      // Bidirectional formatting reorders what follows it: escaped, the first and last of each
      // range and the characters just outside them.
      {"'\xe2\x80\xaetxt.exe'", "'\\xe2\\x80\\xaetxt.exe'"},  // U+202E
      {"\xe2\x80\xaa\xe2\x81\xa6\xe2\x81\xa9", "\\xe2\\x80\\xaa\\xe2\\x81\\xa6\\xe2\\x81\\xa9"},
      {"\xd8\x9c\xe2\x80\x8e\xe2\x80\x8f", "\\xd8\\x9c\\xe2\\x80\\x8e\\xe2\\x80\\x8f"},
      {"\xe2\x80\xa8\xe2\x80\xa9", "\\xe2\\x80\\xa8\\xe2\\x80\\xa9"},  // line, paragraph separator
      {"\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa",
       "\xe2\x80\x8d\xe2\x80\xaf\xe2\x81\xa5\xe2\x81\xaa"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EscapeControls(c.text), c.shown) << ::testing::PrintToString(c.text);
  }
}

TEST(EscapeControlsTest, ByLineKeepsTheLineEnds) {
  EXPECT_EQ(EscapeControlsByLine("a\tb\n\x1b\n\n"), "a\\x09b\n\\x1b\n\n");
  EXPECT_EQ(EscapeControlsByLine("no end\r"), "no end\\x0d");
}

}  // namespace
}  // namespace hopvale
