// The window's two unit systems: the unit labels, screen-reader names and tooltips of each, the
// context menu that switches between them, and the settings that keep the metric texts and the
// choice. The US texts stay where the window's own eleven bindings keep them.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

#include "calc/units.h"
#include "calc/water_fields.h"
#include "settings/iniout.h"
#include "toolkit/component.h"
#include "ui/unit_texts.h"

class QMenu;
class QAction;
class QLabel;
class QPoint;

namespace hopvale {

class TCustomEdit;
class TGroupBox;
class TLabel;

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

class WindowUnits : public QObject {
  Q_OBJECT

 public:
  using Inputs = std::array<TCustomEdit*, kInputFields.size()>;
  using Results = std::array<TCustomEdit*, kResultFields.size()>;

  // Adds to form (hidden) the metric temperature labels, the settings component "IniOut2" and
  // the components it binds, and the context menu; the window shows the US system. recalculate
  // runs the calculation over the fields and raises what it raises. Never fails.
  WindowUnits(TForm& form, const Inputs& inputs, const Results& results,
              std::function<void()> recalculate);

  UnitSystem Shown() const { return texts_.Shown(); }
  // True while texts are being put into the inputs by a switch or a save: the window's change
  // handler then does not calculate.
  bool Quiet() const { return quiet_; }

  // After the window's own bindings have loaded the US texts: loads the metric texts and the
  // stored system, and shows requested, or else the stored system, without calculating. Raises
  // what TIniOut::Load raises.
  void Load(std::optional<UnitSystem> requested);

  // Stores both systems: saveUs runs while the inputs hold the US texts (the window's own
  // bindings), then this component's settings (only once the metric view has been shown, in
  // this run or an earlier one: a US-only store stays as it always was); the inputs show what
  // they showed before. Returns saveUs's outcome, or this component's when only its save kept
  // an unreadable file aside. The first failure is raised once both have been tried.
  SaveOutcome Save(const std::function<SaveOutcome()>& saveUs);

  // Shows system to: converts the inputs edited since the last switch, gives the others their
  // texts in that system back, changes the labels, then recalculates (raising what that
  // raises). Nothing happens when to is shown already.
  void SwitchTo(UnitSystem to);

  // Opens the units menu at at (global coordinates), the shown system checked.
  void PopupMenu(const QPoint& at);
  QMenu* Menu() const { return menu_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct UnitLabel {
    QLabel* label;
    QString usCaption;
    Measure measure;
  };
  UnitTexts::Texts InputTexts() const;
  void PutInputTexts(const UnitTexts::Texts& texts);
  void ShowSystem(UnitSystem units, const UnitTexts::Texts& texts);
  void RefreshNames();
  // In the metric view each result's tooltip is its text and unit, at every change; the US view
  // keeps the layout's own tooltip (the text alone) and pays nothing per keystroke.
  void FollowResultsWithUnits(bool follow);

  TForm& form_;
  Inputs inputs_;
  Results results_;
  std::function<void()> recalculate_;
  UnitTexts texts_;
  bool quiet_ = false;
  bool metricShown_ = false;  // in this run
  bool stored_ = false;       // this component's settings are in the store, or are to be

  std::vector<UnitLabel> labels_;
  TGroupBox* totalWaterBox_ = nullptr;
  QString totalWaterUsCaption_;
  std::vector<QLabel*> celsiusLabels_;
  std::vector<QMetaObject::Connection> metricTooltips_;
  TIniOut* settings_ = nullptr;
  TKeptText* system_ = nullptr;
  std::array<TKeptText*, kInputFields.size()> kept_{};  // null for the fields never converted
  QMenu* menu_ = nullptr;
  QAction* usAction_ = nullptr;
  QAction* metricAction_ = nullptr;
};

// The binding lines of "IniOut2", e.g.
// "UnitSystem1;Text;;Software\Vantrel\Hopvale\Units;System;1;0". Never fails.
QStringList UnitBindingLines();

}  // namespace hopvale
