// The mash schedule's field table: its defaults in either decimal mark, and its keys.
#include "mash/mash_fields.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <string>

#include "calc/decimal_mark.h"
#include "mash/mash_inputs.h"
#include "mash/mash_schedule.h"
#include "tests/mash/water_run.h"

namespace hopvale::mash {
namespace {

// Every figure of a schedule with its text written back in '.', so that runs in the two marks
// compare figure by figure.
std::vector<std::string> Figures(const MashSchedule& schedule) {
  std::vector<std::string> figures;
  const auto add = [&](const ShownValue& value) {
    std::string text = value ? value.full + " " + value.brewDay : "-";
    std::replace(text.begin(), text.end(), ',', '.');
    figures.push_back(text);
  };
  for (const StepResult& step : schedule.steps) {
    for (const ShownValue& value : step.values) add(value);
  }
  add(schedule.sparge.water);
  add(schedule.sparge.temperature);
  add(schedule.calibration.tunHeat);
  return figures;
}

struct FirstOpen {
  bool fault;
  std::vector<std::string> figures;
};

// What a first open shows in a mark: the volumes and the schedule from their default texts.
FirstOpen OpenWith(char mark, UnitSystem units) {
  SetDecimalMark(mark);
  test::WaterTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = DefaultText(kInputFields[i], units);
  const test::WaterRun water = test::RunWater(texts, units);
  MashSchedule schedule;
  ComputeMashSchedule(InitialMashInputs(units), water.held, units, schedule);
  SetDecimalMark('.');
  EXPECT_FALSE(water.failure.has_value()) << *water.failure;
  return {schedule.HasFault(), Figures(schedule)};
}

// A decimal comma once made the metric sparge target, "75.6", not a number: the defaults are
// written in the active mark, and both marks give the same figures.
TEST(MashDefaults, AFirstOpenInEitherMarkHasNoFaultAndTheSameFigures) {
  for (const UnitSystem units : {UnitSystem::kUs, UnitSystem::kMetric}) {
    const FirstOpen point = OpenWith('.', units);
    const FirstOpen comma = OpenWith(',', units);
    EXPECT_FALSE(point.fault) << UnitSystemName(units);
    EXPECT_FALSE(comma.fault) << UnitSystemName(units);
    EXPECT_EQ(point.figures, comma.figures) << UnitSystemName(units);
  }
}

// The keys name the schedule's fields on the command line and in its TSV output: ASCII and
// unique within each table that shares a namespace.
TEST(MashFieldTable, KeysAreUniqueAsciiWithinEachNamespace) {
  const auto check = [](std::span<const FieldRow> table, std::set<std::string_view>& keys) {
    for (const FieldRow& row : table) {
      EXPECT_TRUE(keys.insert(row.key).second) << row.key;
      EXPECT_TRUE(std::all_of(row.key.begin(), row.key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || c == '-' || c == '.';
      })) << row.key;
      EXPECT_FALSE(row.label.empty()) << row.key;
    }
  };
  std::set<std::string_view> options;  // the command line's, shared with the volumes' inputs
  check(kInputFields, options);
  check(kMashFields, options);
  check(kMashChoices, options);
  // A step's typed fields and its result columns share "target" and "rest": the columns show
  // what was typed.
  std::set<std::string_view> typed, columns, results;
  check(kStepFields, typed);
  check(kStepColumns, columns);
  check(kMashResults, results);
}

}  // namespace
}  // namespace hopvale::mash
