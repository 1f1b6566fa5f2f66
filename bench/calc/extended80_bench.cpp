// Cost of the software Extended80 against the hardware long double, over a ring of operand
// pairs of mixed magnitude so that neither side can fold or predict the work.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <vector>

#include "calc/extended80.h"

namespace hopvale {
namespace {

constexpr std::size_t kRing = 1024;

struct Operands {
  std::vector<Extended80> a;
  std::vector<Extended80> b;
};

const Operands& Ring() {
  static const Operands ring = [] {
    Operands r;
    std::uint64_t state = 12345;
    auto next = [&state] {
      state = state * 6364136223846793005u + 1442695040888963407u;
      return state;
    };
    for (std::size_t i = 0; i < kRing; ++i) {
      // Quantities of a water calculation: magnitudes from about 2^-20 to 2^20.
      const auto exponent = [&] {
        return static_cast<std::uint16_t>(kExtended80Bias - 20 + next() % 41);
      };
      r.a.push_back(PackExtended80(next() & 1, exponent(), next() | 0x8000000000000000u));
      r.b.push_back(PackExtended80(next() & 1, exponent(), next() | 0x8000000000000000u));
    }
    return r;
  }();
  return ring;
}

template <Extended80 (*Operation)(Extended80, Extended80)>
void BM_Software(benchmark::State& state) {
  const Operands& ring = Ring();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Operation(ring.a[i], ring.b[i]));
    i = (i + 1) % kRing;
  }
}
BENCHMARK_TEMPLATE(BM_Software, Extended80Add)->Name("Extended80Add");
BENCHMARK_TEMPLATE(BM_Software, Extended80Mul)->Name("Extended80Mul");
BENCHMARK_TEMPLATE(BM_Software, Extended80Div)->Name("Extended80Div");

#if LDBL_MANT_DIG == 64

std::vector<long double> AsLongDouble(const std::vector<Extended80>& values) {
  std::vector<long double> result(values.size(), 0.0L);
  for (std::size_t i = 0; i < values.size(); ++i) {
    std::memcpy(&result[i], &values[i].significand, 8);
    std::memcpy(reinterpret_cast<unsigned char*>(&result[i]) + 8, &values[i].signExponent, 2);
  }
  return result;
}

enum class HardwareOp { kAdd, kMul, kDiv };

template <HardwareOp Op>
void BM_LongDouble(benchmark::State& state) {
  const std::vector<long double> a = AsLongDouble(Ring().a);
  const std::vector<long double> b = AsLongDouble(Ring().b);
  std::size_t i = 0;
  for (auto _ : state) {
    long double z = 0;
    if constexpr (Op == HardwareOp::kAdd) z = a[i] + b[i];
    if constexpr (Op == HardwareOp::kMul) z = a[i] * b[i];
    if constexpr (Op == HardwareOp::kDiv) z = a[i] / b[i];
    benchmark::DoNotOptimize(z);
    i = (i + 1) % kRing;
  }
}
BENCHMARK_TEMPLATE(BM_LongDouble, HardwareOp::kAdd)->Name("LongDoubleAdd");
BENCHMARK_TEMPLATE(BM_LongDouble, HardwareOp::kMul)->Name("LongDoubleMul");
BENCHMARK_TEMPLATE(BM_LongDouble, HardwareOp::kDiv)->Name("LongDoubleDiv");

#endif

}  // namespace
}  // namespace hopvale
