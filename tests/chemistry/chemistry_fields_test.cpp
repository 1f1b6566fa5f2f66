// The chemistry's field table: every typed text once, its defaults those the inputs start with
// and readable in either decimal mark, and the names messages and TSV lines give the fields.
#include "chemistry/chemistry_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "calc/decimal_mark.h"
#include "chemistry/result_rows.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

// Each row is a text of its own: no two rows share one, and all 32 are listed.
TEST(ChemistryFields, EveryTypedTextHasOneRow) {
  ChemistryInputs inputs;
  std::set<const std::string*> texts;
  std::set<std::string_view> keys;
  for (const ChemistryText& text : kChemistryTexts) {
    const std::string* at = TextOf(inputs, text.ref);
    ASSERT_NE(at, nullptr) << text.row.key;
    EXPECT_TRUE(texts.insert(at).second) << text.row.key;
    EXPECT_TRUE(keys.insert(text.row.key).second) << text.row.key;
  }
  EXPECT_EQ(texts.size(), 6 + 2 + 2 * kSaltCount + 4 + 2 + 1 + 1);
  EXPECT_EQ(TextOf(inputs, kAlkalinityText.ref), &inputs.source[Index(Ion::kBicarbonate)]);
  EXPECT_EQ(TextOf(inputs, {FieldKind::kMaltWeight, Water::kMash, 0}), nullptr);  // no grist
}

// The inputs' own initial texts are the table's defaults, so a window or a subcommand that starts
// from either starts alike.
TEST(ChemistryFields, TheInputsStartFromTheTablesDefaults) {
  SetDecimalMark('.');
  const ChemistryInputs initial;
  const ChemistryInputs defaults = DefaultChemistryInputs();
  for (const ChemistryText& text : kChemistryTexts) {
    EXPECT_EQ(*TextOf(initial, text.ref), text.row.defaultText.us) << text.row.key;
    EXPECT_EQ(*TextOf(defaults, text.ref), text.row.defaultText.us) << text.row.key;
  }
}

// A decimal comma once made the default target pH, "5.4", not a number.
TEST(ChemistryFields, TheDefaultsComputeAlikeInEitherMark) {
  const auto run = [](char mark) {
    SetDecimalMark(mark);
    ChemistryInputs inputs = DefaultChemistryInputs();
    inputs.grist.push_back({"10", "2", ColourUnit::kLovibond, MaltKind::kBase, {}, {}});
    const ChemistryResults results = ComputeChemistry(inputs, test::FourAndFourGallons());
    SetDecimalMark('.');
    std::vector<std::string> figures;
    for (const ResultRow& row : ResultRows(results, UnitSystem::kUs)) {
      std::string text = row.figure->full;
      std::replace(text.begin(), text.end(), ',', '.');
      figures.push_back(row.key + " " + text);
    }
    EXPECT_FALSE(results.HasFault()) << (results.messages.empty() ? "" : results.messages[0].text);
    return figures;
  };
  EXPECT_EQ(run(','), run('.'));
}

// The names messages give the fields, on standard error and in --tsv's message lines, which
// brewers' scripts read.
TEST(ChemistryFields, MessagesNameTheFieldsAsBefore) {
  const std::pair<FieldRef, const char*> cases[] = {
      {{FieldKind::kSourceIon, Water::kMash, 0}, "source calcium"},
      {{FieldKind::kSourceIon, Water::kSparge, 5}, "source bicarbonate"},
      {{FieldKind::kDilution, Water::kSparge, 0}, "sparge dilution"},
      {{FieldKind::kSaltGrams, Water::kMash, 1}, "mash calcium-chloride"},
      {{FieldKind::kAcidMl, Water::kSparge, 1}, "sparge phosphoric acid"},
      {{FieldKind::kAcidStrength, Water::kMash, 0}, "lactic acid strength"},
      {{FieldKind::kAcidMaltContent}, "acid malt content"},
      {{FieldKind::kMaltWeight, Water::kMash, 1}, "malt 2 weight"},
      {{FieldKind::kMaltColour, Water::kMash, 0}, "malt 1 colour"},
      {{FieldKind::kTargetPh}, "target pH"},
      {{FieldKind::kTargetIon, Water::kSparge, 1}, "target magnesium"},
      {{FieldKind::kSourceReport}, "source report"},
      {{FieldKind::kGrist}, "grist"},
      {{FieldKind::kMashWater}, "Mash Water"},
  };
  for (const auto& [field, name] : cases) EXPECT_EQ(FieldName(field), name);
}

// Every result has its own row and its own figure, in the table's order.
TEST(ChemistryFields, ResultRowsFollowTheTable) {
  const ChemistryResults results;
  const std::vector<ResultRow> rows = ResultRows(results, UnitSystem::kMetric);
  ASSERT_EQ(rows.size(), kChemistryResults.size() + kChemistryLaterResults.size());
  std::set<const ShownValue*> figures;
  std::set<std::string> keys;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].key, i < kChemistryResults.size()
                               ? kChemistryResults[i].key
                               : kChemistryLaterResults[i - kChemistryResults.size()].key);
    EXPECT_TRUE(figures.insert(rows[i].figure).second) << rows[i].key;
    EXPECT_TRUE(keys.insert(rows[i].key).second) << rows[i].key;
  }
  EXPECT_EQ(rows[Index(Ion::kCalcium) + 3].figure, &results.mash.ions[Index(Ion::kCalcium)]);
  const std::size_t batchEnd = kChemistryResults.size();
  EXPECT_EQ(rows[batchEnd - 1].figure, &results.acidForTarget[1]);
  EXPECT_EQ(rows[batchEnd - 6].unit, "kg");  // the grist weight, in the main window's system
  EXPECT_EQ(rows[batchEnd].figure, &results.beer.ions[Index(Ion::kCalcium)]);
  EXPECT_EQ(rows.back().figure, &results.spargeAcid[1]);
  // The batch's columns are the published ones alone.
  const auto batch = BatchFigures(results);
  for (std::size_t i = 0; i < batch.size(); ++i) EXPECT_EQ(batch[i], rows[i].figure) << i;
}

// The solver's rows are read by water and salt or ion position: each row sits at its own.
TEST(ChemistryFields, TheSolversRowsFollowTheWatersSaltsAndIons) {
  for (std::size_t w = 0; w < 2; ++w) {
    const std::string water = w == 0 ? "mash." : "sparge.";
    for (std::size_t s = 0; s < kSaltCount; ++s) {
      EXPECT_EQ(kSolvedGrams[w * kSaltCount + s].key,
                "solve." + water + std::string(kSalts[s].key));
    }
    for (std::size_t i = 0; i < kIonCount; ++i) {
      EXPECT_EQ(kRemainingIons[w * kIonCount + i].key,
                "remaining." + water + std::string(kIons[i].key));
    }
  }
}

}  // namespace
}  // namespace hopvale::chemistry
