// Load and Save of the main window's eleven bindings through TIniOut, over an in-memory store:
// the cost of the settings component itself (line splitting, lookups, property texts), without
// the disk, which registry_store_bench measures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <map>
#include <string>

#include "settings/iniout.h"
#include "settings/registry/registry.h"
#include "toolkit/component.h"
#include "ui/water_usage_bindings.h"

namespace hopvale {
namespace {

// A text field as the settings component sees one: a published Text.
class BenchEdit : public TComponent {
  Q_OBJECT
  Q_PROPERTY(QString Text READ Text WRITE SetText)

 public:
  using TComponent::TComponent;
  QString Text() const { return text_; }
  void SetText(const QString& text) { text_ = text; }

 private:
  QString text_;
};

class MemoryKey : public RegistryKey {
 public:
  explicit MemoryKey(std::map<std::string, std::string>& values) : values_(values) {}
  std::optional<RegistryValue> QueryValue(std::string_view name) override {
    const auto it = values_.find(std::string(name));
    if (it == values_.end()) return std::nullopt;
    return RegistryValue{kRegSz, it->second};
  }
  void SetStringValue(std::string_view name, std::string_view data) override {
    values_[std::string(name)] = std::string(data);
  }
  bool ValueExists(std::string_view name) override { return values_.count(std::string(name)) != 0; }

 private:
  std::map<std::string, std::string>& values_;
};

class MemoryStore : public RegistryBackend {
 public:
  std::unique_ptr<RegistryKey> OpenKey(RegistryRoot, std::string_view path, bool create) override {
    auto it = keys_.find(std::string(path));
    if (it == keys_.end()) {
      if (!create) return nullptr;
      it = keys_.emplace(std::string(path), std::map<std::string, std::string>{}).first;
    }
    return std::make_unique<MemoryKey>(it->second);
  }

 private:
  std::map<std::string, std::map<std::string, std::string>> keys_;
};

struct InputsForm {
  InputsForm() {
    form.setObjectName(QStringLiteral("WaterUsageForm"));
    for (const QString& line : WaterUsageBindingLines()) {
      auto* edit = new BenchEdit(&form);
      edit->SetName(line.section(u';', 0, 0));
    }
    settings = CreateWaterUsageSettings(&form);
  }
  TForm form;
  TIniOut* settings;
};

void BM_SaveElevenBindings(benchmark::State& state) {
  SetDefaultRegistryBackend(std::make_shared<MemoryStore>());
  InputsForm inputs;
  for (auto _ : state) inputs.settings->Save();
  SetDefaultRegistryBackend(nullptr);
}
BENCHMARK(BM_SaveElevenBindings)->Unit(benchmark::kMicrosecond);

void BM_LoadElevenBindings(benchmark::State& state) {
  SetDefaultRegistryBackend(std::make_shared<MemoryStore>());
  InputsForm inputs;
  inputs.settings->Save();
  for (auto _ : state) inputs.settings->Load();
  SetDefaultRegistryBackend(nullptr);
}
BENCHMARK(BM_LoadElevenBindings)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace hopvale

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

#include "iniout_bench.moc"
