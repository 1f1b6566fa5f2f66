// The main window's storage, in one place: the settings component "IniOut1" with the eleven US
// texts, "IniOut2" with the metric texts and the unit system, and the window's one Load and one
// Save, each one session of the store (a close locks, reads and replaces the settings file once).
// A companion window stores through the same pattern: its own components and lines, composed by
// ComposeBindingLine under the key root below, loaded and saved in one session.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/units.h"
#include "calc/water_fields.h"
#include "registry/registry.h"
#include "registry/settings_root.h"
#include "toolkit/component.h"
#include "ui/unit_texts.h"

namespace hopvale {

class TCustomEdit;
class TIniOut;

// One stored text and the US text it was kept beside, for a settings binding.
class TKeptText : public TComponent {
  Q_OBJECT
  Q_PROPERTY(QString Text MEMBER text)
  Q_PROPERTY(QString UsText MEMBER usText)

 public:
  explicit TKeptText(QObject* owner) : TComponent(owner) {}
  QString text;
  QString usText;
};

// The eleven binding lines of "IniOut1", in load and save order, e.g.
// "EditBoilerLoss;Text;3.5;Software\Vantrel\Hopvale\Hot Side Losses;boiler loss;1;0"; each
// default written with the DecimalMark ("3,5" under a decimal comma). Never fails.
QStringList WaterUsageBindingLines();

// Creates the window's settings component "IniOut1", owned by window, with root CURRENT_USER
// and the eleven lines. Never fails.
TIniOut* CreateWaterUsageSettings(TForm* window);

// The binding lines of "IniOut2", e.g.
// "UnitSystem1;Text;;Software\Vantrel\Hopvale\Units;System;1;0". Never fails.
QStringList UnitBindingLines();

// What the store holds for the metric view, beside the US texts in the fields.
struct StoredUnits {
  UnitTexts::Texts metric;           // kInputFields order; the US text for kSame fields
  UnitTexts::Known known{};          // metric[i] was stored beside the US text field i holds
  std::optional<UnitSystem> system;  // the system last shown; nullopt when none was stored
};

// The texts a close stores.
struct TextsToStore {
  UnitTexts::Texts us;
  UnitTexts::Texts metric;
  UnitSystem shown = UnitSystem::kUs;
  bool metricEverShown = false;  // in this run
};

class WindowSettings : public QObject {
  Q_OBJECT

 public:
  // Creates, owned by form, "IniOut1" and "IniOut2" and the components IniOut2 binds. Never
  // fails.
  explicit WindowSettings(TForm& form);

  TIniOut* UsSettings() const { return us_; }

  // One session: IniOut1 gives the fields their US texts (each change fires the field's change
  // event), IniOut2 the metric texts and the system; inputs are the fields, read afterwards.
  // Returns what the reading has to tell. Raises what TIniOut::Load raises and what the
  // session's commit raises.
  StoreOutcome Load(const std::array<TCustomEdit*, kInputFields.size()>& inputs,
                    StoredUnits& stored);

  // One session: withUsTexts runs IniOut1's save while the fields hold the US texts (it puts
  // them in and back), then IniOut2's lines, once the metric view has been shown in this run or
  // an earlier one (a US-only store stays as it always was), then each of companions (the
  // settings of the windows beside this one), and one commit writes them all. Returns the
  // commit's outcome; raises what it raises (EStoreWriteError), the store then unchanged.
  template <typename WithUsTexts>
  StoreOutcome Save(const TextsToStore& texts, WithUsTexts withUsTexts,
                    const std::vector<TIniOut*>& companions = {}) {
    KeepUnits(texts);
    TRegistry session;
    withUsTexts([&] { SaveUs(session); });
    if (unitsStored_) SaveUnits(session);
    for (TIniOut* companion : companions) Save(companion, session);
    return session.Commit();
  }

 private:
  void KeepUnits(const TextsToStore& texts);
  void SaveUs(TRegistry& session);
  void SaveUnits(TRegistry& session);
  static void Save(TIniOut* settings, TRegistry& session);

  TIniOut* us_ = nullptr;
  TIniOut* units_ = nullptr;
  TKeptText* system_ = nullptr;
  std::array<TKeptText*, kInputFields.size()> kept_{};  // null for the fields never converted
  bool unitsStored_ = false;  // IniOut2's settings are in the store, or are to be
};

}  // namespace hopvale
