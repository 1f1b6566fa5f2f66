#include "cli/batch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace hopvale::cli {
namespace {

// Every line as read ("<too long>" for a skipped one), over a source that hands out chunk bytes
// at a time, with a small block so that lines straddle refills.
std::vector<std::string> ReadAll(std::string_view input, std::size_t chunk, std::size_t block = 4,
                                 std::size_t maxLine = 64) {
  MemorySource source(input, chunk);
  LineReader reader(source, block, maxLine);
  std::vector<std::string> lines;
  std::string_view line;
  for (;;) {
    const LineReader::Status status = reader.Next(line);
    if (status == LineReader::Status::kEnd) return lines;
    lines.push_back(status == LineReader::Status::kTooLong ? "<too long>" : std::string(line));
  }
}

TEST(LineReaderTest, LineEndsAndTheLastLine) {
  const struct {
    std::string_view input;
    std::vector<std::string> lines;
  } cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a", {"a"}},                // a last line without LF counts
      {"a\n", {"a"}},              // but nothing after the final LF is a line
      {"a\n\nb", {"a", "", "b"}},  // an empty line is kept
      {"a\r\nb\r\n", {"a", "b"}},  // CR LF
      {"a\r\r\n", {"a\r"}},        // only the one CR before the LF goes
      {"a\rb\n", {"a\rb"}},        // a CR inside a line stays
      {"a\r", {"a"}},              // a CR before the end of the input goes too
      {std::string_view("a\0b\n\0", 5), {std::string("a\0b", 3), std::string("\0", 1)}},
      {"first line is long\nx", {"first line is long", "x"}},
  };
  for (const auto& c : cases) {
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{1000}}) {
      EXPECT_EQ(ReadAll(c.input, chunk), c.lines) << "input '" << c.input << "' chunk " << chunk;
    }
  }
}

TEST(LineReaderTest, LinesLongerThanTheLimitAreSkippedWholeAndTheRestGoesOn) {
  const std::string longLine(40, 'x');
  const std::string exact(16, 'y');
  const std::string input = "ok\n" + longLine + "\n" + exact + "\n" + longLine + "\r\nend\n" +
                            longLine;  // the last one without LF
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{5}, std::size_t{1000}}) {
    EXPECT_EQ(
        ReadAll(input, chunk, 4, 16),
        (std::vector<std::string>{"ok", "<too long>", exact, "<too long>", "end", "<too long>"}))
        << "chunk " << chunk;
  }
}

TEST(LineReaderTest, ALineMuchLongerThanTheBlockIsKeptWhole) {
  const std::string big(100000, '7');
  EXPECT_EQ(ReadAll(big + "\n" + big, 4096, 16, 200000), (std::vector<std::string>{big, big}));
}

TEST(LineReaderTest, MemoryStaysAtOneBlockHoweverManyLinesPass) {
  std::string input;
  for (int i = 0; i < 20000; ++i) input += "line " + std::to_string(i) + "\r\n";
  MemorySource source(input, 777);
  LineReader reader(source, 64, 1 << 20);
  std::string_view line;
  int count = 0;
  while (reader.Next(line) == LineReader::Status::kLine) {
    ASSERT_EQ(line, "line " + std::to_string(count)) << "line " << count;
    ++count;
  }
  EXPECT_EQ(count, 20000);
  EXPECT_EQ(reader.BufferBytes(), 64u);
}

}  // namespace
}  // namespace hopvale::cli
