// The water calculation and its number texts in software Extended80, beside the same steps
// done with long double on the x87 where there is one, for comparison in the same run.
#include <benchmark/benchmark.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "calc/number_text.h"
#include "calc/power_of_ten.h"
#include "calc/real6.h"
#include "calc/recalculate.h"
#include "calc/water_fields.h"

namespace {

using namespace hopvale;

// The window's default inputs, and the results of the last run by field.
class DefaultWindow : public InputSource, public ResultSink {
 public:
  std::string_view InputText(InputField field) override { return Info(field).defaultText.us; }
  void ReplaceResult(ResultField field, std::string_view text) override {
    results[Index(field)] = text;
  }
  std::array<std::string, kResultFields.size()> results;
};

void BM_Recalculate(benchmark::State& state) {
  DefaultWindow window;
  for (auto _ : state) {
    Recalculate(window, window);
    benchmark::DoNotOptimize(window.results);
  }
}
BENCHMARK(BM_Recalculate);

void BM_TextToNumber(benchmark::State& state) {
  const std::array<std::string_view, 4> texts{"1.33", "22.0", "-1.5E-7", "12345678901234567890"};
  for (auto _ : state) {
    for (std::string_view text : texts) benchmark::DoNotOptimize(TextToNumber(text));
  }
}
BENCHMARK(BM_TextToNumber);

void BM_NumberToText(benchmark::State& state) {
  const std::array<Extended80, 4> values{TextToNumber("160.857468581293"),
                                         TextToNumber("1.89999999999964"), TextToNumber("-1.5E-7"),
                                         TextToNumber("1E100")};
  for (auto _ : state) {
    for (Extended80 value : values) benchmark::DoNotOptimize(NumberToText(value));
  }
}
BENCHMARK(BM_NumberToText);

void BM_TextToNumberMegabyte(benchmark::State& state) {
  const std::string text = "0." + std::string(1 << 20, '0') + "1";
  for (auto _ : state) benchmark::DoNotOptimize(TextToNumber(text));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TextToNumberMegabyte)->Unit(benchmark::kMillisecond);

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
// The same steps in hardware: long double is the x87 format here, and the x87's default
// precision and rounding are the calculation's.
namespace x87 {

long double FromBits(Extended80 value) {
  long double result = 0;
  std::memcpy(&result, &value.significand, 8);
  std::memcpy(reinterpret_cast<char*>(&result) + 8, &value.signExponent, 2);
  return result;
}

long double Scale(long double x, int n) {
  if (n == 0) return x;
  if (n <= -5120) return 0;
  const unsigned m = static_cast<unsigned>(n < 0 ? -n : n), q = m / 32;
  auto apply = [n](long double a, Extended80 p) {
    return n < 0 ? a / FromBits(p) : a * FromBits(p);
  };
  x = apply(x, kPowersOfTenSmall[m % 32]);
  if (q % 16 != 0) x = apply(x, kPowersOfTenMiddle[q % 16]);
  if (q / 16 != 0) x = apply(x, kPowersOfTenLarge[q / 16]);
  return x;
}

// The 6-byte rounding on the bits: 40 bits, ties away from zero, zero below 2^-128, overflow
// from 2^127. The inputs here are normal numbers.
long double Real6(long double x) {
  std::uint64_t significand;
  std::uint16_t signExponent;
  std::memcpy(&significand, &x, 8);
  std::memcpy(&signExponent, reinterpret_cast<char*>(&x) + 8, 2);
  if (significand == 0) return 0;
  int exponent = signExponent & 0x7FFF;
  significand = (significand + (std::uint64_t{1} << 23)) & ~std::uint64_t{0xFFFFFF};
  if (significand == 0) {
    significand = std::uint64_t{1} << 63;
    ++exponent;
  }
  if (exponent - 16383 < -128) return 0;
  if (exponent - 16383 >= 127) std::abort();
  signExponent = static_cast<std::uint16_t>((signExponent & 0x8000) | exponent);
  std::memcpy(&x, &significand, 8);
  std::memcpy(reinterpret_cast<char*>(&x) + 8, &signExponent, 2);
  return x;
}

long double Read(std::string_view text) {
  std::size_t i = 0;
  long double acc = 0;
  int fraction = 0;
  bool inFraction = false;
  for (; i < text.size(); ++i) {
    if (text[i] == '.') {
      inFraction = true;
    } else {
      acc = acc * 10;
      acc = acc + (text[i] - '0');
      fraction += inFraction;
    }
  }
  return Scale(acc, -fraction);
}

std::string Show(long double x) {
  if (x == 0) return "0";
  int exponent;
  std::frexp(x, &exponent);
  int n = (((exponent - 1) * 19728) >> 16) + 1;
  long double y = std::nearbyint(Scale(std::fabs(x), 18 - n));
  if (y >= 1e18L) {
    y = y / 10;
    ++n;
  }
  y = std::nearbyint(y);
  std::uint64_t value = static_cast<std::uint64_t>(y);
  char digits[18];
  for (int i = 17; i >= 0; --i, value /= 10) digits[i] = static_cast<char>('0' + value % 10);
  int length = 15;
  if (digits[15] >= '5') {
    while (length > 0 && digits[length - 1] == '9') --length;
    if (length == 0) {
      digits[0] = '1';
      length = 1;
      ++n;
    } else {
      ++digits[length - 1];
    }
  }
  while (length > 0 && digits[length - 1] == '0') --length;
  std::string text = x < 0 ? "-" : "";
  if (n > 15 || n < -3) {
    text += digits[0];
    if (length > 1) text.append(".").append(digits + 1, static_cast<std::size_t>(length - 1));
    text += 'E';
    text += std::to_string(n - 1);
  } else if (n >= 1) {
    if (length <= n) {
      text.append(digits, static_cast<std::size_t>(length))
          .append(static_cast<std::size_t>(n - length), '0');
    } else {
      text.append(digits, static_cast<std::size_t>(n))
          .append(".")
          .append(digits + n, static_cast<std::size_t>(length - n));
    }
  } else {
    text.append("0.")
        .append(static_cast<std::size_t>(-n), '0')
        .append(digits, static_cast<std::size_t>(length));
  }
  return text;
}

void Recalculate(DefaultWindow& w) {
  auto in = [&](std::size_t i) { return Real6(Read(w.InputText(InputFieldAt(i)))); };
  auto out = [&](std::size_t i, long double v) { w.ReplaceResult(ResultFieldAt(i), Show(v)); };
  const long double c004 = FromBits({0x3FFA, 0xA3D70A3D70A3D70A}),
                    c001 = FromBits({0x3FF8, 0xA3D70A3D70A3D70A});
  const long double c085 = FromBits({0x3FFE, 0xD99999999999999A}),
                    c04 = FromBits({0x3FFD, 0xCCCCCCCCCCCCCCCD});
  const long double batch = in(0), keg = in(1);
  const long double afterKeg = Real6(batch * 4 + keg);
  out(0, afterKeg);
  const long double ferm = in(2);
  const long double afterFerm = Real6(ferm + afterKeg);
  out(1, afterFerm);
  const long double boiler = in(3);
  const long double afterBoiler = Real6(boiler + afterFerm);
  out(2, afterBoiler);
  const long double shrink = Real6(afterBoiler * c004);
  out(3, shrink);
  const long double afterShrink = Real6(afterBoiler + shrink);
  out(4, afterShrink);
  const long double boilTime = in(4), evapRate = in(5);
  const long double evap = Real6(afterShrink * ((evapRate * c001) * boilTime));
  out(5, evap);
  const long double afterEvap = Real6(afterShrink + evap);
  out(6, afterEvap);
  out(7, afterEvap * 0.25L);
  const long double tun = in(6);
  const long double afterTun = Real6(afterEvap + tun);
  out(8, afterTun);
  const long double grain = in(7);
  const long double grainLoss = Real6(grain * c085);
  out(9, grainLoss);
  const long double afterGrain = Real6(afterTun + grainLoss);
  out(10, afterGrain);
  const long double total = Real6(afterGrain * 0.25L);
  out(11, total);
  const long double thickness = in(8);
  const long double mash = Real6((thickness * grain) * 0.25L);
  out(12, mash);
  out(13, Real6(total - mash));
  const long double infusion = in(9), grainTemp = in(10);
  const long double waterFactor = Real6(FromBits({0x4002, 0x84F5C28F5C28F5C3}));
  const long double numerator =
      (mash * waterFactor + grain * c04) * infusion - grainTemp * (grain * c04);
  out(14, Real6(numerator / (mash * waterFactor)));
}

}  // namespace x87

void BM_RecalculateX87(benchmark::State& state) {
  DefaultWindow hardware, software;
  x87::Recalculate(hardware);
  Recalculate(software, software);
  if (hardware.results != software.results) {
    state.SkipWithError("the x87 translation shows other digits");
    return;
  }
  for (auto _ : state) {
    x87::Recalculate(hardware);
    benchmark::DoNotOptimize(hardware.results);
  }
}
BENCHMARK(BM_RecalculateX87);
#endif

}  // namespace
