// Rows per second of each subcommand's --batch through the whole command line (items_per_second):
// the seeded rows of tests/vectors, repeated, read from memory and answered into nothing.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "calc/decimal_mark.h"
#include "cli/cli_app.h"
#include "cli/streams.h"

namespace hopvale::cli {
namespace {

class NullSink : public ByteSink {
 public:
  bool Write(std::string_view bytes) override {
    benchmark::DoNotOptimize(bytes.data());
    return true;
  }
};

// The rows of a vectors file, repeated until there are at least minRows; the count in *rows.
std::string Repeated(const char* file, int minRows, std::int64_t* rows) {
  std::ifstream in(std::string(HOPVALE_VECTORS_DIR) + "/" + file, std::ios::binary);
  const std::string once{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  std::int64_t lines = 0;
  for (char c : once) lines += c == '\n';
  std::string all;
  *rows = 0;
  while (lines > 0 && *rows < minRows) {
    all += once;
    *rows += lines;
  }
  return all;
}

void RunSubcommand(benchmark::State& state, const char* file, std::vector<std::string_view> args,
                   int minRows) {
  SetDecimalMark('.');
  std::int64_t rows = 0;
  const std::string input = Repeated(file, minRows, &rows);
  if (rows == 0) {
    state.SkipWithError("no rows: the vectors file was not found");
    return;
  }
  NullSink out;
  NullSink errors;
  for (auto _ : state) {
    MemorySource source(input);
    benchmark::DoNotOptimize(RunCli(args, source, out, errors));
  }
  state.SetItemsProcessed(state.iterations() * rows);
}

void BM_VolumesBatch(benchmark::State& state) {
  RunSubcommand(state, "batch_inputs.tsv", {"--batch"}, 20000);
}
BENCHMARK(BM_VolumesBatch)->Unit(benchmark::kMillisecond);

void BM_MashBatch(benchmark::State& state) {
  RunSubcommand(state, "mash_batch_inputs.tsv", {"mash", "--batch"}, 5000);
}
BENCHMARK(BM_MashBatch)->Unit(benchmark::kMillisecond);

void BM_ChemistryBatch(benchmark::State& state) {
  RunSubcommand(state, "water_batch_inputs.tsv", {"chemistry", "--batch"}, 5000);
}
BENCHMARK(BM_ChemistryBatch)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hopvale::cli
