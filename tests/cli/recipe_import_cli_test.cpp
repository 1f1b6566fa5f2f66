// --import on the subcommands and `hopvale-calc import`: an import is the same run as the options
// it stands for, a given option wins over the file, and a file that cannot be taken says why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calc/decimal_mark.h"
#include "cli/cli_app.h"
#include "cli_test_rows.h"
#include "mash/mash_fields.h"

namespace hopvale::cli {
namespace {

// Runs the command line in memory and compares whole outputs: one run takes a recipe file, the
// other the options the file stands for, and the two texts must match byte for byte. Run hands the
// arguments to RunCli over an empty source and leaves the texts in out and errors; Output also
// expects status 0 and returns the text. The sinks are shared by the runs of a test, so they hold
// the latest run only. The recipes come from the folder named by the HOPVALE_RECIPE_FILES macro.
const std::string kFiles = HOPVALE_RECIPE_FILES;
const std::string kKolsch = "--import=" + kFiles + "/beerjson/Kolsh.xml";

class RecipeImportCliTest : public ::testing::Test {
 protected:
  // The decimal mark is set for the whole process, so a run with --decimal-mark=, must not leave
  // its comma to the next test.
  void TearDown() override { SetDecimalMark('.'); }

  int Run(const std::vector<std::string>& args) {
    // The views point into the strings of args, which outlive the call.
    std::vector<std::string_view> views(args.begin(), args.end());
    MemorySource source({});
    out.text.clear();
    errors.text.clear();
    return RunCli(views, source, out, errors);
  }
  std::string Output(const std::vector<std::string>& args) {
    // A failed run shows its error text here, and the test goes on with whatever was printed.
    EXPECT_EQ(Run(args), 0) << errors.text;
    // Returned as a copy, so two calls can stand in one comparison although the second clears out.
    return out.text;
  }

  StringSink out;
  StringSink errors;
};

// The figures read by hand from the BeerSmith file, as the import summary converts them.
TEST_F(RecipeImportCliTest, AnImportIsTheRunOfTheOptionsItStandsFor) {
  const std::vector<std::string> kolschMetric = {"--units=metric",
                                                 "--batch-size=15.21",
                                                 "--boiler-loss=3.17",
                                                 "--boil-time=1.5",
                                                 "--evap-rate=21.01",
                                                 "--tun-loss=0.00",
                                                 "--grain-bill=4.32",
                                                 "--thickness=7.64",
                                                 "--infusion-temp=65.6",
                                                 "--grain-temp=22.2",
                                                 "--tsv"};
  EXPECT_EQ(Output({kKolsch, "--units=metric", "--tsv"}), Output(kolschMetric));

  // The subcommand's name comes first; the options of the volumes run follow unchanged, and then
  // the tun's and the steps'.
  std::vector<std::string> mash = {"mash"};
  mash.insert(mash.end(), kolschMetric.begin(), kolschMetric.end());
  // A step's parts are its name, kind, target temperature and rest in minutes. The
  // saccharification step leaves its target empty, between the two colons.
  for (const char* option :
       {"--tun-mass=4.50", "--tun-specific-heat=0.3", "--tun-temp=22.2", "--sparge-temp=75.6",
        "--tun-capacity=40.00", "--step=Saccharification:infusion::90",
        "--step=Mash Out:direct:75.6:10"}) {
    mash.push_back(option);
  }
  EXPECT_EQ(Output({"mash", kKolsch, "--units=metric", "--tsv"}), Output(mash));
}

TEST_F(RecipeImportCliTest, AGivenOptionWinsOverTheFile) {
  // The same 20 is written with "=" before --tsv and as two arguments after it; neither the
  // spelling nor the place may change the run.
  EXPECT_EQ(Output({kKolsch, "--units=metric", "--batch-size=20", "--tsv"}),
            Output({kKolsch, "--units=metric", "--tsv", "--batch-size", "20"}));
  const std::string run = Output({kKolsch, "--units=metric", "--batch-size=20", "--tsv"});
  // The closing newline pins the whole value, so 23.791 would not pass for 23.79.
  EXPECT_NE(run.find("EditAfterFermenter\t23.79\n"), std::string::npos) << run;
}

// `import --tsv` names each input by its option: the chemistry run on those options is the run
// on the file.
TEST_F(RecipeImportCliTest, TheChemistryTakesTheAgentsIntoTheirWaters) {
  const std::string path = kFiles + "/beerjson/SpargeAcidification.json";
  const std::string imported = Output({"import", path, "--tsv"});
  EXPECT_NE(imported.find("mash-gypsum\t10\n"), std::string::npos) << imported;
  EXPECT_NE(imported.find("sparge-lactic-acid\t4\n"), std::string::npos) << imported;
  EXPECT_NE(imported.find("malt\t12:1L:base\n"), std::string::npos) << imported;
  std::vector<std::string> options = {"chemistry", "--tsv"};
  std::size_t at = 0;
  // Each line is key, tab, value, newline. The step to end + 1 relies on the last line having its
  // newline too.
  while (at < imported.size()) {
    const std::size_t tab = imported.find('\t', at);
    const std::size_t end = imported.find('\n', at);
    const std::string key = imported.substr(at, tab - at);
    at = end + 1;
    // The schedule's own inputs are the mash subcommand's options.
    if (key == "step" || RowWithKey(mash::kMashFields, key) < mash::kMashFields.size()) {
      continue;
    }
    // The line "malt", tab, "12:1L:base" becomes --malt=12:1L:base.
    options.push_back("--" + key + "=" + imported.substr(tab + 1, end - tab - 1));
  }
  EXPECT_EQ(Output({"chemistry", "--import=" + path, "--tsv"}), Output(options));
}

TEST_F(RecipeImportCliTest, ImportTellsWhatItTakesWithADecimalComma) {
  EXPECT_EQ(Run({"import", kFiles + "/beerjson/Kolsh.xml", "--decimal-mark=,"}), 0);
  // Searching backwards from position 0 can match only at the start, so this tests how the text
  // begins.
  EXPECT_EQ(out.text.rfind("recipe Lloyd's Krispy Kolsch\nTaken:\n", 0), 0u) << out.text;
  // The two rates agree over the 1.5 h boil: 1.5 x 15.977 % boils off 23.97 % and leaves 76.03 %,
  // and 15.977 / 76.03 is 21.01 %.
  EXPECT_NE(out.text.find("15,9771335 % of the pre-boil volume per hour is 21,01 %/hr"),
            std::string::npos)
      << out.text;
}

TEST_F(RecipeImportCliTest, FilesThatCannotBeTakenSayWhy) {
  const std::string equipments = kFiles + "/beerjson/EquipmentSet.json";
  EXPECT_EQ(Run({"import", equipments}), 2);
  EXPECT_EQ(errors.text, "hopvale-calc import: " + equipments +
                             ": holds 2 records; pick one with --recipe=N:\n"
                             "  1. All Grain - Large 10 Gal/38 l - Stainless (equipment)\n"
                             "  2. Pot and Cooler ( 5 Gal/19 L) - All Grain (equipment)\n");
  // --recipe takes a record's name as well as its number; the name is one argument, spaces and
  // brackets included.
  EXPECT_EQ(Run({"import", equipments, "--recipe=Pot and Cooler ( 5 Gal/19 L) - All Grain",
                 "--units=metric", "--tsv"}),
            0);
  EXPECT_EQ(out.text,
            "boiler-loss\t7.57\nevap-rate\t3.99\ntun-loss\t0.95\ntun-mass\t1.81\n"
            "tun-capacity\t18.93\n");
  EXPECT_EQ(Run({"--import=" + kFiles + "/missing.xml"}), 2);
  // Without a subcommand the message starts with the program's name alone.
  EXPECT_EQ(errors.text, "hopvale-calc: " + kFiles + "/missing.xml: cannot be read\n");
  EXPECT_EQ(Run({kKolsch, "--batch"}), 2);
  EXPECT_EQ(Run({"import"}), 2);
}

}  // namespace
}  // namespace hopvale::cli
