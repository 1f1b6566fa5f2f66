// The mash pH estimate against published measured mashes, within the error it claims, and the
// acid it asks for against its own estimate.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "calc/extended80_double.h"
#include "chemistry/chemistry_results.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

double Value(const ShownValue& figure) {
  return Extended80ToDouble(*figure.value);
}

// A mash of one malt in distilled water: the estimate is the model's distilled-water pH.
ChemistryResults DistilledMash(const std::string& lovibond, MaltKind kind = MaltKind::kBase) {
  ChemistryInputs in;
  in.grist = {{"10", lovibond, ColourUnit::kLovibond, kind, {}, {}}};
  return ComputeChemistry(in, test::FourAndFourGallons());
}

// A published mash whose pH was measured at room temperature: its inputs as the brewer gave them.
struct MeasuredMash {
  const char* name;
  ChemistryInputs inputs;
  MainQuantities main;
  double measuredPh;
  double claimedError;  // what the estimate says of itself for this grist
};

void PrintTo(const MeasuredMash& mash, std::ostream* os) {
  *os << mash.name;
}

// One malt in distilled water, 10 lb in 4 gallons.
MeasuredMash Distilled(const char* name, const char* lovibond, double measuredPh) {
  ChemistryInputs in;
  in.grist = {{"10", lovibond, ColourUnit::kLovibond, MaltKind::kBase, {}, {}}};
  return {name, in, test::FourAndFourGallons(), measuredPh, 0.2};
}

// Homebrewers Association forum, "Why does my pH fluctuate so much?" (2016): Maris Otter with
// Simpsons medium crystal and Carafa II in a bicarbonate-rich water 25 % diluted, with gypsum,
// calcium chloride and 0.2 mL lactic acid (strength not given: 88 % taken); measured 5.31 at
// room temperature after 15 minutes. Colours are the recipe's SRM as EBC (x 1.97). No constant
// of the estimate was set from this mash.
MeasuredMash ForumDarkAle() {
  ChemistryInputs in;
  in.source = {"66", "20", "27", "36", "18", "262"};
  in.additions[0].dilution = "25";
  in.additions[0].saltGrams[static_cast<std::size_t>(Salt::kGypsum)] = "0.4";
  in.additions[0].saltGrams[static_cast<std::size_t>(Salt::kCalciumChloride)] = "1.2";
  in.additions[0].acidMl[0] = "0.2";
  in.grist = {{"4.0875", "5.91", ColourUnit::kEbc, MaltKind::kBase, {}, {}},
              {"0.5125", "108.35", ColourUnit::kEbc, MaltKind::kCrystal, {}, {}},
              {"0.25625", "811.64", ColourUnit::kEbc, MaltKind::kRoasted, {}, {}}};
  MainQuantities main;
  main.mashWaterGallons = Extended80FromUint64(213) / Extended80FromUint64(100);
  main.spargeWaterGallons = Extended80FromUint64(264) / Extended80FromUint64(100);
  main.grainBillPounds = Extended80FromUint64(485625) / Extended80FromUint64(100000);
  return {"forum dark ale", in, main, 5.31, 0.5};
}

// A. J. deLange's titration of Weyermann floor-malted Pilsner (distilled-water pH 5.838, its
// three-term fit): 7.91 mL of 88 % lactic acid bring 5.67 kg in 32 L of distilled water
// (alkalinity 1.58 mg/L as CaCO3) to 5.40. Its measured pH is typed as the malt's own. One of
// the buffer capacity's fitted steps.
MeasuredMash WeyermannPilsner() {
  ChemistryInputs in;
  in.source[static_cast<std::size_t>(Ion::kBicarbonate)] = "1.58";
  in.alkalinityForm = AlkalinityForm::kAsCalciumCarbonate;
  in.additions[0].acidMl[0] = "7.91";
  in.grist = {{"5.67", "1.6", ColourUnit::kLovibond, MaltKind::kBase, "5.838", {}}};
  MainQuantities main;
  main.units = UnitSystem::kMetric;
  // 32 L as the gallons the main window's run holds.
  main.mashWaterGallons = Extended80FromUint64(32000000000) / Extended80FromUint64(3785411784);
  main.spargeWaterGallons = Extended80FromUint64(0);
  return {"deLange Weyermann Pilsner", in, main, 5.40, 0.2};
}

class PublishedMash : public testing::TestWithParam<MeasuredMash> {};

TEST_P(PublishedMash, EstimateIsWithinTheErrorItClaims) {
  const MeasuredMash& mash = GetParam();
  const ChemistryResults r = ComputeChemistry(mash.inputs, mash.main);
  ASSERT_TRUE(r.mashPh.value && r.mashPhError.value) << mash.name;
  EXPECT_DOUBLE_EQ(Value(r.mashPhError), mash.claimedError) << mash.name;
  EXPECT_NEAR(Value(r.mashPh), mash.measuredPh, mash.claimedError)
      << mash.name << ": estimate " << r.mashPh.full;
}

INSTANTIATE_TEST_SUITE_P(
    Measured, PublishedMash,
    testing::Values(
        // Kai Troester's distilled-water mashes of barley base malts (2009), as tabled in EZ Water
        // Calculator 3.0 at the maltsters' nominal colours. The base malt line was fitted to
        // these six, so they show that the fit holds its own data.
        Distilled("2-row", "1.8", 5.70), Distilled("6-row", "1.8", 5.79),
        Distilled("Maris Otter", "3", 5.77), Distilled("Pilsner", "1.8", 5.75),
        Distilled("Vienna", "3.5", 5.56), Distilled("Munich", "10", 5.43),
        // Rahr 2-row, the same table's note: not used in the fit.
        Distilled("Rahr 2-row", "1.8", 5.56),
        // A full brew with specialty malts, water salts and acid: independent of every constant.
        ForumDarkAle(), WeyermannPilsner()),
    [](const testing::TestParamInfo<MeasuredMash>& info) {
      std::string name;
      for (const char c : std::string(info.param.name)) {
        if (std::isalnum(static_cast<unsigned char>(c))) name += c;
      }
      return name;
    });

// Weyermann's rule (1 % acid malt lowers the pH by 0.1) is one of the fitted steps; with the fitted
// buffer capacity 1 % acid malt of 2 % lactic acid lowers it by 2.2203 mmol per kg / 35.
TEST(MashPhEstimate, OnePercentAcidMaltLowersThePhByItsAcidOverTheBufferCapacity) {
  ChemistryInputs in;
  in.grist = {{"9.9", "2", ColourUnit::kLovibond, MaltKind::kBase, {}, {}},
              {"0.1", "2", ColourUnit::kLovibond, MaltKind::kAcidulated, {}, {}}};
  const ChemistryResults with = ComputeChemistry(in, test::FourAndFourGallons());
  const ChemistryResults without = DistilledMash("2");
  EXPECT_NEAR(Value(without.mashPh) - Value(with.mashPh), 10 * 0.02 / 90.078 * 1000 / 35, 1e-12);
}

// The bench step of the fit: 3.4 mL of 10 % phosphoric acid on 420 g of 2-row in 1.372 L of
// distilled water lowered the pH by 0.29.
TEST(MashPhEstimate, TheBenchAcidStepLowersThePhWithinTheStatedError) {
  ChemistryInputs in;
  in.grist = {{"0.42", "1.8", ColourUnit::kLovibond, MaltKind::kBase, {}, {}}};
  MainQuantities main;
  main.units = UnitSystem::kMetric;
  main.mashWaterGallons = Extended80FromUint64(1372000000) / Extended80FromUint64(3785411784);
  main.spargeWaterGallons = Extended80FromUint64(0);
  const ChemistryResults before = ComputeChemistry(in, main);
  in.additions[0].acidMl[1] = "3.4";
  const ChemistryResults after = ComputeChemistry(in, main);
  EXPECT_NEAR(Value(before.mashPh) - Value(after.mashPh), 0.29, Value(after.mashPhError));
}

// The dose for 10 lb of 1.8 °L malt in RO water aiming at 5.4: 4.6 mL of 88 % lactic acid with
// the fitted buffer capacity (2.9 with the acid malt rule's 22.2 alone).
TEST(MashPhEstimate, ThePaleMashInRoWaterAsksForTheFittedDose) {
  ChemistryInputs in;
  in.grist = {{"10", "1.8", ColourUnit::kLovibond, MaltKind::kBase, {}, {}}};
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  EXPECT_EQ(r.acidForTarget[0].brewDay, "4.6");
}

// 10 lb of 1.8 °L malt in RO water: (5.4 x 35 x K - 35 x K x 5.7398) / (35 x (5.72225 - 5.4) -
// 222.03) kg of 2 % acid malt at 2.25 °L, 256 g; with part of it mashed, the figure is the rest.
TEST(MashPhEstimate, TheAcidMaltForTheTargetComesOnTopOfTheAcidMaltMashed) {
  ChemistryInputs in;
  in.grist = {{"4.5359237", "1.8", ColourUnit::kLovibond, MaltKind::kBase, {}, {}}};
  MainQuantities main = test::FourAndFourGallons();
  main.units = UnitSystem::kMetric;
  const ChemistryResults first = ComputeChemistry(in, main);
  ASSERT_TRUE(first.acidMaltForTarget.value);
  const double k = 4.5359237, b = 35, q = 1000 * 2 * 10 / 90.078;
  const double pa = 5.81 - 0.039 * 2.25;
  const double inAll = (5.4 * b * k - b * k * (5.81 - 0.039 * 1.8)) / (b * (pa - 5.4) - q) * 1000;
  EXPECT_NEAR(Value(first.acidMaltForTarget), inAll, 1e-9);
  in.grist.push_back({"0.1", "2.25", ColourUnit::kLovibond, MaltKind::kAcidulated, {}, {}});
  const ChemistryResults second = ComputeChemistry(in, main);
  ASSERT_TRUE(second.acidMaltForTarget.value);
  EXPECT_NEAR(Value(second.acidMaltForTarget), inAll - 100, 1e-9);
  in.grist.back().weight = std::to_string((Value(second.acidMaltForTarget) + 100) / 1000);
  EXPECT_NEAR(Value(ComputeChemistry(in, main).mashPh), 5.4, 1e-5);
  // A mash already below the target needs none.
  in.targetPh = "6";
  EXPECT_FALSE(ComputeChemistry(in, main).acidMaltForTarget.value);
}

TEST(MashPhEstimate, AMeasuredDistilledPhTakesThePlaceOfTheColourLine) {
  ChemistryInputs in;
  in.grist = {{"10", "1.8", ColourUnit::kLovibond, MaltKind::kBase, "5.56", {}}};
  EXPECT_EQ(ComputeChemistry(in, test::FourAndFourGallons()).gristPh.full, "5.56");
  // On a crystal malt too: the measured pH holds its acid, none is counted again.
  in.grist = {{"9", "2", ColourUnit::kLovibond, MaltKind::kBase, {}, {}},
              {"1", "60", ColourUnit::kLovibond, MaltKind::kCrystal, "4.9", {}}};
  EXPECT_NEAR(Value(ComputeChemistry(in, test::FourAndFourGallons()).gristPh),
              (9 * (5.81 - 0.039 * 2) + 4.9) / 10, 1e-12);
  in.grist[1].distilledPh = "15";
  const ChemistryResults bad = ComputeChemistry(in, test::FourAndFourGallons());
  ASSERT_NE(bad.MessageFor({FieldKind::kMaltDistilledPh, Water::kMash, 1}), nullptr);
  EXPECT_FALSE(bad.gristPh.value);
}

TEST(MashPhEstimate, ALateMaltWeighsInTheGristButNotInThePh) {
  ChemistryInputs in;
  in.grist = {{"9", "2", ColourUnit::kLovibond, MaltKind::kBase, {}, {}},
              {"1", "500", ColourUnit::kLovibond, MaltKind::kRoasted, {}, MaltStage::kLate}};
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  EXPECT_EQ(r.gristWeight.full, "10");
  EXPECT_EQ(r.gristPh.full, DistilledMash("2").gristPh.full);
  EXPECT_EQ(r.mashPhError.brewDay, "0.2");  // no specialty malt is in the mash
  in.grist[0].stage = MaltStage::kLate;
  const ChemistryResults none = ComputeChemistry(in, test::FourAndFourGallons());
  ASSERT_NE(none.MessageFor({FieldKind::kGrist}), nullptr);
  EXPECT_FALSE(none.mashPh.value);
}

// Kilned malts on their own line (Mash Made Easy's acid to pH 5.4 of Munich and biscuit malts,
// 10, 20 and 30 °L: -3.8, 2.8 and 9.1 mEq/kg): Aromatic Munich at 20 °L settles near 5.32 in
// place of the base line's 5.03.
TEST(MashPhEstimate, KilnedMaltsFollowTheirOwnLine) {
  const double aromatic = Value(DistilledMash("20", MaltKind::kKilned).gristPh);
  EXPECT_NEAR(aromatic, 5.4 - (0.645 * 20 - 10.2) / 35, 1e-12);
  EXPECT_GT(aromatic, Value(DistilledMash("20").gristPh) + 0.25);
  for (const auto& [lovibond, toFivePointFour] :
       std::vector<std::pair<const char*, double>>{{"10", -3.8}, {"20", 2.8}, {"30", 9.1}}) {
    const double ph = Value(DistilledMash(lovibond, MaltKind::kKilned).gristPh);
    EXPECT_NEAR((5.4 - ph) * 35, toFivePointFour, 0.1) << lovibond << " L";
  }
}

TEST(MashPhEstimate, AlkalineWaterRaisesAndAThickerMashRaisesItLess) {
  ChemistryInputs in = test::TapWaterBrew();
  MainQuantities thin = test::FourAndFourGallons();
  MainQuantities thick = thin;
  thick.mashWaterGallons = Extended80FromUint64(2);
  const double distilled = Value(DistilledMash("2").mashPh);
  const double thinPh = Value(ComputeChemistry(in, thin).mashPh);
  const double thickPh = Value(ComputeChemistry(in, thick).mashPh);
  EXPECT_GT(thinPh, thickPh);
  EXPECT_GT(thickPh, distilled);
  // Linear in the mash water: half the water, half the shift.
  EXPECT_NEAR(thinPh - distilled, 2 * (thickPh - distilled), 1e-12);
}

// Each acid's figure is the amount to add on top of every acid typed, by hand: the mEq still
// missing, (estimate - target) x 35 mEq/(kg pH) x kg, over the acid's mmol per mL (density x
// strength x 10 / M); typed on top of what was there, it lands on the target.
TEST(MashPhEstimate, TheAcidForTheTargetComesOnTopOfTheAcidsTyped) {
  const double lacticPerMl = 1.205 * 88 * 10 / 90.078;
  const double phosphoricPerMl = 1.053 * 10 * 10 / 97.993762;
  struct Case {
    const char* lactic;
    const char* phosphoric;
  };
  for (const Case c : {Case{"0", "0"}, Case{"1.5", "0"}, Case{"0", "6"}, Case{"1", "4"}}) {
    ChemistryInputs in = test::TapWaterBrew();
    in.targetPh = "5.35";
    in.additions[0].acidMl = {c.lactic, c.phosphoric};
    const ChemistryResults typed = ComputeChemistry(in, test::FourAndFourGallons());
    ASSERT_TRUE(typed.mashPh.value && typed.acidForTarget[0].value && typed.acidForTarget[1].value)
        << c.lactic << " " << c.phosphoric;
    const double missing = (Value(typed.mashPh) - 5.35) * 35 * 10 * 0.45359237;
    EXPECT_NEAR(Value(typed.acidForTarget[0]), missing / lacticPerMl, 1e-6) << c.lactic;
    EXPECT_NEAR(Value(typed.acidForTarget[1]), missing / phosphoricPerMl, 1e-6) << c.phosphoric;
    for (std::size_t a = 0; a < 2; ++a) {
      ChemistryInputs more = in;
      more.additions[0].acidMl[a] =
          NumberToText(TextToNumber(in.additions[0].acidMl[a]) + *typed.acidForTarget[a].value);
      const ChemistryResults added = ComputeChemistry(more, test::FourAndFourGallons());
      EXPECT_NEAR(Value(added.mashPh), 5.35, 1e-9) << a << ": " << c.lactic << " " << c.phosphoric;
    }
  }
}

// Typed past the target, no acid is left to add: a warning tells the typed acid's amount in all,
// and another that the other acid has nothing to add. Neither is a fault: the water and grist
// alone are above the target, and the mash the brewer typed is a mash to brew.
TEST(MashPhEstimate, AcidsTypedPastTheTargetAreToldWithTheAmountInAll) {
  ChemistryInputs in = test::TapWaterBrew();
  const ChemistryResults none = ComputeChemistry(in, test::FourAndFourGallons());
  ASSERT_TRUE(none.acidForTarget[0].value);
  in.additions[0].acidMl[0] = "20";
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  EXPECT_LT(Value(r.mashPh), 5.4);
  EXPECT_FALSE(r.acidForTarget[0].value);
  EXPECT_FALSE(r.acidForTarget[1].value);
  std::vector<std::pair<Severity, std::string>> told;
  for (const FieldMessage& m : r.messages) {
    if (m.about.kind == FieldKind::kTargetPh) told.emplace_back(m.severity, m.text);
  }
  const std::vector<std::pair<Severity, std::string>> expected{
      {Severity::kWarning,
       "The acids typed take the mash below this target: " + none.acidForTarget[0].brewDay +
           " mL of lactic acid in all, with the others as typed, reaches it"},
      {Severity::kWarning,
       "The acids typed take the mash below this target: no phosphoric acid to add"}};
  EXPECT_EQ(told, expected);
}

TEST(MashPhEstimate, DarkerCrystalMaltsLowerTheGristPhAndRoastedOnesDoNotByColour) {
  const double pale = Value(DistilledMash("2").gristPh);
  const double crystal40 = Value(DistilledMash("40", MaltKind::kCrystal).gristPh);
  const double crystal120 = Value(DistilledMash("120", MaltKind::kCrystal).gristPh);
  EXPECT_GT(pale, crystal40);
  EXPECT_GT(crystal40, crystal120);
  // Roasted malts' acidity hardly follows their colour (Troester, 2009).
  EXPECT_EQ(DistilledMash("300", MaltKind::kRoasted).gristPh.full,
            DistilledMash("550", MaltKind::kRoasted).gristPh.full);
  // EBC converts to Lovibond: 78.8 EBC is 40 SRM, 30.09 °L.
  ChemistryInputs in;
  in.grist = {{"10", "78.8", ColourUnit::kEbc, MaltKind::kCrystal, {}, {}}};
  EXPECT_NEAR(Value(ComputeChemistry(in, test::FourAndFourGallons()).gristPh),
              Value(DistilledMash("30.090063487376344", MaltKind::kCrystal).gristPh), 1e-12);
}

}  // namespace
}  // namespace hopvale::chemistry
