// The salt solver with the acid for the target pH: the salts stay those of the ions alone, and the
// acid is the hand solve of the pH estimate over the solved water, down to its 0.1 mL.
#include <gtest/gtest.h>

#include <cmath>

#include "calc/extended80_double.h"
#include "chemistry/salt_solver.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

double Value(const ShownValue& figure) {
  return Extended80ToDouble(*figure.value);
}

SolverRequest Request() {
  SolverRequest request;
  request.target = {"hand", {"60", "10", "15", "80", "60", "120"}};
  for (Salt salt : {Salt::kGypsum, Salt::kCalciumChloride, Salt::kEpsomSalt, Salt::kTableSalt}) {
    request.allowed[Index(salt)] = true;
  }
  return request;
}

TEST(SolverAcid, TheAcidIsTheHandSolveOverTheSolvedWater) {
  const ChemistryInputs in = test::TapWaterBrew();
  const MainQuantities main = test::FourAndFourGallons();
  const SolverOutcome without = SolveSalts(in, main, Request());
  SolverRequest request = Request();
  request.phAcid = Acid::kLactic;
  const SolverOutcome with = SolveSalts(in, main, request);
  // The acid does not move the salts: the ions decide them alone.
  for (std::size_t w = 0; w < 2; ++w) {
    EXPECT_EQ(with.inputs.additions[w].saltGrams, without.inputs.additions[w].saltGrams);
  }
  ASSERT_TRUE(with.phAcidMl);
  EXPECT_EQ(with.inputs.additions[0].acidMl[0], with.phAcidMl.full);
  // By hand: the solved mash water's residual alkalinity (Kolbach) in its 4 gallons, less the
  // grist's 35 mEq/(kg pH) x 10 lb over the step from its distilled-water pH to 5.4, over 88 %
  // lactic acid's mmol per mL (1.205 g/mL x 0.88 x 1000 / 90.078).
  const ByIon<ShownValue>& ions = with.results.mash.ions;
  const double ra = Value(ions[Index(Ion::kBicarbonate)]) / 61.016 -
                    (Value(ions[Index(Ion::kCalcium)]) * 2 / 40.078 / 3.5 +
                     Value(ions[Index(Ion::kMagnesium)]) * 2 / 24.305 / 7);
  const double litres = 4 * 3.785411784;
  const double kg = 10 * 0.45359237;
  const double di = Value(with.results.gristPh);
  const double perMl = 1.205 * 0.88 * 1000 / 90.078;
  const double byHand = (litres * ra + 35 * kg * (di - 5.4)) / perMl;
  EXPECT_DOUBLE_EQ(Value(with.phAcidMl), std::floor(byHand * 10) / 10);
  EXPECT_GT(byHand, 1.0);  // a real dose, not a trivial 0
  // The mash lands on the target, never below it, within what a tenth of a mL moves it; no
  // message says an acid cannot reach it.
  EXPECT_GE(Value(with.results.mashPh), 5.4);
  EXPECT_LE(Value(with.results.mashPh), 5.4 + 0.1 * perMl / (35 * kg));
  EXPECT_GE(Value(with.results.acidForTarget[0]), 0.0);
  EXPECT_LT(Value(with.results.acidForTarget[0]), 0.1);
  EXPECT_EQ(with.results.MessageFor({FieldKind::kTargetPh}), nullptr);
  // Without the request the acid stays as typed.
  EXPECT_EQ(without.inputs.additions[0].acidMl[0], "0");
  EXPECT_FALSE(without.phAcidMl);
}

TEST(SolverAcid, WhatIsTypedIsCountedAndAMashBelowTheTargetGetsNone) {
  ChemistryInputs in = test::TapWaterBrew();
  in.additions[0].acidMl[1] = "2";  // phosphoric typed: the lactic comes on top of it
  SolverRequest request = Request();
  request.phAcid = Acid::kLactic;
  const SolverOutcome outcome = SolveSalts(in, test::FourAndFourGallons(), request);
  ASSERT_TRUE(outcome.phAcidMl);
  EXPECT_EQ(outcome.inputs.additions[0].acidMl[1], "2");
  EXPECT_NEAR(Value(outcome.results.mashPh), 5.4, 0.01);
  EXPECT_EQ(outcome.results.MessageFor({FieldKind::kTargetPh}), nullptr);
  // A target pH above the mash's own: no acid reaches it, none is added.
  in = test::TapWaterBrew();
  in.targetPh = "6.5";
  const SolverOutcome above = SolveSalts(in, test::FourAndFourGallons(), request);
  EXPECT_FALSE(above.phAcidMl);
  EXPECT_EQ(above.inputs.additions[0].acidMl[0], "0");
  EXPECT_NE(above.results.MessageFor({FieldKind::kTargetPh}), nullptr);
}

}  // namespace
}  // namespace hopvale::chemistry
