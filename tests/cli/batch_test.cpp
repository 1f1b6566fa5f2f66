#include "cli/batch.h"

#include <gtest/gtest.h>

#include <cerrno>

#include <string>
#include <system_error>
#include <vector>

#include "calc/decimal_mark.h"
#include "cli_test_rows.h"

namespace hopvale::cli {
namespace {

using testing::BatchRow;
using testing::DefaultResults;
using testing::InputLine;

class BatchRunnerTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalMark('.'); }
  void TearDown() override { SetDecimalMark('.'); }

  int Run(std::string_view input, BatchLimits limits = {}, std::size_t chunk = 1 << 20) {
    MemorySource source(input, chunk);
    out.text.clear();
    errors.text.clear();
    return RunBatch(source, out, errors, limits);
  }

  StringSink out;
  StringSink errors;
};

TEST_F(BatchRunnerTest, EachLineIsAnIndependentRunWithItsResultsAndFailure) {
  const struct {
    std::string line;
    std::string row;
  } cases[] = {
      {InputLine(), BatchRow(DefaultResults())},
      // A failing read: the results before it, the rest empty.
      {InputLine({{7, ""}}),
       BatchRow(DefaultResults(9), "EConvertError", "'' is not a valid floating point value")},
      {InputLine({{4, "x"}, {5, "y"}}),
       BatchRow(DefaultResults(5), "EConvertError", "'x' is not a valid floating point value")},
      {InputLine({{0, "1e38"}}), BatchRow({}, "EOverflow", "Floating point overflow")},
      {InputLine({{8, "0"}}),
       BatchRow({"40", "44", "47.5", "1.89999999999964", "49.4000000000233", "9.88000000000466",
                 "59.2800000000279", "14.820000000007", "61.0300000000279", "18.7000000000116",
                 "79.7300000000978", "19.9325000000244", "0", "19.9325000000244"},
                "EZeroDivide", "Floating point division by zero")},
      {InputLine({{7, "0"}}),
       BatchRow({"40", "44", "47.5", "1.89999999999964", "49.4000000000233", "9.88000000000466",
                 "59.2800000000279", "14.820000000007", "61.0300000000279", "0", "61.0300000000279",
                 "15.257500000007", "0", "15.257500000007"},
                "EInvalidOp", "Invalid floating point operation")},
      {InputLine({{8, "4"}}),
       BatchRow({"40", "44", "47.5", "1.89999999999964", "49.4000000000233", "9.88000000000466",
                 "59.2800000000279", "14.820000000007", "61.0300000000279", "18.7000000000116",
                 "79.7300000000978", "19.9325000000244", "22", "-2.06749999997555",
                 "153.610108303139"})},
  };
  std::string input;
  std::string expected;
  for (const auto& c : cases) {
    input += c.line + "\n";
    expected += c.row;
  }
  // Repeating the whole set shows that no run leaves anything behind for the next.
  ASSERT_EQ(Run(input + input), 0) << errors.text;
  EXPECT_EQ(out.text, expected + expected);
  EXPECT_EQ(errors.text, "");
}

TEST_F(BatchRunnerTest, BadLinesAreNamedAndKeepTheOutputAlignedAndTheRestGoesOn) {
  const std::string good = InputLine();
  const std::string input = good + "\n" + "1\t2\n" + "\n" + good + "\t\n" + good + "\r\n" +
                            std::string(100, '9') + "\n" + good;  // last line without LF
  const BatchLimits limits{.blockBytes = 64, .maxLineBytes = 90};
  for (const std::size_t chunk : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
    EXPECT_EQ(Run(input, limits, chunk), 2);
    const std::string row = BatchRow(DefaultResults());
    EXPECT_EQ(out.text, row + "\n\n\n" + row + "\n" + row) << "chunk " << chunk;
    EXPECT_EQ(errors.text,
              "hopvale-calc: line 2: expected 11 TAB-separated fields, found 2; skipped\n"
              "hopvale-calc: line 3: expected 11 TAB-separated fields, found 1; skipped\n"
              "hopvale-calc: line 4: expected 11 TAB-separated fields, found 12; skipped\n"
              "hopvale-calc: line 6: longer than 90 bytes; skipped\n");
  }
}

TEST_F(BatchRunnerTest, EmptyInputGivesNoOutput) {
  EXPECT_EQ(Run(""), 0);
  EXPECT_EQ(out.text, "");
}

TEST_F(BatchRunnerTest, TextsReachTheCalculationByteForByte) {
  // Blanks around a number are the calculation's to accept; NUL and other bytes are its to
  // reject, with the text unchanged in the message.
  const std::string nul = std::string("1\0", 2) + "2";
  const std::string input = InputLine({{0, " 10.0 "}}) + "\n" + InputLine({{0, nul}}) + "\n" +
                            InputLine({{0, "\xff\xfe"}}) + "\n" + InputLine({{0, "1\r2"}}) + "\n";
  ASSERT_EQ(Run(input), 0);
  EXPECT_EQ(out.text,
            BatchRow(DefaultResults()) +
                BatchRow({}, "EConvertError", "'" + nul + "' is not a valid floating point value") +
                BatchRow({}, "EConvertError", "'\xff\xfe' is not a valid floating point value") +
                BatchRow({}, "EConvertError", "'1\r2' is not a valid floating point value"));
}

TEST_F(BatchRunnerTest, MegabyteFieldsAreRunNotRefused) {
  const std::string tiny = "0." + std::string(1 << 20, '0') + "1";  // reads as zero
  const std::string junk(1 << 20, 'x');
  const std::string input = InputLine({{1, tiny}}) + "\n" + InputLine({{1, junk}}) + "\n";
  ASSERT_EQ(Run(input), 0);
  EXPECT_EQ(out.text,
            BatchRow(DefaultResults()) +
                BatchRow({}, "EConvertError", "Format result longer than 4096 characters"));
}

TEST_F(BatchRunnerTest, DecimalMarkAppliesToInputsAndResults) {
  SetDecimalMark(',');
  ASSERT_EQ(Run(InputLine({{0, "10,0"}, {3, "3,5"}, {6, "1,75"}, {7, "22"}, {8, "1,33"}}) + "\n" +
                InputLine()),
            0);
  EXPECT_EQ(out.text.substr(0, out.text.find('\n')),
            "40\t44\t47,5\t1,89999999999964\t49,4000000000233\t9,88000000000466\t59,2800000000279"
            "\t14,820000000007\t61,0300000000279\t18,7000000000116\t79,7300000000978"
            "\t19,9325000000244\t7,31500000000233\t12,6175000000221\t160,857468581293\t\t");
  EXPECT_NE(out.text.find("\tEConvertError\t'10.0' is not a valid floating point value\n"),
            std::string::npos);
}

class FailingSink : public ByteSink {
 public:
  bool Write(std::string_view) override {
    ++writes;
    errorNumber_ = ENOSPC;
    return false;
  }
  int writes = 0;
};

TEST_F(BatchRunnerTest, AFailedWriteEndsTheRunWithStatusTwo) {
  std::string input;
  for (int i = 0; i < 1000; ++i) input += InputLine() + "\n";
  MemorySource source(input, 512);
  FailingSink sink;
  EXPECT_EQ(RunBatch(source, sink, errors, {.blockBytes = 256}), 2);
  EXPECT_EQ(sink.writes, 1);
  EXPECT_EQ(errors.text, "hopvale-calc: cannot write the output: " +
                             std::generic_category().message(ENOSPC) + "\n");
}

class FailingSource : public ByteSource {
 public:
  explicit FailingSource(std::string_view first) : first_(first) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    MemorySource once(first_);
    const std::size_t n = once.Read(buffer, capacity);
    first_ = {};
    if (n == 0) SetFailed(EIO);
    return n;
  }

 private:
  std::string_view first_;
};

TEST_F(BatchRunnerTest, AReadFailureIsReportedAfterTheRowsReadSoFar) {
  const std::string input = InputLine() + "\n";
  FailingSource source(input);
  EXPECT_EQ(RunBatch(source, out, errors), 2);
  EXPECT_EQ(out.text, BatchRow(DefaultResults()));
  // The system's own words, which differ between C libraries.
  EXPECT_EQ(errors.text, "hopvale-calc: cannot read the input (stopped after line 1): " +
                             std::generic_category().message(EIO) + "\n");
}

// Hands out one line per read and notes what the output held when each read began.
class OneLinePerRead : public ByteSource {
 public:
  OneLinePerRead(std::string_view text, const StringSink& out) : text_(text), out_(out) {}
  std::size_t Read(char* buffer, std::size_t capacity) override {
    outputAtRead.push_back(out_.text);
    const std::size_t lf = text_.find('\n');
    MemorySource once(text_.substr(0, lf == std::string_view::npos ? text_.size() : lf + 1));
    const std::size_t n = once.Read(buffer, capacity);
    text_.remove_prefix(n);
    return n;
  }
  std::vector<std::string> outputAtRead;

 private:
  std::string_view text_;
  const StringSink& out_;
};

TEST_F(BatchRunnerTest, RowsAreWrittenBeforeWaitingForMoreInput) {
  const std::string line = InputLine() + "\n";
  const std::string input = line + line;
  OneLinePerRead source(input, out);
  ASSERT_EQ(RunBatch(source, out, errors), 0) << errors.text;
  const std::string row = BatchRow(DefaultResults());
  EXPECT_EQ(source.outputAtRead, (std::vector<std::string>{"", row, row + row}));
}

TEST(SplitInputFieldsTest, CountsFieldsAndKeepsEmptyOnes) {
  InputTexts fields;
  EXPECT_EQ(SplitInputFields("", fields), 1u);
  EXPECT_EQ(SplitInputFields("\t\t", fields), 3u);
  ASSERT_EQ(SplitInputFields("a\t\tc\td\te\tf\tg\th\ti\tj\t", fields), 11u);
  EXPECT_EQ(fields[0], "a");
  EXPECT_EQ(fields[1], "");
  EXPECT_EQ(fields[2], "c");
  EXPECT_EQ(fields[10], "");
  EXPECT_EQ(SplitInputFields(std::string(50, '\t'), fields), 51u);
}

}  // namespace
}  // namespace hopvale::cli
