// The waters' volumes and the acids' stated strengths: a recipe's distilled or RO water becomes
// the dilution of both waters, an acid named with its strength sets the strength, and each is
// told in the summary.
#include <gtest/gtest.h>

#include "calc/decimal_mark.h"
#include "tests/recipe/recipe_files.h"

namespace hopvale::recipe {
namespace {

using testing::DefaultVolumes;

bool Told(const Imported& imported, Note::Kind kind, std::string_view part) {
  for (const Note& note : imported.notes) {
    if (note.kind == kind && note.text.find(part) != std::string::npos) return true;
  }
  return false;
}

// The window's chemistry before: a dilution of each water of its own.
chemistry::ChemistryInputs Before() {
  chemistry::ChemistryInputs inputs;
  inputs.additions[0].dilution = "10";
  inputs.additions[1].dilution = "20";
  return inputs;
}

Imported ImportRecord(const Record& record, UnitSystem units) {
  return ToHopvale(record, units, DefaultVolumes(units), Before());
}

chemistry::ChemistryInputs Applied(const Imported& imported) {
  chemistry::ChemistryInputs inputs = Before();
  Apply(imported, inputs);
  return inputs;
}

// Two waters by volume, the RO one last, and lactic acid named with its strength.
constexpr std::string_view kBeerJson = R"({"beerjson": {"version": 1.0, "recipes": [{
  "name": "Blend", "type": "all grain",
  "ingredients": {
    "water_additions": [
      {"name": "Tap", "calcium": {"unit": "ppm", "value": 60}, "magnesium": {"unit": "ppm", "value": 8},
       "sodium": {"unit": "ppm", "value": 12}, "sulfate": {"unit": "ppm", "value": 40},
       "chloride": {"unit": "ppm", "value": 30}, "bicarbonate": {"unit": "ppm", "value": 150},
       "amount": {"unit": "l", "value": 20}},
      {"name": "RO", "calcium": {"unit": "ppm", "value": 0}, "magnesium": {"unit": "ppm", "value": 0},
       "sodium": {"unit": "ppm", "value": 0}, "sulfate": {"unit": "ppm", "value": 0},
       "chloride": {"unit": "ppm", "value": 0}, "bicarbonate": {"unit": "ppm", "value": 0},
       "amount": {"unit": "l", "value": 10}}],
    "miscellaneous_additions": [
      {"name": "Lactic Acid 80%", "type": "water agent", "amount": {"unit": "ml", "value": 3},
       "timing": {"use": "add_to_mash"}}]}}]}})";

TEST(WaterAdditions, RoWaterByVolumeIsTheDilutionOfBothWaters) {
  const std::vector<Record> records = ReadRecipeFile(kBeerJson);
  ASSERT_EQ(records.size(), 1u);
  const Imported in = ImportRecord(records[0], UnitSystem::kMetric);
  const chemistry::ChemistryInputs inputs = Applied(in);
  EXPECT_EQ(inputs.additions[0].dilution, "33.33");
  EXPECT_EQ(inputs.additions[1].dilution, "33.33");
  EXPECT_EQ(inputs.source[0], "60");  // the tap water is the source, the RO dilutes it
  EXPECT_EQ(inputs.additions[0].acidMl[0], "3");
  EXPECT_EQ(inputs.acidStrength[0], "80");
  EXPECT_EQ(inputs.acidStrength[1], "10");  // no phosphoric acid in the file: kept
  EXPECT_TRUE(Told(in, Note::Kind::kConverted,
                   "dilution: 33.33 % distilled or RO water in the mash and the sparge water "
                   "(Tap 20 L, RO 10 L)"))
      << SummaryText(in);
  EXPECT_TRUE(Told(in, Note::Kind::kTaken, "Lactic Acid strength: 80 %, as the name"));
  EXPECT_FALSE(Told(in, Note::Kind::kLeftOut, "the acids' strength"));
  EXPECT_FALSE(Told(in, Note::Kind::kLeftOut, "water RO"));
}

TEST(WaterAdditions, InADecimalCommaTheDilutionIsWrittenWithIt) {
  SetDecimalMark(',');
  const Imported in = ImportRecord(ReadRecipeFile(kBeerJson).front(), UnitSystem::kUs);
  SetDecimalMark('.');
  EXPECT_EQ(Applied(in).additions[0].dilution, "33,33");
}

// BeerXML: the distilled water first (the source is the first water with minerals), a
// phosphoric acid of a stated strength, and one lactic acid without.
std::string BeerXml(std::string_view distilledAmount) {
  return std::string(R"(<?xml version="1.0"?><RECIPES><RECIPE><NAME>Pils</NAME>
<WATERS>
<WATER><NAME>Distilled</NAME><CALCIUM>0</CALCIUM><MAGNESIUM>0</MAGNESIUM><SODIUM>0</SODIUM>
<SULFATE>0</SULFATE><CHLORIDE>0</CHLORIDE><BICARBONATE>0</BICARBONATE>)") +
         (distilledAmount.empty() ? "" : "<AMOUNT>" + std::string(distilledAmount) + "</AMOUNT>") +
         R"(</WATER>
<WATER><NAME>Well</NAME><AMOUNT>15</AMOUNT><CALCIUM>40</CALCIUM><MAGNESIUM>5</MAGNESIUM>
<SODIUM>10</SODIUM><SULFATE>20</SULFATE><CHLORIDE>15</CHLORIDE><BICARBONATE>90</BICARBONATE></WATER>
</WATERS>
<MISCS>
<MISC><NAME>Phosphoric Acid (10 %)</NAME><TYPE>Water Agent</TYPE><USE>Mash</USE>
<AMOUNT>0.002</AMOUNT><AMOUNT_IS_WEIGHT>FALSE</AMOUNT_IS_WEIGHT></MISC>
<MISC><NAME>Lactic Acid</NAME><TYPE>Water Agent</TYPE><USE>Mash</USE>
<AMOUNT>0.001</AMOUNT><AMOUNT_IS_WEIGHT>FALSE</AMOUNT_IS_WEIGHT></MISC>
</MISCS></RECIPE></RECIPES>)";
}

TEST(WaterAdditions, BeerXmlWatersAndAStatedStrength) {
  const Imported in = ImportRecord(ReadRecipeFile(BeerXml("5")).front(), UnitSystem::kMetric);
  const chemistry::ChemistryInputs inputs = Applied(in);
  EXPECT_EQ(inputs.additions[0].dilution, "25");
  EXPECT_EQ(inputs.additions[1].dilution, "25");
  EXPECT_EQ(inputs.source[0], "40");
  EXPECT_EQ(inputs.acidStrength[1], "10");
  EXPECT_EQ(inputs.acidStrength[0], "88");  // the lactic acid's name states none
  EXPECT_TRUE(Told(in, Note::Kind::kLeftOut, "the acids' strength (not in the file)"));
}

// A water without a volume: the share cannot be known, and the window's dilution stays.
TEST(WaterAdditions, AWaterWithoutAVolumeKeepsTheDilution) {
  const Imported in = ImportRecord(ReadRecipeFile(BeerXml("")).front(), UnitSystem::kMetric);
  const chemistry::ChemistryInputs inputs = Applied(in);
  EXPECT_EQ(inputs.additions[0].dilution, "10");
  EXPECT_EQ(inputs.additions[1].dilution, "20");
  EXPECT_EQ(inputs.source[0], "40");
  EXPECT_TRUE(Told(in, Note::Kind::kLeftOut, "the dilution: water Distilled has no volume"))
      << SummaryText(in);
}

TEST(WaterAdditions, TwoStrengthsOfOneAcidAreTold) {
  Record record;
  record.agents.push_back(
      {"Lactic Acid 88%", Amount{"2", Unit::kMillilitre}, Vessel::kMash, true, "add_to_mash"});
  record.agents.push_back(
      {"Lactic Acid 80%", Amount{"1", Unit::kMillilitre}, Vessel::kSparge, true, "add_to_mash"});
  const Imported in = ImportRecord(record, UnitSystem::kMetric);
  EXPECT_EQ(in.acidStrength[0], "88");
  EXPECT_TRUE(Told(in, Note::Kind::kConverted, "Lactic Acid 80%: one strength of Lactic Acid"));
}

}  // namespace
}  // namespace hopvale::recipe
