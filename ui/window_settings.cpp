#include "ui/window_settings.h"

#include "settings/binding_line.h"
#include "settings/iniout.h"
#include "toolkit/tcustom_edit.h"

namespace hopvale {

namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString Key(std::string_view below) {
  return Utf8(kSettingsRoot) + Utf8(below);
}

struct InputBinding {
  std::string_view controlName;
  std::string_view key;        // below kSettingsRoot
  std::string_view valueName;  // the registry value; kept apart from the label on purpose
};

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

constexpr std::string_view kUnitsKey = "Units";
constexpr std::string_view kSystemComponent = "UnitSystem1";

QString KeptName(const InputFieldInfo& info) {
  return QStringLiteral("Metric") + Utf8(info.controlName);
}

TIniOut* CreateSettings(TForm* window, const QString& name, const QStringList& lines) {
  auto* settings = new TIniOut(window);
  settings->SetName(name);
  settings->SetRegistryRoot(TIniOut::CURRENT_USER);
  for (const QString& line : lines) settings->Items()->Add(line);
  return settings;
}

// A field's default as a binding line can hold it: written with the DecimalMark, unless the mark
// would end the line's field (then the table's point stands, and the first run tells).
QString BindingDefault(const InputFieldInfo& input) {
  const QString local = QString::fromStdString(DefaultTextIn(UnitSystem::kUs, input));
  return local.contains(u';') ? Utf8(input.initialText) : local;
}

}  // namespace

QStringList WaterUsageBindingLines() {
  QStringList lines;
  for (const InputBinding& binding : kBindings) {
    const InputFieldInfo& input = kInputFields.at(*InputFieldIndex(binding.controlName));
    lines.append(ComposeBindingLine(Utf8(binding.controlName), u"Text", BindingDefault(input),
                                    Key(binding.key), Utf8(binding.valueName)));
  }
  return lines;
}

TIniOut* CreateWaterUsageSettings(TForm* window) {
  return CreateSettings(window, QStringLiteral("IniOut1"), WaterUsageBindingLines());
}

QStringList UnitBindingLines() {
  // No default system: an empty one after loading means nothing was ever stored.
  QStringList lines{
      ComposeBindingLine(Utf8(kSystemComponent), u"Text", u"", Key(kUnitsKey), u"System")};
  for (const InputFieldInfo& info : kInputFields) {
    if (info.measure == Measure::kSame) continue;
    const QString label = Utf8(info.label);
    lines.append(ComposeBindingLine(KeptName(info), u"Text", u"", Key(kUnitsKey),
                                    label + QStringLiteral(" (metric)")));
    lines.append(ComposeBindingLine(KeptName(info), u"UsText", u"", Key(kUnitsKey),
                                    label + QStringLiteral(" (US)")));
  }
  return lines;
}

WindowSettings::WindowSettings(TForm& form) : QObject(&form) {
  us_ = CreateWaterUsageSettings(&form);
  units_ = CreateSettings(&form, QStringLiteral("IniOut2"), UnitBindingLines());
  system_ = new TKeptText(&form);
  system_->SetName(Utf8(kSystemComponent));
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    if (kInputFields[i].measure == Measure::kSame) continue;
    kept_[i] = new TKeptText(&form);
    kept_[i]->SetName(KeptName(kInputFields[i]));
  }
}

StoreOutcome WindowSettings::Load(const std::array<TCustomEdit*, kInputFields.size()>& inputs,
                                  StoredUnits& stored) {
  TRegistry session;
  us_->Load(session);
  units_->Load(session);
  StoreOutcome outcome = session.Commit();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    const std::string us = inputs[i]->Text().toStdString();
    if (kept_[i] == nullptr) {
      stored.metric[i] = us;
      stored.known[i] = true;
    } else {
      // A metric text counts only beside the US text it was stored with: an older Hopvale may
      // have changed the US one since. An empty one beside a US text was not loaded (stored with
      // another type, say): no text converts to an empty one.
      stored.metric[i] = kept_[i]->text.toStdString();
      stored.known[i] =
          kept_[i]->usText.toStdString() == us && us.empty() == stored.metric[i].empty();
    }
  }
  unitsStored_ = !system_->text.isEmpty();
  stored.system = ParseUnitSystem(system_->text.toStdString());
  return outcome;
}

void WindowSettings::KeepUnits(const TextsToStore& texts) {
  system_->text = Utf8(UnitSystemName(texts.shown));
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    if (kept_[i] == nullptr) continue;
    kept_[i]->text = Utf8(texts.metric[i]);
    kept_[i]->usText = Utf8(texts.us[i]);
  }
  // A brewer who never shows the metric view keeps the store exactly as it always was.
  unitsStored_ = unitsStored_ || texts.metricEverShown;
}

void WindowSettings::SaveUs(TRegistry& session) {
  us_->Save(session);
}

void WindowSettings::SaveUnits(TRegistry& session) {
  units_->Save(session);
}

void WindowSettings::Save(TIniOut* settings, TRegistry& session) {
  settings->Save(session);
}

}  // namespace hopvale
