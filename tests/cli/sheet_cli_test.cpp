// hopvale-calc sheet: the day's figures are the subcommands' own brew-day texts, in US and
// metric, with a dot and a comma, and nothing the calculations cannot give is made up.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "cli/cli_app.h"
#include "cli_test_rows.h"

namespace hopvale::cli {
namespace {

// Runs the sheet and the mash and chemistry subcommands on the same typed options, then looks in
// the sheet for lines built from the texts the other two print. Output adds the case's units and
// decimal mark to every run, so all three work in the same system. BrewDay turns a --tsv output
// into a map from key to brew-day text. Typed writes the options with the mark already in their
// numbers, so the mark given to it must be the one in the SheetCase.
struct SheetCase {
  const char* units;
  const char* mark;
  std::vector<std::string> typed;  // the schedule's steps and the chemistry's texts
  const char* volume;
  const char* degrees;
};

class SheetCliTest : public ::testing::TestWithParam<SheetCase> {
 protected:
  // Half of the cases run with a comma, which is process-wide and must not reach later tests.
  void TearDown() override { SetDecimalMark('.'); }

  // args is taken by value, so the units and the mark are added to a copy and the caller's list
  // can be used again.
  std::string Output(std::vector<std::string> args) {
    args.push_back(std::string("--units=") + GetParam().units);
    args.push_back(std::string("--decimal-mark=") + GetParam().mark);
    std::vector<std::string_view> views(args.begin(), args.end());
    MemorySource source({});
    StringSink out;
    StringSink errors;
    EXPECT_EQ(RunCli(views, source, out, errors), 0) << errors.text << out.text;
    return out.text;
  }

  // The brew-day texts of a subcommand's --tsv output, by key.
  std::map<std::string, std::string> BrewDay(std::vector<std::string> args) {
    args.push_back("--tsv");
    const std::string tsv = Output(std::move(args));
    std::map<std::string, std::string> texts;
    std::size_t at = 0;
    while (at < tsv.size()) {
      const std::size_t end = tsv.find('\n', at);
      const std::string line = tsv.substr(at, end - at);
      at = end + 1;
      // The key ends at the first tab and the brew-day text starts after the last one, so columns
      // between them are dropped: key, a, b gives b under key. If a key comes twice, the later
      // line wins.
      const std::size_t last = line.rfind('\t');
      texts[line.substr(0, line.find('\t'))] = line.substr(last + 1);
    }
    return texts;
  }
};

TEST_P(SheetCliTest, TheDaysFiguresAreTheSubcommandsBrewDayTexts) {
  const SheetCase& c = GetParam();
  std::vector<std::string> mash = {"mash"};
  std::vector<std::string> chemistry = {"chemistry"};
  std::vector<std::string> sheet = {"sheet"};
  // Options that start with --step go to mash and the rest to chemistry, while the sheet gets them
  // all in their typed order.
  for (const std::string& option : c.typed) {
    (option.rfind("--step", 0) == 0 ? mash : chemistry).push_back(option);
    sheet.push_back(option);
  }
  // The texts are read with at(), which throws for a missing key, so a renamed key fails the test
  // instead of comparing an empty text.
  const auto schedule = BrewDay(mash);
  const auto water = BrewDay(chemistry);
  const std::string text = Output(sheet);
  // The unit carries its leading space, as the lines below join it straight to the number.
  const std::string v = std::string(" ") + c.volume;
  const std::string d = std::string(" ") + c.degrees;
  for (const std::string& line : {
           "  Strike: " + schedule.at("step.1.added-water") + v + " at " +
               schedule.at("step.1.strike-temp") + d + " (1 Dough-in)",
           "  Infusion: " + schedule.at("step.2.added-water") + v + " at " +
               (std::string(c.units) == "us" ? "212" : "100") + d + " (2 Saccharification)",
           "  Decoction: pull " + schedule.at("step.3.decoction-volume") + v + " (" +
               schedule.at("step.3.decoction-fraction") + " % of the mash) and boil it at " +
               (std::string(c.units) == "us" ? "212" : "100") + d + " (3 Mash out)",
           "  Sparge: " + schedule.at("sparge.water") + v + " at " + schedule.at("sparge.temp") + d,
           "  Expected: " + water.at("mash.ph") + " +- " + water.at("mash.ph-error"),
           "  3 Mash out: Decoction to " + schedule.at("step.3.target") + d + ", rest 10 min",
       }) {
    // The added newline makes the match run to the line's end, so nothing may follow the expected
    // text.
    EXPECT_NE(text.find(line + "\n"), std::string::npos) << line << "\nin\n" << text;
  }
  const std::string mark = c.mark;
  EXPECT_NE(text.find("  Mash water: Gypsum 4" + mark + "5 g, Calcium chloride 2 g\n"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("  Sparge water: Lactic acid 1" + mark + "5 mL (88 %)\n"), std::string::npos)
      << text;
  // The typed rests are 15 + 45 + 10 = 70 min; the boil time is not typed, and 70 + 120 gives 190.
  EXPECT_NE(text.find("  Time: rests 70 min + boil 120 min = 190 min\n"), std::string::npos)
      << text;
  EXPECT_EQ(text.find("Not worked out"), std::string::npos) << text;
}

// doughIn goes into the malt's weight, 22 lb or 9.98 kg for the same grain; the dough-in step
// leaves its target empty. rest and out are the targets of the other two steps: 154 F is 67.8 C
// and 168 F is 75.6 C. These texts arrive with their mark written, and mark itself goes only into
// the salt and acid amounts.
std::vector<std::string> Typed(const char* doughIn, const char* rest, const char* out,
                               const char* mark) {
  const std::string m = mark;
  return {"--step=Dough-in:infusion::15",
          std::string("--step=Saccharification:infusion:") + rest + ":45",
          std::string("--step=Mash out:decoction:") + out + ":10",
          "--malt=" + std::string(doughIn) + ":2L:base",
          "--calcium=35",
          "--bicarbonate=110",
          "--mash-gypsum=4" + m + "5",
          "--mash-calcium-chloride=2",
          "--sparge-lactic-acid=1" + m + "5"};
}

// The degree sign is given as its UTF-8 bytes, and the literal is broken before F and C because
// both are hex digits that the \xB0 escape would otherwise take in.
INSTANTIATE_TEST_SUITE_P(
    UnitsAndMarks, SheetCliTest,
    ::testing::Values(SheetCase{"us", ".", Typed("22", "154", "168", "."), "gal",
                                "\xC2\xB0"
                                "F"},
                      SheetCase{"us", ",", Typed("22", "154", "168", ","), "gal",
                                "\xC2\xB0"
                                "F"},
                      SheetCase{"metric", ".", Typed("9.98", "67.8", "75.6", "."), "L",
                                "\xC2\xB0"
                                "C"},
                      SheetCase{"metric", ",", Typed("9,98", "67,8", "75,6", ","), "L",
                                "\xC2\xB0"
                                "C"}));

}  // namespace
}  // namespace hopvale::cli
