#include "calc/recalculate.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/unit_conversion.h"
#include "calc/water_fields.h"
#include "tests/common/print_text.h"
#include "tests/common/worked_example.h"

namespace hopvale {
namespace {

constexpr const auto& kDefaultResults = test::kWorkedExampleResults;

// Stands in for the window: input texts, result texts (by key), and the order in which both were
// used.
class Window : public InputSource, public ResultSink {
 public:
  Window() {
    for (const auto& f : kInputFields) inputs[std::string(f.key)] = f.defaultText.us;
    for (const auto& f : kResultFields) results[std::string(f.key)] = kOld;
  }

  std::string_view InputText(InputField field) override {
    const std::string key(Info(field).key);
    log.push_back("read " + key);
    return inputs.at(key);
  }
  void ReplaceResult(ResultField field, std::string_view text) override {
    const std::string key(Info(field).key);
    log.push_back("show " + key);
    results.at(key) = text;
  }

  std::string Result(std::size_t index) const {
    return results.at(std::string(kResultFields[index].key));
  }

  static constexpr const char* kOld = "old";
  std::map<std::string, std::string> inputs;
  std::map<std::string, std::string> results;
  std::vector<std::string> log;
};

TEST(Recalculate, DefaultInputsGiveTheWorkedExample) {
  Window window;
  Recalculate(window, window);
  for (std::size_t i = 0; i < kDefaultResults.size(); ++i) {
    EXPECT_EQ(window.Result(i), kDefaultResults[i]) << kResultFields[i].key;
  }
}

TEST(Recalculate, ReadsAndShowsInStepOrder) {
  Window window;
  Recalculate(window, window);
  const std::vector<std::string> expected{
      "read batch-size",        "read keg-loss",    "show after-keg",        "read fermenter-loss",
      "show after-fermenter",   "read boiler-loss", "show after-boiler",     "show shrinkage",
      "show after-shrinkage",   "read boil-time",   "read evap-rate",        "show evaporation",
      "show after-evaporation", "show into-boiler", "read tun-loss",         "show after-tun",
      "read grain-bill",        "show grain-loss",  "show after-grain-loss", "show total-water",
      "read thickness",         "show mash-water",  "show sparge-water",     "read infusion-temp",
      "read grain-temp",        "show strike-temp"};
  EXPECT_EQ(window.log, expected);
}

struct RunCase {
  const char* name;
  std::map<std::string, std::string> changed;  // inputs differing from the defaults
  std::map<std::size_t, std::string> shown;    // result index -> text, for results that differ
                                               // from the worked example
  std::size_t replaced;                        // results 0..replaced-1 are written
  const char* failure;                         // the class name, or nullptr when the run ends
  const char* message;
};

void PrintTo(const RunCase& c, std::ostream* out) {
  for (const auto& [control, text] : c.changed) {
    *out << control << "=" << test::PrintableText(text) << " ";
  }
  *out << "replaces " << c.replaced;
  if (c.failure != nullptr) *out << ", " << c.failure;
}

class RecalculateRun : public testing::TestWithParam<RunCase> {};

TEST_P(RecalculateRun, ReplacesTheseResultsAndFailsSo) {
  const RunCase& c = GetParam();
  Window window;
  for (const auto& [control, text] : c.changed) window.inputs.at(control) = text;
  if (c.failure == nullptr) {
    Recalculate(window, window);
  } else {
    try {
      Recalculate(window, window);
      ADD_FAILURE() << "the run did not fail";
    } catch (const Exception& e) {
      EXPECT_EQ(e.ClassName(), c.failure);
      EXPECT_EQ(e.Message(), c.message);
    }
  }
  for (std::size_t i = 0; i < kResultFields.size(); ++i) {
    std::string expected = Window::kOld;
    if (i < c.replaced) {
      const auto it = c.shown.find(i);
      expected = it != c.shown.end() ? it->second : kDefaultResults[i];
    }
    EXPECT_EQ(window.Result(i), expected) << kResultFields[i].key;
  }
}

const char* const kConvert = "EConvertError";
const char* const kOverflow = "EOverflow";
const char* const kInvalid = "EInvalidOp";
const char* const kZeroDivide = "EZeroDivide";

INSTANTIATE_TEST_SUITE_P(FailingReads, RecalculateRun,
                         testing::Values(RunCase{"BatchSize",
                                                 {{"batch-size", "x"}},
                                                 {},
                                                 0,
                                                 kConvert,
                                                 "'x' is not a valid floating point value"},
                                         RunCase{"KegLoss",
                                                 {{"keg-loss", "x"}},
                                                 {},
                                                 0,
                                                 kConvert,
                                                 "'x' is not a valid floating point value"},
                                         RunCase{"FermenterLoss",
                                                 {{"fermenter-loss", "x"}},
                                                 {},
                                                 1,
                                                 kConvert,
                                                 "'x' is not a valid floating point value"},
                                         RunCase{"BoilerLoss",
                                                 {{"boiler-loss", "x"}},
                                                 {},
                                                 2,
                                                 kConvert,
                                                 "'x' is not a valid floating point value"},
                                         RunCase{"BoilTime",
                                                 {{"boil-time", "x"}},
                                                 {},
                                                 5,
                                                 kConvert,
                                                 "'x' is not a valid floating point value"},
                                         RunCase{"EvapRate",
                                                 {{"evap-rate", "x"}},
                                                 {},
                                                 5,
                                                 kConvert,
                                                 "'x' is not a valid floating point value"},
                                         RunCase{"TunLoss",
                                                 {{"tun-loss", "x"}},
                                                 {},
                                                 8,
                                                 kConvert,
                                                 "'x' is not a valid floating point value"},
                                         RunCase{"GrainBillEmpty",
                                                 {{"grain-bill", ""}},
                                                 {},
                                                 9,
                                                 kConvert,
                                                 "'' is not a valid floating point value"},
                                         RunCase{"Thickness",
                                                 {{"thickness", "1,33"}},
                                                 {},
                                                 12,
                                                 kConvert,
                                                 "'1,33' is not a valid floating point value"},
                                         RunCase{"InfusionTemp",
                                                 {{"infusion-temp", " "}},
                                                 {},
                                                 14,
                                                 kConvert,
                                                 "' ' is not a valid floating point value"},
                                         RunCase{"GrainTemp",
                                                 {{"grain-temp", "75F"}},
                                                 {},
                                                 14,
                                                 kConvert,
                                                 "'75F' is not a valid floating point value"},
                                         RunCase{"FirstBadFieldDecides",
                                                 {{"boil-time", "x"}, {"evap-rate", "y"}},
                                                 {},
                                                 5,
                                                 kConvert,
                                                 "'x' is not a valid floating point value"},
                                         RunCase{"InputTooLargeForReal6",
                                                 {{"batch-size", "1e39"}},
                                                 {},
                                                 0,
                                                 kOverflow,
                                                 "Floating point overflow"},
                                         RunCase{"LaterInputTooLarge",
                                                 {{"tun-loss", "-2e38"}},
                                                 {},
                                                 8,
                                                 kOverflow,
                                                 "Floating point overflow"}),
                         [](const testing::TestParamInfo<RunCase>& info) {
                           return info.param.name;
                         });

INSTANTIATE_TEST_SUITE_P(
    Edges, RecalculateRun,
    testing::Values(RunCase{"NoGrain",
                            {{"grain-bill", "0"}},
                            {{9, "0"},
                             {10, "61.0300000000279"},
                             {11, "15.257500000007"},
                             {12, "0"},
                             {13, "15.257500000007"}},
                            14,
                            kInvalid,
                            "Invalid floating point operation"},
                    RunCase{"NoThickness",
                            {{"thickness", "0"}},
                            {{12, "0"}, {13, "19.9325000000244"}},
                            14,
                            kZeroDivide,
                            "Floating point division by zero"},
                    RunCase{"NoThicknessEqualTemperatures",
                            {{"thickness", "0"}, {"grain-temp", "150"}},
                            {{12, "0"}, {13, "19.9325000000244"}},
                            14,
                            kInvalid,
                            "Invalid floating point operation"},
                    RunCase{"NegativeKegLoss",
                            {{"keg-loss", "-2"}},
                            {{0, "38"},
                             {1, "42"},
                             {2, "45.5"},
                             {3, "1.81999999999971"},
                             {4, "47.320000000007"},
                             {5, "9.46400000000722"},
                             {6, "56.7840000000433"},
                             {7, "14.1960000000108"},
                             {8, "58.5340000000433"},
                             {10, "77.2340000000549"},
                             {11, "19.3085000000137"},
                             {13, "11.9935000000114"}},
                            15,
                            nullptr,
                            ""},
                    RunCase{"ThickMash",
                            {{"thickness", "4"}},
                            {{12, "22"}, {13, "-2.06749999997555"}, {14, "153.610108303139"}},
                            15,
                            nullptr,
                            ""},
                    RunCase{"AfterKegOverflows",
                            {{"batch-size", "1e38"}},
                            {},
                            0,
                            kOverflow,
                            "Floating point overflow"},
                    RunCase{"TinyBatchIsZero",
                            {{"batch-size", "1e-40"}, {"keg-loss", "-1e-40"}},
                            {{0, "0"},
                             {1, "4"},
                             {2, "7.5"},
                             {3, "0.300000000000182"},
                             {4, "7.80000000000291"},
                             {5, "1.56000000000131"},
                             {6, "9.36000000000058"},
                             {7, "2.34000000000015"},
                             {8, "11.1100000000006"},
                             {10, "29.8100000000268"},
                             {11, "7.45250000000669"},
                             {13, "0.137500000004366"}},
                            15,
                            nullptr,
                            ""},
                    RunCase{"StrikeTempOverflows",
                            {{"thickness", "1e-38"}},
                            {{12, "5.50000000000344E-38"}, {13, "19.9325000000244"}},
                            14,
                            kOverflow,
                            "Floating point overflow"},
                    RunCase{"IntoBoilerBelowReal6",
                            {{"batch-size", "0"},
                             {"keg-loss", "3e-39"},
                             {"fermenter-loss", "0"},
                             {"boiler-loss", "0"}},
                            {{0, "2.99999999999964E-39"},
                             {1, "2.99999999999964E-39"},
                             {2, "2.99999999999964E-39"},
                             {3, "0"},
                             {4, "2.99999999999964E-39"},
                             {5, "0"},
                             {6, "2.99999999999964E-39"},
                             {7, "7.49999999999911E-40"},
                             {8, "1.75"},
                             {10, "20.4500000000116"},
                             {11, "5.11250000000291"},
                             {13, "-2.20249999999942"}},
                            15,
                            nullptr,
                            ""}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// Inputs picked so that holding a value in the wrong format, or grouping the operations
// differently, changes the digits; the wrong texts are noted beside each.
INSTANTIATE_TEST_SUITE_P(
    Groupings, RecalculateRun,
    testing::Values(
        // EvapFactor stored as a Real6 would show 789.529967200942 and move every later result.
        RunCase{"EvapFactorStaysExtended",
                {{"boil-time", "53.08"}, {"evap-rate", "30.11"}},
                {{5, "789.529967200011"},
                 {6, "838.929967200384"},
                 {7, "209.732491800096"},
                 {8, "840.679967200384"},
                 {10, "859.37996720057"},
                 {11, "214.844991800142"},
                 {13, "207.529991800198"}},
                15,
                nullptr,
                ""},
        // (AfterShrinkage x EvapRate x 0.01) x BoilTime would show 10.4974999999977.
        RunCase{"EvapFactorBeforeAfterShrinkage",
                {{"boil-time", "8.50"}, {"evap-rate", "2.50"}},
                {{5, "10.4975000000122"},
                 {6, "59.897500000021"},
                 {7, "14.9743750000052"},
                 {8, "61.647500000021"},
                 {10, "80.3475000000326"},
                 {11, "20.0868750000081"},
                 {13, "12.7718750000058"}},
                15,
                nullptr,
                ""},
        // The Extended80 nearest to 8.31 in place of the Real6 would give 317.912014104426.
        RunCase{"WaterFactorIsAReal6",
                {{"thickness", "0.086"}},
                {{12, "0.472999999999956"}, {13, "19.4595000000263"}, {14, "317.912014104892"}},
                15,
                nullptr,
                ""},
        // MashHeat x InfusionTemp + GrainHeat x (InfusionTemp - GrainTemp) would give 150.
        RunCase{"StrikeTempHeatSumFirst",
                {{"thickness", "0.089e-7"}, {"grain-temp", "150"}},
                {{12, "4.89499999999955E-8"}, {13, "19.9324999510718"}, {14, "150.000000000233"}},
                15,
                nullptr,
                ""}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST(Recalculate, RunAfterAFailureStartsClean) {
  Window window;
  window.inputs.at("thickness") = "0";
  EXPECT_THROW(Recalculate(window, window), EZeroDivide);
  window.inputs.at("thickness") = "1e-38";
  EXPECT_THROW(Recalculate(window, window), EOverflow);
  window.inputs.at("thickness") = "1.33";
  Recalculate(window, window);
  for (std::size_t i = 0; i < kDefaultResults.size(); ++i) {
    EXPECT_EQ(window.Result(i), kDefaultResults[i]);
  }
}

TEST(Recalculate, FailureOfTheSinkPassesThrough) {
  struct Refusing : Window {
    void ReplaceResult(ResultField field, std::string_view text) override {
      if (field == ResultField::kAfterBoiler) throw std::runtime_error("sink");
      Window::ReplaceResult(field, text);
    }
  } window;
  EXPECT_THROW(Recalculate(window, window), std::runtime_error);
  EXPECT_EQ(window.Result(1), "44");
  EXPECT_EQ(window.Result(3), Window::kOld);
}

// A sink may start another run while it holds the text it was given (a window whose result field
// fires a handler that recalculates). The nested run must not write into that text, and each run
// must show its own results.
TEST(Recalculate, RunInsideASinkLeavesTheOuterTextAlone) {
  struct Reentrant : Window {
    void ReplaceResult(ResultField field, std::string_view text) override {
      if (field == ResultField::kAfterBoiler && !nested) {
        nested = true;
        const std::string before(text);
        Recalculate(inner, inner);
        EXPECT_EQ(text, before);
      }
      Window::ReplaceResult(field, text);
    }
    bool nested = false;
    Window inner;
  } window;
  window.inner.inputs.at("batch-size") = "5.5";
  Recalculate(window, window);
  for (std::size_t i = 0; i < kDefaultResults.size(); ++i) {
    EXPECT_EQ(window.Result(i), kDefaultResults[i]);
  }
  EXPECT_EQ(window.inner.Result(0), "22");
  // And the next run after both is whole as well.
  Window after;
  Recalculate(after, after);
  EXPECT_EQ(after.Result(14), kDefaultResults[14]);
}

// What a run holds is what it shows: each result's text is its held value's text (converted in
// the metric view), and a failure leaves the fields it did not reach empty.
TEST(Recalculate, HeldQuantitiesAreTheShownValues) {
  for (const UnitSystem units : {UnitSystem::kUs, UnitSystem::kMetric}) {
    Window window;
    for (const auto& f : kInputFields) window.inputs[std::string(f.key)] = f.defaultText.In(units);
    HeldQuantities held;
    held.inputs[0] = Extended80FromUint64(7);  // emptied by the run before it starts
    Recalculate(window, window, units, held);
    for (std::size_t i = 0; i < kResultFields.size(); ++i) {
      const ResultField field = ResultFieldAt(i);
      const FieldRow& f = kResultFields[i];
      ASSERT_TRUE(held.Of(field).has_value()) << f.key;
      const Extended80 shown = units == UnitSystem::kMetric
                                   ? UsToMetric(MeasureOf(f), *held.Of(field))
                                   : *held.Of(field);
      const SignificantDigits digits =
          units == UnitSystem::kMetric ? SignificantDigits::kMetric : SignificantDigits::kFull;
      EXPECT_EQ(NumberToText(shown, digits), window.Result(i)) << f.key;
    }
    if (units == UnitSystem::kUs) {
      EXPECT_EQ(NumberToText(*held.Of(InputField::kGrainBill)), "22");
      EXPECT_EQ(NumberToText(*held.Of(InputField::kThickness)), "1.32999999999993");
    }

    window.inputs.at("thickness") = "abc";
    EXPECT_THROW(Recalculate(window, window, units, held), EConvertError);
    EXPECT_TRUE(held.Of(ResultField::kTotalWaterGal).has_value());
    EXPECT_FALSE(held.Of(InputField::kThickness).has_value());
    EXPECT_FALSE(held.Of(ResultField::kMashWater).has_value());
  }
}

// A sink that wants no texts gets none, and the run holds the same quantities and fails the
// same way: at the inputs' defaults, and with an input that stops it half-way.
TEST(Recalculate, ASinkWithoutTextsHoldsTheSameQuantities) {
  class Quiet : public ResultSink {
   public:
    void ReplaceResult(ResultField, std::string_view) override { ++calls; }
    bool WantsTexts() const override { return false; }
    int calls = 0;
  };
  for (const UnitSystem units : {UnitSystem::kUs, UnitSystem::kMetric}) {
    for (const char* thickness : {"", "abc"}) {
      Window window;
      for (const auto& f : kInputFields) {
        window.inputs[std::string(f.key)] = f.defaultText.In(units);
      }
      if (*thickness != '\0') window.inputs.at("thickness") = thickness;
      HeldQuantities shown, quiet;
      Quiet sink;
      std::string shownFailure, quietFailure;
      try {
        Recalculate(window, window, units, shown);
      } catch (const Exception& failure) {
        shownFailure = failure.Message();
      }
      try {
        Recalculate(window, sink, units, quiet);
      } catch (const Exception& failure) {
        quietFailure = failure.Message();
      }
      EXPECT_EQ(sink.calls, 0);
      EXPECT_EQ(quietFailure, shownFailure);
      EXPECT_EQ(quiet.inputs, shown.inputs);
      EXPECT_EQ(quiet.results, shown.results);
    }
  }
}

}  // namespace
}  // namespace hopvale
