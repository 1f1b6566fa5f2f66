// The "Water Chemistry" window: the brewer's water report, dilution, salts and acids for the mash
// and the sparge water, the grist and a target pH; the three waters' profiles, the report's ion
// balance, the estimated mash pH and the acid for the target beside them; the brewer's own
// profiles; and the salt solver, whose rounded grams the brewer applies to the salt fields, with
// what they leave from the target and what to do about it. Follows the main window at every
// keystroke.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>
#include <vector>

#include "chemistry/chemistry_fields.h"
#include "chemistry/chemistry_results.h"
#include "chemistry/salt_solver.h"
#include "companion/companion_window.h"
#include "companion/message_spots.h"

namespace hopvale {

class CompanionTable;
class CompanionTableView;
class IonChart;
class SavedProfiles;
class SolverResults;
class StoredChoice;
class SummaryBox;

class WaterChemistryWindow : public CompanionWindow {
  Q_OBJECT

 public:
  static constexpr std::size_t kMaxMalts = 8;
  static constexpr std::size_t kProfileRows = chemistry::kIonCount + 6;  // the ions, then derived
  // The grist table's columns.
  static constexpr int kWeight = 0;
  static constexpr int kColour = 1;
  static constexpr int kColourUnit = 2;
  static constexpr int kKind = 3;
  static constexpr int kDistilledPh = 4;
  static constexpr int kStage = 5;

  explicit WaterChemistryWindow(QWidget* owner);

  // The fields and results, for tests and the brew sheet.
  TCustomEdit* Source(chemistry::Ion ion) const { return source_[chemistry::Index(ion)]; }
  TCustomEdit* SaltGrams(chemistry::Water water, chemistry::Salt salt) const {
    return salts_[static_cast<std::size_t>(water)][chemistry::Index(salt)];
  }
  MessageLine* SaltMessage(chemistry::Salt salt) const {
    return saltMessages_[chemistry::Index(salt)];
  }
  // The grist: a malt a row.
  CompanionTable* Grist() const { return grist_; }
  CompanionTableView* GristView() const { return gristView_; }
  MessageLine* MaltMessage(std::size_t malt) const { return maltMessages_.at(malt); }
  // The profiles: a row an ion, then SO4:Cl, hardness, alkalinity, alkalinity after acids,
  // residual alkalinity mEq/L and as CaCO3; a column each for the mash, sparge and kettle water.
  CompanionTable* Profiles() const { return profiles_; }
  QLineEdit* MashPh() const { return mashPh_; }
  QLineEdit* IonBalance() const { return balance_; }
  QComboBox* SolverTarget() const { return target_; }
  QCheckBox* Allowed(chemistry::Salt salt) const { return allowed_[chemistry::Index(salt)]; }
  QPushButton* SolveButton() const { return solve_; }
  // The solver's answer: its grams with Apply, what it leaves from the target (a row an ion of
  // a water, the furthest first: ion, target, reached, difference) and the remedies.
  SolverResults* Solver() const { return solverResults_; }
  CompanionTable* Leftover() const;
  const chemistry::ChemistryResults& Results() const { return results_; }
  // What the window's fields and grist hold now, as the chemistry reads them.
  chemistry::ChemistryInputs Inputs() const { return Inputs(nullptr); }
  // Shows a recipe's source water, dilution, salts, acids with their strength and grist (the
  // other fields keep their texts), then computes once.
  void ShowImported(const chemistry::ChemistryInputs& inputs);
  SavedProfiles& OwnProfiles() const { return *own_; }
  SummaryBox* Summary() const { return summary_; }
  IonChart* Chart() const { return chart_; }

 protected:
  void Recompute() override;

 private:
  QWidget* ReportSection(QWidget* page);
  QWidget* AdditionsSection(QWidget* page);
  QWidget* StrengthsSection(QWidget* page);
  QWidget* GristSection(QWidget* page);
  QWidget* PhSection(QWidget* page);
  QWidget* ProfilesSection(QWidget* page);
  QWidget* SolverSection(QWidget* page);
  QWidget* KettleSection(QWidget* page);
  chemistry::ChemistryInputs Inputs(std::vector<std::size_t>* maltRows) const;
  // The report as a profile to save, or why it cannot be saved.
  std::optional<chemistry::NamedProfile> Report(QString* why) const;
  void UseProfile(const chemistry::NamedProfile& profile);
  // The own profiles after the built-in targets; a deleted profile chosen as the target gives
  // way to the first built-in one.
  void ListTargets(const QString& deleted);
  // The solver's target as chosen, or none (a deleted own profile).
  std::optional<chemistry::NamedProfile> Target() const;
  void Solve();
  // The solved grams into the salt additions, in view, as one step Undo apply takes back.
  void ApplySolved();
  void UndoApply();
  void ShowMessages(const std::vector<std::size_t>& maltRows);

  std::array<TCustomEdit*, chemistry::kIonCount> source_{};
  QComboBox* alkalinityForm_ = nullptr;
  StoredChoice* storedAlkalinityForm_ = nullptr;
  StoredChoice* storedTreatment_ = nullptr;  // the source water as reported, or boiled first
  QLabel* bicarbonateLabel_ = nullptr;
  std::array<TCustomEdit*, 2> dilution_{};
  std::array<std::array<TCustomEdit*, chemistry::kSaltCount>, 2> salts_{};
  std::array<MessageLine*, chemistry::kSaltCount> saltMessages_{};
  std::array<std::array<TCustomEdit*, 2>, 2> acidMl_{};  // by water, by acid
  std::array<TCustomEdit*, 2> acidStrength_{};
  TCustomEdit* acidMaltContent_ = nullptr;
  CompanionTable* grist_ = nullptr;
  CompanionTableView* gristView_ = nullptr;
  std::array<MessageLine*, kMaxMalts> maltMessages_{};
  TCustomEdit* targetPh_ = nullptr;
  // The kettle salts, the source pH and the sparge target: kChemistryLaterTexts' order.
  std::array<TCustomEdit*, chemistry::kChemistryLaterTextCount> later_{};
  // The finished beer and the sparge water's pH: kChemistryLaterResults' order.
  std::array<QLineEdit*, chemistry::kChemistryLaterResultCount> laterResults_{};
  MessageLine* ranges_ = nullptr;  // the ions outside their usual ranges

  CompanionTable* profiles_ = nullptr;
  QLineEdit* cations_ = nullptr;
  QLineEdit* anions_ = nullptr;
  QLineEdit* balance_ = nullptr;
  QLineEdit* gristWeight_ = nullptr;
  QLineEdit* gristPh_ = nullptr;
  QLineEdit* mashPh_ = nullptr;
  QLineEdit* mashPhError_ = nullptr;
  std::array<QLineEdit*, 2> acidForTarget_{};

  QComboBox* target_ = nullptr;
  StoredChoice* storedTarget_ = nullptr;
  std::array<QCheckBox*, chemistry::kSaltCount> allowed_{};
  QPushButton* solve_ = nullptr;
  SolverResults* solverResults_ = nullptr;
  // The salt additions' texts before the last Apply, by water and salt, while Undo apply can
  // bring them back (until the brewer types).
  std::optional<std::array<std::array<QString, chemistry::kSaltCount>, 2>> beforeApply_;
  bool applying_ = false;
  MessageLine* solverMessages_ = nullptr;
  SavedProfiles* own_ = nullptr;

  MessageSpots<chemistry::FieldRef> spots_;  // each input's messages below it
  MessageLine* messages_ = nullptr;  // the messages no field below holds (the main window's)
  SummaryBox* summary_ = nullptr;
  IonChart* chart_ = nullptr;
  chemistry::ChemistryResults results_;
};

}  // namespace hopvale
