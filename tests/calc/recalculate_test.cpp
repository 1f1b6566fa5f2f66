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

// Stands in for the window: input texts, result texts, and the order in which both were used.
class Window : public InputSource, public ResultSink {
 public:
  Window() {
    for (const auto& f : kInputFields) inputs[std::string(f.controlName)] = f.initialText;
    for (const auto& f : kResultFields) results[std::string(f.controlName)] = kOld;
  }

  std::string_view InputText(InputField field) override {
    const std::string control(Info(field).controlName);
    log.push_back("read " + control);
    return inputs.at(control);
  }
  void ReplaceResult(ResultField field, std::string_view text) override {
    const std::string control(Info(field).controlName);
    log.push_back("show " + control);
    results.at(control) = text;
  }

  std::string Result(std::size_t index) const {
    return results.at(std::string(kResultFields[index].controlName));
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
    EXPECT_EQ(window.Result(i), kDefaultResults[i]) << kResultFields[i].controlName;
  }
}

TEST(Recalculate, ReadsAndShowsInStepOrder) {
  Window window;
  Recalculate(window, window);
  const std::vector<std::string> expected{
      "read MaskEditBatchSize",    "read EditKegLoss",        "show EditAfterKeg",
      "read EditFermenterLoss",    "show EditAfterFermenter", "read EditBoilerLoss",
      "show EditAfterBoiler",      "show EditShrinkage",      "show EditAfterShrinkage",
      "read MaskEditBoilTime",     "read MaskEditEvapRate",   "show EditEvaporation",
      "show EditAfterEvaporation", "show EditIntoBoiler",     "read EditTunLoss",
      "show EditAfterTun",         "read MaskEditGrainBill",  "show EditGrainLoss",
      "show EditAfterGrainLoss",   "show EditTotalWater",     "read MaskEditThickness",
      "show EditMashWater",        "show EditSpargeWater",    "read MaskEditInfusionTemp",
      "read MaskEditGrainTemp",    "show EditStrikeTemp"};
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
    EXPECT_EQ(window.Result(i), expected) << kResultFields[i].controlName;
  }
}

const char* const kConvert = "EConvertError";
const char* const kOverflow = "EOverflow";
const char* const kInvalid = "EInvalidOp";
const char* const kZeroDivide = "EZeroDivide";

INSTANTIATE_TEST_SUITE_P(
    FailingReads, RecalculateRun,
    testing::Values(RunCase{"BatchSize",
                            {{"MaskEditBatchSize", "x"}},
                            {},
                            0,
                            kConvert,
                            "'x' is not a valid floating point value"},
                    RunCase{"KegLoss",
                            {{"EditKegLoss", "x"}},
                            {},
                            0,
                            kConvert,
                            "'x' is not a valid floating point value"},
                    RunCase{"FermenterLoss",
                            {{"EditFermenterLoss", "x"}},
                            {},
                            1,
                            kConvert,
                            "'x' is not a valid floating point value"},
                    RunCase{"BoilerLoss",
                            {{"EditBoilerLoss", "x"}},
                            {},
                            2,
                            kConvert,
                            "'x' is not a valid floating point value"},
                    RunCase{"BoilTime",
                            {{"MaskEditBoilTime", "x"}},
                            {},
                            5,
                            kConvert,
                            "'x' is not a valid floating point value"},
                    RunCase{"EvapRate",
                            {{"MaskEditEvapRate", "x"}},
                            {},
                            5,
                            kConvert,
                            "'x' is not a valid floating point value"},
                    RunCase{"TunLoss",
                            {{"EditTunLoss", "x"}},
                            {},
                            8,
                            kConvert,
                            "'x' is not a valid floating point value"},
                    RunCase{"GrainBillEmpty",
                            {{"MaskEditGrainBill", ""}},
                            {},
                            9,
                            kConvert,
                            "'' is not a valid floating point value"},
                    RunCase{"Thickness",
                            {{"MaskEditThickness", "1,33"}},
                            {},
                            12,
                            kConvert,
                            "'1,33' is not a valid floating point value"},
                    RunCase{"InfusionTemp",
                            {{"MaskEditInfusionTemp", " "}},
                            {},
                            14,
                            kConvert,
                            "' ' is not a valid floating point value"},
                    RunCase{"GrainTemp",
                            {{"MaskEditGrainTemp", "75F"}},
                            {},
                            14,
                            kConvert,
                            "'75F' is not a valid floating point value"},
                    RunCase{"FirstBadFieldDecides",
                            {{"MaskEditBoilTime", "x"}, {"MaskEditEvapRate", "y"}},
                            {},
                            5,
                            kConvert,
                            "'x' is not a valid floating point value"},
                    RunCase{"InputTooLargeForReal6",
                            {{"MaskEditBatchSize", "1e39"}},
                            {},
                            0,
                            kOverflow,
                            "Floating point overflow"},
                    RunCase{"LaterInputTooLarge",
                            {{"EditTunLoss", "-2e38"}},
                            {},
                            8,
                            kOverflow,
                            "Floating point overflow"}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

INSTANTIATE_TEST_SUITE_P(
    Edges, RecalculateRun,
    testing::Values(RunCase{"NoGrain",
                            {{"MaskEditGrainBill", "0"}},
                            {{9, "0"},
                             {10, "61.0300000000279"},
                             {11, "15.257500000007"},
                             {12, "0"},
                             {13, "15.257500000007"}},
                            14,
                            kInvalid,
                            "Invalid floating point operation"},
                    RunCase{"NoThickness",
                            {{"MaskEditThickness", "0"}},
                            {{12, "0"}, {13, "19.9325000000244"}},
                            14,
                            kZeroDivide,
                            "Floating point division by zero"},
                    RunCase{"NoThicknessEqualTemperatures",
                            {{"MaskEditThickness", "0"}, {"MaskEditGrainTemp", "150"}},
                            {{12, "0"}, {13, "19.9325000000244"}},
                            14,
                            kInvalid,
                            "Invalid floating point operation"},
                    RunCase{"NegativeKegLoss",
                            {{"EditKegLoss", "-2"}},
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
                            {{"MaskEditThickness", "4"}},
                            {{12, "22"}, {13, "-2.06749999997555"}, {14, "153.610108303139"}},
                            15,
                            nullptr,
                            ""},
                    RunCase{"AfterKegOverflows",
                            {{"MaskEditBatchSize", "1e38"}},
                            {},
                            0,
                            kOverflow,
                            "Floating point overflow"},
                    RunCase{"TinyBatchIsZero",
                            {{"MaskEditBatchSize", "1e-40"}, {"EditKegLoss", "-1e-40"}},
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
                            {{"MaskEditThickness", "1e-38"}},
                            {{12, "5.50000000000344E-38"}, {13, "19.9325000000244"}},
                            14,
                            kOverflow,
                            "Floating point overflow"},
                    RunCase{"IntoBoilerBelowReal6",
                            {{"MaskEditBatchSize", "0"},
                             {"EditKegLoss", "3e-39"},
                             {"EditFermenterLoss", "0"},
                             {"EditBoilerLoss", "0"}},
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
                {{"MaskEditBoilTime", "53.08"}, {"MaskEditEvapRate", "30.11"}},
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
                {{"MaskEditBoilTime", "8.50"}, {"MaskEditEvapRate", "2.50"}},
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
                {{"MaskEditThickness", "0.086"}},
                {{12, "0.472999999999956"}, {13, "19.4595000000263"}, {14, "317.912014104892"}},
                15,
                nullptr,
                ""},
        // MashHeat x InfusionTemp + GrainHeat x (InfusionTemp - GrainTemp) would give 150.
        RunCase{"StrikeTempHeatSumFirst",
                {{"MaskEditThickness", "0.089e-7"}, {"MaskEditGrainTemp", "150"}},
                {{12, "4.89499999999955E-8"}, {13, "19.9324999510718"}, {14, "150.000000000233"}},
                15,
                nullptr,
                ""}),
    [](const testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST(Recalculate, RunAfterAFailureStartsClean) {
  Window window;
  window.inputs.at("MaskEditThickness") = "0";
  EXPECT_THROW(Recalculate(window, window), EZeroDivide);
  window.inputs.at("MaskEditThickness") = "1e-38";
  EXPECT_THROW(Recalculate(window, window), EOverflow);
  window.inputs.at("MaskEditThickness") = "1.33";
  Recalculate(window, window);
  for (std::size_t i = 0; i < kDefaultResults.size(); ++i) {
    EXPECT_EQ(window.Result(i), kDefaultResults[i]);
  }
}

TEST(Recalculate, FailureOfTheSinkPassesThrough) {
  struct Refusing : Window {
    void ReplaceResult(ResultField field, std::string_view text) override {
      if (field == ResultField::AfterBoiler) throw std::runtime_error("sink");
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
      if (field == ResultField::AfterBoiler && !nested) {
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
  window.inner.inputs.at("MaskEditBatchSize") = "5.5";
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
    for (const auto& f : kInputFields) {
      window.inputs[std::string(f.controlName)] = InitialTextIn(units, f);
    }
    HeldQuantities held;
    held.inputs[0] = Extended80FromUint64(7);  // emptied by the run before it starts
    Recalculate(window, window, units, held);
    for (const auto& f : kResultFields) {
      ASSERT_TRUE(held.Of(f.field).has_value()) << f.controlName;
      const Extended80 shown = units == UnitSystem::kMetric
                                   ? UsToMetric(f.measure, *held.Of(f.field))
                                   : *held.Of(f.field);
      const SignificantDigits digits =
          units == UnitSystem::kMetric ? SignificantDigits::kMetric : SignificantDigits::kFull;
      EXPECT_EQ(NumberToText(shown, digits), window.Result(Index(f.field))) << f.controlName;
    }
    if (units == UnitSystem::kUs) {
      EXPECT_EQ(NumberToText(*held.Of(InputField::GrainBill)), "22");
      EXPECT_EQ(NumberToText(*held.Of(InputField::Thickness)), "1.32999999999993");
    }

    window.inputs.at("MaskEditThickness") = "abc";
    EXPECT_THROW(Recalculate(window, window, units, held), EConvertError);
    EXPECT_TRUE(held.Of(ResultField::TotalWaterGal).has_value());
    EXPECT_FALSE(held.Of(InputField::Thickness).has_value());
    EXPECT_FALSE(held.Of(ResultField::MashWater).has_value());
  }
}

}  // namespace
}  // namespace hopvale
