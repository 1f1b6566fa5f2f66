#include "calc/unit_conversion.h"

#include <cstdint>

#include "calc/decimal_mark.h"
#include "calc/exceptions.h"
#include "calc/number_text.h"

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
    case Measure::kSame:
      break;
  }
  return {Exact(1), Exact(1), false};
}

// Below this magnitude a value scaled by 10^decimals still fits an integer of 63 bits.
constexpr Extended80 kRoundingLimit = Exact(std::uint64_t{1} << 56);
constexpr Extended80 kTen = Exact(10);

// v rounded to `decimals` places and written as a plain decimal text; |v| < 2^56.
std::string RoundedText(Extended80 v, int decimals) {
  Extended80 scaled = v;
  for (int i = 0; i < decimals; ++i) scaled = scaled * kTen;
  const bool negative = Extended80Sign(scaled);
  std::uint64_t units = Extended80ToUint64(Extended80RoundToInt(Extended80Abs(scaled)));
  std::string fraction;
  for (int i = 0; i < decimals; ++i) {
    fraction.insert(fraction.begin(), static_cast<char>('0' + units % 10));
    units /= 10;
  }
  while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
  std::string text = std::to_string(units);
  if (!fraction.empty()) text += DecimalMark() + fraction;
  if (negative && text != "0") text.insert(text.begin(), '-');
  return text;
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
  const Measure measure = Info(field).measure;
  if (from == to || measure == Measure::kSame) return std::string(text);
  try {
    const Extended80 read = TextToNumber(text);
    const Extended80 converted =
        to == UnitSystem::kMetric ? UsToMetric(measure, read) : MetricToUs(measure, read);
    if (Extended80LessEqual(kRoundingLimit, Extended80Abs(converted))) {
      return NumberToText(converted);
    }
    return RoundedText(converted, SwitchDecimals(measure));
  } catch (const EConvertError&) {
  } catch (const EMathError&) {
  }
  return std::string(text);
}

}  // namespace hopvale
