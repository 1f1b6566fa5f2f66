// The main window's companion windows (the mash schedule, the water chemistry): each opened from
// the window's context menu or its shortcut, made and loaded when first opened, then following
// every calculation of the main window; their fields are stored in the main window's one session
// at the end.
#pragma once

#include <QKeySequence>
#include <QObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "calc/recalculate.h"
#include "calc/units.h"

namespace hopvale {

class CompanionWindow;
class TIniOut;

class Companions : public QObject {
  Q_OBJECT

 public:
  using Make = std::function<CompanionWindow*(QWidget* owner)>;
  using Made = std::function<void(CompanionWindow& made)>;

  explicit Companions(QWidget& main) : QObject(&main), main_(main) {}

  // A companion made by make, owned by the main window, told in the user guide under the heading
  // whose anchor is guideSection. Returns its position for Open.
  std::size_t Add(Make make, QString guideSection = {});
  // Opens companion at (made and loaded the first time, any failure told in a box), shows it
  // and, when activate, brings it to the front with the focus; otherwise the window active
  // stays so (the start, which leaves the first keystroke to the main window). Returns it, or
  // null when it could not be made. Never raises.
  CompanionWindow* Open(std::size_t at, bool activate = true);
  // The companion at, when it has been opened in this run; null otherwise.
  CompanionWindow* Opened(std::size_t at) const { return entries_.at(at).form; }
  // Runs made on each companion once it is made and loaded, before it first shows: for the
  // main window's entries that each companion offers too (the recipe files, the sheet).
  void OnMade(Made made) { made_.push_back(std::move(made)); }
  // The window a dialog of a shared entry belongs to: the companion active now, else the main
  // window.
  QWidget* DialogParent() const;
  // The anchor of the guide's section on the companion active now; empty when none is.
  QString ActiveGuideSection() const;

  // Hands a calculation of the main window to the companions opened. Never raises.
  void Follow(const HeldQuantities& held, UnitSystem units);
  // The settings components of the companions opened in this run (the others stay in the store
  // as they are).
  std::vector<TIniOut*> OpenedSettings() const;

 private:
  struct Entry {
    Make make;
    QString guideSection;
    CompanionWindow* form = nullptr;
  };
  QWidget& main_;
  std::vector<Entry> entries_;
  std::vector<Made> made_;
  HeldQuantities held_;
  UnitSystem units_ = UnitSystem::kUs;
};

}  // namespace hopvale
