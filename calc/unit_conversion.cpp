#include "calc/unit_conversion.h"

#include <cstdint>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/rounded_text.h"

namespace hopvale {

namespace {

constexpr Extended80 Exact(std::uint64_t value) {
  return Extended80FromUint64(value);
}

// metric = (us - offset) x a / b.
struct Factor {
  Extended80 a;
  Extended80 b;
  bool offset;  // temperatures: 32 degrees between the zeros of the two scales
};

constexpr Extended80 kFahrenheitOffset = Exact(32);

constexpr Factor FactorOf(Measure measure) {
  switch (measure) {
    case Measure::kGallons:
      return {Exact(3785411784), Exact(1000000000), false};
    case Measure::kQuarts:
      return {Exact(946352946), Exact(1000000000), false};
    case Measure::kPounds:
      return {Exact(45359237), Exact(100000000), false};
    case Measure::kQuartsPerPound:
      return {Exact(946352946), Exact(453592370), false};
    case Measure::kFahrenheit:
      return {Exact(5), Exact(9), true};
    case Measure::kFahrenheitDegrees:
      return {Exact(5), Exact(9), false};
    case Measure::kSame:
      break;
  }
  return {Exact(1), Exact(1), false};
}

}  // namespace

Extended80 MetricToUs(Measure measure, Extended80 metric) {
  if (measure == Measure::kSame) return metric;
  const Factor f = FactorOf(measure);
  const Extended80 us = (metric * f.b) / f.a;
  return f.offset ? us + kFahrenheitOffset : us;
}

Extended80 UsToMetric(Measure measure, Extended80 us) {
  if (measure == Measure::kSame) return us;
  const Factor f = FactorOf(measure);
  const Extended80 from = f.offset ? us - kFahrenheitOffset : us;
  return (from * f.a) / f.b;
}

int SwitchDecimals(Measure measure) {
  return measure == Measure::kFahrenheit ? 1 : 2;
}

std::string ConvertInputText(InputField field, std::string_view text, UnitSystem from,
                             UnitSystem to) {
  return ConvertMeasureText(MeasureOf(Info(field)), text, from, to);
}

std::string ConvertMeasureText(Measure measure, std::string_view text, UnitSystem from,
                               UnitSystem to) {
  if (from == to || measure == Measure::kSame) return std::string(text);
  try {
    const Extended80 read = TextToNumber(text);
    const Extended80 converted =
        to == UnitSystem::kMetric ? UsToMetric(measure, read) : MetricToUs(measure, read);
    return RoundedText(converted, SwitchDecimals(measure));
  } catch (const EConvertError&) {
  } catch (const EMathError&) {
  }
  return std::string(text);
}

}  // namespace hopvale
