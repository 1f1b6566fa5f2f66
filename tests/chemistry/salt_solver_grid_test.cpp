// The solver's 0.1 g answer against every 0.1 g combination within 0.2 g of it: over seeded
// random targets and volumes, none leaves the largest ion difference smaller.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "calc/extended80_double.h"
#include "calc/number_text.h"
#include "chemistry/salt_solver.h"
#include "tests/chemistry/chemistry_fixture.h"

namespace hopvale::chemistry {
namespace {

// The largest |ion - target| of distilled water holding `tenths` of each salt in `litres`,
// computed here from the salts' mg per gram, not by the solver's code.
double Worst(const std::vector<Salt>& salts, const std::vector<int>& tenths, double litres,
             const std::vector<double>& target) {
  double worst = 0;
  for (std::size_t i = 0; i < kIonCount; ++i) {
    double mg = 0;
    for (std::size_t j = 0; j < salts.size(); ++j) {
      mg += tenths[j] / 10.0 * Extended80ToDouble(IonMgPerGram(salts[j], static_cast<Ion>(i)));
    }
    worst = std::max(worst, std::fabs(mg / litres - target[i]));
  }
  return worst;
}

TEST(SaltSolverGrid, NoCombinationWithinTwoTenthsOfAGramIsBetter) {
  const std::vector<Salt> salts{Salt::kGypsum, Salt::kCalciumChloride, Salt::kEpsomSalt,
                                Salt::kTableSalt, Salt::kBakingSoda};
  BySalt<bool> allowed{};
  for (Salt s : salts) allowed[Index(s)] = true;
  std::mt19937 random(20270103);
  std::uniform_real_distribution<double> gallons(2.5, 8.0);  // 9.5 to 30 L
  std::uniform_real_distribution<double> share(0, 1);
  for (int round = 0; round < 40; ++round) {
    ChemistryInputs in = test::TapWaterBrew();
    in.source = {"0", "0", "0", "0", "0", "0"};
    MainQuantities main = test::FourAndFourGallons();
    const double mash = gallons(random);
    main.mashWaterGallons = DoubleToExtended80(mash);
    main.spargeWaterGallons = Extended80FromUint64(0);
    // A target of what 0-8 g of each salt would give, jittered so that no grid point hits it.
    std::vector<double> target(kIonCount, 0);
    const double litres = mash * 3.785411784;
    for (Salt salt : salts) {
      const double grams = 8 * share(random) * share(random);
      for (std::size_t i = 0; i < kIonCount; ++i) {
        target[i] += grams * Extended80ToDouble(IonMgPerGram(salt, static_cast<Ion>(i))) / litres;
      }
    }
    SolverRequest request;
    request.allowed = allowed;
    for (std::size_t i = 0; i < kIonCount; ++i) {
      target[i] = std::max(0.0, target[i] + 6 * (share(random) - 0.5));
      request.target.ions[i] = NumberToText(DoubleToExtended80(target[i]));
      target[i] = Extended80ToDouble(TextToNumber(request.target.ions[i]));
    }
    const SolverOutcome outcome = SolveSalts(in, main, request);
    std::vector<int> given;
    for (Salt salt : salts) {
      given.push_back(static_cast<int>(std::lround(
          Extended80ToDouble(TextToNumber(outcome.inputs.additions[0].saltGrams[Index(salt)])) *
          10)));
    }
    const double worst = Worst(salts, given, litres, target);
    // Every combination of -2..+2 tenths about the answer, as an odometer.
    std::vector<int> step(salts.size(), -2);
    for (;;) {
      std::vector<int> trial(salts.size());
      bool valid = true;
      for (std::size_t j = 0; j < salts.size(); ++j) {
        trial[j] = given[j] + step[j];
        valid = valid && trial[j] >= 0;
      }
      if (valid) {
        ASSERT_GE(Worst(salts, trial, litres, target), worst - 1e-9)
            << "round " << round << ": a better point lies within 0.2 g";
      }
      std::size_t j = 0;
      while (j < step.size() && step[j] == 2) step[j++] = -2;
      if (j == step.size()) break;
      ++step[j];
    }
  }
}

}  // namespace
}  // namespace hopvale::chemistry
