// Checks shared by the schedule's tests: a computed schedule against the exact reference, and
// every empty result told by a fault on its step.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mash/mash_schedule.h"
#include "tests/mash/mash_reference.h"
#include "tests/mash/water_run.h"

namespace hopvale::mash {

using C = StepColumn;
using F = MashField;

inline bool Has(const std::vector<MashMessage>& messages, Severity severity) {
  for (const MashMessage& m : messages) {
    if (m.severity == severity) return true;
  }
  return false;
}

inline std::string Texts(const std::vector<MashMessage>& messages) {
  std::string all;
  for (const MashMessage& m : messages) all += "[" + m.text + "] ";
  return all;
}

inline void ExpectShown(const ShownValue& shown, const mash_reference::Value& expected,
                        Quantity quantity, UnitSystem units, const std::string& where) {
  ASSERT_EQ(shown.value.has_value(), expected.has_value()) << where;
  if (!expected) {
    // An empty result shows nothing: never an old number.
    EXPECT_EQ(shown.full + shown.brewDay, "") << where;
    return;
  }
  EXPECT_EQ(*shown.value, mash_reference::Bits(*expected)) << where;
  const metric_reference::Num view = mash_reference::View(*expected, quantity, units);
  EXPECT_EQ(shown.full, metric_reference::Text(view)) << where;
  EXPECT_EQ(shown.brewDay, mash_reference::Rounded(view, BrewDayDecimals(quantity))) << where;
}

// Every value, text and fault of the library's schedule is the reference's.
inline void ExpectReference(const MashSchedule& library, const mash_reference::Out& reference,
                            UnitSystem units) {
  ASSERT_EQ(library.steps.size(), reference.steps.size());
  for (std::size_t k = 0; k < reference.steps.size(); ++k) {
    const StepResult& step = library.steps[k];
    const std::string where = "step " + std::to_string(k + 1) + " " + Texts(step.messages);
    for (std::size_t c = 0; c < kStepColumns.size(); ++c) {
      const FieldRow& column = kStepColumns[c];
      ExpectShown(step.values[c], reference.steps[k].values[c], column.quantity, units,
                  where + " " + std::string(column.key));
    }
    EXPECT_EQ(Has(step.messages, Severity::kFault), reference.steps[k].fault) << where;
    EXPECT_EQ(Has(step.messages, Severity::kWarning), reference.steps[k].warning) << where;
    EXPECT_EQ(step.overCapacity, reference.steps[k].warning) << where;
  }
  const std::string sparge = "sparge " + Texts(library.sparge.messages);
  ExpectShown(library.sparge.water, reference.spargeWater, Quantity::kVolume, units, sparge);
  ExpectShown(library.sparge.temperature, reference.spargeTemp, Quantity::kTemperature, units,
              sparge);
  ExpectShown(library.sparge.batchWater, reference.batchWater, Quantity::kVolume, units, sparge);
  ExpectShown(library.sparge.laterTemperature, reference.laterTemp, Quantity::kTemperature, units,
              sparge);
  EXPECT_EQ(Has(library.sparge.messages, Severity::kFault), reference.spargeFault) << sparge;
  const std::string calibration = "calibration " + Texts(library.calibration.messages);
  ExpectShown(library.calibration.tunHeat, reference.tunHeat, Quantity::kMass, units, calibration);
  EXPECT_EQ(Has(library.calibration.messages, Severity::kFault), reference.calibrationFault)
      << calibration;
  EXPECT_EQ(Has(library.calibration.messages, Severity::kWarning), reference.calibrationWarning)
      << calibration;
  ASSERT_EQ(library.calibration.keep.has_value(), reference.keep.has_value()) << calibration;
  if (reference.keep) {
    EXPECT_EQ(library.calibration.keep->tunMassFull, reference.keep->first);
    EXPECT_EQ(library.calibration.keep->tunSpecificHeatFull, reference.keep->second);
  }
  EXPECT_EQ(Has(library.messages, Severity::kFault), reference.scheduleFault)
      << Texts(library.messages);
}

// A result a step's kind shows is empty only with a fault told on that step.
inline void ExpectEveryGapExplained(const MashInputs& inputs, const MashSchedule& schedule) {
  for (std::size_t k = 0; k < schedule.steps.size(); ++k) {
    const StepResult& step = schedule.steps[k];
    std::vector<StepColumn> shown{C::kTarget, C::kWaterAfter, C::kThicknessAfter, C::kMashVolume};
    if (k == 0) {
      shown.insert(shown.end(), {C::kStrikeTemp, C::kAddedWater});
    } else if (inputs.steps[k].kind == StepKind::kInfusion) {
      shown.push_back(C::kAddedWater);
    } else if (inputs.steps[k].kind == StepKind::kDecoction) {
      shown.insert(shown.end(), {C::kDecoctionFraction, C::kDecoctionVolume});
    }
    if (!inputs.steps[k].restMinutes.empty()) shown.push_back(C::kRest);
    for (StepColumn column : shown) {
      if (!step.Of(column)) {
        EXPECT_TRUE(Has(step.messages, Severity::kFault))
            << "step " << k + 1 << " " << kStepColumns[Index(column)].key << " empty untold";
      }
    }
  }
}

struct Checked {
  test::WaterRun water;
  MashSchedule schedule;
};

// Runs the water calculation and the schedule, and checks the schedule against the reference.
inline Checked RunChecked(const test::WaterTexts& texts, const MashInputs& inputs,
                          UnitSystem units) {
  Checked run{test::RunWater(texts, units), {}};
  run.schedule = ComputeMashSchedule(inputs, run.water.held, units);
  const mash_reference::Out reference =
      mash_reference::Schedule(inputs, test::ReferenceWater(run.water.held), units).Run();
  ExpectReference(run.schedule, reference, units);
  ExpectEveryGapExplained(inputs, run.schedule);
  return run;
}

}  // namespace hopvale::mash
