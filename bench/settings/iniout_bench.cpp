// Load and Save of the main window's eleven bindings through TIniOut, over an in-memory store:
// the cost of the settings component itself (line splitting, lookups, property texts), without
// the disk, which registry_store_bench measures.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <map>
#include <string>

#include "registry/registry.h"
#include "settings/iniout.h"
#include "tests/support/fake_registry.h"
#include "toolkit/component.h"
#include "ui/window_settings.h"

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
  SetDefaultRegistryBackend(std::make_shared<test::FakeRegistry>());
  InputsForm inputs;
  for (auto _ : state) inputs.settings->Save();
  SetDefaultRegistryBackend(nullptr);
}
BENCHMARK(BM_SaveElevenBindings)->Unit(benchmark::kMicrosecond);

void BM_LoadElevenBindings(benchmark::State& state) {
  SetDefaultRegistryBackend(std::make_shared<test::FakeRegistry>());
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
