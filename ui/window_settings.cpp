#include "ui/window_settings.h"

#include "settings/binding_line.h"
#include "settings/iniout.h"
#include "toolkit/tcustom_edit.h"
#include "toolkit/utf8.h"
#include "ui/window_fields.h"

namespace hopvale {

namespace {

QString Key(std::string_view below) {
  return Utf8(kSettingsRoot) + Utf8(below);
}

// The order of the binding lines as the landed store was written: a store keeps its values in
// the order its lines list them.
constexpr std::array<InputField, kInputFieldCount> kBindingOrder{{
    InputField::kBoilerLoss,
    InputField::kTunLoss,
    InputField::kKegLoss,
    InputField::kFermLoss,
    InputField::kBatchSize,
    InputField::kGrainBill,
    InputField::kThickness,
    InputField::kEvapRate,
    InputField::kBoilTime,
    InputField::kInfusionTemp,
    InputField::kGrainTemp,
}};

constexpr bool EveryInputBoundOnce() {
  std::array<bool, kInputFieldCount> bound{};
  for (const InputField field : kBindingOrder) {
    if (bound[Index(field)]) return false;
    bound[Index(field)] = true;
  }
  return true;
}
static_assert(EveryInputBoundOnce(), "every input has one binding");

constexpr std::string_view kUnitsKey = "Units";
constexpr std::string_view kSystemComponent = "UnitSystem1";

QString KeptName(InputField field) {
  return QStringLiteral("Metric") + Utf8(Control(field).name);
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
QString BindingDefault(const FieldRow& input) {
  const QString local = QString::fromStdString(DefaultText(input, UnitSystem::kUs));
  return local.contains(u';') ? Utf8(input.defaultText.us) : local;
}

}  // namespace

QStringList WaterUsageBindingLines() {
  QStringList lines;
  for (const InputField field : kBindingOrder) {
    const InputControl& control = Control(field);
    lines.append(ComposeBindingLine(Utf8(control.name), u"Text", BindingDefault(Info(field)),
                                    Key(control.storeSection), Utf8(StoreName(Info(field)))));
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
  for (const InputControl& control : kInputControls) {
    if (MeasureOf(Info(control.field)) == Measure::kSame) continue;
    const QString stem = Utf8(control.unitsValueStem);
    lines.append(ComposeBindingLine(KeptName(control.field), u"Text", u"", Key(kUnitsKey),
                                    stem + QStringLiteral(" (metric)")));
    lines.append(ComposeBindingLine(KeptName(control.field), u"UsText", u"", Key(kUnitsKey),
                                    stem + QStringLiteral(" (US)")));
  }
  return lines;
}

WindowSettings::WindowSettings(TForm& form) : QObject(&form) {
  us_ = CreateWaterUsageSettings(&form);
  units_ = CreateSettings(&form, QStringLiteral("IniOut2"), UnitBindingLines());
  system_ = new TKeptText(&form);
  system_->SetName(Utf8(kSystemComponent));
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    if (MeasureOf(kInputFields[i]) == Measure::kSame) continue;
    kept_[i] = new TKeptText(&form);
    kept_[i]->SetName(KeptName(InputFieldAt(i)));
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
