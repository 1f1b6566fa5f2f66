// Every subcommand with nothing typed, in both unit systems, under a decimal comma from the
// locale and from --decimal-mark: the defaults are written in the mark, so the run has no fault
// and gives the figures of the decimal point, but for the mark.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "calc/decimal_mark.h"
#include "cli/cli_app.h"

namespace hopvale::cli {
namespace {

struct Subcommand {
  const char* name;
  std::vector<std::string_view> args;  // what must be typed: the chemistry needs a grist
};

struct Outcome {
  int status = -1;
  std::string out;
  std::string errors;
};

Outcome RunWith(std::vector<std::string_view> args, char systemMark) {
  SetDecimalMark(systemMark);  // as RefreshDecimalMark finds it in the locale
  MemorySource input("");
  StringSink out;
  StringSink errors;
  Outcome outcome;
  outcome.status = RunCli(args, input, out, errors);
  outcome.out = out.text;
  outcome.errors = errors.text;
  SetDecimalMark('.');
  return outcome;
}

// The TSV with every ',' after a line's first TAB read as '.': its figures in the point's form.
std::string WithPoint(const std::string& tsv) {
  std::string text = tsv;
  bool inValues = false;
  for (char& c : text) {
    if (c == '\n') inValues = false;
    if (c == '\t') inValues = true;
    if (inValues && c == ',') c = '.';
  }
  return text;
}

class DecimalMarkDefaultsTest : public testing::TestWithParam<Subcommand> {};

TEST_P(DecimalMarkDefaultsTest, NothingTypedHasNoFaultAndTheSameFiguresInEitherMark) {
  for (std::string_view units : {"--units=us", "--units=metric"}) {
    std::vector<std::string_view> args = GetParam().args;
    args.push_back(units);
    std::vector<std::string_view> tsv = args;
    tsv.push_back("--tsv");
    const Outcome point = RunWith(tsv, '.');
    ASSERT_EQ(point.status, 0) << units << "\n" << point.out << point.errors;
    ASSERT_EQ(point.out.find("fault"), std::string::npos) << units << "\n" << point.out;

    std::vector<std::string_view> option = tsv;
    option.push_back("--decimal-mark=,");
    for (const Outcome& comma : {RunWith(tsv, ','), RunWith(option, '.')}) {
      EXPECT_EQ(comma.status, 0) << units << "\n" << comma.out << comma.errors;
      EXPECT_EQ(WithPoint(comma.out), WithPoint(point.out)) << units;
      EXPECT_NE(comma.out.find(','), std::string::npos) << units << ": no figure in the mark";
      EXPECT_EQ(comma.errors, "") << units;
    }
    // The table for people and the help show the defaults in the mark too.
    const Outcome table = RunWith(args, ',');
    EXPECT_EQ(table.status, 0) << units << "\n" << table.out << table.errors;
    EXPECT_EQ(table.errors.find("fault"), std::string::npos) << table.errors;
    std::vector<std::string_view> help = args;
    help.push_back("--help");
    const Outcome helpText = RunWith(help, ',');
    EXPECT_EQ(helpText.status, 0);
    EXPECT_FALSE(std::regex_search(helpText.out, std::regex(R"(\[[0-9]+\.[0-9]+\])")))
        << helpText.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    EverySubcommand, DecimalMarkDefaultsTest,
    testing::Values(Subcommand{"volumes", {}}, Subcommand{"mash", {"mash"}},
                    Subcommand{"chemistry", {"chemistry", "--malt=10:2L:base"}},
                    Subcommand{"water", {"water", "--malt=10:2L:base"}}),
    [](const testing::TestParamInfo<Subcommand>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace hopvale::cli
