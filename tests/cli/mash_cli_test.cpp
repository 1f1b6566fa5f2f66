// hopvale-calc mash in-process: the table, the KEY/text lines, the batch rows, the command line's
// rules and its errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "cli/cli_app.h"
#include "cli/help_texts.h"
#include "cli/mash_options.h"
#include "cli/mash_report.h"
#include "cli_test_rows.h"

namespace hopvale::cli {
namespace {

class MashCliTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalMark('.'); }
  void TearDown() override { SetDecimalMark('.'); }

  int Run(std::vector<std::string_view> args, std::string_view input = {}) {
    args.insert(args.begin(), "mash");
    MemorySource source(input);
    out.text.clear();
    errors.text.clear();
    return RunCli(args, source, out, errors);
  }

  // The line of the output that starts with `start`, without its LF; empty when none does.
  std::string Line(std::string_view start) const {
    std::size_t at = 0;
    while (at < out.text.size()) {
      const std::size_t end = out.text.find('\n', at);
      const std::string_view line(out.text.data() + at, end - at);
      if (line.substr(0, start.size()) == start) return std::string(line);
      at = end + 1;
    }
    return {};
  }

  StringSink out;
  StringSink errors;
};

// The defaults: a single infusion whose strike is the water window's Strike Temp.
TEST_F(MashCliTest, WithoutOptionsTheTableIsTheSingleInfusion) {
  EXPECT_EQ(Run({}), 0);
  EXPECT_EQ(out.text,
            "Step                Kind      Target  Rest  Strike temp  Water added  Water in mash  "
            "Thickness  Decoction  Pulled  Mash volume\n"
            "                              \xC2\xB0"
            "F      min   \xC2\xB0"
            "F           gal          gal            qt/lb      %          gal     gal\n"
            "1 Saccharification  infusion  150     60    160.9        7.32         7.32           "
            "1.33                          9.07\n"
            "Sparge (batch): 12.62 gal at 176.2 \xC2\xB0"
            "F\n");
  EXPECT_EQ(errors.text, "");
}

TEST_F(MashCliTest, TsvGivesEveryDigitBesideTheBrewDayFigure) {
  EXPECT_EQ(Run({"--tsv"}), 0);
  EXPECT_EQ(out.text,
            "step.1.name\tSaccharification\n"
            "step.1.kind\tinfusion\n"
            "step.1.target\t150\t150\n"
            "step.1.rest\t60\t60\n"
            "step.1.strike-temp\t160.857468581293\t160.9\n"
            "step.1.added-water\t7.31500000000233\t7.32\n"
            "step.1.water-after\t7.31500000000233\t7.32\n"
            "step.1.thickness-after\t1.32999999999993\t1.33\n"
            "step.1.mash-volume\t9.07499999999709\t9.07\n"
            "sparge.kind\tbatch\n"
            "sparge.water\t12.6175000000221\t12.62\n"
            "sparge.temp\t176.180017581908\t176.2\n");
}

TEST_F(MashCliTest, StepsTemplatesAndScheduleOptionsReachTheSchedule) {
  EXPECT_EQ(Run({"--step=Protein rest:infusion:122:20", "--step", "Sacch: main:infusion:152:60",
                 "--step=Out:decoction:168:", "--sparge=fly", "--tun-capacity=12", "--tsv"}),
            0);
  EXPECT_NE(out.text.find("step.2.name\tSacch: main\n"), std::string::npos);
  EXPECT_NE(out.text.find("step.2.added-water\t4.18698255114577\t4.19\n"), std::string::npos);
  EXPECT_NE(out.text.find("step.3.decoction-fraction\t"), std::string::npos);
  EXPECT_EQ(out.text.find("step.3.rest"), std::string::npos);  // an empty MINUTES: no rest
  EXPECT_NE(out.text.find("step.2.warning\tThe mash, 13.26 gal, is more than the tun holds, "
                          "12 gal, after step 2.\n"),
            std::string::npos);
  EXPECT_NE(out.text.find("sparge.temp\t168\t168\n"), std::string::npos);

  EXPECT_EQ(Run({"--template=hochkurz", "--units=metric", "--grain-bill=5"}), 0);
  EXPECT_EQ(Line("2 Dextrinization rest").substr(0, 42),
            "2 Dextrinization rest  direct    72      3");
  EXPECT_NE(Line("                        ")
                .find("\xC2\xB0"
                      "C"),
            std::string::npos);
}

TEST_F(MashCliTest, FaultsAreToldAfterTheTableAndTheRestStillShows) {
  EXPECT_EQ(Run({"--step=Dough:infusion:122:20", "--step=Back:infusion:120:5",
                 "--step=Out:decoction:168:10"}),
            1);
  EXPECT_EQ(Line("2 Back"), "2 Back   infusion   120     5");
  EXPECT_NE(Line("3 Out").find(" 52.2"), std::string::npos);  // the decoction's share stays
  EXPECT_EQ(Line("Step 2:"),
            "Step 2: The target, 120 \xC2\xB0"
            "F, is not above the previous step's 122 \xC2\xB0"
            "F: an infusion or a decoction only heats the mash.");
  EXPECT_EQ(Line("Step 3:"), "Step 3: Needs the water after step 2.");
  EXPECT_EQ(Line("Sparge"), "Sparge (batch):");
  EXPECT_EQ(errors.text, "");
}

TEST_F(MashCliTest, AWaterCalculationFailureIsToldAndFailsTheRun) {
  EXPECT_EQ(Run({"--grain-bill=", "--step=Dough:infusion:122:20"}), 1);
  EXPECT_EQ(Line("Water calculation:"),
            "Water calculation: '' is not a valid floating point value.");
  EXPECT_EQ(Run({"--grain-bill=", "--tsv"}), 1);
  EXPECT_NE(out.text.find("\nwater.error\tEConvertError\t'' is not a valid floating point value\n"),
            std::string::npos);
}

TEST_F(MashCliTest, TheCalibrationTellsWhatToKeep) {
  EXPECT_EQ(Run({"--dough-in-reached=147", "--tun-mass=8", "--tun-specific-heat=0.12"}), 0);
  EXPECT_EQ(Line("Tun calibration: Note"),
            "Tun calibration: Note: The tun took up as much heat as 3.9 lb of water would.");
  // Kept as a brew day reads it; --tsv and --batch give every digit beside it.
  EXPECT_EQ(Line("Tun calibration: to keep"),
            "Tun calibration: to keep it, --tun-mass=8 --tun-specific-heat=0.487 "
            "--tun-calibrations=\"3.9\"");
  EXPECT_EQ(Run({"--dough-in-reached=147", "--tun-mass=8", "--tun-specific-heat=0.12", "--tsv"}),
            0);
  EXPECT_NE(out.text.find("\ncalibration.keep-tun-specific-heat\t0.487435677085614\t0.487\n"),
            std::string::npos);

  // With two earlier readings, the mean of the three is kept: (3.5 + 4.1 + 3.899) ÷ 3.
  EXPECT_EQ(Run({"--dough-in-reached=147", "--tun-mass=8", "--tun-specific-heat=0.12",
                 "--tun-calibrations=3.5 4.1"}),
            0);
  EXPECT_EQ(Line("Tun calibration: Note"),
            "Tun calibration: Note: The tun took up as much heat as 3.9 lb of water would. With "
            "the earlier calibrations, 3 in all: 3.83 lb on average, 0.6 lb from the lowest to "
            "the highest.");
  EXPECT_EQ(Line("Tun calibration: to keep"),
            "Tun calibration: to keep it, --tun-mass=8 --tun-specific-heat=0.479 "
            "--tun-calibrations=\"3.5 4.1 3.9\"");
}

// A decoction's boil and a thick pull in the step's kind, batch sparges, the water's
// temperature and the boil's: the columns that came later show where a step has them.
TEST_F(MashCliTest, DecoctionsAndSpargesAsBrewed) {
  EXPECT_EQ(Run({"--step=Dough:infusion:122:20", "--step=Sacch:decoction boil=15 grain=60:149:45",
                 "--step=Rest:infusion:158:20", "--sparge-batches=2"}),
            0);
  EXPECT_NE(Line("Step").find("Mash volume  Added at  Boil  Grain pulled"), std::string::npos);
  // 30 % of the mash's heat, (8.8 + 7.315 × 8.31) × 0.3 = 20.88, in a pull of 60 % grain at
  // 0.4 and 40 % water: 32.62 lb, of it 19.57 lb of grain and 1.57 gal of water, 3.14 gal.
  EXPECT_NE(Line("2 Sacch").find("30         3.14    9.07         212       15    19.57"),
            std::string::npos);
  EXPECT_NE(Line("3 Rest").find("212"), std::string::npos);
  EXPECT_NE(Line("Sparge").find(" in 2 batches of "), std::string::npos);
  EXPECT_NE(Line("Sparge").find(", the others at 168 \xC2\xB0"), std::string::npos);
}

TEST_F(MashCliTest, BatchRowsHoldEveryResultAndBadLinesAreReported) {
  const std::string water = test::InputLine();
  const std::string fields = "0\t0\t\t212\t212\t168\t\t\tbatch";
  const std::string good = water + "\t" + fields + "\tSacch:infusion::60";
  const std::string bad = water + "\t" + fields + "\tSacch:stir::60";
  EXPECT_EQ(Run({"--batch"}, good + "\n" + bad + "\r\n" + water + "\n" + good), 2);
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < out.text.size();) {
    const std::size_t end = out.text.find('\n', at);
    lines.push_back(out.text.substr(at, end - at));
    at = end + 1;
  }
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[3], lines[0]);
  EXPECT_EQ(std::count(lines[0].begin(), lines[0].end(), '\t') + 1,
            static_cast<std::ptrdiff_t>(kMashBatchOutputColumns));
  EXPECT_EQ(lines[0].substr(0, lines[0].find("\t\t")),
            "150\t60\t160.857468581293\t7.31500000000233\t7.31500000000233\t1.32999999999993");
  EXPECT_NE(lines[0].find("\t12.6175000000221\t176.180017581908\t"), std::string::npos);
  EXPECT_EQ(
      errors.text,
      "hopvale-calc mash: line 2: --step kind is infusion, direct or decoction, not 'stir'; "
      "skipped\n"
      "hopvale-calc mash: line 3: expected 21 to 30 TAB-separated fields, found 11; skipped\n");
}

// A fault in a batch row is data: the run still exits 0 when every line is well formed.
TEST_F(MashCliTest, BatchFaultsAreData) {
  const std::string line =
      test::InputLine({{7, "x"}}) + "\t0\t0\t\t212\t212\t168\t\t\tfly\tA:infusion:150:60";
  EXPECT_EQ(Run({"--batch"}, line), 0);
  EXPECT_NE(out.text.find("\tWater calculation: 'x' is not a valid floating point value. The "
                          "water calculation stopped before Grain Bill"),
            std::string::npos);
}

struct UsageRow {
  const char* name;
  std::vector<std::string_view> args;
  const char* error;
};

void PrintTo(const UsageRow& row, std::ostream* out) {
  *out << row.name;
}

class MashUsage : public MashCliTest, public testing::WithParamInterface<UsageRow> {};

TEST_P(MashUsage, IsRefusedWithItsReason) {
  EXPECT_EQ(Run(GetParam().args), 2);
  EXPECT_EQ(out.text, "");
  EXPECT_EQ(errors.text, "hopvale-calc mash: " + std::string(GetParam().error) +
                             "\nTry 'hopvale-calc mash --help'.\n");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, MashUsage,
    testing::Values(
        UsageRow{"StepWithoutItsParts",
                 {"--step=Sacch:152:60"},
                 "--step takes NAME:KIND:TEMP:MINUTES, not 'Sacch:152:60'"},
        UsageRow{"UnknownKind",
                 {"--step=Sacch:boil:152:60"},
                 "--step kind is infusion, direct or decoction, not 'boil'"},
        UsageRow{"ElevenSteps",
                 {"--step=a:infusion:1:1", "--step=a:infusion:1:1", "--step=a:infusion:1:1",
                  "--step=a:infusion:1:1", "--step=a:infusion:1:1", "--step=a:infusion:1:1",
                  "--step=a:infusion:1:1", "--step=a:infusion:1:1", "--step=a:infusion:1:1",
                  "--step=a:infusion:1:1", "--step=a:infusion:1:1"},
                 "at most 10 --step options"},
        UsageRow{"StepsAndTemplate",
                 {"--step=a:infusion:1:1", "--template=hochkurz"},
                 "--step and --template cannot be combined: give the steps one way"},
        UsageRow{"UnknownTemplate",
                 {"--template=triple"},
                 "--template takes one of single-infusion, protein-rest, hochkurz, "
                 "single-decoction, double-decoction, not 'triple'"},
        UsageRow{"SpargeKind", {"--sparge=hot"}, "--sparge takes 'batch' or 'fly', not 'hot'"},
        UsageRow{"BoilOnAnInfusion",
                 {"--step=a:infusion boil=10:150:60"},
                 "--step takes 'boil=10' only after the kind decoction"},
        UsageRow{"DecoctionWordUnknown",
                 {"--step=a:infusion::60", "--step=b:decoction thick:160:10"},
                 "--step's decoction takes boil=MINUTES and grain=PERCENT, each once, not 'thick'"},
        UsageRow{"DecoctionWordTwice",
                 {"--step=a:infusion::60", "--step=b:decoction boil=5 boil=6:160:10"},
                 "--step's decoction takes boil=MINUTES and grain=PERCENT, each once, not "
                 "'boil=6'"},
        UsageRow{"ColonAsDecimalMark",
                 {"--decimal-mark=:"},
                 "--decimal-mark cannot be ':' (a digit, sign, exponent letter, blank, control "
                 "character, or the ':' that --step uses)"},
        UsageRow{
            "RepeatedOption", {"--tun-mass=1", "--tun-mass=2"}, "option --tun-mass given twice"},
        UsageRow{
            "ValueMissing", {"--tun-mass"}, "option --tun-mass needs a value: --tun-mass=TEXT"},
        UsageRow{"FlagWithAValue", {"--tsv=1"}, "option --tsv takes no value"},
        UsageRow{"UnknownOption", {"--tun-volume=3"}, "unknown option '--tun-volume'"},
        UsageRow{
            "BareArgument", {"152"}, "unexpected argument '152' (texts are given as --name=TEXT)"},
        UsageRow{"BatchWithInputs",
                 {"--batch", "--grain-bill=3"},
                 "--batch takes its texts from standard input, not from options"},
        UsageRow{"BatchWithTsv",
                 {"--batch", "--tsv"},
                 "--batch cannot be combined with --tsv (its rows are TSV already)"},
        UsageRow{"TsvTextWithATab",
                 {"--tsv", "--step=a\tb:infusion:1:1"},
                 "with --tsv, --step cannot hold a TAB, CR or LF"},
        UsageRow{"TsvMainTextWithALineBreak",
                 {"--tsv", "--batch-size=1\nmash.strike\t1\t1"},
                 "with --tsv, --batch-size cannot hold a TAB, CR or LF"}),
    [](const testing::TestParamInfo<UsageRow>& info) { return info.param.name; });

TEST_F(MashCliTest, HelpWinsAndTheWaterHelpPointsToIt) {
  EXPECT_EQ(Run({"--tun-mass=1", "--help", "--units=metric"}), 0);
  EXPECT_EQ(out.text, MashHelpText(UnitSystem::kMetric));
  EXPECT_NE(out.text.find("--tun-mass=TEXT             Tun mass (kg) [0]\n"), std::string::npos);

  MemorySource source("");
  const std::vector<std::string_view> args{"--help"};
  ASSERT_EQ(RunCli(args, source, out, errors), 0);
  EXPECT_NE(out.text.find("hopvale-calc mash [OPTIONS]"), std::string::npos);

  // The subcommand is a first argument only.
  const std::vector<std::string_view> later{"--grain-bill=2", "mash"};
  EXPECT_EQ(RunCli(later, source, out, errors), 2);
}

class TerminalSink : public StringSink {
 public:
  bool IsTerminal() const override { return true; }
};

TEST_F(MashCliTest, StepNamesCannotSteerATerminal) {
  const std::vector<std::string_view> args{"mash", "--step=\x1b]0;x\a:infusion::60"};
  MemorySource source("");
  TerminalSink terminal;
  EXPECT_EQ(RunCli(args, source, terminal, errors), 0);
  EXPECT_NE(terminal.text.find("1 \\x1b]0;x\\x07  infusion"), std::string::npos);
  EXPECT_EQ(terminal.text.find('\x1b'), std::string::npos);
}

TEST(StepSpec, TheLastThreeColonsEndTheName) {
  std::string why;
  const auto step = ParseStepText("Rest: long:decoction:64.5:", &why);
  ASSERT_TRUE(step.has_value());
  EXPECT_EQ(step->name, "Rest: long");
  EXPECT_EQ(step->kind, mash::StepKind::kDecoction);
  EXPECT_EQ(step->target, "64.5");
  EXPECT_EQ(step->restMinutes, "");
  EXPECT_FALSE(ParseStepText(":infusion:", &why).has_value());
  const auto thick = ParseStepText("Out:decoction  grain=55.5 boil=20:76:10", &why);
  ASSERT_TRUE(thick.has_value()) << why;
  EXPECT_EQ(thick->boilMinutes, "20");
  EXPECT_EQ(thick->grainShare, "55.5");
  EXPECT_EQ(thick->target, "76");
  const auto bare = ParseStepText(":direct::", &why);
  ASSERT_TRUE(bare.has_value());
  EXPECT_EQ(bare->name, "");
}

}  // namespace
}  // namespace hopvale::cli
