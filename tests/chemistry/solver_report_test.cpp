// What the solver leaves, told so that a brewer can act on it: the furthest ion first, and each
// remedy's figure against a hand computation (acid for bicarbonate above the target, dilution for
// an ion above it, the salts that would add an ion below it).
#include "chemistry/solver_report.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc/decimal_mark.h"
#include "calc/extended80_double.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

constexpr double kLitres = 4 * 3.785411784;

struct Solved {
  SolverRequest request;
  SolverOutcome outcome;
  SolverReport report;
};

Solved Solve(const ChemistryInputs& in, ByIon<std::string> target,
             std::initializer_list<Salt> salts) {
  Solved solved;
  solved.request.target = {"Test", std::move(target)};
  for (Salt salt : salts) solved.request.allowed[Index(salt)] = true;
  solved.outcome = SolveSalts(in, test::FourAndFourGallons(), solved.request);
  solved.report = ReportSolve(in, test::FourAndFourGallons(), solved.request, solved.outcome);
  return solved;
}

double Value(const ShownValue& figure) {
  return Extended80ToDouble(*figure.value);
}

TEST(SolverReport, TheFurthestIonComesFirstAndEveryRowIsTargetReachedAndDifference) {
  SetDecimalMark('.');
  const Solved s = Solve(test::TapWaterBrew(), {"75", "5", "10", "150", "50", "0"},
                         {Salt::kGypsum, Salt::kCalciumChloride, Salt::kEpsomSalt});
  ASSERT_EQ(s.report.rows.size(), 2 * kIonCount);
  const LeftoverRow& first = s.report.rows.front();
  EXPECT_EQ(first.ion, Ion::kBicarbonate);
  EXPECT_TRUE(first.missed);
  EXPECT_EQ(first.target, "0");
  EXPECT_EQ(first.reached.brewDay, "120");
  EXPECT_EQ(first.difference.brewDay, "+120");
  bool reachedSeen = false;
  double last = 1e300;
  for (const LeftoverRow& row : s.report.rows) {
    EXPECT_NEAR(Value(row.reached) - std::stod(row.target), Value(row.difference), 1e-9);
    EXPECT_EQ(row.missed, std::fabs(Value(row.difference)) > 1);
    if (!row.missed) {
      reachedSeen = true;
      continue;
    }
    EXPECT_FALSE(reachedSeen) << "a missed ion after a reached one";
    // By the whole mg/L shown: equal figures keep the mash first.
    EXPECT_LE(std::round(std::fabs(Value(row.difference))), last);
    last = std::round(std::fabs(Value(row.difference)));
  }
  // One remedy a missed ion, in the rows' order.
  std::size_t missed = 0;
  for (const LeftoverRow& row : s.report.rows) missed += row.missed ? 1 : 0;
  ASSERT_EQ(s.report.remedies.size(), missed);
  for (std::size_t i = 0; i < missed; ++i) {
    EXPECT_EQ(s.report.remedies[i].ion, s.report.rows[i].ion);
    EXPECT_EQ(s.report.remedies[i].water, s.report.rows[i].water);
  }
}

// 120 mg/L of bicarbonate over a target of 40: 80 / 61.016 mEq/L x 15.14 L of 88 % lactic acid
// (1.205 g/mL x 88 % / 90.078 g/mol = 11.77 mmol/mL), or of 10 % phosphoric acid (1.053 x 10 %
// / 97.994 = 1.0746 mmol/mL); or 1 - 40 / 120 of the water RO, 66.7 %, taken up to 67 %.
TEST(SolverReport, BicarbonateAboveTheTargetAsksForAcidOrDilution) {
  SetDecimalMark('.');
  const Solved s = Solve(test::TapWaterBrew(), {"50", "10", "15", "40", "30", "40"},
                         {Salt::kGypsum, Salt::kCalciumChloride});
  ASSERT_FALSE(s.report.remedies.empty());
  const SolverRemedy& mash = s.report.remedies.front();
  ASSERT_EQ(mash.ion, Ion::kBicarbonate);
  const double meq = 80 / 61.016 * kLitres;
  char lactic[16], phosphoric[16];
  std::snprintf(lactic, sizeof lactic, "%.1f", meq / (1.205 * 88 * 10 / 90.078));
  std::snprintf(phosphoric, sizeof phosphoric, "%.1f", meq / (1.053 * 10 * 10 / 97.993762));
  EXPECT_EQ(mash.text, std::string("Mash water: bicarbonate stays 80 mg/L above the target; salts "
                                   "cannot lower it. Add ") +
                           lactic + " mL of 88 % lactic acid or " + phosphoric +
                           " mL of 10 % phosphoric acid to the mash water to take it away, or make "
                           "67 % of the mash water distilled or RO water and solve again.");
}

// With the acid solved for the mash pH, the mash's bicarbonate asks for no second dose.
TEST(SolverReport, TheAcidSolvedForThePhTakesTheMashBicarbonate) {
  SetDecimalMark('.');
  Solved s;
  s.request.target = {"Test", {"50", "10", "15", "40", "30", "0"}};
  s.request.allowed[Index(Salt::kGypsum)] = true;
  s.request.phAcid = Acid::kLactic;
  const ChemistryInputs in = test::TapWaterBrew();
  s.outcome = SolveSalts(in, test::FourAndFourGallons(), s.request);
  ASSERT_TRUE(s.outcome.phAcidMl);
  s.report = ReportSolve(in, test::FourAndFourGallons(), s.request, s.outcome);
  ASSERT_FALSE(s.report.remedies.empty());
  EXPECT_EQ(s.report.remedies.front().text,
            "Mash water: bicarbonate stays 120 mg/L above the target; salts cannot lower it. The " +
                s.outcome.phAcidMl.brewDay +
                " mL of lactic acid solved for the target pH takes it away in the mash.");
}

// Salts only raise: 60 mg/L of sodium over a target of 10 is 1 - 10 / 60 = 83.3 % RO, up to 84 %;
// with no salt allowed that adds magnesium, the remedy names the ones that would.
TEST(SolverReport, AnIonAboveIsDilutedAndAnIonNoSaltAllowedAddsNamesTheSalts) {
  SetDecimalMark('.');
  ChemistryInputs in = test::TapWaterBrew();
  in.source = {"50", "2", "60", "40", "30", "0"};
  const Solved s = Solve(in, {"50", "20", "10", "40", "30", "0"}, {Salt::kGypsum});
  std::vector<std::string> texts;
  for (const SolverRemedy& r : s.report.remedies) {
    if (r.water == Water::kMash) texts.push_back(r.text);
  }
  const std::vector<std::string> expected{
      "Mash water: sodium stays 50 mg/L above the target; salts only raise it. To lower it, make "
      "84 % of the mash water distilled or RO water and solve again.",
      "Mash water: magnesium stays 18 mg/L below the target; no salt allowed adds it. Allow Epsom "
      "salt or magnesium chloride and solve again."};
  EXPECT_EQ(texts, expected);
}

// Without sparge water the report tells the mash alone.
TEST(SolverReport, NoSpargeWaterNoSpargeRows) {
  MainQuantities noSparge = test::FourAndFourGallons();
  noSparge.spargeWaterGallons = Extended80FromUint64(0);
  SolverRequest request;
  request.target = {"Test", {"75", "5", "10", "150", "50", "0"}};
  request.allowed[Index(Salt::kGypsum)] = true;
  const ChemistryInputs in = test::TapWaterBrew();
  const SolverReport report = ReportSolve(in, noSparge, request, SolveSalts(in, noSparge, request));
  ASSERT_EQ(report.rows.size(), kIonCount);
  for (const LeftoverRow& row : report.rows) EXPECT_EQ(row.water, Water::kMash);
}

}  // namespace
}  // namespace hopvale::chemistry
