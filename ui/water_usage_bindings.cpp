#include "ui/water_usage_bindings.h"

#include <array>
#include <string_view>

#include "calc/water_fields.h"
#include "settings/iniout.h"

namespace hopvale {

namespace {

struct InputBinding {
  std::string_view controlName;
  std::string_view key;        // below kSettingsRoot
  std::string_view valueName;  // the registry value; kept apart from the label on purpose
};

constexpr std::string_view kSettingsRoot = "Software\\Vantrel\\Hopvale\\";

constexpr std::array<InputBinding, 11> kBindings{{
    {"EditBoilerLoss", "Hot Side Losses", "boiler loss"},
    {"EditTunLoss", "Mash Losses", "Lauter Tun Loss"},
    {"EditKegLoss", "Post Boil Losses", "Keg/Bottle Loss"},
    {"EditFermenterLoss", "Post Boil Losses", "Fermenter Loss"},
    {"MaskEditBatchSize", "Mash Data", "Batch Size"},
    {"MaskEditGrainBill", "Mash Data", "Grain Bill"},
    {"MaskEditThickness", "Mash Data", "Thickness"},
    {"MaskEditEvapRate", "Mash Data", "Evaporation Rate"},
    {"MaskEditBoilTime", "Mash Data", "Boil Time"},
    {"MaskEditInfusionTemp", "Temperatures", "Infusion Temp"},
    {"MaskEditGrainTemp", "Temperatures", "Grain Temp"},
}};

constexpr bool EveryBindingNamesAnInput() {
  for (const InputBinding& binding : kBindings) {
    bool found = false;
    for (const InputFieldInfo& input : kInputFields)
      found = found || input.controlName == binding.controlName;
    if (!found) return false;
  }
  return kBindings.size() == kInputFields.size();
}
static_assert(EveryBindingNamesAnInput(), "every input has one binding");

QString Text(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

QStringList WaterUsageBindingLines() {
  QStringList lines;
  for (const InputBinding& binding : kBindings) {
    const InputFieldInfo& input = kInputFields.at(*InputFieldIndex(binding.controlName));
    lines.append(QStringList{Text(binding.controlName), QStringLiteral("Text"),
                             Text(input.initialText), Text(kSettingsRoot) + Text(binding.key),
                             Text(binding.valueName), QStringLiteral("1"), QStringLiteral("0")}
                     .join(u';'));
  }
  return lines;
}

TIniOut* CreateWaterUsageSettings(TForm* window) {
  auto* settings = new TIniOut(window);
  settings->SetName(QStringLiteral("IniOut1"));
  settings->SetRegistryRoot(TIniOut::CURRENT_USER);
  for (const QString& line : WaterUsageBindingLines()) settings->Items()->Add(line);
  return settings;
}

}  // namespace hopvale
