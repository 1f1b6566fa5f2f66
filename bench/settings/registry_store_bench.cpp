// Save and Load of the main window's eleven values through TRegistry against the file store,
// each with a fresh backend as at a program's start and end. Save includes making the file
// durable (fsync of the file and of its folder).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "registry/file_registry_backend.h"
#include "registry/store_file.h"
#include "tests/support/temp_folder.h"

namespace hopvale {
namespace {

namespace fs = std::filesystem;

using test::kMainWindowValues;
using test::StoredText;

// Next to the build, on the disk a brewer's home would be on, not a memory file system.
struct StoreFolder {
  test::TempFolder folder{fs::current_path()};
  FileRegistryStoreOptions Options() const { return test::StoreOptions(folder.path()); }
};

void Save(const FileRegistryStoreOptions& options, const std::string& suffix) {
  TRegistry reg(std::make_shared<FileRegistryBackend>(options));
  for (const StoredText& line : kMainWindowValues) {
    reg.CloseKey();
    if (reg.OpenKey(line.key, true)) reg.WriteString(line.name, line.text + suffix);
  }
  reg.Commit();
}

void BM_SaveMainWindow(benchmark::State& state) {
  StoreFolder folder;
  Save(folder.Options(), "");
  std::size_t n = 0;
  for (auto _ : state) {
    // A changed text each time, so that every Save really rewrites the file.
    Save(folder.Options(), std::to_string(++n % 2));
  }
}
BENCHMARK(BM_SaveMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveMainWindowUnchanged(benchmark::State& state) {
  StoreFolder folder;
  Save(folder.Options(), "");
  for (auto _ : state) Save(folder.Options(), "");
}
BENCHMARK(BM_SaveMainWindowUnchanged)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadMainWindow(benchmark::State& state) {
  StoreFolder folder;
  Save(folder.Options(), "");
  for (auto _ : state) {
    TRegistry reg(std::make_shared<FileRegistryBackend>(folder.Options()));
    for (const StoredText& line : kMainWindowValues) {
      reg.CloseKey();
      if (reg.OpenKey(line.key, false) && reg.ValueExists(line.name)) {
        benchmark::DoNotOptimize(reg.ReadString(line.name));
      }
    }
  }
}
BENCHMARK(BM_LoadMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same Load as the program's own store makes it, the way to the settings folder checked from
// the brewer's home down (here the temporary folder, with ~/.config/hopvale below it): the cost
// of the walk over BM_LoadMainWindow, which checks the settings folder alone.
void BM_LoadMainWindowCheckedFromHome(benchmark::State& state) {
  StoreFolder folder;
  FileRegistryStoreOptions options = folder.Options();
  options.userFolder = folder.folder.path() / ".config" / "hopvale";
  options.home = folder.folder.path();
  Save(options, "");
  for (auto _ : state) {
    TRegistry reg(std::make_shared<FileRegistryBackend>(options));
    std::size_t read = 0;
    for (const StoredText& line : kMainWindowValues) {
      reg.CloseKey();
      if (reg.OpenKey(line.key, false) && reg.ValueExists(line.name)) {
        benchmark::DoNotOptimize(reg.ReadString(line.name));
        ++read;
      }
    }
    if (read != std::size(kMainWindowValues)) state.SkipWithError("the store was not read");
  }
}
BENCHMARK(BM_LoadMainWindowCheckedFromHome)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the disk alone costs: one durable replacement of a file of the same size, without the
// store around it. Save cannot be faster than this.
void BM_DurableReplaceOnly(benchmark::State& state) {
  StoreFolder folder;
  Save(folder.Options(), "");
  const std::optional<StorePlace> place =
      StorePlace::Open(folder.Options().userFolder, "HKEY_CURRENT_USER.reg");
  const std::string bytes = *place->Read();
  for (auto _ : state) place->Replace(bytes);
}
BENCHMARK(BM_DurableReplaceOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace hopvale
