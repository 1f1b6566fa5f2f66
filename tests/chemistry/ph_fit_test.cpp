// The fit behind the grist's buffer capacity and the base malt line, redone from their data: the
// constants the estimate holds are the fits rounded, and the cross-validated errors are what the
// documentation states, so that a change of data, constant or text shows here.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <vector>

#include "calc/extended80_double.h"
#include "chemistry/malts.h"

namespace hopvale::chemistry {
namespace {

// An acid step on a base malt mash: the acid in mEq per kg of grist and the pH drop measured.
struct AcidStep {
  const char* source;
  double meqPerKg;
  double drop;
};

const std::vector<AcidStep> kSteps{
    // 420 g of 2-row in 1.372 L of distilled water, 3.4 mL of 10 % phosphoric acid.
    {"bench step, 2-row", 8.70, 0.29},
    // deLange's titration of Weyermann floor-malted Pilsner: 7.91 mL of 88 % lactic acid (93.1
    // mEq) less 1.0 mEq of the water's alkalinity bring 5.67 kg from 5.838 to 5.4.
    {"deLange, Weyermann Pilsner", 92.1 / 5.67, 0.438},
    // Weyermann: 1 % acid malt (2 % lactic acid, 2.2203 mmol per kg) lowers the pH by 0.1.
    {"Weyermann's acid malt rule", 2.2203, 0.10},
};

// Least squares through the origin of drop = acid / B, over the steps but `left` (none: all).
double FitBuffer(std::size_t left) {
  double ad = 0, aa = 0;
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    if (i == left) continue;
    ad += kSteps[i].meqPerKg * kSteps[i].drop;
    aa += kSteps[i].meqPerKg * kSteps[i].meqPerKg;
  }
  return aa / ad;
}

TEST(PhFit, TheBufferCapacityIsTheFitOfTheMeasuredStepsRounded) {
  const double fit = FitBuffer(kSteps.size());
  EXPECT_NEAR(fit, 34.9, 0.05);
  EXPECT_EQ(Extended80ToDouble(GristBufferCapacity()), std::round(fit));
  // Within Troester's titrations of base malts, 35 to 50, and deLange's about 35.
  EXPECT_GE(Extended80ToDouble(GristBufferCapacity()), 35);
}

TEST(PhFit, EachStepLeftOutIsPredictedWithinTheStatedError) {
  double total = 0;
  for (std::size_t i = 0; i < kSteps.size(); ++i) {
    const double predicted = kSteps[i].meqPerKg / FitBuffer(i);
    const double error = std::fabs(predicted - kSteps[i].drop);
    EXPECT_LT(error, 0.2) << kSteps[i].source;
    total += error;
  }
  EXPECT_NEAR(total / static_cast<double>(kSteps.size()), 0.068, 0.0005);
}

// Troester's distilled-water mashes of barley base malts at their nominal colours.
struct DistilledMash {
  double lovibond;
  double ph;
};
const std::vector<DistilledMash> kBaseMalts{{1.8, 5.70}, {1.8, 5.79}, {3, 5.77},
                                            {1.8, 5.75}, {3.5, 5.56}, {10, 5.43}};

TEST(PhFit, TheBaseMaltLineLeavesOneOutWithTheStatedError) {
  double total = 0, worst = 0;
  for (std::size_t left = 0; left <= kBaseMalts.size(); ++left) {
    double n = 0, sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < kBaseMalts.size(); ++i) {
      if (i == left) continue;
      const DistilledMash& m = kBaseMalts[i];
      n += 1, sx += m.lovibond, sy += m.ph, sxx += m.lovibond * m.lovibond,
          sxy += m.lovibond * m.ph;
    }
    const double slope = (n * sxy - sx * sy) / (n * sxx - sx * sx);
    const double intercept = (sy - slope * sx) / n;
    if (left == kBaseMalts.size()) {
      // The held line is the fit over all six, rounded.
      EXPECT_NEAR(intercept, 5.81, 0.005);
      EXPECT_NEAR(slope, -0.039, 0.0005);
      continue;
    }
    const double error =
        std::fabs(intercept + slope * kBaseMalts[left].lovibond - kBaseMalts[left].ph);
    total += error;
    worst = std::fmax(worst, error);
  }
  EXPECT_NEAR(total / static_cast<double>(kBaseMalts.size()), 0.106, 0.0005);
  // Munich, at the line's end, is the one the others predict worst.
  EXPECT_NEAR(worst, 0.276, 0.0005);
}

}  // namespace
}  // namespace hopvale::chemistry
