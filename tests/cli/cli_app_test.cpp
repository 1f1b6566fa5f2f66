#include "cli/cli_app.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "calc/water_fields.h"
#include "cli/command_line.h"
#include "cli/help_texts.h"
#include "cli_test_rows.h"

namespace hopvale::cli {
namespace {

class CliAppTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalMark('.'); }
  void TearDown() override { SetDecimalMark('.'); }

  int Run(std::vector<std::string_view> args, std::string_view input = {}) {
    MemorySource source(input);
    out.text.clear();
    errors.text.clear();
    return RunCli(args, source, out, errors);
  }

  StringSink out;
  StringSink errors;
};

constexpr std::string_view kDefaultTable =
    "After Keg/Bottle Loss  40 qts.\n"
    "After Fermenter Loss   44 qts.\n"
    "After Boiler Loss      47.5 qts.\n"
    "Shrinkage              1.89999999999964 qts.\n"
    "After Shrinkage        49.4000000000233 qts.\n"
    "Evaporation            9.88000000000466 qts.\n"
    "After Evaporation      59.2800000000279 qts.\n"
    "Wort Into Boiler       14.820000000007 gals.\n"
    "After Lauter Tun Loss  61.0300000000279 qts.\n"
    "Grain Loss             18.7000000000116 qts.\n"
    "After Grain Loss       79.7300000000978 qts.\n"
    "Total Water            19.9325000000244 gals.\n"
    "Mash Water             7.31500000000233 gals.\n"
    "Sparge Water           12.6175000000221 gals.\n"
    "Strike Temp            160.857468581293\n";

TEST_F(CliAppTest, WithoutOptionsTheTableShowsTheDefaultInputsResults) {
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(out.text, kDefaultTable);
  EXPECT_EQ(errors.text, "");
}

TEST_F(CliAppTest, GivenInputsTheSameAsTheDefaultsGiveTheSameTable) {
  std::vector<std::string> args;
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    args.push_back("--" + std::string(kInputFields[i].key) + "=" +
                   std::string(test::kDefaultInputs[i]));
  }
  EXPECT_EQ(Run(std::vector<std::string_view>(args.begin(), args.end())), 0);
  EXPECT_EQ(out.text, kDefaultTable);
}

TEST_F(CliAppTest, AFailurePrintsTheResultsSoFarThenTheMessageWithAFullStop) {
  EXPECT_EQ(Run({"--grain-bill="}), 1);
  EXPECT_EQ(out.text, kDefaultTable.substr(0, kDefaultTable.find("Grain Loss ")));
  EXPECT_EQ(errors.text, "'' is not a valid floating point value.\n");

  EXPECT_EQ(Run({"--batch-size=1e39"}), 1);
  EXPECT_EQ(out.text, "");
  EXPECT_EQ(errors.text, "Floating point overflow.\n");

  EXPECT_EQ(Run({"--thickness=1e-38"}), 1);
  EXPECT_NE(out.text.find("Mash Water             5.50000000000344E-38 gals.\n"),
            std::string::npos);
  EXPECT_EQ(out.text.find("Strike Temp"), std::string::npos);
  EXPECT_EQ(errors.text, "Floating point overflow.\n");
}

TEST_F(CliAppTest, TheTableShowsWhateverTheCalculationWrote) {
  EXPECT_EQ(Run({"--keg-loss=-2", "--thickness=0", "--grain-temp=150"}), 1);
  EXPECT_EQ(out.text.substr(0, out.text.find('\n')), "After Keg/Bottle Loss  38 qts.");
  EXPECT_NE(out.text.find("Mash Water             0 gals.\n"), std::string::npos);
  EXPECT_EQ(errors.text, "Invalid floating point operation.\n");

  EXPECT_EQ(Run({"--batch-size=0", "--keg-loss=3e-39", "--fermenter-loss=0", "--boiler-loss=0"}),
            0);
  EXPECT_NE(out.text.find("After Evaporation      2.99999999999964E-39 qts.\n"
                          "Wort Into Boiler       7.49999999999911E-40 gals.\n"),
            std::string::npos);
}

TEST_F(CliAppTest, NameTextLinesEndWithTheFailureAsRaised) {
  EXPECT_EQ(Run({"--tsv", "--thickness=0"}), 1);
  std::string expected;
  for (std::size_t i = 0; i < 14; ++i) {
    expected += std::string(TsvKey(kResultFields[i])) + "\t" +
                std::string(i == 12   ? "0"
                            : i == 13 ? "19.9325000000244"
                                      : test::kDefaultResults[i]) +
                "\n";
  }
  expected += "error\tEZeroDivide\tFloating point division by zero\n";
  EXPECT_EQ(out.text, expected);
  EXPECT_EQ(errors.text, "");

  EXPECT_EQ(Run({"--tsv"}), 0);
  EXPECT_EQ(out.text.substr(out.text.rfind("EditSparge")),
            "EditSpargeWater\t12.6175000000221\nEditStrikeTemp\t160.857468581293\n");
}

TEST_F(CliAppTest, DecimalMarkOptionGovernsReadingAndWriting) {
  EXPECT_EQ(Run({"--decimal-mark=,", "--tsv", "--batch-size=10,0", "--boiler-loss=3,5"}), 0);
  EXPECT_NE(out.text.find("EditAfterBoiler\t47,5\n"), std::string::npos);
  // The untouched defaults are written in the mark too: the tun loss's "1.75" reads as 1,75.
  EXPECT_NE(out.text.find("EditStrikeTemp\t160,857468581293\n"), std::string::npos) << out.text;
  EXPECT_EQ(Run({"--decimal-mark=,", "--tsv", "--tun-loss=1.75"}), 1);
  EXPECT_NE(out.text.find("error\tEConvertError\t'1.75' is not a valid floating point value\n"),
            std::string::npos);
}

TEST_F(CliAppTest, BatchModeRunsStandardInput) {
  const std::string row = test::BatchRow(test::DefaultResults());
  EXPECT_EQ(Run({"--batch"}, test::InputLine() + "\r\n" + test::InputLine()), 0);
  EXPECT_EQ(out.text, row + row);
}

TEST_F(CliAppTest, UsageErrorsGoToStandardErrorWithStatusTwo) {
  EXPECT_EQ(Run({"--batch", "--grain-bill=1"}), 2);
  EXPECT_EQ(out.text, "");
  EXPECT_EQ(errors.text,
            "hopvale-calc: --batch takes its input texts from standard input, not from input "
            "options\nTry 'hopvale-calc --help'.\n");
}

// Texts from the command line come back in messages with their control characters escaped, so
// that an argument cannot steer the terminal; the data of --tsv stays byte for byte.
TEST_F(CliAppTest, MessagesEscapeControlCharactersOfTheTextsTheyQuote) {
  EXPECT_EQ(Run({"--grain-bill=\x1b]0;x\a"}), 1);
  EXPECT_EQ(errors.text, "'\\x1b]0;x\\x07' is not a valid floating point value.\n");

  EXPECT_EQ(Run({"--grain-bill=1\n2"}), 1);
  EXPECT_EQ(errors.text, "'1\\x0a2' is not a valid floating point value.\n");

  EXPECT_EQ(Run({"--\x9b"
                 "31m"}),
            2);
  EXPECT_EQ(errors.text, "hopvale-calc: unknown option '--\\x9b31m'\nTry 'hopvale-calc --help'.\n");

  EXPECT_EQ(Run({"--tsv", "--grain-bill=\x1b"}), 1);
  EXPECT_NE(out.text.find("\nerror\tEConvertError\t'\x1b' is not"), std::string::npos);
  EXPECT_EQ(errors.text, "");
}

class TerminalSink : public StringSink {
 public:
  bool IsTerminal() const override { return true; }
};

TEST_F(CliAppTest, TheTableIsEscapedOnATerminalAlone) {
  // A decimal mark may be any byte that is no part of a number, a C1 control among them.
  const std::vector<std::string_view> args{"--decimal-mark=\x9b",
                                           "--batch-size=10",
                                           "--grain-bill=22",
                                           "--boiler-loss=3\x9b"
                                           "5",
                                           "--tun-loss=1\x9b"
                                           "75",
                                           "--thickness=1\x9b"
                                           "33"};
  EXPECT_EQ(Run(args), 0);
  EXPECT_NE(out.text.find("After Boiler Loss      47\x9b"
                          "5 qts.\n"),
            std::string::npos);

  MemorySource source("");
  TerminalSink terminal;
  EXPECT_EQ(RunCli(args, source, terminal, errors), 0);
  EXPECT_NE(terminal.text.find("After Boiler Loss      47\\x9b5 qts.\n"), std::string::npos);
  EXPECT_EQ(terminal.text.find('\x9b'), std::string::npos);
}

// The default metric inputs are the US ones converted to what a brewer reads, so the results
// are near, not equal, to the worked example's in litres and degrees C; they show 11 significant
// digits, no more than the quantities hold.
constexpr std::string_view kMetricDefaultTable =
    "After Keg/Bottle Loss  37.85 L\n"
    "After Fermenter Loss   41.64 L\n"
    "After Boiler Loss      44.95 L\n"
    "Shrinkage              1.798 L\n"
    "After Shrinkage        46.748 L\n"
    "Evaporation            9.3496 L\n"
    "After Evaporation      56.0976 L\n"
    "Wort Into Boiler       56.0976 L\n"
    "After Lauter Tun Loss  57.7576 L\n"
    "Grain Loss             17.698516492 L\n"
    "After Grain Loss       75.456116492 L\n"
    "Total Water            75.456116492 L\n"
    "Mash Water             27.6446 L\n"
    "Sparge Water           47.811516492 L\n"
    "Strike Temp            71.647315716 \xC2\xB0"
    "C\n";

TEST_F(CliAppTest, UnitsChooseTheTablesUnitsAndDefaultsUsBeingTheTableOfOld) {
  EXPECT_EQ(Run({"--units=us"}), 0);
  EXPECT_EQ(out.text, kDefaultTable);
  EXPECT_EQ(Run({"--units=metric"}), 0);
  EXPECT_EQ(out.text, kMetricDefaultTable);
  // A metric failure says what the US one says.
  EXPECT_EQ(Run({"--units=metric", "--thickness=0"}), 1);
  EXPECT_EQ(errors.text, "Floating point division by zero.\n");
  EXPECT_EQ(Run({"--units=metric", "--tsv", "--grain-bill=x"}), 1);
  EXPECT_NE(out.text.find("error\tEConvertError\t'x' is not a valid floating point value\n"),
            std::string::npos);
}

TEST_F(CliAppTest, MetricHelpNamesMetricUnitsAndDefaults) {
  EXPECT_EQ(Run({"--units=metric", "--help"}), 0);
  EXPECT_EQ(out.text, HelpText(UnitSystem::kMetric));
  EXPECT_NE(out.text.find("Batch Size (L) [37.85]"), std::string::npos);
  EXPECT_NE(out.text.find("Thickness (L/kg) [2.77]"), std::string::npos);
  EXPECT_NE(out.text.find("Grain Temp (\xC2\xB0"
                          "C) [23.9]"),
            std::string::npos);
  EXPECT_NE(out.text.find("Boil Time (hrs.) [2]"), std::string::npos);
  EXPECT_EQ(out.text.find("gals."), std::string::npos);
}

TEST_F(CliAppTest, HelpAndVersion) {
  EXPECT_EQ(Run({"--version"}), 0);
  EXPECT_EQ(out.text, "hopvale-calc " HOPVALE_VERSION "\n");
  EXPECT_EQ(Run({"--help"}), 0);
  EXPECT_EQ(out.text, HelpText());
  for (const auto& field : kInputFields) {
    EXPECT_NE(out.text.find(std::string("--").append(field.key) + "=TEXT"), std::string::npos);
    EXPECT_NE(out.text.find(std::string("[").append(field.defaultText.us) + "]"),
              std::string::npos);
  }
  EXPECT_EQ(errors.text, "");
}

}  // namespace
}  // namespace hopvale::cli
