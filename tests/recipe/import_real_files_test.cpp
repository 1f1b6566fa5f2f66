// Real files imported as their authors meant them: the BeerJSON project's BeerSmith exports and
// BeerJSON samples, each field checked against the figure read by hand from the file.
#include <gtest/gtest.h>

#include "calc/decimal_mark.h"
#include "tests/recipe/recipe_files.h"

namespace hopvale::recipe {
namespace {

using testing::FileText;
using testing::ImportRecord;

std::string Volumes(const Imported& imported, InputField field) {
  return imported.volumes[Index(field)].value_or("(unset)");
}
std::string Mash(const Imported& imported, mash::MashField field) {
  return imported.mash[mash::Index(field)].value_or("(unset)");
}
bool Told(const Imported& imported, Note::Kind kind, std::string_view part) {
  for (const Note& note : imported.notes) {
    if (note.kind == kind && note.text.find(part) != std::string::npos) return true;
  }
  return false;
}

// BeerSmith's Kölsch (tests/xml/Kolsh.xml): EQUIPMENT BATCH_SIZE 19.0028767 (DISPLAY "19.00 l"),
// TRUB_CHILLER_LOSS 3.17, EVAP_RATE 15.9771335 over BOIL_TIME 90, TUN_WEIGHT 4.4996363 kg (the
// MASH's copy 158.7201301, in ounces), TUN_SPECIFIC_HEAT 0.3, TUN_VOLUME 40; MASH GRAIN_TEMP and
// TUN_TEMP 22.2, SPARGE_TEMP 75.6; steps Saccharification (Infusion, 65.5555556 °C, 90 min,
// 33.0186377 L) and Mash Out (Temperature, 75.5555556 °C, 10 min); grains 3.2431 + 0.8607 + 0.2155
// kg.
TEST(ImportBeerSmith, KolschMetric) {
  const std::vector<Record> records = ReadRecipeFile(FileText("beerjson/Kolsh.xml"));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].name, "Lloyd's Krispy Kolsch");
  const Imported in = ImportRecord(records[0], UnitSystem::kMetric);
  // Into the fermenter 19.00 L, less the window's Fermenter Loss 3.79 L.
  EXPECT_EQ(Volumes(in, InputField::kBatchSize), "15.21");
  EXPECT_EQ(Volumes(in, InputField::kBoilerLoss), "3.17");
  EXPECT_EQ(Volumes(in, InputField::kTunLoss), "0.00");
  EXPECT_EQ(Volumes(in, InputField::kBoilTime), "1.5");
  // 15.977 % of the pre-boil volume over 1.5 h is 0.15977 / (1 - 0.23966) of the volume after.
  EXPECT_EQ(Volumes(in, InputField::kEvapRate), "21.01");
  EXPECT_TRUE(Told(in, Note::Kind::kConverted, "15.9771335 % of the pre-boil volume"));
  EXPECT_EQ(Volumes(in, InputField::kGrainTemp), "22.2");
  EXPECT_EQ(Volumes(in, InputField::kInfusionTemp), "65.6");
  EXPECT_EQ(Volumes(in, InputField::kGrainBill), "4.32");
  EXPECT_EQ(Volumes(in, InputField::kThickness), "7.64");  // 33.02 L over 4.32 kg: a BIAB mash
  EXPECT_EQ(Mash(in, mash::MashField::kTunMass), "4.50");
  EXPECT_TRUE(
      Told(in, Note::Kind::kConverted, "158.7201301 is the equipment's tun weight in ounces"));
  EXPECT_EQ(Mash(in, mash::MashField::kTunSpecificHeat), "0.3");
  EXPECT_EQ(Mash(in, mash::MashField::kTunCapacity), "40.00");
  EXPECT_EQ(Mash(in, mash::MashField::kTunTemp), "22.2");
  EXPECT_EQ(Mash(in, mash::MashField::kSpargeTemp), "75.6");
  ASSERT_TRUE(in.steps);
  ASSERT_EQ(in.steps->size(), 2u);
  EXPECT_EQ((*in.steps)[0].name, "Saccharification");
  EXPECT_EQ((*in.steps)[0].target, "");  // the dough-in follows the Infusion Temp
  EXPECT_EQ((*in.steps)[0].restMinutes, "90");
  EXPECT_EQ((*in.steps)[1].kind, mash::StepKind::kDirectHeat);
  EXPECT_EQ((*in.steps)[1].target, "75.6");
  EXPECT_EQ((*in.steps)[1].restMinutes, "10");
  ASSERT_TRUE(in.grist);
  ASSERT_EQ(in.grist->size(), 3u);
  EXPECT_EQ((*in.grist)[0].weight, "3.24");
  EXPECT_TRUE(Told(in, Note::Kind::kLeftOut, "Whirlfloc Tablet"));
  EXPECT_TRUE(Told(in, Note::Kind::kLeftOut, "COOLING_LOSS_PCT"));
}

TEST(ImportBeerSmith, KolschUsWithADecimalComma) {
  SetDecimalMark(',');
  const Imported in =
      ImportRecord(ReadRecipeFile(FileText("beerjson/Kolsh.xml"))[0], UnitSystem::kUs);
  SetDecimalMark('.');
  EXPECT_EQ(Volumes(in, InputField::kBoilerLoss), "3,35");     // 3.17 L in quarts
  EXPECT_EQ(Volumes(in, InputField::kGrainTemp), "72");        // 22.2 °C
  EXPECT_EQ(Volumes(in, InputField::kInfusionTemp), "150,1");  // 65.5555556 °C
  EXPECT_EQ(Volumes(in, InputField::kEvapRate), "21,01");
  EXPECT_EQ(Mash(in, mash::MashField::kTunMass), "9,92");  // 4.4996 kg
  EXPECT_EQ(Mash(in, mash::MashField::kSpargeTemp), "168,1");
  EXPECT_EQ(Volumes(in, InputField::kThickness), "3,66");
}

// A MASH record alone whose TUN_WEIGHT can only be ounces: no tun weighs 158 kg.
TEST(ImportBeerSmith, TunWeightThatCanOnlyBeOunces) {
  const std::string file =
      "<MASHS><MASH><NAME>m</NAME><TUN_WEIGHT>158.7201301</TUN_WEIGHT><GRAIN_TEMP>20</GRAIN_TEMP>"
      "</MASH></MASHS>";
  const Imported in = ImportRecord(ReadRecipeFile(file)[0], UnitSystem::kMetric);
  EXPECT_EQ(Mash(in, mash::MashField::kTunMass), "4.5");
  EXPECT_TRUE(Told(in, Note::Kind::kConverted, "can only be ounces"));
}

// tests/real/SpargeAcidification.json: batch 12 gal, boil 105 min with 13.5 gal pre-boil, grain
// 70 °F, one 66 °C step then the sparge at 74 °C; 10 g gypsum into the mash and 4 mL lactic acid
// at step 2, the sparge.
TEST(ImportBeerJson, SpargeAcidification) {
  const std::vector<Record> records = ReadRecipeFile(FileText("beerjson/SpargeAcidification.json"));
  ASSERT_EQ(records.size(), 1u);
  const Imported in = ImportRecord(records[0], UnitSystem::kUs);
  // 12 gal less the default 4 qt, written as the window writes its "10.0".
  EXPECT_EQ(Volumes(in, InputField::kBatchSize), "11.0");
  EXPECT_EQ(Volumes(in, InputField::kBoilTime), "1.75");
  EXPECT_EQ(Volumes(in, InputField::kGrainTemp), "70");
  EXPECT_EQ(Volumes(in, InputField::kInfusionTemp), "150.8");
  EXPECT_EQ(Mash(in, mash::MashField::kSpargeTemp), "165.2");
  ASSERT_TRUE(in.additions);
  const auto gypsum = chemistry::Index(chemistry::Salt::kGypsum);
  EXPECT_EQ((*in.additions)[0].saltGrams[gypsum], "10");
  EXPECT_EQ((*in.additions)[1].saltGrams[gypsum], "0");
  EXPECT_EQ((*in.additions)[1].acidMl[0], "4");
  EXPECT_EQ((*in.additions)[0].acidMl[0], "0");
  EXPECT_TRUE(Told(in, Note::Kind::kLeftOut, "the acids' strength"));
}

// tests/real/EquipmentSet.json: two equipments, for the brewer to choose; the second's kettle
// boils off 2.04 L an hour and its cooler tun weighs 1.81 kg and loses 0.95 L.
TEST(ImportBeerJson, EquipmentSetGivesTwoChoices) {
  const std::vector<Record> records = ReadRecipeFile(FileText("beerjson/EquipmentSet.json"));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, "All Grain - Large 10 Gal/38 l - Stainless");
  const Imported in = ImportRecord(records[1], UnitSystem::kMetric);
  EXPECT_EQ(Volumes(in, InputField::kBoilerLoss), "7.57");
  EXPECT_EQ(Volumes(in, InputField::kTunLoss), "0.95");
  EXPECT_EQ(Mash(in, mash::MashField::kTunMass), "1.81");
  // 2.04 L/h against the default After Shrinkage, (37.85 + 0 + 3.79 + 7.57) x 1.04 = 51.18 L.
  EXPECT_EQ(Volumes(in, InputField::kEvapRate), "3.99");
  EXPECT_EQ(Volumes(in, InputField::kBatchSize), "(unset)");
}

TEST(ImportBeerJson, MashesAndWater) {
  const Imported decoction =
      ImportRecord(ReadRecipeFile(FileText("beerjson/MashDecoction.json"))[0], UnitSystem::kMetric);
  ASSERT_TRUE(decoction.steps);
  EXPECT_EQ((*decoction.steps)[1].kind, mash::StepKind::kDecoction);
  EXPECT_EQ((*decoction.steps)[1].target, "68");
  EXPECT_TRUE(
      Told(decoction, Note::Kind::kConverted, "Protein Rest (temperature), is Hopvale's dough-in"));

  const Imported water = ImportRecord(
      ReadRecipeFile(FileText("beerjson/SampleWaterProfile.json"))[0], UnitSystem::kUs);
  ASSERT_TRUE(water.source);
  EXPECT_EQ(*water.source,
            (chemistry::ByIon<std::string>{"295.0", "45.0", "55.0", "725", "25.0", "300.0"}));
}

// Brewtarget 3.0.6's export of two of its own recipes (files/brewtarget/), read by hand. Both on
// its "5.5 gal - All Grain - 10 gal Igloo Cooler": BATCH_SIZE 20.81976479 L, BOIL_SIZE
// 25.55152952, TRUB_CHILLER_LOSS 1.892705892, EVAP_RATE 13.636363650773 over BOIL_TIME 60,
// LAUTER_DEADSPACE 0, TUN_WEIGHT 4.08233133 kg, TUN_SPECIFIC_HEAT 0.3, TUN_VOLUME 37.8541178;
// MASH GRAIN_TEMP 20, TUN_TEMP 20, SPARGE_TEMP 74. The ESB: Conversion (Infusion, 66.1111 °C,
// 60 min, 14.491 L), then Final Batch Sparge (Infusion, 74 °C, 15 min, 17.089 L), Brewtarget's
// sparge written as a mash step; grains 5.2163 kg of 3 °L, 0.2268 of 10 and 0.1134 of 120. The
// stout: Conversion at 67.7778 °C with 14.195 L; six grains, 5.4431 kg in all.
TEST(ImportBrewtarget, TwoRecipesEachAsBrewtargetMeantThem) {
  const std::vector<Record> records =
      ReadRecipeFile(FileText("brewtarget/Brewtarget-ESB-and-Oatmeal-Stout.xml"));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].name, "Bt: Extra Special Bitter");
  EXPECT_EQ(records[1].name, "Bt: Oatmeal Stout");

  const Imported esb = ImportRecord(records[0], UnitSystem::kMetric);
  EXPECT_EQ(Volumes(esb, InputField::kBatchSize), "17.03");  // less the window's 3.79 L
  EXPECT_EQ(Volumes(esb, InputField::kBoilerLoss), "1.89");
  EXPECT_EQ(Volumes(esb, InputField::kTunLoss), "0");
  EXPECT_EQ(Volumes(esb, InputField::kBoilTime), "1");
  // 13.636 % of the pre-boil volume over 1 h is 0.13636 / (1 - 0.13636) of the volume after.
  EXPECT_EQ(Volumes(esb, InputField::kEvapRate), "15.79");
  EXPECT_EQ(Volumes(esb, InputField::kGrainTemp), "20");
  EXPECT_EQ(Volumes(esb, InputField::kInfusionTemp), "66.1");
  EXPECT_EQ(Volumes(esb, InputField::kGrainBill), "5.56");
  EXPECT_EQ(Volumes(esb, InputField::kThickness), "2.61");  // 14.491 L over 5.5565 kg
  EXPECT_EQ(Mash(esb, mash::MashField::kTunMass), "4.08");
  EXPECT_EQ(Mash(esb, mash::MashField::kTunSpecificHeat), "0.3");
  EXPECT_EQ(Mash(esb, mash::MashField::kTunCapacity), "37.85");
  EXPECT_EQ(Mash(esb, mash::MashField::kTunTemp), "20");
  EXPECT_EQ(Mash(esb, mash::MashField::kSpargeTemp), "74");
  // The sparge is no step of the mash: its 17 L are the main window's Sparge Water.
  ASSERT_TRUE(esb.steps);
  ASSERT_EQ(esb.steps->size(), 1u);
  EXPECT_EQ((*esb.steps)[0].name, "Conversion");
  EXPECT_EQ((*esb.steps)[0].restMinutes, "60");
  EXPECT_TRUE(
      Told(esb, Note::Kind::kConverted,
           "mash step Final Batch Sparge (Infusion) is the sparge, not a step of the mash"));
  ASSERT_TRUE(esb.grist);
  ASSERT_EQ(esb.grist->size(), 3u);
  EXPECT_EQ((*esb.grist)[0].weight, "5.22");
  EXPECT_EQ((*esb.grist)[0].colour, "3");
  EXPECT_EQ((*esb.grist)[0].kind, chemistry::MaltKind::kBase);
  EXPECT_EQ((*esb.grist)[2].colour, "120");
  EXPECT_EQ((*esb.grist)[2].kind, chemistry::MaltKind::kCrystal);
  EXPECT_TRUE(Told(esb, Note::Kind::kLeftOut, "2 hops"));

  const Imported stout = ImportRecord(records[1], UnitSystem::kUs);
  // 5.5 gal less the window's 4 qt, in the decimals of the window's "10.0".
  EXPECT_EQ(Volumes(stout, InputField::kBatchSize), "4.5");
  EXPECT_EQ(Volumes(stout, InputField::kInfusionTemp), "154");  // 67.7778 °C
  EXPECT_EQ(Volumes(stout, InputField::kGrainTemp), "68");
  EXPECT_EQ(Volumes(stout, InputField::kGrainBill), "12.0");  // 5.4431 kg, as the "22.0"
  EXPECT_EQ(Mash(stout, mash::MashField::kTunMass), "9");     // 4.0823 kg: 9.0000 lb
  EXPECT_EQ(Mash(stout, mash::MashField::kSpargeTemp), "165.2");
  ASSERT_TRUE(stout.grist);
  EXPECT_EQ(stout.grist->size(), 6u);
  EXPECT_EQ((*stout.grist)[2].kind, chemistry::MaltKind::kRoasted);  // Simpsons - Black Malt
}

}  // namespace
}  // namespace hopvale::recipe
