#include "cli/command_line.h"

#include "cli/subcommand_table.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace hopvale::cli {
namespace {

ParsedCommandLine Parse(std::vector<std::string_view> args) {
  return ParseCommandLine(args);
}

TEST(CliOptionsTest, NoArgumentsRunsTheTableWithEveryInputAtItsDefault) {
  const ParsedCommandLine parsed = Parse({});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.common.mode, RunMode::kTable);
  for (const auto& input : parsed.common.volumes) EXPECT_FALSE(input.has_value());
  EXPECT_FALSE(parsed.common.decimalMark.has_value());
}

TEST(CliOptionsTest, EachInputOptionLandsAtItsFieldsPositionWithItsTextUnchanged) {
  const ParsedCommandLine parsed = Parse({"--keg-loss=-2", "--grain-temp=", "--grain-bill= 1e5 ",
                                          "--tsv", "--batch-size=a=b", "--decimal-mark=,"});
  ASSERT_EQ(parsed.error, "");
  const auto& in = parsed.common.volumes;
  EXPECT_EQ(parsed.common.mode, RunMode::kTsv);
  EXPECT_EQ(in[0], "a=b");  // only the first '=' separates
  EXPECT_EQ(in[1], "-2");
  EXPECT_EQ(in[7], " 1e5 ");
  EXPECT_EQ(in[10], "");  // given, and empty: not the default
  EXPECT_FALSE(in[2].has_value());
  EXPECT_EQ(parsed.common.decimalMark, ',');
}

// Each row of the subcommand table starts its command line by its name and its alias, and is a
// stray argument after it; every row's name is on hopvale-calc's usage line.
TEST(CliOptionsTest, EverySubcommandOfTheTableIsNamedByItsNameAndAlias) {
  const std::string usage = SubcommandUsageLines();
  for (const SubcommandRow& row : SubcommandRows()) {
    if (row.name.empty()) continue;
    for (std::string_view name : {row.name, row.alias}) {
      if (name.empty()) continue;
      const ParsedCommandLine parsed = Parse({name, "--help"});
      EXPECT_EQ(parsed.error, "") << name;
      EXPECT_EQ(parsed.subcommand, row.id) << name;
      EXPECT_EQ(parsed.program, "hopvale-calc " + std::string(name));
      EXPECT_EQ(
          Parse({"--tsv", name}).error.rfind("unexpected argument '" + std::string(name) + "'", 0),
          0u)
          << name;
    }
    EXPECT_NE(usage.find("  or:  hopvale-calc " + std::string(row.name) + " "), std::string::npos)
        << row.name;
  }
}

TEST(CliOptionsTest, EveryFieldHasAnOption) {
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    const std::string arg = "--" + std::string(kInputFields[i].key) + "=7";
    const ParsedCommandLine parsed = Parse({arg});
    ASSERT_EQ(parsed.error, "") << arg;
    EXPECT_EQ(parsed.common.volumes[i], "7") << arg;
  }
}

TEST(CliOptionsTest, HelpAndVersionWinOverOtherValidOptionsFirstOneGiven) {
  EXPECT_EQ(Parse({"--batch", "--grain-bill=1", "--help"}).common.mode, RunMode::kHelp);
  EXPECT_EQ(Parse({"--version", "--help"}).common.mode, RunMode::kVersion);
  EXPECT_EQ(Parse({"--help", "--version"}).common.mode, RunMode::kHelp);
  EXPECT_EQ(Parse({"--batch", "--decimal-mark=,"}).common.mode, RunMode::kBatch);
}

TEST(CliOptionsTest, MalformedCommandLinesAreRejectedWithAReason) {
  const struct {
    std::vector<std::string_view> args;
    std::string_view reason;
  } cases[] = {
      {{"--bogus"}, "unknown option '--bogus'"},
      {{"--Batch-Size=1"}, "unknown option"},
      {{"--=1"}, "unknown option"},
      {{"-h"}, "unexpected argument '-h'"},
      {{"--"}, "unexpected argument '--'"},
      {{"10.0"}, "unexpected argument '10.0'"},
      {{""}, "unexpected argument ''"},
      {{"--grain-bill"}, "--grain-bill needs a value"},
      {{"--grain-bill=1", "--grain-bill=2"}, "--grain-bill given twice"},
      {{"--tsv", "--tsv"}, "--tsv given twice"},
      {{"--tsv=1"}, "--tsv takes no value"},
      {{"--help=yes"}, "--help takes no value"},
      {{"--batch", "--tsv"}, "--batch cannot be combined with --tsv"},
      {{"--batch", "--keg-loss=1"}, "--batch takes its input texts from standard input"},
      {{"--decimal-mark"}, "--decimal-mark needs a value"},
      {{"--decimal-mark="}, "exactly one byte"},
      {{"--decimal-mark=,,"}, "exactly one byte"},
      {{"--decimal-mark=\xc2\xb7"}, "exactly one byte"},
      {{"--decimal-mark=.", "--decimal-mark=."}, "given twice"},
      {{"--tsv", "--grain-bill=1\t2"}, "--grain-bill cannot hold a TAB"},
      {{"--tsv", "--keg-loss=1\n"}, "--keg-loss cannot hold"},
      {{"--tsv", "--keg-loss=\r"}, "--keg-loss cannot hold"},
      {{"--bogus", "--help"}, "unknown option"},  // a broken command line is not a help request
      // Where the option library's own reading differs from these rules, or ends.
      {{"--bogus", "1"}, "unknown option '--bogus'"},
      {{"--bogus=1"}, "unknown option '--bogus'"},
      {{"--grain-bill", "1", "2"}, "unexpected argument '2'"},
      {{"--grain-bill", "1", "--grain-bill=2"}, "--grain-bill given twice"},
      {{"--grain-bill=", "--grain-bill", ""}, "--grain-bill given twice"},
      {{"--decimal-mark", ",", "--decimal-mark=,"}, "--decimal-mark given twice"},
      {{"--tsv=true"}, "--tsv takes no value"},
      {{"--batch="}, "--batch takes no value"},
      {{"--keg-loss=1", "--grain-bill"}, "--grain-bill needs a value"},
      {{"-g", "1"}, "unexpected argument '-g'"},
      {{"--", "--tsv"}, "unexpected argument '--'"},
      {{"--units=Metric"}, "--units takes 'us' or 'metric', not 'Metric'"},
      {{"--units="}, "--units takes 'us' or 'metric', not ''"},
      {{"--units"}, "--units needs a value"},
      {{"--units=us", "--units=metric"}, "--units given twice"},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    EXPECT_NE(parsed.error.find(c.reason), std::string::npos)
        << "args[0]='" << c.args[0] << "' gave: '" << parsed.error << "'";
  }
}

TEST(CliOptionsTest, AValueMayBeTheNextArgumentTakenAsItIs) {
  const struct {
    std::vector<std::string_view> args;
    std::size_t input;  // kInputFields position
    std::string_view text;
    RunMode mode;
  } cases[] = {
      {{"--grain-bill", "22"}, 7, "22", RunMode::kTable},
      {{"--keg-loss", "-2"}, 1, "-2", RunMode::kTable},
      {{"--keg-loss", ""}, 1, "", RunMode::kTable},
      // A value that looks like an option is the value, as with GNU getopt.
      {{"--grain-bill", "--tsv"}, 7, "--tsv", RunMode::kTable},
      {{"--grain-bill", "--grain-bill=2"}, 7, "--grain-bill=2", RunMode::kTable},
      {{"--grain-bill", "-h"}, 7, "-h", RunMode::kTable},
      // "--name=" is the empty text, and the next argument stays an argument of its own.
      {{"--grain-bill=", "--tsv"}, 7, "", RunMode::kTsv},
      {{"--tsv", "--thickness", "1,5", "--decimal-mark", ","}, 8, "1,5", RunMode::kTsv},
  };
  for (const auto& c : cases) {
    const ParsedCommandLine parsed = Parse(c.args);
    ASSERT_EQ(parsed.error, "") << c.args[0] << " " << c.args[1];
    EXPECT_EQ(parsed.common.volumes[c.input], c.text) << c.args[0] << " " << c.args[1];
    EXPECT_EQ(parsed.common.mode, c.mode) << c.args[0] << " " << c.args[1];
  }
  EXPECT_EQ(Parse({"--decimal-mark", ",", "--batch"}).common.decimalMark, ',');
}

TEST(CliOptionsTest, UnitsNameTheSystemInEveryModeUsByDefault) {
  EXPECT_EQ(Parse({}).common.units, UnitSystem::kUs);
  EXPECT_EQ(Parse({"--units=us"}).common.units, UnitSystem::kUs);
  EXPECT_EQ(Parse({"--units", "metric"}).common.units, UnitSystem::kMetric);
  const ParsedCommandLine batch = Parse({"--batch", "--units=metric"});
  ASSERT_EQ(batch.error, "");
  EXPECT_EQ(batch.common.mode, RunMode::kBatch);
  EXPECT_EQ(batch.common.units, UnitSystem::kMetric);
  EXPECT_EQ(Parse({"--tsv", "--units=metric"}).common.units, UnitSystem::kMetric);
  EXPECT_EQ(Parse({"--units=metric", "--help"}).common.units, UnitSystem::kMetric);
}

TEST(CliOptionsTest, TableModeKeepsTabsAndLineBreaksInInputTexts) {
  const ParsedCommandLine parsed = Parse({"--grain-bill=1\t2\n"});
  ASSERT_EQ(parsed.error, "");
  EXPECT_EQ(parsed.common.volumes[7], "1\t2\n");
}

TEST(CliOptionsTest, DecimalMarkRefusesBytesThatBelongToNumbersOrToTheOutputFormat) {
  for (const char refused : std::string_view("0123456789+-eE \t\n\r\x7f\x01", 21)) {
    EXPECT_FALSE(IsAcceptableDecimalMark(refused)) << int(refused);
  }
  for (const char accepted : std::string_view(".,'/_x\xb7")) {
    EXPECT_TRUE(IsAcceptableDecimalMark(accepted)) << int(accepted);
  }
  EXPECT_FALSE(IsAcceptableDecimalMark('\0'));
}

}  // namespace
}  // namespace hopvale::cli

namespace hopvale::cli {
namespace {

// One parser for the volumes and the subcommands: the same rules, each subcommand's own words.
TEST(SubcommandLineTest, TheFirstArgumentNamesTheSubcommandAndElsewhereIsAStrayArgument) {
  const struct {
    std::vector<std::string_view> args;
    Subcommand subcommand;
    std::string_view program;
  } named[] = {
      {{"mash"}, Subcommand::kMash, "hopvale-calc mash"},
      {{"chemistry"}, Subcommand::kChemistry, "hopvale-calc chemistry"},
      {{"water"}, Subcommand::kChemistry, "hopvale-calc water"},
      {{"--grain-bill", "mash"}, Subcommand::kVolumes, "hopvale-calc"},  // a value, not a name
  };
  for (const auto& c : named) {
    const ParsedCommandLine parsed = ParseCommandLine(c.args);
    EXPECT_EQ(parsed.error, "") << c.args.front();
    EXPECT_EQ(parsed.subcommand, c.subcommand) << c.args.front();
    EXPECT_EQ(parsed.program, c.program);
  }
  EXPECT_EQ(Parse({"--grain-bill", "mash"}).common.volumes[7], "mash");

  const struct {
    std::vector<std::string_view> args;
    std::string_view error;
  } strays[] = {
      {{"--tsv", "mash"}, "unexpected argument 'mash' (input texts are given as --name=TEXT)"},
      {{"mash", "--tsv", "mash"}, "unexpected argument 'mash' (texts are given as --name=TEXT)"},
      {{"mash", "water"}, "unexpected argument 'water' (texts are given as --name=TEXT)"},
      {{"water", "--tsv", "chemistry"},
       "unexpected argument 'chemistry' (input texts are given as --name=TEXT)"},
      {{"Mash"}, "unexpected argument 'Mash' (input texts are given as --name=TEXT)"},
      // Each option once, flags too: a repeated --help is no help request.
      {{"--help", "--help"}, "option --help given twice"},
      {{"water", "--version", "--version"}, "option --version given twice"},
      {{"mash", "--grain-bill=1", "--grain-bill=2"}, "option --grain-bill given twice"},
      {{"chemistry", "--step=a:infusion:150:60"}, "unknown option '--step'"},
      {{"mash", "--malt=1:2L:base"}, "unknown option '--malt'"},
      {{"mash", "--decimal-mark=:"},
       "--decimal-mark cannot be ':' (a digit, sign, exponent letter, blank, control character, "
       "or the ':' that --step uses)"},
      {{"--decimal-mark=:"}, ""},  // the volumes have no texts that ':' separates
  };
  for (const auto& c : strays) {
    EXPECT_EQ(ParseCommandLine(c.args).error, c.error) << c.args.back();
  }
}

TEST(SubcommandLineTest, EverySubcommandAnswersHelpAndVersionTheFirstGivenWinning) {
  for (std::string_view name : {"mash", "chemistry", "water"}) {
    EXPECT_EQ(Parse({name, "--version"}).common.mode, RunMode::kVersion) << name;
    EXPECT_EQ(Parse({name, "--batch", "--tsv", "--help", "--version"}).common.mode, RunMode::kHelp)
        << name;
    EXPECT_EQ(Parse({name, "--version", "--units=metric", "--help"}).common.mode, RunMode::kVersion)
        << name;
    EXPECT_EQ(Parse({name, "--version=1"}).error, "option --version takes no value") << name;
  }
}

}  // namespace
}  // namespace hopvale::cli
