// A slow reference for the metric view of the calculation, in exact arithmetic: every value is
// an exact binary fraction held in big integers, every operation is done exactly and then
// rounded once by the format's rule. It follows the written steps (reading a text, converting,
// the 27 steps, writing a text) without using the library's Extended80, Real6 or number-text
// code, so the library's fast paths are checked against an independent computation.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "calc/water_fields.h"
#include "tests/calc/exact_reference.h"

namespace hopvale::metric_reference {

using exact::BigUint;

// A failure of the reference run: the exception class and message the library must raise.
struct Failure {
  std::string kind;
  std::string message;
};

// +-m * 2^e, exactly.
struct Num {
  bool negative = false;
  BigUint m;
  int e = 0;
  bool IsZero() const { return m.IsZero(); }
};

inline Num Int(std::int64_t v) {
  const bool negative = v < 0;
  return {negative, BigUint(static_cast<std::uint64_t>(negative ? -v : v)), 0};
}

inline int Top(const Num& x) {  // x in [2^Top, 2^(Top+1))
  return static_cast<int>(x.m.BitLength()) - 1 + x.e;
}

// The magnitude rounded to `bits` significant bits (at most 64): to nearest, ties away from zero
// or to even. `sticky`: a positive amount below the last bit of m is to be counted.
inline Num Round(const Num& x, unsigned bits, bool tiesAway, bool sticky = false) {
  if (x.IsZero()) return {};
  const unsigned length = x.m.BitLength();
  if (length <= bits && !sticky) return x;
  if (length <= bits) throw std::logic_error("sticky bits need a longer mantissa");
  const unsigned drop = length - bits;
  std::uint64_t keep = x.m.Bits(drop, bits);
  int e = x.e + static_cast<int>(drop);
  const bool half = x.m.Bit(drop - 1);
  const bool rest = sticky || x.m.AnyBelow(drop - 1);
  if (half && (tiesAway || rest || (keep & 1u) != 0)) {
    if (keep == (bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1)) {
      keep = std::uint64_t{1} << (bits - 1);
      ++e;
    } else {
      ++keep;
    }
  }
  return {x.negative, BigUint(keep), e};
}

inline Failure Overflow() {
  return {"EOverflow", "Floating point overflow"};
}

// One Extended80 operation's rounding; beyond the largest finite value it is an overflow.
inline Num Ext(const Num& exactValue, bool sticky = false) {
  Num r = Round(exactValue, 64, false, sticky);
  if (!r.IsZero() && Top(r) >= 16384) throw Overflow();
  return r;
}

inline Num ExactSum(const Num& a, const Num& b) {
  if (a.IsZero()) return b;
  if (b.IsZero()) return a;
  const int e = std::min(a.e, b.e);
  const BigUint x = a.m << static_cast<unsigned>(a.e - e);
  const BigUint y = b.m << static_cast<unsigned>(b.e - e);
  if (a.negative == b.negative) return {a.negative, x + y, e};
  const int c = Compare(x, y);
  if (c == 0) return {};
  return c > 0 ? Num{a.negative, x - y, e} : Num{b.negative, y - x, e};
}

inline Num Negated(Num x) {
  x.negative = !x.negative && !x.IsZero();
  return x;
}

inline Num Add(const Num& a, const Num& b) {
  return Ext(ExactSum(a, b));
}
inline Num Sub(const Num& a, const Num& b) {
  return Ext(ExactSum(a, Negated(b)));
}
inline Num Mul(const Num& a, const Num& b) {
  if (a.IsZero() || b.IsZero()) return {};
  return Ext({a.negative != b.negative, a.m * b.m, a.e + b.e});
}

// a / b rounded to `bits` bits; the division faults of the arithmetic.
inline Num Quotient(const Num& a, const Num& b, unsigned bits, bool tiesAway) {
  if (b.IsZero()) {
    if (a.IsZero()) throw Failure{"EInvalidOp", "Invalid floating point operation"};
    throw Failure{"EZeroDivide", "Floating point division by zero"};
  }
  if (a.IsZero()) return {};
  const int shift = std::max(0, static_cast<int>(bits) + 3 + static_cast<int>(b.m.BitLength()) -
                                    static_cast<int>(a.m.BitLength()));
  BigUint remainder;
  const BigUint q = Divide(a.m << static_cast<unsigned>(shift), b.m, &remainder);
  return Round({a.negative != b.negative, q, a.e - shift - b.e}, bits, tiesAway,
               !remainder.IsZero());
}

inline Num Div(const Num& a, const Num& b) {
  const Num q = Quotient(a, b, 64, false);
  if (!q.IsZero() && Top(q) >= 16384) throw Overflow();
  return q;
}

// Stored as Real6 and widened again: 40 bits, ties away; zero below 2^-128; overflow at 2^127.
inline Num Real6(const Num& x) {
  const Num r = Round(x, 40, true);
  if (r.IsZero() || Top(r) < -128) return {};
  if (Top(r) >= 127) throw Overflow();
  return r;
}

inline Num Decimal(std::int64_t numerator, std::int64_t denominator) {
  return Div(Int(numerator), Int(denominator));
}

// x * 10^n by the three table entries, each the exactly rounded power, each step rounded.
inline Num Scale(Num x, int n) {
  if (n == 0) return x;
  if (n <= -5120) return {};
  const bool divide = n < 0;
  const unsigned m = static_cast<unsigned>(divide ? -n : n);
  auto apply = [&](unsigned power) {
    const Num p = Ext({false, BigUint::Power(10, power), 0});
    x = divide ? Div(x, p) : Mul(x, p);
  };
  apply(m % 32);
  if ((m / 32) % 16 != 0) apply(32 * ((m / 32) % 16));
  if (m / 512 != 0) apply(512 * (m / 512));
  return x;
}

inline Failure NotANumber(std::string_view text) {
  return {"EConvertError", "'" + std::string(text) + "' is not a valid floating point value"};
}

// A number text read with "." as the decimal mark (short texts only).
inline Num Read(std::string_view text) {
  std::size_t i = 0;
  auto at = [&](char c) { return i < text.size() && text[i] == c; };
  auto digit = [&] { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
  while (at(' ')) ++i;
  bool negative = false;
  if (at('+') || at('-')) negative = text[i++] == '-';
  Num acc;
  bool any = false;
  int fractionDigits = 0;
  try {
    while (digit()) acc = Add(Mul(acc, Int(10)), Int(text[i++] - '0')), any = true;
    if (at('.')) {
      ++i;
      any = true;
      while (digit()) acc = Add(Mul(acc, Int(10)), Int(text[i++] - '0')), ++fractionDigits;
    }
    if (!any) throw NotANumber(text);
    int exponent = 0;
    if (at('e') || at('E')) {
      ++i;
      bool negativeExponent = false;
      if (at('+') || at('-')) negativeExponent = text[i++] == '-';
      while (digit() && exponent < 500) exponent = exponent * 10 + (text[i++] - '0');
      if (negativeExponent) exponent = -exponent;
    }
    while (at(' ')) ++i;
    if (i != text.size()) throw NotANumber(text);
    const Num value = Scale(acc, exponent - fractionDigits);
    return negative ? Negated(value) : value;
  } catch (const Failure& failure) {
    if (failure.kind == "EOverflow") throw NotANumber(text);
    throw;
  }
}

// The nearest integer, ties to even, of a non-negative value below 2^64.
inline std::uint64_t NearestInteger(const Num& x) {
  if (x.IsZero()) return 0;
  if (x.e >= 0) return (x.m << static_cast<unsigned>(x.e)).Bits(0, 64);
  const unsigned f = static_cast<unsigned>(-x.e);
  std::uint64_t whole = x.m.Bits(f, 64);
  if (x.m.Bit(f - 1) && (x.m.AnyBelow(f - 1) || (whole & 1u) != 0)) ++whole;
  return whole;
}

// The general text with `shown` significant digits (15, or 11 for the metric view), "." as the
// decimal mark: rounded on the next digit alone, fixed notation up to `shown` whole digits.
inline std::string Text(const Num& x, int shown = 15) {
  if (x.IsZero() || Top(x) < -16382) return "0";
  int n = ((Top(x) * 19728) >> 16) + 1;
  Num magnitude = x;
  magnitude.negative = false;
  Num y = Int(static_cast<std::int64_t>(NearestInteger(Scale(magnitude, 18 - n))));
  if (Compare(y.m, BigUint::Power(10, 18)) >= 0) {
    y = Int(static_cast<std::int64_t>(NearestInteger(Div(y, Int(10)))));
    ++n;
  }
  std::string digits = y.m.ToDecimal();
  digits.insert(0, 18 - digits.size(), '0');
  const auto kept = static_cast<std::size_t>(shown);
  const bool up = digits[kept] >= '5';
  digits.resize(kept);
  if (up) {
    std::size_t k = kept;
    while (k > 0 && digits[k - 1] == '9') --k;
    if (k == 0) {
      digits = "1";
      ++n;
    } else {
      digits.resize(k);
      ++digits[k - 1];
    }
  }
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  std::string text = x.negative ? "-" : "";
  if (n > shown || n < -3) {
    text += digits.substr(0, 1);
    if (digits.size() > 1) text += "." + digits.substr(1);
    text += "E" + std::to_string(n - 1);
  } else if (n >= 1) {
    std::string whole = digits.substr(0, std::min<std::size_t>(digits.size(), n));
    whole.append(static_cast<std::size_t>(n) - whole.size(), '0');
    text += whole;
    if (digits.size() > static_cast<std::size_t>(n)) text += "." + digits.substr(n);
  } else {
    text += "0." + std::string(static_cast<std::size_t>(-n), '0') + digits;
  }
  return text;
}

// The conversions, step by step: metric = (us - 32) x a / b, us = metric x b / a + 32.
struct Factor {
  std::int64_t a, b;
  bool offset;
};

inline Factor FactorOf(Measure measure) {
  switch (measure) {
    case Measure::kGallons:
      return {3785411784, 1000000000, false};
    case Measure::kQuarts:
      return {946352946, 1000000000, false};
    case Measure::kPounds:
      return {45359237, 100000000, false};
    case Measure::kQuartsPerPound:
      return {946352946, 453592370, false};
    case Measure::kFahrenheit:
      return {5, 9, true};
    case Measure::kFahrenheitDegrees:
      return {5, 9, false};
    case Measure::kSame:
      break;
  }
  return {1, 1, false};
}

inline Num ToUs(Measure measure, const Num& metric) {
  if (measure == Measure::kSame) return metric;
  const Factor f = FactorOf(measure);
  const Num us = Div(Mul(metric, Int(f.b)), Int(f.a));
  return f.offset ? Add(us, Int(32)) : us;
}

inline Num ToMetric(Measure measure, const Num& us) {
  if (measure == Measure::kSame) return us;
  const Factor f = FactorOf(measure);
  return Div(Mul(f.offset ? Sub(us, Int(32)) : us, Int(f.a)), Int(f.b));
}

// A metric result's text shows 11 significant digits.
inline constexpr int kMetricDigits = 11;

// The outcome of a metric run: the texts of the replaced results and the failure, if any.
struct Outcome {
  std::array<std::optional<std::string>, kResultFields.size()> texts;
  std::optional<Failure> failure;
};

// The 27 steps of the calculation over metric input texts (kInputFields order).
inline Outcome MetricRun(const std::array<std::string, kInputFields.size()>& inputs) {
  Outcome out;
  auto read = [&](InputField f) { return Real6(ToUs(MeasureOf(Info(f)), Read(inputs[Index(f)]))); };
  auto show = [&](ResultField f, const Num& us) {
    out.texts[Index(f)] = Text(ToMetric(MeasureOf(Info(f)), us), kMetricDigits);
  };
  auto store = [&](ResultField f, const Num& value) {
    const Num kept = Real6(value);
    show(f, kept);
    return kept;
  };
  try {
    const Num quarter = Decimal(1, 4), shrink = Decimal(4, 100), percent = Decimal(1, 100);
    const Num grainLossPerPound = Decimal(85, 100), grainHeatPerPound = Decimal(4, 10);
    const Num waterFactor = Quotient(Int(831), Int(100), 40, true);

    const Num batch = read(InputField::kBatchSize);
    const Num keg = read(InputField::kKegLoss);
    const Num afterKeg = store(ResultField::kAfterKeg, Add(Mul(batch, Int(4)), keg));
    const Num ferm = read(InputField::kFermLoss);
    const Num afterFerm = store(ResultField::kAfterFermenter, Add(ferm, afterKeg));
    const Num boiler = read(InputField::kBoilerLoss);
    const Num afterBoiler = store(ResultField::kAfterBoiler, Add(boiler, afterFerm));
    const Num shrinkage = store(ResultField::kShrinkageLoss, Mul(afterBoiler, shrink));
    const Num afterShrink = store(ResultField::kAfterShrinkage, Add(afterBoiler, shrinkage));
    const Num boilTime = read(InputField::kBoilTime);
    const Num evapRate = read(InputField::kEvapRate);
    const Num evapFactor = Mul(Mul(evapRate, percent), boilTime);
    const Num evaporation = store(ResultField::kEvaporationLoss, Mul(afterShrink, evapFactor));
    const Num afterEvap = store(ResultField::kAfterEvaporation, Add(afterShrink, evaporation));
    show(ResultField::kIntoBoiler, Mul(afterEvap, quarter));
    const Num tun = read(InputField::kTunLoss);
    const Num afterTun = store(ResultField::kAfterTun, Add(afterEvap, tun));
    const Num grain = read(InputField::kGrainBill);
    const Num grainLoss = store(ResultField::kGrainLoss, Mul(grain, grainLossPerPound));
    const Num afterGrain = store(ResultField::kAfterGrainLoss, Add(afterTun, grainLoss));
    const Num total = store(ResultField::kTotalWaterGal, Mul(afterGrain, quarter));
    const Num thickness = read(InputField::kThickness);
    const Num mash = store(ResultField::kMashWater, Mul(Mul(thickness, grain), quarter));
    store(ResultField::kSpargeWater, Sub(total, mash));
    const Num infusion = read(InputField::kInfusionTemp);
    const Num grainTemp = read(InputField::kGrainTemp);
    const Num mashHeat = Mul(mash, waterFactor);
    const Num grainHeat = Mul(grain, grainHeatPerPound);
    const Num numerator = Sub(Mul(Add(mashHeat, grainHeat), infusion), Mul(grainTemp, grainHeat));
    store(ResultField::kStrikeTemp, Div(numerator, mashHeat));
  } catch (const Failure& failure) {
    out.failure = failure;
  }
  return out;
}

}  // namespace hopvale::metric_reference
