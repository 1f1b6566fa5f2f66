// The metric view of the calculation against the exact reference of metric_reference.h, and
// the switch conversion of input texts.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <random>
#include <string>

#include "calc/decimal_mark.h"
#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/recalculate.h"
#include "calc/unit_conversion.h"
#include "tests/calc/metric_reference.h"
#include "tests/common/print_text.h"
#include "tests/common/worked_example.h"

namespace hopvale {
namespace {

using Inputs = std::array<std::string, kInputFields.size()>;

Inputs MetricDefaults() {
  Inputs inputs;
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    inputs[i] = kInputFields[i].defaultText.metric;
  }
  return inputs;
}

// Texts in, texts out, through the library.
struct Window : InputSource, ResultSink {
  Inputs inputs;
  metric_reference::Outcome seen;
  std::string_view InputText(InputField field) override { return inputs[Index(field)]; }
  void ReplaceResult(ResultField field, std::string_view text) override {
    seen.texts[Index(field)] = std::string(text);
  }
};

metric_reference::Outcome LibraryRun(const Inputs& inputs, UnitSystem units) {
  Window window;
  window.inputs = inputs;
  try {
    Recalculate(window, window, units);
  } catch (const Exception& e) {
    window.seen.failure = {std::string(e.ClassName()), std::string(e.Message())};
  }
  return window.seen;
}

void ExpectSameOutcome(const metric_reference::Outcome& library,
                       const metric_reference::Outcome& reference) {
  for (std::size_t i = 0; i < kResultFields.size(); ++i) {
    EXPECT_EQ(library.texts[i], reference.texts[i]) << kResultFields[i].key;
  }
  ASSERT_EQ(library.failure.has_value(), reference.failure.has_value());
  if (reference.failure) {
    EXPECT_EQ(library.failure->kind, reference.failure->kind);
    EXPECT_EQ(library.failure->message, reference.failure->message);
  }
}

struct MetricRow {
  const char* name;
  std::map<InputField, std::string> changed;  // inputs differing from the metric defaults
  const char* failure;                        // the class the reference must fail with, or none
};

void PrintTo(const MetricRow& row, std::ostream* out) {
  for (const auto& [field, text] : row.changed) {
    *out << Info(field).key << "=" << test::PrintableText(text) << " ";
  }
}

class MetricRun : public testing::TestWithParam<MetricRow> {};

TEST_P(MetricRun, TextsAndFailureAreTheReferences) {
  const MetricRow& row = GetParam();
  Inputs inputs = MetricDefaults();
  for (const auto& [field, text] : row.changed) inputs[Index(field)] = text;
  const metric_reference::Outcome reference = metric_reference::MetricRun(inputs);
  // The row tests what its name says: the reference fails where the row expects it to.
  ASSERT_EQ(reference.failure ? reference.failure->kind : "", row.failure ? row.failure : "");
  ExpectSameOutcome(LibraryRun(inputs, UnitSystem::kMetric), reference);
}

using F = InputField;
INSTANTIATE_TEST_SUITE_P(
    Rows, MetricRun,
    testing::Values(
        MetricRow{"Defaults", {}, nullptr},
        MetricRow{"WholeLitresAndKilograms",
                  {{F::kBatchSize, "40"}, {F::kGrainBill, "10"}, {F::kThickness, "3"}},
                  nullptr},
        MetricRow{"FreezingGrainAndNegativeLoss",
                  {{F::kGrainTemp, "-5.5"}, {F::kKegLoss, "-1.2"}, {F::kInfusionTemp, "67"}},
                  nullptr},
        MetricRow{"ExponentTexts", {{F::kBatchSize, "2.5e1"}, {F::kTunLoss, "15E-1"}}, nullptr},
        MetricRow{"TinyBatchIsZero", {{F::kBatchSize, "1e-40"}, {F::kKegLoss, "0"}}, nullptr},
        MetricRow{"NotANumber", {{F::kGrainBill, "9,98"}}, "EConvertError"},
        MetricRow{"EmptyTemperature", {{F::kInfusionTemp, ""}}, "EConvertError"},
        MetricRow{
            "FirstBadFieldDecides", {{F::kBoilTime, "x"}, {F::kEvapRate, "y"}}, "EConvertError"},
        MetricRow{"NoGrain", {{F::kGrainBill, "0"}}, "EInvalidOp"},
        MetricRow{"NoThickness", {{F::kThickness, "0"}}, "EZeroDivide"},
        MetricRow{"NoThicknessEqualTemperatures",
                  {{F::kThickness, "0"}, {F::kGrainTemp, "65.6"}},
                  "EInvalidOp"},
        // 6.4e38 L is 1.69e38 gal: it stores, and four times it does not.
        MetricRow{"BatchStoresAfterKegOverflows", {{F::kBatchSize, "6.4e38"}}, "EOverflow"},
        // 6.5e38 L is past the largest Real6 once in gallons.
        MetricRow{"BatchOverflowsAtItsRead", {{F::kBatchSize, "6.5e38"}}, "EOverflow"},
        // 9.45e37 degrees C is 1.70e38 F: past the largest Real6.
        MetricRow{"TemperatureOverflowsAtItsRead", {{F::kGrainTemp, "9.46e37"}}, "EOverflow"},
        // A text Extended80 can hold whose conversion it cannot.
        MetricRow{"ConversionLeavesExtended80", {{F::kGrainBill, "1e4931"}}, "EOverflow"},
        MetricRow{"TextBeyondExtended80", {{F::kGrainBill, "1e4999"}}, "EConvertError"},
        MetricRow{"StrikeTempOverflows", {{F::kThickness, "2e-38"}}, "EOverflow"},
        MetricRow{"AbsoluteZeroGrain", {{F::kGrainTemp, "-273.15"}}, nullptr}),
    [](const testing::TestParamInfo<MetricRow>& info) { return info.param.name; });

// Random sensible and less sensible inputs: the library and the reference agree on all of them.
TEST(MetricRun, RandomRowsAreTheReferences) {
  std::mt19937_64 random(17);
  auto decimal = [&](int whole, int places) {
    long long scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    std::uniform_int_distribution<long long> units(-scale, whole * scale);
    const long long v = units(random);
    std::string text = std::to_string(v < 0 ? -v : v);
    if (places > 0) {
      const auto p = static_cast<std::size_t>(places);
      if (text.size() <= p) text = std::string(p + 1 - text.size(), '0') + text;
      text = text.substr(0, text.size() - p) + "." + text.substr(text.size() - p);
    }
    return (v < 0 ? "-" : "") + text;
  };
  for (int row = 0; row < 60; ++row) {
    Inputs inputs;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
      const Measure m = MeasureOf(kInputFields[i]);
      inputs[i] = decimal(m == Measure::kFahrenheit ? 100 : 60, 1 + row % 3);
    }
    SCOPED_TRACE(row);
    ExpectSameOutcome(LibraryRun(inputs, UnitSystem::kMetric), metric_reference::MetricRun(inputs));
  }
}

// A metric input typed with up to 10 significant digits comes back as typed where the
// calculation passes it through: Batch Size (L, stored in gallons) to After Keg/Bottle Loss (L,
// from quarts) with no keg loss. Texts are written as the rule writes them (no trailing zero),
// from 0.0001 to below 10^9.
TEST(MetricRun, TypedBatchSizeComesBackAsTyped) {
  std::mt19937_64 random(21);
  std::uniform_int_distribution<int> count(1, 10), place(-3, 9), digit(0, 9), nonZero(1, 9);
  Inputs inputs = MetricDefaults();
  inputs[Index(F::kKegLoss)] = "0";
  for (int row = 0; row < 3000; ++row) {
    const int k = count(random);
    std::string digits(static_cast<std::size_t>(k), '0');
    for (char& d : digits) d = static_cast<char>('0' + digit(random));
    digits.front() = static_cast<char>('0' + nonZero(random));
    digits.back() = static_cast<char>('0' + nonZero(random));
    const int n = place(random);  // the value is 0.digits x 10^n
    std::string text;
    if (n <= 0) {
      text = "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
    } else if (n >= k) {
      text = digits + std::string(static_cast<std::size_t>(n - k), '0');
    } else {
      text = digits.substr(0, static_cast<std::size_t>(n)) + "." +
             digits.substr(static_cast<std::size_t>(n));
    }
    inputs[Index(F::kBatchSize)] = text;
    const metric_reference::Outcome out = LibraryRun(inputs, UnitSystem::kMetric);
    ASSERT_EQ(out.texts[Index(ResultField::kAfterKeg)], text);
  }
}

// The reference's value as an Extended80 (a normal, non-zero value).
Extended80 Bits(const metric_reference::Num& x) {
  if (x.IsZero()) return {};
  const unsigned length = x.m.BitLength();
  const std::uint64_t significand = x.m.Bits(0, 64) << (64 - length);
  return PackExtended80(x.negative,
                        static_cast<std::uint16_t>(metric_reference::Top(x) + kExtended80Bias),
                        significand);
}

// The conversions bit for bit: after the Real6 rounding of the inputs a wrong order of the steps
// hardly ever shows in a result text, so each is checked on its own.
TEST(MetricRun, ConversionsAreTheReferencesBitForBit) {
  std::mt19937_64 random(1717);
  std::uniform_int_distribution<long long> mantissa(-999999999999LL, 999999999999LL);
  std::uniform_int_distribution<int> exponent(-30, 30);
  const Measure measures[] = {Measure::kGallons, Measure::kQuarts, Measure::kPounds,
                              Measure::kQuartsPerPound, Measure::kFahrenheit};
  for (int i = 0; i < 400; ++i) {
    const std::string text =
        std::to_string(mantissa(random)) + "e" + std::to_string(exponent(random));
    const metric_reference::Num exact = metric_reference::Read(text);
    const Extended80 value = TextToNumber(text);
    ASSERT_EQ(value, Bits(exact)) << text;
    for (const Measure m : measures) {
      EXPECT_EQ(MetricToUs(m, value), Bits(metric_reference::ToUs(m, exact))) << text;
      EXPECT_EQ(UsToMetric(m, value), Bits(metric_reference::ToMetric(m, exact))) << text;
    }
  }
}

// The US run through the unit system's entry is the run the window has always made.
TEST(MetricRun, UsSystemGivesTheWorkedExample) {
  Inputs inputs;
  for (std::size_t i = 0; i < kInputFields.size(); ++i) inputs[i] = kInputFields[i].defaultText.us;
  const metric_reference::Outcome us = LibraryRun(inputs, UnitSystem::kUs);
  for (std::size_t i = 0; i < kResultFields.size(); ++i) {
    EXPECT_EQ(us.texts[i], test::kWorkedExampleResults[i]);
  }
}

struct SwitchRow {
  const char* name;
  InputField field;
  const char* text;
  UnitSystem to;
  const char* expected;
};

class SwitchText : public testing::TestWithParam<SwitchRow> {};

TEST_P(SwitchText, ConvertsSo) {
  const SwitchRow& row = GetParam();
  const UnitSystem from = row.to == UnitSystem::kMetric ? UnitSystem::kUs : UnitSystem::kMetric;
  EXPECT_EQ(ConvertInputText(row.field, row.text, from, row.to), row.expected);
}

constexpr UnitSystem kToMetric = UnitSystem::kMetric;
constexpr UnitSystem kToUs = UnitSystem::kUs;
INSTANTIATE_TEST_SUITE_P(
    Rows, SwitchText,
    testing::Values(
        SwitchRow{"GallonsToHundredthsOfALitre", F::kBatchSize, "10.0", kToMetric, "37.85"},
        SwitchRow{"LitresToHundredthsOfAGallon", F::kBatchSize, "40", kToUs, "10.57"},
        SwitchRow{"TrailingZerosDropped", F::kBatchSize, "37.85411784", kToUs, "10"},
        SwitchRow{"FahrenheitToTenthsOfADegree", F::kInfusionTemp, "150", kToMetric, "65.6"},
        SwitchRow{"CelsiusToTenthsOfADegree", F::kInfusionTemp, "65.6", kToUs, "150.1"},
        SwitchRow{"BelowFreezing", F::kGrainTemp, "-10", kToUs, "14"},
        SwitchRow{"ThicknessBothWays", F::kThickness, "1.33", kToMetric, "2.77"},
        SwitchRow{"KilogramsToPounds", F::kGrainBill, "5", kToUs, "11.02"},
        SwitchRow{"SmallNegativeIsZeroNotMinusZero", F::kKegLoss, "-0.001", kToMetric, "0"},
        SwitchRow{"HugeValueKeepsItsDigits", F::kGrainBill, "1e30", kToMetric, "4.5359237E29"},
        SwitchRow{"SameUnitCopied", F::kBoilTime, "1.50", kToMetric, "1.50"},
        SwitchRow{"NotANumberCopied", F::kTunLoss, "abc", kToMetric, "abc"},
        SwitchRow{"EmptyCopied", F::kBatchSize, "", kToUs, ""},
        SwitchRow{"OverflowCopied", F::kGrainBill, "1e4931", kToUs, "1e4931"}),
    [](const testing::TestParamInfo<SwitchRow>& info) { return info.param.name; });

// Each field's metric initial text is its US one switched, so both views start alike.
TEST(SwitchText, MetricInitialTextsAreTheUsOnesSwitched) {
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    const FieldRow& f = kInputFields[i];
    EXPECT_EQ(
        ConvertInputText(InputFieldAt(i), f.defaultText.us, UnitSystem::kUs, UnitSystem::kMetric),
        f.defaultText.metric)
        << f.key;
  }
}

TEST(SwitchText, WritesTheDecimalMarkItReads) {
  SetDecimalMark(',');
  EXPECT_EQ(ConvertInputText(F::kBoilerLoss, "3,5", UnitSystem::kUs, UnitSystem::kMetric), "3,31");
  SetDecimalMark('.');
}

}  // namespace
}  // namespace hopvale
