// The salt solver's answer beside it, for the brewer to act on: the grams it found for each
// water, with Apply (which writes them into the salt additions as one step) and Undo apply; what
// is left as a small table of ion, target, reached and difference, the furthest first; and the
// remedies for what salts cannot fix. The window owns the salt fields: Apply and Undo are its
// to carry out.
#pragma once

#include <QObject>
#include <QString>
#include <array>
#include <optional>
#include <string>

#include "chemistry/solver_report.h"

class QPushButton;
class QVBoxLayout;
class QWidget;

namespace hopvale {

class CompanionTable;
class CompanionWindow;
class MessageLine;

class SolverResults : public QObject {
  Q_OBJECT

 public:
  // The leftover table's columns.
  static constexpr int kIon = 0;
  static constexpr int kTarget = 1;
  static constexpr int kReached = 2;
  static constexpr int kDifference = 3;
  // The grams table's columns.
  static constexpr int kMashGrams = 0;
  static constexpr int kSpargeGrams = 1;

  using Grams = std::array<std::array<std::string, chemistry::kSaltCount>, 2>;

  // Adds its tables and remedies to into, inside box; the window places the two buttons (beside
  // Solve). Never fails.
  SolverResults(CompanionWindow& window, QWidget* box, QVBoxLayout* into);

  // A solve's answer shown: the grams of each allowed salt (none for a water beyond weighing),
  // the rows and the remedies; Apply offered. Never fails.
  void Show(const chemistry::SolverOutcome& outcome, const chemistry::SolverReport& report,
            const chemistry::BySalt<bool>& allowed);
  // The grams Apply writes, by water and salt (empty texts: that water's salts stay as typed);
  // none before a solve.
  const std::optional<Grams>& Solved() const { return solved_; }
  // After Apply: Apply is spent and Undo offered, until the brewer types or undoes.
  void Applied(bool undoable);

  CompanionTable* GramsTable() const { return grams_; }
  CompanionTable* Leftover() const { return leftover_; }
  QPushButton* ApplyButton() const { return apply_; }
  QPushButton* UndoButton() const { return undo_; }
  MessageLine* Remedies() const { return remedies_; }

 signals:
  void ApplyClicked();
  void UndoClicked();

 private:
  CompanionTable* grams_ = nullptr;
  CompanionTable* leftover_ = nullptr;
  QPushButton* apply_ = nullptr;
  QPushButton* undo_ = nullptr;
  MessageLine* remedies_ = nullptr;
  std::optional<Grams> solved_;
  std::vector<chemistry::LeftoverRow> rows_;  // what the leftover table's rows show, for names
};

}  // namespace hopvale
