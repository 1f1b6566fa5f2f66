#include "cli/terminal_text.h"

#include <gtest/gtest.h>

namespace hopvale::cli {
namespace {

TEST(EscapeControlsTest, MessagesGoOutEscapedWithALineEnd) {
  StringSink errors;
  WriteMessageLine(errors, "line 1: \x1b[2J");
  EXPECT_EQ(errors.text, "line 1: \\x1b[2J\n");
}

}  // namespace
}  // namespace hopvale::cli
