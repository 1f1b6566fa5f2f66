// The salt solver: a target that the allowed salts can reach is reached within 1 mg/L per ion;
// one they cannot is said, ion by ion.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "calc/extended80_double.h"
#include "chemistry/result_rows.h"
#include "chemistry/salt_solver.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

BySalt<bool> Allow(std::initializer_list<Salt> salts) {
  BySalt<bool> allowed{};
  for (Salt s : salts) allowed[Index(s)] = true;
  return allowed;
}

TEST(NonNegativeLeastSquares, FindsTheConstrainedOptimum) {
  // min |A x - b|, x >= 0: the free optimum has x2 < 0, so x2 = 0 and x1 solves alone.
  const std::vector<double> a{1, 0, 0, 1, 1, 1};  // 3 x 2
  const std::vector<double> b{2, -1, 1};
  const std::vector<double> x = NonNegativeLeastSquares(a, 3, 2, b);
  EXPECT_NEAR(x[0], 1.5, 1e-12);  // minimises (x-2)^2 + (x-1)^2
  EXPECT_EQ(x[1], 0.0);
  // An exact non-negative solution is found exactly.
  const std::vector<double> y = NonNegativeLeastSquares(a, 3, 2, {2, 3, 5});
  EXPECT_NEAR(y[0], 2, 1e-12);
  EXPECT_NEAR(y[1], 3, 1e-12);
}

// A target made from distilled water and known grams: the solver must find its way back. The
// grams are rounded to 0.1 g, which at these volumes (38 and 30 L) moves no ion by more than
// about 0.8 mg/L; in a smaller water the rounding alone can leave more.
TEST(SaltSolver, ReachesAReachableTargetWithinOneMgPerLitre) {
  ChemistryInputs in = test::TapWaterBrew();
  in.source = {"0", "0", "0", "0", "0", "0"};
  MainQuantities main = test::FourAndFourGallons();
  main.mashWaterGallons = Extended80FromUint64(10);
  main.spargeWaterGallons = Extended80FromUint64(8);
  ChemistryInputs made = in;
  made.additions[0].saltGrams[Index(Salt::kGypsum)] = "4.2";
  made.additions[0].saltGrams[Index(Salt::kCalciumChloride)] = "2.7";
  made.additions[0].saltGrams[Index(Salt::kEpsomSalt)] = "1.3";
  made.additions[0].saltGrams[Index(Salt::kTableSalt)] = "0.6";
  const ChemistryResults target = ComputeChemistry(made, main);
  SolverRequest request;
  request.target.name = "made";
  for (std::size_t i = 0; i < kIonCount; ++i) request.target.ions[i] = target.mash.ions[i].full;
  request.allowed = Allow({Salt::kGypsum, Salt::kCalciumChloride, Salt::kEpsomSalt,
                           Salt::kMagnesiumChloride, Salt::kTableSalt, Salt::kBakingSoda});
  const SolverOutcome outcome = SolveSalts(in, main, request);
  EXPECT_TRUE(outcome.messages.empty()) << outcome.messages.front().text;
  for (std::size_t w = 0; w < 2; ++w) {
    for (std::size_t i = 0; i < kIonCount; ++i) {
      ASSERT_TRUE(outcome.remaining[w][i].value);
      EXPECT_LE(std::fabs(Extended80ToDouble(*outcome.remaining[w][i].value)), 1.0)
          << (w == 0 ? "mash " : "sparge ") << kIons[i].name;
    }
  }
  // The results are those of the grams' texts.
  EXPECT_EQ(outcome.results.mash.ions[0].full,
            ComputeChemistry(outcome.inputs, main).mash.ions[0].full);
}

TEST(SaltSolver, SaysWhatItCannotReach) {
  // Tap water with 15 mg/L sodium against Pilsen's 2: no salt takes sodium out; and gypsum alone
  // cannot give Burton's magnesium.
  ChemistryInputs in = test::TapWaterBrew();
  SolverRequest request;
  request.target = ToNamedProfile(*BuiltInProfileByKey("burton"));
  request.allowed = Allow({Salt::kGypsum});
  const SolverOutcome burton = SolveSalts(in, test::FourAndFourGallons(), request);
  const FieldRef mashMagnesium{FieldKind::kTargetIon, Water::kMash,
                               static_cast<std::uint16_t>(Ion::kMagnesium)};
  bool magnesiumSaid = false;
  for (const FieldMessage& m : burton.messages) {
    if (m.about == mashMagnesium) {
      magnesiumSaid = true;
      EXPECT_EQ(m.text, "Magnesium in the mash water stays 52 mg/L below the target");
    }
  }
  EXPECT_TRUE(magnesiumSaid);
  EXPECT_NE(burton.inputs.additions[0].saltGrams[Index(Salt::kGypsum)], "0");

  request.target = ToNamedProfile(*BuiltInProfileByKey("pilsen"));
  request.allowed = Allow({Salt::kGypsum, Salt::kCalciumChloride, Salt::kTableSalt});
  const SolverOutcome pilsen = SolveSalts(in, test::FourAndFourGallons(), request);
  const FieldRef spargeSodium{FieldKind::kTargetIon, Water::kSparge,
                              static_cast<std::uint16_t>(Ion::kSodium)};
  bool sodiumSaid = false;
  for (const FieldMessage& m : pilsen.messages) {
    sodiumSaid =
        sodiumSaid || (m.about == spargeSodium &&
                       m.text == "Sodium in the sparge water stays 13 mg/L above the target");
  }
  EXPECT_TRUE(sodiumSaid);
  // Nothing to add helps: every salt stays at 0 g.
  for (const std::string& grams : pilsen.inputs.additions[0].saltGrams) EXPECT_EQ(grams, "0");
}

TEST(SaltSolver, ABadTargetTextIsReportedOnItsIon) {
  SolverRequest request;
  request.target = {"mine", {"50", "x", "10", "100", "50", "0"}};
  request.allowed = Allow({Salt::kGypsum});
  const SolverOutcome outcome =
      SolveSalts(test::TapWaterBrew(), test::FourAndFourGallons(), request);
  ASSERT_FALSE(outcome.messages.empty());
  EXPECT_EQ(FieldName(outcome.messages.front().about), "target magnesium");
  EXPECT_EQ(outcome.messages.front().text, "'x' is not a valid floating point value");
  EXPECT_FALSE(outcome.remaining[0][Index(Ion::kMagnesium)].value);
}

// Targets and waters past anything a brewer weighs: a fault that says so and no grams, never an
// integer overflow in the rounding (the sanitizer build runs these as well).
TEST(SaltSolver, RefusesWhatNoBrewerCouldWeigh) {
  SolverRequest request;
  request.allowed = Allow({Salt::kGypsum, Salt::kCalciumChloride});
  request.target = {"sea", {"1e30", "0", "0", "0", "0", "0"}};
  const SolverOutcome huge = SolveSalts(test::TapWaterBrew(), test::FourAndFourGallons(), request);
  ASSERT_FALSE(huge.messages.empty());
  EXPECT_EQ(FieldName(huge.messages[0].about), "target calcium");
  EXPECT_EQ(huge.messages[0].text,
            "A target above 100000 mg/L is more than salts in brewing "
            "water can give");
  EXPECT_EQ(huge.beyondWeighing, (std::array<bool, 2>{true, true}));
  for (const WaterAdditions& add : huge.inputs.additions) {
    for (const std::string& grams : add.saltGrams) EXPECT_EQ(grams, "0");
  }
  // The bound itself is taken.
  request.target.ions[0] = "100000";
  EXPECT_EQ(SolveSalts(test::TapWaterBrew(), test::FourAndFourGallons(), request).beyondWeighing,
            (std::array<bool, 2>{false, false}));

  // A sane target in a lake of mash water: the mash's grams are beyond weighing, the sparge's not.
  MainQuantities lake = test::FourAndFourGallons();
  lake.mashWaterGallons = Extended80FromUint64(1000000000);
  request.target = ToNamedProfile(*BuiltInProfileByKey("burton"));
  const SolverOutcome flooded = SolveSalts(test::TapWaterBrew(), lake, request);
  EXPECT_EQ(flooded.beyondWeighing, (std::array<bool, 2>{true, false}));
  const auto said =
      std::find_if(flooded.messages.begin(), flooded.messages.end(),
                   [](const FieldMessage& m) { return m.severity == Severity::kFault; });
  ASSERT_NE(said, flooded.messages.end());
  EXPECT_EQ(FieldName(said->about), "Mash Water");
  EXPECT_EQ(said->text, "The target needs more than 100 kg of a salt in the mash water");
  EXPECT_EQ(flooded.inputs.additions[0].saltGrams[Index(Salt::kGypsum)], "0");
  EXPECT_NE(flooded.inputs.additions[1].saltGrams[Index(Salt::kGypsum)], "0");
}

}  // namespace
}  // namespace hopvale::chemistry
