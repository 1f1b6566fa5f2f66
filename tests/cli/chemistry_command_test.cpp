// hopvale-calc chemistry (also water), in process: the table, TSV and batch rows, the faults on
// their fields, the solver, and the command line's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "chemistry/chemistry_fields.h"
#include "cli/chemistry_options.h"
#include "cli/cli_app.h"

namespace hopvale::cli {
namespace {

// Drives the water command through RunCli inside the test process, with standard input taken from
// a string and both outputs caught in strings. A test hands its options to Run, which puts the
// command name in front, and then checks the status, the output and the messages. Outside batch
// mode a field's fault gives status 1 and a warning leaves 0; a refused command line gives 2, as
// does a batch with a skipped line. The decimal mark is shared by the process, so it is set to '.'
// around each test. Each Run empties the captured texts first, so anything needed from an earlier
// run must be taken out before the next one.
class ChemistryCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { SetDecimalMark('.'); }
  void TearDown() override { SetDecimalMark('.'); }

  // The arguments and the input are views, so the strings behind them must live until the call
  // returns; a temporary built in the call itself does.
  int Run(std::vector<std::string_view> args, std::string_view input = {}) {
    args.insert(args.begin(), "water");
    MemorySource source(input);
    out.text.clear();
    errors.text.clear();
    return RunCli(args, source, out, errors);
  }

  // The added newline pins the end of the line, so a line ending in 75 is not taken for one ending
  // in 7. The start is not pinned, which is why callers give the label or key in full.
  bool OutHas(const std::string& line) const {
    return out.text.find(line + "\n") != std::string::npos;
  }

  StringSink out;
  StringSink errors;
};

// The same six ions as the chemistry fixture's tap water. The 22 lb of malt equal the default
// Grain Bill, so no message about the grist's weight gets into the error text.
constexpr std::string_view kTap[] = {"--calcium=50",     "--magnesium=10", "--sodium=15",
                                     "--sulfate=40",     "--chloride=30",  "--bicarbonate=120",
                                     "--malt=22:2L:base"};

// Adds options to the tap water but cannot replace one of them, because an option given twice is
// refused with status 2. A test that needs another calcium or malt writes its own list. The views
// are copied, and the literals behind them outlive the call.
std::vector<std::string_view> Tap(std::initializer_list<std::string_view> more = {}) {
  std::vector<std::string_view> args(std::begin(kTap), std::end(kTap));
  args.insert(args.end(), more);
  return args;
}

TEST_F(ChemistryCommandTest, TableOnTheMainWindowsDefaultVolumes) {
  // Default main inputs: Mash Water 7.315 gal (27.69 L), Sparge Water 12.6175 gal, 22 lb.
  EXPECT_EQ(Run(Tap({"--mash-gypsum=3"})), 0);
  // 3 g x 232.8 mg/g / 27.69 L = 25.2 mg/L on top of the source's 50.
  EXPECT_TRUE(OutHas("Mash water Ca                             75 mg/L")) << out.text;
  EXPECT_TRUE(OutHas("Mash water SO4                            100 mg/L"));
  EXPECT_TRUE(OutHas("Sparge water Ca                           50 mg/L"));
  // The kettle is the mean weighted by volume: (75.2 x 7.315 + 50 x 12.6175) / 19.9325 = 59.3.
  EXPECT_TRUE(OutHas("Kettle Ca                                 59 mg/L"));
  EXPECT_TRUE(OutHas("Estimated mash pH                         5.79 pH"));
  EXPECT_TRUE(OutHas("Estimate's expected error (+-)            0.2 pH"));
  EXPECT_EQ(errors.text, "");
}

// A bad gypsum text takes away the mash calcium, which gypsum adds to, but not the mash sodium or
// the sparge water. The status is 1 even though the rest of the table is printed.
TEST_F(ChemistryCommandTest, AFaultIsReportedOnItsFieldAndTheRestIsShown) {
  EXPECT_EQ(Run(Tap({"--mash-gypsum=x"})), 1);
  EXPECT_EQ(errors.text,
            "hopvale-calc water: mash gypsum: 'x' is not a valid floating point value\n");
  // Searched without a figure, so the line must be absent whatever value it would show.
  EXPECT_EQ(out.text.find("Mash water Ca "), std::string::npos);
  EXPECT_TRUE(OutHas("Mash water Na                             15 mg/L"));
  EXPECT_TRUE(OutHas("Sparge water Ca                           50 mg/L"));
}

// 2 g in 27.69 L is 72 mg/L of chalk, well beyond the 13 mg/L of the message.
TEST_F(ChemistryCommandTest, AWarningLeavesTheStatusAtZero) {
  EXPECT_EQ(Run(Tap({"--mash-chalk=2"})), 0);
  EXPECT_EQ(errors.text,
            "hopvale-calc water: mash chalk: Chalk beyond 13 mg/L does not dissolve without CO2: "
            "it will not all dissolve\n");
}

// A water far outside the usual ranges is told on each ion, and the status stays 0.
TEST_F(ChemistryCommandTest, IonsOutsideTheirUsualRangesAreWarningsOnly) {
  EXPECT_EQ(Run({"--calcium=10", "--magnesium=80", "--sodium=300", "--sulfate=900", "--chloride=30",
                 "--malt=22:2L:base"}),
            0);
  EXPECT_NE(errors.text.find("hopvale-calc water: mash water sodium: 300 mg/L is above the usual 0 "
                             "to 150 mg/L\n"),
            std::string::npos)
      << errors.text;
  // Matched up to the colon, so the beer's own calcium figure is left open here.
  EXPECT_NE(errors.text.find("hopvale-calc water: finished beer calcium: "), std::string::npos);
  EXPECT_TRUE(OutHas("Mash water SO4:Cl ratio                   30")) << out.text;
}

// A result line is the key, the value to 15 digits and the rounded value. Messages become lines of
// the same output, so the error text stays empty while the status still tells of the fault. The
// dilution of 150 % removes the sparge calcium that depends on it.
TEST_F(ChemistryCommandTest, TsvGivesEveryDigitAndTheMessages) {
  EXPECT_EQ(Run(Tap({"--mash-gypsum=3", "--sparge-dilution=150", "--tsv"})), 1);
  EXPECT_TRUE(OutHas("mash.calcium\t75.2207206071754\t75")) << out.text;
  EXPECT_TRUE(OutHas("message\tfault\tsparge dilution\tMust be between 0 and 100 %"));
  EXPECT_EQ(out.text.find("sparge.calcium"), std::string::npos);
  EXPECT_EQ(errors.text, "");
}

// The unit system decides how the malt's weight is read: 9.98 is taken as kilograms and agrees
// with the metric Grain Bill, while 22 is then 22 kg and draws the warning.
TEST_F(ChemistryCommandTest, MetricUnitsReadTheGristInKilograms) {
  EXPECT_EQ(Run({"--units=metric", "--malt=9.98:4EBC:base", "--tsv"}), 0);
  EXPECT_TRUE(OutHas("grist.weight\t9.98\t9.98")) << out.text;
  // Distilled water is only told as soft: no message on the grist.
  EXPECT_EQ(out.text.find("\tgrist\t"), std::string::npos);
  EXPECT_TRUE(
      OutHas("message\twarning\tmash water calcium\t0 mg/L is below the usual 50 to 150 mg/L"));
  // The same grist in pounds against the metric Grain Bill is far from it.
  EXPECT_EQ(Run({"--units=metric", "--malt=22:4EBC:base", "--tsv"}), 0);
  EXPECT_TRUE(
      OutHas("message\twarning\tgrist\tThe grist weighs 22 kg, the main window's Grain "
             "Bill 9.98 kg"));
}

// Without the main result there is no water volume, but figures that rest on the source alone
// remain. The ion balance is one: cations of 3.97 and anions of 3.65 mEq/L differ by 0.32 / 7.62 =
// 4.3 %.
TEST_F(ChemistryCommandTest, TheMainCalculationsFailureLeavesTheVolumesOut) {
  EXPECT_EQ(Run(Tap({"--grain-bill=x"})), 1);
  EXPECT_NE(errors.text.find("hopvale-calc water: the main calculation failed: 'x' is not a valid "
                             "floating point value\n"),
            std::string::npos);
  EXPECT_NE(errors.text.find("Mash Water: Mash Water is not available from the main window"),
            std::string::npos);
  EXPECT_TRUE(OutHas("Source ion balance                        4.3 %"));
}

// The value of a TSV key's text in out.
double TsvValue(const std::string& text, const std::string& key) {
  // The TAB closes the key, so mash.ph is not found in a longer key that begins the same way.
  const std::size_t at = text.find(key + "\t");
  // A key that is absent gives a huge value, which fails a check with an upper bound, such as the
  // 1 mg/L left by the solver.
  if (at == std::string::npos) return 1e300;
  // The number ends at the next TAB, so this is the column with all digits, not the rounded one.
  return std::stod(text.substr(at + key.size() + 1));
}

// The first run turns known salts into ions, and the second must find those salts from the ions.
// Since the target can be met exactly, any amount left over would come from the solver.
// Bicarbonate is 0 in both the water and the target, as none of the four salts adds any.
TEST_F(ChemistryCommandTest, SolverReachesAReachableTarget) {
  // The target: distilled water with known salts in the mash.
  ASSERT_EQ(Run({"--malt=22:2L:base", "--mash-gypsum=7", "--mash-calcium-chloride=4",
                 "--mash-epsom-salt=3", "--mash-table-salt=1.5", "--tsv"}),
            0);
  std::string target = "--target=made:";
  // The order must be that of the option's NAME:CA,MG,NA,SO4,CL,HCO3, because the figures are
  // joined by position.
  for (const char* ion : {"calcium", "magnesium", "sodium", "sulfate", "chloride", "bicarbonate"}) {
    const std::string key = std::string("mash.") + ion + "\t";
    const std::size_t at = out.text.find(key) + key.size();
    // Copies the full digits up to the next TAB; the rounded column would shift the target and
    // with it the solved grams. Bicarbonate, the one name starting with b, is last and takes no
    // comma.
    target += out.text.substr(at, out.text.find('\t', at) - at) + (ion[0] == 'b' ? "" : ",");
  }
  EXPECT_EQ(Run({"--malt=22:2L:base", target,
                 "--allow=gypsum,calcium-chloride,epsom-salt,table-salt", "--tsv"}),
            0);
  EXPECT_TRUE(OutHas("solve.mash.gypsum\t7\t7")) << out.text;
  EXPECT_TRUE(OutHas("solve.mash.table-salt\t1.5\t1.5"));
  for (const char* water : {"mash.", "sparge."}) {
    for (const char* ion :
         {"calcium", "magnesium", "sodium", "sulfate", "chloride", "bicarbonate"}) {
      // The sparge water has no salts typed, yet it is solved for the same target and held to the
      // same 1 mg/L.
      EXPECT_LE(std::abs(TsvValue(out.text, std::string("remaining.") + water + ion)), 1.0)
          << water << ion;
    }
  }
  // A salt that was not allowed has no line at all, rather than a line with 0.
  EXPECT_EQ(out.text.find("solve.mash.chalk"), std::string::npos);
  EXPECT_EQ(out.text.find("message"), std::string::npos);
}

// --solve-acid: the acid's mL among the solved amounts, and the mash then on the target pH; the
// option's own amount replaced.
TEST_F(ChemistryCommandTest, TheSolverAddsTheAcidForTheTargetPh) {
  EXPECT_EQ(
      Run(Tap({"--target=amber", "--mash-phosphoric-acid=9", "--solve-acid=phosphoric", "--tsv"})),
      0)
      << out.text;
  const double ml = TsvValue(out.text, "solve.mash.phosphoric-acid");
  // The solved figure is the total for the mash: the 9 mL typed are not enough for the target, so
  // the result has to exceed them.
  EXPECT_GT(ml, 9.0);
  // The dose is rounded to 0.1 mL, so the pH is near the target rather than on it. At 10 %
  // strength that step is 0.107 mEq against 35 x 9.98 = 349 mEq per pH unit, about 0.0003, far
  // inside the tolerance.
  EXPECT_NEAR(TsvValue(out.text, "mash.ph"), 5.4, 0.01);
  EXPECT_EQ(out.text.find("solve.mash.lactic-acid"), std::string::npos);
  EXPECT_EQ(Run(Tap({"--target=amber", "--solve-acid=none", "--tsv"})), 0);
  EXPECT_EQ(out.text.find("solve.mash.phosphoric-acid"), std::string::npos);
}

// What the salts cannot reach is told after the results, the furthest ion first, with its
// remedy; --tsv gives the remedies as lines of their own.
TEST_F(ChemistryCommandTest, TheSolverTellsWhatIsLeftAndWhatToDo) {
  EXPECT_EQ(Run(Tap({"--target=pale-ale"})), 0);
  const std::string header = "\nLeft from the target, mg/L  Target  Reached  Difference\n";
  const std::size_t table = out.text.find(header);
  ASSERT_NE(table, std::string::npos) << out.text;
  // 50 is the length of the expected row with its newline. Comparing the text right behind the
  // header proves that this row comes first; a change of column widths has to change the 50 too.
  EXPECT_EQ(out.text.substr(table + header.size(), 50),
            "Mash water HCO3             0       120      +120\n");
  // Cut off before the acid's mL, so the wording is pinned here but not the dose.
  EXPECT_NE(out.text.find("\nMash water: bicarbonate stays 120 mg/L above the target; salts "
                          "cannot lower it. Add "),
            std::string::npos);
  EXPECT_EQ(Run(Tap({"--target=pale-ale", "--tsv"})), 0);
  EXPECT_NE(out.text.find("remedy\tmash\tbicarbonate\tMash water: bicarbonate stays 120 mg/L"),
            std::string::npos)
      << out.text;
  // Without a target, nothing of the solver.
  EXPECT_EQ(Run(Tap()), 0);
  EXPECT_EQ(out.text.find("Left from the target"), std::string::npos);
}

TEST_F(ChemistryCommandTest, BatchRowsOnePerLine) {
  // Adjacent literals join into one string, so the 8 that ends the first and the 8 that starts the
  // second are a single field, 88. The row has to hold exactly 33 fields.
  const std::string good =
      "50\t10\t15\t40\t30\t120\t0\t0\t3\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t8"
      "8\t10"
      "\t2\t5.4\t22:2L:base\n";
  // Status 2 tells that a line was skipped, although the good lines around it are still answered.
  EXPECT_EQ(Run({"--batch"}, good + "too\tfew\n" + good), 2);
  const std::size_t first = out.text.find('\n');
  const std::string row = out.text.substr(0, first);
  // The first column is the sum of the source's cations in mEq/L: 2.495 of calcium, 0.823 of
  // magnesium and 0.652 of sodium.
  EXPECT_EQ(row.substr(0, row.find('\t')), "3.97047457736911");
  EXPECT_EQ(out.text.substr(first + 1, 1), "\n");  // the bad line's empty row
  // The skipped line keeps an empty row, so output row n still belongs to input line n, and the
  // same input gives the same row again.
  EXPECT_EQ(out.text.substr(first + 2), row + "\n");
  EXPECT_EQ(errors.text,
            "hopvale-calc water: line 2: expected 33 TAB-separated fields, found 2; skipped\n");
  // A row with a fault carries its message in the last column.
  std::string bad = good;
  // Turns the leading 50 into -5. The row has its full count of fields, so it is answered and the
  // status stays 0; the fault is told in the row itself.
  bad.replace(0, 2, "-5");
  EXPECT_EQ(Run({"--batch"}, bad), 0);
  EXPECT_NE(out.text.find("\tsource calcium: An amount cannot be negative\n"), std::string::npos);
}

// A command line to refuse and the message expected for it, without the program's prefix and the
// closing hint, which the test adds.
struct BadLine {
  std::vector<std::string_view> args;
  const char* error;
};

// The base fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class ChemistryCommandLineTest : public ChemistryCommandTest,
                                 public testing::WithParamInterface<BadLine> {};

// The whole error text is compared, so a second message would fail too. The empty output shows
// that the refusal comes before any result is written.
TEST_P(ChemistryCommandLineTest, IsRefusedWithStatusTwo) {
  EXPECT_EQ(Run(GetParam().args), 2);
  EXPECT_EQ(errors.text, std::string("hopvale-calc water: ") + GetParam().error +
                             "\nTry 'hopvale-calc water --help'.\n");
  EXPECT_EQ(out.text, "");
}

// Two rows pair --batch with a chemistry option, once before it and once after, since the order
// must not matter. The stray 'water' is refused because Run has already given the command name.
// The colon cannot be a decimal mark, as it separates the parts of a malt.
INSTANTIATE_TEST_SUITE_P(
    Rules, ChemistryCommandLineTest,
    testing::Values(
        BadLine{{"--bicarbonate=1", "--alkalinity=2"},
                "--bicarbonate and --alkalinity exclude each other"},
        BadLine{{"--calcium=1", "--calcium=2"}, "option --calcium given twice"},
        BadLine{{"--colour=1"}, "unknown option '--colour'"},
        BadLine{{"--malt=1:2:base"},
                "--malt: a malt's colour ends in L (degrees Lovibond) or EBC, not '2'"},
        BadLine{{"--decimal-mark=:"},
                "--decimal-mark cannot be ':' (a digit, sign, exponent letter, blank, control "
                "character, ':' or ';')"},
        BadLine{{"--allow=gypsum,salt"}, "--allow: unknown salt 'salt'"},
        BadLine{{"--solve-acid=lactic"}, "--solve-acid goes with --target"},
        BadLine{{"--source-treatment=softened"},
                "--source-treatment: none or boiled, not 'softened'"},
        BadLine{{"--target=burton", "--solve-acid=citric"},
                "--solve-acid: none, lactic or phosphoric, not 'citric'"},
        BadLine{{"--batch", "--calcium=1"},
                "--batch takes the chemistry texts from standard input; only the main inputs, "
                "--units and --decimal-mark go with it"},
        BadLine{{"--target=nowhere"},
                "--target takes a built-in profile's name, NAME:CA,MG,NA,SO4,CL,HCO3 or "
                "saved:NAME, not 'nowhere'"},
        BadLine{{"--target=saved:"},
                "--target takes a built-in profile's name, NAME:CA,MG,NA,SO4,CL,HCO3 or "
                "saved:NAME, not 'saved:'"},
        BadLine{{"--malt=1:2L:base", "--batch"},
                "--batch takes the chemistry texts from standard input; only the main inputs, "
                "--units and --decimal-mark go with it"},
        BadLine{{"--tsv", "water"},
                "unexpected argument 'water' (input texts are given as "
                "--name=TEXT)"},
        BadLine{{"--version=1"}, "option --version takes no value"},
        // A text quoted in a message would otherwise forge an answer's line or column.
        BadLine{{"--tsv", "--calcium=x\nmash.ph\t4.00\t4\nz"},
                "with --tsv, --calcium cannot hold a TAB, CR or LF"},
        BadLine{{"--tsv", "--malt=1\r:2L:base"}, "with --tsv, --malt cannot hold a TAB, CR or LF"},
        BadLine{{"--tsv", "--grain-bill=x\ny"},
                "with --tsv, --grain-bill cannot hold a TAB, CR or LF"},
        BadLine{{"--tsv", "--target=a\tb:1,2,3,4,5,6"},
                "with --tsv, --target cannot hold a TAB, CR or LF"}));

// Walks the table of fields instead of a list kept here, so a field added to the table without its
// help text fails this test.
TEST_F(ChemistryCommandTest, HelpListsEveryChemistryOption) {
  EXPECT_EQ(Run({"--help"}), 0);
  for (const chemistry::ChemistryText& field : chemistry::kChemistryTexts) {
    const std::string option = "--" + std::string(field.row.key) + "=TEXT";
    EXPECT_NE(out.text.find(option), std::string::npos) << option;
  }
}

}  // namespace
}  // namespace hopvale::cli
