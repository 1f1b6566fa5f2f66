// Save and Load of the main window's eleven values through TRegistry against the file store,
// each with a fresh backend as at a program's start and end. Save includes making the file
// durable (fsync of the file and of its folder).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "settings/registry/file_registry_backend.h"
#include "settings/registry/store_file.h"

namespace hopvale {
namespace {

namespace fs = std::filesystem;

struct Line {
  const char* key;
  const char* name;
  const char* text;
};

constexpr Line kMainWindow[] = {
    {"Software\\Vantrel\\Hopvale\\Hot Side Losses", "boiler loss", "3.5"},
    {"Software\\Vantrel\\Hopvale\\Mash Losses", "Lauter Tun Loss", "1.75"},
    {"Software\\Vantrel\\Hopvale\\Post Boil Losses", "Keg/Bottle Loss", "0"},
    {"Software\\Vantrel\\Hopvale\\Post Boil Losses", "Fermenter Loss", "4"},
    {"Software\\Vantrel\\Hopvale\\Mash Data", "Batch Size", "10.0"},
    {"Software\\Vantrel\\Hopvale\\Mash Data", "Grain Bill", "22.0"},
    {"Software\\Vantrel\\Hopvale\\Mash Data", "Thickness", "1.33"},
    {"Software\\Vantrel\\Hopvale\\Mash Data", "Evaporation Rate", "10"},
    {"Software\\Vantrel\\Hopvale\\Mash Data", "Boil Time", "2"},
    {"Software\\Vantrel\\Hopvale\\Temperatures", "Infusion Temp", "150"},
    {"Software\\Vantrel\\Hopvale\\Temperatures", "Grain Temp", "75"},
};

class StoreFolder {
 public:
  StoreFolder() {
    // Next to the build, on the disk a brewer's home would be on, not a memory file system.
    std::string pattern = (fs::current_path() / "hopvale-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    path_ = pattern;
  }
  ~StoreFolder() { fs::remove_all(path_); }
  FileRegistryStoreOptions Options() const { return {path_ / "user", path_ / "system", {}}; }

 private:
  fs::path path_;
};

void Save(const FileRegistryStoreOptions& options, const std::string& suffix) {
  TRegistry reg(std::make_shared<FileRegistryBackend>(options));
  for (const Line& line : kMainWindow) {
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
    for (const Line& line : kMainWindow) {
      reg.CloseKey();
      if (reg.OpenKey(line.key, false) && reg.ValueExists(line.name)) {
        benchmark::DoNotOptimize(reg.ReadString(line.name));
      }
    }
  }
}
BENCHMARK(BM_LoadMainWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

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
