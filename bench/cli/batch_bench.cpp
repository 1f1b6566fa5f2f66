// Rows per second of hopvale-calc --batch over memory (items_per_second), end to end and for the
// batch plumbing alone (line reading, splitting, row writing) without the calculation.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "calc/decimal_mark.h"
#include "cli/batch.h"
#include "cli/recorded_run.h"

namespace hopvale::cli {
namespace {

constexpr int kRows = 20000;

std::string DefaultRows() {
  std::string line;
  for (const auto& field : kInputFields) {
    if (!line.empty()) line += '\t';
    line += field.defaultText.us;
  }
  line += '\n';
  std::string rows;
  for (int i = 0; i < kRows; ++i) rows += line;
  return rows;
}

// Plausible brewing inputs spread over ranges, one or two decimals, about 1% of rows failing.
std::string VariedRows() {
  std::uint64_t state = 0x9E3779B97F4A7C15u;
  auto next = [&state](int below) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return static_cast<int>(state % static_cast<std::uint64_t>(below));
  };
  const int scale[11] = {3000, 400, 800, 800, 300, 1500, 500, 5000, 250, 1700, 900};
  std::string rows;
  for (int i = 0; i < kRows; ++i) {
    for (int f = 0; f < 11; ++f) {
      if (f > 0) rows += '\t';
      const int hundredths = next(scale[f] * 10) + 1;
      if (next(1000) == 0) {
        rows += "x";  // an occasional text that is no number
      } else {
        rows += std::to_string(hundredths / 100) + "." + std::to_string(hundredths % 100);
      }
    }
    rows += '\n';
  }
  return rows;
}

class NullSink : public ByteSink {
 public:
  bool Write(std::string_view bytes) override {
    benchmark::DoNotOptimize(bytes.data());
    return true;
  }
};

void RunRows(benchmark::State& state, const std::string& rows, UnitSystem units = UnitSystem::kUs) {
  SetDecimalMark('.');
  NullSink out;
  StringSink errors;
  for (auto _ : state) {
    MemorySource source(rows);
    benchmark::DoNotOptimize(RunBatch(source, out, errors, {}, units));
  }
  state.SetItemsProcessed(state.iterations() * kRows);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(rows.size()));
}

void BM_BatchDefaultRows(benchmark::State& state) {
  RunRows(state, DefaultRows());
}
BENCHMARK(BM_BatchDefaultRows)->Unit(benchmark::kMillisecond);

void BM_BatchVariedRows(benchmark::State& state) {
  RunRows(state, VariedRows());
}
BENCHMARK(BM_BatchVariedRows)->Unit(benchmark::kMillisecond);

// The same rows read as metric texts: each input converted in, each result converted out.
void BM_BatchVariedRowsMetric(benchmark::State& state) {
  RunRows(state, VariedRows(), UnitSystem::kMetric);
}
BENCHMARK(BM_BatchVariedRowsMetric)->Unit(benchmark::kMillisecond);

// The ceiling the plumbing sets: every row gets the default results without computing them.
void BM_BatchPlumbingOnly(benchmark::State& state) {
  SetDecimalMark('.');
  const std::string rows = VariedRows();
  RecordedRun run;
  RunRecorded(InitialInputTexts(), run);
  NullSink out;
  for (auto _ : state) {
    MemorySource source(rows);
    LineReader reader(source, kBatchBlockBytes);
    InputTexts fields;
    std::string pending;
    pending.reserve(kBatchBlockBytes + 4096);
    std::string_view line;
    while (reader.Next(line) == LineReader::Status::kLine) {
      benchmark::DoNotOptimize(SplitInputFields(line, fields));
      AppendBatchRow(run, pending);
      if (pending.size() >= kBatchBlockBytes) {
        out.Write(pending);
        pending.clear();
      }
    }
    out.Write(pending);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_BatchPlumbingOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hopvale::cli
