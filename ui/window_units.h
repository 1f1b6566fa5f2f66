// The window's two unit systems: which one is shown, and the switch between them, which puts the
// other system's texts into the inputs, shows its labels and names, and calculates again. The
// labels and the names are each in a file of their own, the switch's entries are in the window's
// menu (window_menu.h); the stored texts of both systems are kept by the window's settings
// (window_settings.h).
#pragma once

#include <QObject>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "calc/units.h"
#include "calc/water_fields.h"
#include "ui/field_names.h"
#include "ui/unit_labels.h"
#include "ui/unit_texts.h"
#include "ui/window_settings.h"

class QAction;

namespace hopvale {

class TCustomEdit;
class TForm;
class WindowMenu;

class WindowUnits : public QObject {
  Q_OBJECT

 public:
  using Inputs = std::array<TCustomEdit*, kInputFields.size()>;
  using Results = std::array<TCustomEdit*, kResultFields.size()>;

  // Finds form's unit labels and adds the two systems to menu, the shown one checked; the window
  // shows the US system. recalculate runs the calculation over the fields and raises what it
  // raises. Never fails.
  WindowUnits(TForm& form, WindowMenu& menu, const Inputs& inputs, const Results& results,
              std::function<void()> recalculate);

  UnitSystem Shown() const { return texts_.Shown(); }
  // True while texts are being put into the inputs by a switch or a save: the window's change
  // handler then does not calculate.
  bool Quiet() const { return quiet_; }

  // Once the inputs hold their stored US texts: takes the stored metric texts and shows
  // requested, or else the stored system, without calculating. When a field cannot take its
  // text in that system the window stays in US units and keeps the stored choice for the close;
  // the returned message says which field and why. Never fails but for std::bad_alloc.
  std::optional<std::string> Start(std::optional<UnitSystem> requested, const StoredUnits& stored);

  // The texts of both systems for what the inputs hold now, for a close to store.
  TextsToStore ToStore() const;

  // Runs save while the inputs hold the US texts of what they show (quietly: nothing
  // calculates), then gives them back what they showed, also when save raises.
  template <typename Save>
  void WithUsTextsShown(const TextsToStore& texts, Save save) {
    const bool metric = Shown() == UnitSystem::kMetric;
    const UnitTexts::Texts shown = metric ? texts.metric : texts.us;
    if (metric) PutInputTexts(texts.us);
    try {
      save();
    } catch (...) {
      if (metric) PutInputTexts(shown);
      throw;
    }
    if (metric) PutInputTexts(shown);
  }

  // Shows system to: converts the inputs edited since the last switch, gives the others their
  // texts in that system back, changes the labels, then recalculates (raising what that
  // raises). Nothing happens when to is shown already. All or nothing: when a field cannot take
  // its text in that system, nothing changes and Exception says which field and why.
  void SwitchTo(UnitSystem to);

 private:
  UnitTexts::Texts InputTexts() const;
  // Why the fields cannot show texts in units ("" when they can).
  static std::string Refusal(UnitSystem units, const UnitTexts::Texts& texts);
  void PutInputTexts(const UnitTexts::Texts& texts);
  void ShowSystem(UnitSystem units, const UnitTexts::Texts& texts);
  // The menu's entries: SwitchTo, the entry of the shown system checked afterwards.
  void Choose(UnitSystem to);
  void CheckShown();

  Inputs inputs_;
  std::function<void()> recalculate_;
  UnitTexts texts_;
  bool quiet_ = false;
  bool metricShown_ = false;  // in this run
  // The stored system a start could not show, kept for the close as it was stored.
  std::optional<UnitSystem> unshownStored_;

  UnitLabels labels_;
  FieldNames* names_ = nullptr;
  QAction* usEntry_ = nullptr;
  QAction* metricEntry_ = nullptr;
};

}  // namespace hopvale
