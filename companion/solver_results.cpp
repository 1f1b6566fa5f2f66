/*
 * Builds the solver's grams table, leftover table and remedy line, and fills them from each solve.
 * Show writes the cells, keeps the grams in solved_ for whoever carries out Apply, and keeps the
 * rows in rows_ for naming the leftover cells. The buttons are created here but put in no layout,
 * and their clicks are only passed on as signals. Applied is to be called once the grams are
 * written: it turns Apply off and sets Undo, until the next Show offers Apply again.
 */
#include "companion/solver_results.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "companion/companion_table.h"
#include "companion/companion_table_view.h"
#include "companion/message_line.h"
#include "toolkit/utf8.h"

namespace hopvale {

namespace {

QString WaterName(chemistry::Water water) {
  return water == chemistry::Water::kMash ? QStringLiteral("Mash") : QStringLiteral("Sparge");
}

// The most rows the leftover table can need: one for each ion in each of the two waters.
constexpr std::size_t kRows = 2 * chemistry::kIonCount;

}  // namespace

SolverResults::SolverResults(CompanionWindow& window, QWidget* box, QVBoxLayout* into) {
  // The grams and what they leave side by side, so that the section stays as short as the
  // answer allows.
  auto* tables = new QHBoxLayout;
  auto* gramsColumn = new QVBoxLayout;
  auto* leftColumn = new QVBoxLayout;
  tables->addLayout(gramsColumn);
  // The stretch gives spare width to the leftover table, while the grams column keeps to its own.
  tables->addLayout(leftColumn, 1);
  into->addLayout(tables);
  gramsColumn->addWidget(new QLabel(QStringLiteral("Solved grams"), box));
  grams_ = new CompanionTable(window, QString(), chemistry::kSaltCount);
  std::vector<QString> salts;
  for (const chemistry::SaltInfo& salt : chemistry::kSalts) {
    salts.push_back(Utf8(salt.name) + QStringLiteral(", g"));
  }
  grams_->SetRowHeaders(salts);
  grams_->SetCellNames([](std::size_t salt, int water) {
    return QStringLiteral("Solved ") + Utf8(chemistry::kSalts[salt].name) +
           QStringLiteral(" in the ") +
           (water == kMashGrams ? QStringLiteral("mash") : QStringLiteral("sparge")) +
           QStringLiteral(", g");
  });
  // The columns are added in the order of kMashGrams and kSpargeGrams, which the cell names and
  // Show use as indexes.
  grams_->AddResult(QStringLiteral("Mash"), QStringLiteral("mash"));
  grams_->AddResult(QStringLiteral("Sparge"), QStringLiteral("sparge"));
  grams_->ShowRows(0);  // nothing solved yet: the section stays short until a solve
  auto* gramsView =
      new CompanionTableView(grams_, std::vector<QString>(2, QStringLiteral("1000.0")), box);
  gramsView->setObjectName(QStringLiteral("SolvedGrams"));
  gramsView->setAccessibleName(QStringLiteral("Solved grams"));
  gramsColumn->addWidget(gramsView);
  gramsColumn->addStretch(1);

  apply_ = new QPushButton(QStringLiteral("&Apply"), box);
  apply_->setObjectName(QStringLiteral("ApplySolved"));
  apply_->setAccessibleName(QStringLiteral("Apply the solved grams to the salt additions"));
  // Off until Show has grams to offer.
  apply_->setEnabled(false);
  undo_ = new QPushButton(QStringLiteral("&Undo apply"), box);
  undo_->setObjectName(QStringLiteral("UndoApply"));
  undo_->setAccessibleName(QStringLiteral("Undo: the salt additions as they were before Apply"));
  undo_->setEnabled(false);
  connect(apply_, &QPushButton::clicked, this, &SolverResults::ApplyClicked);
  connect(undo_, &QPushButton::clicked, this, &SolverResults::UndoClicked);

  leftColumn->addWidget(new QLabel(QStringLiteral("Left from the target, mg/L"), box));
  leftover_ = new CompanionTable(window, QString(), kRows);
  // Reads rows_ at each call, so the names follow the latest solve. A row without an answer is
  // named by its number: row 0, column kTarget gives "Left from the target, row 1 target, mg/L".
  leftover_->SetCellNames([this](std::size_t row, int column) {
    static const std::array<QString, 4> kWhat{QStringLiteral("ion"), QStringLiteral("target"),
                                              QStringLiteral("reached"),
                                              QStringLiteral("difference")};
    QString name = QStringLiteral("Left from the target, row ") + QString::number(row + 1);
    if (row < rows_.size()) {
      name = WaterName(rows_[row].water) + QStringLiteral(" water ") +
             Utf8(chemistry::Info(rows_[row].ion).name).toLower();
    }
    name += QStringLiteral(" ") + kWhat.at(static_cast<std::size_t>(column));
    // The ion column holds a name, not an amount, so it gets no unit.
    return column == kIon ? name : name + QStringLiteral(", mg/L");
  });
  // This order must match kIon to kDifference and the words in kWhat; a column moved in one place
  // alone would be read out under the wrong name.
  leftover_->AddResult(QStringLiteral("Ion"), QStringLiteral("ion"));
  leftover_->AddResult(QStringLiteral("Target"), QStringLiteral("target"));
  leftover_->AddResult(QStringLiteral("Reached"), QStringLiteral("reached"));
  leftover_->AddResult(QStringLiteral("Difference"), QStringLiteral("difference"));
  // Two empty rows until a solve, as tall as the section always was.
  leftover_->ShowRows(2);
  auto* view = new CompanionTableView(leftover_,
                                      {QStringLiteral("Sparge HCO3"), QStringLiteral("100000"),
                                       QStringLiteral("-1000"), QStringLiteral("+1000")},
                                      box);
  view->setObjectName(QStringLiteral("Leftover"));
  view->setAccessibleName(QStringLiteral("Left from the target, mg/L"));
  leftColumn->addWidget(view);
  leftColumn->addStretch(1);
  remedies_ = new MessageLine(box, "SolverRemedies");
  into->addWidget(remedies_);
}

void SolverResults::Show(const chemistry::SolverOutcome& outcome,
                         const chemistry::SolverReport& report,
                         const chemistry::BySalt<bool>& allowed) {
  Grams grams;
  // w is both the water's index in the outcome and the column of the grams table: 0 for the mash,
  // 1 for the sparge.
  for (std::size_t w = 0; w < 2; ++w) {
    // A water beyond weighing keeps its salts as typed (its fault says why).
    const bool weighable = !outcome.beyondWeighing[w];
    for (std::size_t s = 0; s < chemistry::kSaltCount; ++s) {
      // A salt not allowed gets 0 g from Apply, as the solver gives it; its cell stays empty.
      if (weighable) grams[w][s] = outcome.inputs.additions[w].saltGrams[s];
      // The cell and the kept grams can differ: for a weighable water, a salt not allowed has an
      // empty cell but keeps its text in grams. For a water beyond weighing both are empty.
      const std::string shown = weighable && allowed[s] ? grams[w][s] : std::string();
      grams_->SetResult(s, static_cast<int>(w), shown, shown);
    }
  }
  grams_->ShowRows(chemistry::kSaltCount);
  solved_ = grams;
  // Set before the cells are filled, because their names are made from rows_.
  rows_ = report.rows;
  leftover_->ShowRows(rows_.size());
  // Runs over all kRows and not just the rows shown, so that no text of an earlier solve is left
  // behind. After five rows and then two, rows 2 to 4 are emptied here.
  for (std::size_t r = 0; r < kRows; ++r) {
    if (r >= rows_.size()) {
      for (int c = kIon; c <= kDifference; ++c) leftover_->SetResult(r, c);
      continue;
    }
    const chemistry::LeftoverRow& row = rows_[r];
    const std::string ion = (row.water == chemistry::Water::kMash ? "Mash " : "Sparge ") +
                            std::string(chemistry::Info(row.ion).symbol);
    leftover_->SetResult(r, kIon, ion, ion);
    leftover_->SetResult(r, kTarget, row.target, row.target);
    leftover_->SetResult(r, kReached, row.reached);
    // The brewDay text is given for the cell and the full text beside it, whereas the ion and the
    // target pass one text for both.
    leftover_->SetResult(r, kDifference, row.difference.brewDay, row.difference.full);
  }
  QStringList lines;
  for (const chemistry::SolverRemedy& remedy : report.remedies) {
    lines.append(QString::fromStdString(remedy.text));
  }
  remedies_->Show(lines.join(u'\n'));
  // One weighable water is enough. With both beyond weighing, every text in solved_ is empty and
  // Apply would have nothing to write.
  apply_->setEnabled(!outcome.beyondWeighing[0] || !outcome.beyondWeighing[1]);
  // An undo still on offer belonged to an earlier Apply, so a new answer withdraws it.
  undo_->setEnabled(false);
}

// With undoable false both buttons end up disabled.
void SolverResults::Applied(bool undoable) {
  apply_->setEnabled(false);
  undo_->setEnabled(undoable);
}

}  // namespace hopvale
