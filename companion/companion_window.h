// A window beside the main one (the mash schedule, the water chemistry): a resizable Qt window of
// typed fields, choices, tables and results that follows the main window, at every calculation
// there, in its quantities and its unit system. Its fields are kept in the store under a key of
// their own, by fixed value names, loaded when the window is first opened and saved in the main
// window's one session at the end. A result shows its brew-day text, its full digits in the
// tooltip and the accessible description; a fault is told inline, never in a box.
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/field_row.h"
#include "calc/recalculate.h"
#include "calc/shown_value.h"
#include "calc/units.h"
#include "companion/unit_captions.h"
#include "registry/registry.h"
#include "toolkit/component.h"

class QFormLayout;
class QScrollArea;
class QShowEvent;

namespace hopvale {

class CompanionTable;
class KeptPlace;
class MessageLine;
class SectionKeys;
class StoredChoice;
class StoredText;
class TCustomEdit;
class TIniOut;

// A typed field as a window declares it: the control's name, its label, its fixed value name in
// the store, how it converts between the systems, its default in the US system as the tables
// write it ('.'), the name an earlier version stored it under (if any), the unit its label
// shows in each system (none: the label says it) and what an empty text means.
struct CompanionField {
  std::string name;
  QString label;
  std::string valueName;
  Measure measure = Measure::kSame;
  std::string usDefault;
  std::string formerName = {};
  InEachSystem unit = {};
  std::string_view whenEmpty = {};
  // How a unit switch converts a text that is more than one measure (a list); null: by measure.
  std::string (*convert)(std::string_view, UnitSystem, UnitSystem) = nullptr;
};

// The field of a calculation's table row, shown in the control called name.
CompanionField FieldOf(const FieldRow& row, std::string name);

// Shows a result: its brew-day text, and every digit in the tooltip and the accessible
// description; no texts empty the field. Sets nothing that already shows. Never fails.
void ShowResult(QLineEdit* cell, std::string_view shown = {}, std::string_view full = {});
inline void ShowResult(QLineEdit* cell, const ShownValue& value) {
  ShowResult(cell, value.brewDay, value.full);
}

class CompanionWindow : public TForm {
  Q_OBJECT

 public:
  // name: the window's object name ("MashScheduleForm"); caption: its title; key: its settings
  // key below Software\Vantrel\Hopvale. Builds nothing else: the window adds its sections.
  CompanionWindow(QWidget* owner, const QString& name, const QString& caption,
                  std::string_view key);
  ~CompanionWindow() override;

  TIniOut* Settings() const { return settings_; }

  // Reads the window's stored values in a session of its own (a value under a former name is
  // taken where its fixed name holds none), shows the choices, converts the texts to the unit
  // system the main window shows, and computes. Returns what the reading has to tell; raises what
  // TIniOut::Load raises.
  StoreOutcome Load(const HeldQuantities& held, UnitSystem units);

  // Follows a calculation of the main window: its held quantities and its unit system (the
  // inputs are converted when the system changed). Never fails.
  void Follow(const HeldQuantities& held, UnitSystem units);

  // The change handler of every field: computes again. Never raises.
  Q_INVOKABLE void InputChange(QObject* Sender);

  // What a control calls when the brewer changed it: computes, unless the change is the
  // window's own (Quietly). Never raises.
  void Changed();
  // Whether the window is setting its own controls now.
  bool IsQuiet() const { return quiet_; }
  // Runs fill, which sets controls (from the store, a template, the solver), with the window's
  // one guard up: no computation for each change, one at the end when recompute. Never raises
  // what fill does not.
  template <typename Fill>
  void Quietly(Fill&& fill, bool recompute = true) {
    const bool was = quiet_;
    quiet_ = true;
    try {
      fill();
    } catch (...) {
      quiet_ = was;
      throw;
    }
    quiet_ = was;
    if (recompute && !quiet_) Compute();
  }

  // A text kept under valueName, initial until the store holds one; formerName, when given, is
  // read where valueName holds nothing. For choices and table cells. Never fails.
  StoredText* AddStoredText(std::string_view name, std::string_view valueName,
                            std::string_view initial, std::string_view formerName = {});
  // A choice the window restores at each load. Never fails.
  void AddChoice(StoredChoice* choice);
  // Anything else shown from stored texts (a list of saved profiles): restore runs at each load,
  // before the choices registered after it. Never fails.
  void AddRestore(std::function<void()> restore);
  // A table whose typed cells convert with the unit system and whose headers carry units.
  void AddTable(CompanionTable* table);
  // A text in a measure that switches with the unit system (a field's, a table cell's), reached
  // by get and set (false: the text was not taken). The text of the other system is kept beside
  // it, in the store as valueName + " (other units)", so that a switch shows again exactly the
  // text the other system had while this one is left as the switch (or the load) made it; a
  // typed text is converted afresh. Never fails.
  using GetText = std::function<QString()>;
  using SetText = std::function<bool(const QString&)>;
  using ConvertText = std::string (*)(std::string_view, UnitSystem, UnitSystem);
  void AddConverted(Measure measure, GetText get, SetText set, std::string_view name,
                    std::string_view valueName, ConvertText convert = nullptr);
  // A typed number: a load reads its stored text in either decimal mark, '.' or ',', so that a
  // change of locale costs no text. Never fails.
  void AddNumber(GetText get, SetText set);
  // What the window has to tell about its stored values at the open (a value it cannot use),
  // one sentence a line; empty when all are usable. Windows add their own with TellStored.
  const QStringList& StoredProblems() const { return storedProblems_; }
  void TellStored(const QString& sentence);

  const HeldQuantities& Held() const { return held_; }
  UnitSystem Units() const { return units_; }

 protected:
  // A typed field in form, labelled; or outside a form layout (in a grid), placed by the caller.
  TCustomEdit* AddInput(QFormLayout* form, const CompanionField& field);
  TCustomEdit* AddInputCell(QWidget* parent, const CompanionField& field,
                            const QString& accessibleName);
  // A read-only result field named after what it shows.
  QLineEdit* AddResultCell(QWidget* parent, std::string_view name, const QString& accessibleName);
  // Makes field at least wide enough to show text whole at its font's size (so at every scale):
  // its frame and the edit's side margins besides. Never fails.
  static void HoldWhole(QLineEdit* field, const QString& text);
  // An inline message line, empty until told something.
  MessageLine* AddMessage(QWidget* parent, std::string_view name);
  // A caption that shows its unit in the system shown.
  void AddUnitCaption(QLabel* label, const QString& caption, UnitCaptions::UnitOf unit);
  // Shows page, the window's whole content, in a scroll area, so that every field can be reached
  // at any window size and scale; the window opens as large as the page asks, as far as the
  // screen has room (a scroll area alone asks for little). Once, at the end of the constructor:
  // the choices then show their initial values. header, when given, stays above the page, in view
  // whatever the window's size (the answers a brewer acts on).
  void SetPage(QWidget* page, QWidget* header = nullptr);
  // A section F6 and Shift+F6 move to (SectionKeys::Add); after SetPage, the messages' section:
  // every message line of the window.
  void AddSection(std::vector<QWidget*> widgets);
  void AddMessagesSection();
  void showEvent(QShowEvent* event) override;

  // Computes every result from the fields and Held(), in Units(). Must not raise.
  virtual void Recompute() = 0;

 private:
  struct Converted {
    Measure measure;
    ConvertText convert;  // null: by measure
    GetText get;
    SetText set;
    StoredText* other;  // the other system's text; empty while none is known
    QString shown;      // the text the last load or switch left: other counts while it shows
  };
  struct Number {
    GetText get;
    SetText set;
  };
  // A value an earlier version stored under another name: read into former when the fixed name
  // holds nothing (probe keeps its mark), then given to target.
  struct Former {
    QObject* target;
    StoredText* probe;
    StoredText* former;
  };
  // The captions in the system shown, then Recompute.
  void Compute();
  void Bind(const QString& component, std::string_view valueName, const QString& initial,
            std::string_view formerName, QObject* target);
  void TakeFormerValues();
  void RestoreChoices();
  void ConvertInputs(UnitSystem to);
  static std::string ConvertedText(const Converted& text, std::string_view from, UnitSystem in,
                                   UnitSystem to);
  void ReadNumbersInEitherMark();
  void CheckOtherTexts(bool unitsKnown);
  void ForgetRetypedOtherTexts();
  void FitToPage();

  std::string key_;
  TIniOut* settings_ = nullptr;
  StoredText* storedUnits_ = nullptr;
  std::vector<Converted> converted_;
  std::vector<Number> numbers_;
  std::vector<QString> together_;  // the values written as one: the units and converted texts
  QStringList storedProblems_;
  MessageLine* storedMessage_ = nullptr;
  std::vector<Former> formers_;
  std::vector<std::function<void()>> restores_;
  std::vector<CompanionTable*> tables_;
  UnitCaptions captions_;
  HeldQuantities held_;
  UnitSystem units_ = UnitSystem::kUs;
  bool quiet_ = false;  // the window sets its own controls: one computation afterwards
  QScrollArea* scroller_ = nullptr;
  QWidget* header_ = nullptr;
  SectionKeys* sections_ = nullptr;
  bool fitted_ = false;         // sized to the page at the first show
  KeptPlace* place_ = nullptr;  // where it was, or beside the main window, at the first show
};

}  // namespace hopvale
