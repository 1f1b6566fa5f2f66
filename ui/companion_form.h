// A window beside the main one (the mash schedule, the water chemistry): a modern, resizable Qt
// window of typed fields and results that follows the main window, at every calculation there,
// in its quantities and its unit system. Its fields are kept in the store under a key of their
// own, loaded when the window is first opened and saved in the main window's one session at the
// end. A result shows its brew-day text, its full digits in the tooltip and the accessible
// description; a fault is told inline, never in a box.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

#include "calc/recalculate.h"
#include "calc/units.h"
#include "registry/registry.h"
#include "toolkit/component.h"

class QFormLayout;
class QScrollArea;
class QShowEvent;

namespace hopvale {

class TCustomEdit;
class TIniOut;
class TKeptText;

class TCompanionForm : public TForm {
  Q_OBJECT

 public:
  // name: the window's object name ("MashScheduleForm"); caption: its title; key: its settings
  // key below Software\Vantrel\Hopvale. Builds nothing else: the window adds its fields.
  TCompanionForm(QWidget* owner, const QString& name, const QString& caption, std::string_view key);
  ~TCompanionForm() override;

  TIniOut* Settings() const { return settings_; }

  // Reads the window's stored fields in a session of its own, converts them to the unit system
  // the main window shows, and computes. Returns what the reading has to tell; raises what
  // TIniOut::Load raises.
  StoreOutcome Load(const HeldQuantities& held, UnitSystem units);

  // Follows a calculation of the main window: its held quantities and its unit system (the
  // inputs are converted when the system changed). Never fails.
  void Follow(const HeldQuantities& held, UnitSystem units);

  // The change handler of every field: computes again. Never raises.
  Q_INVOKABLE void InputChange(QObject* Sender);

 protected:
  // Adds a typed field to form with label; it is stored as valueName, converts by measure
  // between the unit systems, and holds usDefault until the brewer types another text.
  TCustomEdit* AddInput(QFormLayout* form, std::string_view name, const QString& label,
                        std::string_view valueName, Measure measure, std::string_view usDefault);
  // A field that is not in a form layout (a table's cell): the same, placed by the caller.
  TCustomEdit* AddInputCell(QWidget* parent, std::string_view name, const QString& accessibleName,
                            std::string_view valueName, Measure measure,
                            std::string_view usDefault);
  // A read-only result field named after what it shows.
  QLineEdit* AddResultCell(QWidget* parent, std::string_view name, const QString& accessibleName);
  // Makes field at least wide enough to show text whole at its font's size (so at every scale):
  // its frame and the edit's side margins besides. Never fails.
  static void HoldWhole(QLineEdit* field, const QString& text);
  // An inline message line, empty until told something.
  QLabel* AddMessage(QWidget* parent, std::string_view name);
  // Shows page, the window's whole content, in a scroll area, so that every field can be reached
  // at any window size and scale; the window opens as large as the page asks, as far as the
  // screen has room (a scroll area alone asks for little). Once, in the constructor.
  void SetPage(QWidget* page);
  void showEvent(QShowEvent* event) override;

  // Shows a result: its brew-day text, and every digit in the tooltip and the accessible
  // description; no texts empty the field. Never fails.
  static void ShowResult(QLineEdit* cell, std::string_view shown = {}, std::string_view full = {});
  // A stored text that no field shows (a choice, a count), bound like the fields. Never fails.
  TKeptText* AddStoredText(std::string_view name, std::string_view valueName,
                           std::string_view initial);
  // After a load has given the fields and stored texts their values, before the computation:
  // the window shows the stored texts in their controls. Must not raise.
  virtual void Loaded() {}
  // Shows a message (or hides the line when empty). Never fails.
  static void ShowMessage(QLabel* line, const QString& message);

  const HeldQuantities& Held() const { return held_; }
  UnitSystem Units() const { return units_; }

  // Computes every result from the fields and Held(), in Units(). Must not raise.
  virtual void Recompute() = 0;

 private:
  struct Input {
    TCustomEdit* field;
    Measure measure;
  };
  void ConvertInputs(UnitSystem to);
  void FitToPage();

  std::string key_;
  TIniOut* settings_ = nullptr;
  TKeptText* storedUnits_ = nullptr;
  std::vector<Input> inputs_;
  HeldQuantities held_;
  UnitSystem units_ = UnitSystem::kUs;
  bool quiet_ = false;  // texts being put in by a conversion: one computation afterwards
  QScrollArea* scroller_ = nullptr;
  bool fitted_ = false;  // sized to the page at the first show
};

}  // namespace hopvale
