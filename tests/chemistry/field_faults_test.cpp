// Bad input gets a message on its own field, and every result that does not need that field is
// still computed; a result that does need it is empty.
#include <gtest/gtest.h>

#include "chemistry/result_rows.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

constexpr std::size_t kCa = Index(Ion::kCalcium), kNa = Index(Ion::kSodium),
                      kSo4 = Index(Ion::kSulfate), kHco3 = Index(Ion::kBicarbonate);

struct FaultCase {
  const char* name;
  void (*change)(ChemistryInputs&);
  FieldRef field;
  Severity severity;
  const char* text;
};

class FieldFault : public testing::TestWithParam<FaultCase> {};

TEST_P(FieldFault, IsReportedOnItsField) {
  const FaultCase& c = GetParam();
  ChemistryInputs in = test::TapWaterBrew();
  c.change(in);
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  const FieldMessage* message = r.MessageFor(c.field);
  ASSERT_NE(message, nullptr) << FieldName(c.field);
  EXPECT_EQ(message->severity, c.severity);
  EXPECT_EQ(message->text, c.text);
  // The mash's sodium depends on none of these fields.
  EXPECT_EQ(r.mash.ions[kNa].brewDay, "15");
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, FieldFault,
    testing::Values(
        FaultCase{"NotANumber",
                  [](ChemistryInputs& in) { in.source[kCa] = std::string("5O"); },
                  {FieldKind::kSourceIon, Water::kMash, kCa},
                  Severity::kFault,
                  "'5O' is not a valid floating point value"},
        FaultCase{"NegativeSalt",
                  [](ChemistryInputs& in) { in.additions[0].saltGrams[0] = std::string("-1"); },
                  test::Salt(Water::kMash, Salt::kGypsum), Severity::kFault,
                  "An amount cannot be negative"},
        FaultCase{"ShareAbove100",
                  [](ChemistryInputs& in) { in.additions[1].dilution = std::string("120"); },
                  {FieldKind::kDilution, Water::kSparge},
                  Severity::kFault,
                  "Must be between 0 and 100 %"},
        FaultCase{"StrengthAbove100",
                  [](ChemistryInputs& in) { in.acidStrength[1] = std::string("101"); },
                  {FieldKind::kAcidStrength, Water::kMash, 1},
                  Severity::kFault,
                  "Must be between 0 and 100 %"},
        FaultCase{"NoGrist",
                  [](ChemistryInputs& in) { in.grist.clear(); },
                  {FieldKind::kGrist},
                  Severity::kFault,
                  "No grist: enter at least one malt"},
        FaultCase{"GristFarFromTheGrainBill",
                  [](ChemistryInputs& in) { in.grist[0].weight = std::string("12"); },
                  {FieldKind::kGrist},
                  Severity::kWarning,
                  "The grist weighs 12 lb, the main window's Grain Bill 10 lb"},
        FaultCase{"ChalkBeyondItsSolubility",
                  [](ChemistryInputs& in) { in.additions[0].saltGrams[6] = std::string("1"); },
                  test::Salt(Water::kMash, Salt::kChalk), Severity::kWarning,
                  "Chalk beyond 13 mg/L does not dissolve without CO2: it will not all dissolve"},
        FaultCase{"TargetAboveTheMash",
                  [](ChemistryInputs& in) { in.targetPh = std::string("6.5"); },
                  {FieldKind::kTargetPh},
                  Severity::kFault,
                  "Lactic acid cannot reach this target: the mash is below it without that acid"},
        FaultCase{"ReportOutOfBalance",
                  [](ChemistryInputs& in) { in.source[kSo4] = std::string("400"); },
                  {FieldKind::kSourceReport},
                  Severity::kWarning,
                  "Cations 3.97 mEq/L and anions 11.14 mEq/L differ by 47.5 %: the report is "
                  "mistyped or incomplete"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

TEST(FieldFaults, ABadSaltEmptiesOnlyTheIonsItCarriesInItsWater) {
  ChemistryInputs in = test::TapWaterBrew();
  in.additions[0].saltGrams[Index(Salt::kGypsum)] = "two";
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  EXPECT_FALSE(r.mash.ions[kCa].value);
  EXPECT_TRUE(r.mash.ions[kCa].brewDay.empty() && r.mash.ions[kCa].full.empty());
  EXPECT_FALSE(r.mash.ions[kSo4].value);
  EXPECT_FALSE(r.kettle.ions[kCa].value);
  EXPECT_FALSE(r.mash.residualMeq.value);  // needs calcium
  EXPECT_FALSE(r.mashPh.value);            // needs the residual alkalinity
  EXPECT_EQ(r.mash.ions[kNa].brewDay, "15");
  EXPECT_EQ(r.mash.ions[kHco3].brewDay, "120");
  EXPECT_EQ(r.sparge.ions[kCa].brewDay, "50");
  EXPECT_TRUE(r.gristPh.value);
  EXPECT_TRUE(r.HasFault());
}

TEST(FieldFaults, WithoutTheMainWindowsVolumesOnlyTheReportAndTheGristAreShown) {
  MainQuantities main;  // a main run that failed before Mash Water
  main.grainBillPounds = Extended80FromUint64(10);
  const ChemistryResults r = ComputeChemistry(test::TapWaterBrew(), main);
  ASSERT_NE(r.MessageFor({FieldKind::kMashWater}), nullptr);
  EXPECT_EQ(r.MessageFor({FieldKind::kMashWater})->text,
            "Mash Water is not available from the main window");
  EXPECT_FALSE(r.mash.ions[kCa].value);
  EXPECT_FALSE(r.mashPh.value);
  EXPECT_TRUE(r.ionBalance.value);
  EXPECT_TRUE(r.gristPh.value);
}

TEST(FieldFaults, NoSpargeWaterMakesTheKettleTheMash) {
  MainQuantities main = test::FourAndFourGallons();
  main.spargeWaterGallons = Extended80{};
  ChemistryInputs in = test::TapWaterBrew();
  in.additions[0].saltGrams[Index(Salt::kGypsum)] = std::string("2");
  const ChemistryResults r = ComputeChemistry(in, main);
  EXPECT_FALSE(r.sparge.ions[kCa].value);
  EXPECT_EQ(r.kettle.ions[kCa].full, r.mash.ions[kCa].full);
  EXPECT_FALSE(r.HasFault());
}

TEST(FieldFaults, HugeInputsEmptyTheirResultsWithoutEscaping) {
  ChemistryInputs in = test::TapWaterBrew();
  in.additions[0].saltGrams[Index(Salt::kGypsum)] = "1e4931";  // x 232.8 mg/g overflows
  const ChemistryResults r = ComputeChemistry(in, test::FourAndFourGallons());
  EXPECT_FALSE(r.mash.ions[kCa].value);
  EXPECT_FALSE(r.mash.hardness.value);
  EXPECT_EQ(r.sparge.ions[kCa].brewDay, "50");
  EXPECT_EQ(r.mash.ions[kNa].brewDay, "15");
}

}  // namespace
}  // namespace hopvale::chemistry
