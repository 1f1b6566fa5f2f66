// The "Water Chemistry" window: the brewer's water report, dilution, salts and acids for the mash
// and the sparge water, the grist and a target pH; the three waters' profiles, the report's ion
// balance, the estimated mash pH and the acid for the target beside them; and the salt solver,
// which fills the salt fields with its rounded grams. Follows the main window at every keystroke.
#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <array>
#include <optional>
#include <vector>

#include "chemistry/chemistry_results.h"
#include "chemistry/profile_codec.h"
#include "chemistry/salt_solver.h"
#include "ui/companion_form.h"

namespace hopvale {

class TWaterChemistryForm : public TCompanionForm {
  Q_OBJECT

 public:
  static constexpr std::size_t kMaxMalts = 8;
  static constexpr std::size_t kProfileRows = chemistry::kIonCount + 6;  // the ions, then derived
  static constexpr std::size_t kMaxOwnProfiles = chemistry::kOwnProfileSlots;

  explicit TWaterChemistryForm(QWidget* owner);

  struct MaltRow {
    TCustomEdit* weight;
    TCustomEdit* colour;
    QComboBox* colourUnit;
    TKeptText* storedColourUnit;
    QComboBox* kind;
    TKeptText* storedKind;
    QLabel* message;
  };

  // The fields and results, for tests and the brew sheet.
  TCustomEdit* Source(chemistry::Ion ion) const { return source_[chemistry::Index(ion)]; }
  TCustomEdit* SaltGrams(chemistry::Water water, chemistry::Salt salt) const {
    return salts_[static_cast<std::size_t>(water)][chemistry::Index(salt)];
  }
  QLabel* SaltMessage(chemistry::Salt salt) const { return saltMessages_[chemistry::Index(salt)]; }
  const MaltRow& Malt(std::size_t i) const { return malts_.at(i); }
  // Profile cell: water 0 mash, 1 sparge, 2 kettle; row: an ion, then SO4:Cl, hardness,
  // alkalinity, alkalinity after acids, residual alkalinity mEq/L and as CaCO3.
  QLineEdit* ProfileCell(std::size_t water, std::size_t row) const { return profile_[water][row]; }
  QLineEdit* MashPh() const { return mashPh_; }
  QLineEdit* IonBalance() const { return balance_; }
  QComboBox* SolverTarget() const { return target_; }
  QCheckBox* Allowed(chemistry::Salt salt) const { return allowed_[chemistry::Index(salt)]; }
  QPushButton* SolveButton() const { return solve_; }
  QLineEdit* Remaining(chemistry::Water water, chemistry::Ion ion) const {
    return remaining_[static_cast<std::size_t>(water)][chemistry::Index(ion)];
  }
  const chemistry::ChemistryResults& Results() const { return results_; }
  // The brewer's own profiles: the list, the name to save the report under, and the actions.
  QComboBox* OwnProfiles() const { return ownProfiles_; }
  QLineEdit* ProfileName() const { return profileName_; }
  QPushButton* SaveProfileButton() const { return saveProfile_; }
  QPushButton* UseProfileButton() const { return useProfile_; }
  QPushButton* DeleteProfileButton() const { return deleteProfile_; }
  QLabel* ProfileMessage() const { return profileMessage_; }

 protected:
  void Recompute() override;
  void Loaded() override;

 private:
  // Where the messages of some inputs are told: a line below them.
  struct MessageSpot {
    std::vector<chemistry::FieldRef> fields;
    QLabel* line;
    bool namesWater;  // the line serves the mash and the sparge field: say which
  };
  chemistry::ChemistryInputs Inputs(std::vector<std::size_t>* maltRows) const;
  void Solve();
  void ShowMessages(const std::vector<std::size_t>& maltRows);
  void Relabel();
  // The own profiles as stored, in slot order (empty slots left out).
  std::vector<chemistry::NamedProfile> OwnProfileList() const;
  // The own profile of that name; none when no slot holds it.
  std::optional<chemistry::NamedProfile> OwnProfile(const std::string& name) const;
  void SaveOwnProfile();
  void UseOwnProfile();
  void DeleteOwnProfile();
  // Lists the own profiles in the report's list and after the built-in targets.
  void ListOwnProfiles();

  std::array<TCustomEdit*, chemistry::kIonCount> source_{};
  QComboBox* alkalinityForm_ = nullptr;
  TKeptText* storedAlkalinityForm_ = nullptr;
  QLabel* bicarbonateLabel_ = nullptr;
  std::array<TCustomEdit*, 2> dilution_{};
  std::array<std::array<TCustomEdit*, chemistry::kSaltCount>, 2> salts_{};
  std::array<QLabel*, chemistry::kSaltCount> saltMessages_{};
  std::array<std::array<TCustomEdit*, 2>, 2> acidMl_{};  // by water, by acid
  std::array<TCustomEdit*, 2> acidStrength_{};
  TCustomEdit* acidMaltContent_ = nullptr;
  std::array<MaltRow, kMaxMalts> malts_{};
  QLabel* weightHeader_ = nullptr;
  TCustomEdit* targetPh_ = nullptr;

  std::array<std::array<QLineEdit*, kProfileRows>, 3> profile_{};
  QLineEdit* cations_ = nullptr;
  QLineEdit* anions_ = nullptr;
  QLineEdit* balance_ = nullptr;
  QLineEdit* gristWeight_ = nullptr;
  QLineEdit* gristPh_ = nullptr;
  QLineEdit* mashPh_ = nullptr;
  QLineEdit* mashPhError_ = nullptr;
  std::array<QLineEdit*, 2> acidForTarget_{};

  QComboBox* target_ = nullptr;
  TKeptText* storedTarget_ = nullptr;
  std::array<QCheckBox*, chemistry::kSaltCount> allowed_{};
  TKeptText* storedAllowed_ = nullptr;
  QPushButton* solve_ = nullptr;
  std::array<std::array<QLineEdit*, chemistry::kIonCount>, 2> remaining_{};
  QLabel* solverMessages_ = nullptr;

  std::array<TKeptText*, kMaxOwnProfiles> storedProfiles_{};
  QComboBox* ownProfiles_ = nullptr;
  QLineEdit* profileName_ = nullptr;
  QPushButton* saveProfile_ = nullptr;
  QPushButton* useProfile_ = nullptr;
  QPushButton* deleteProfile_ = nullptr;
  QLabel* profileMessage_ = nullptr;

  std::vector<MessageSpot> spots_;
  QLabel* messages_ = nullptr;  // the messages no field below holds (the main window's volumes)
  std::optional<UnitSystem> labelled_;
  chemistry::ChemistryResults results_;
  bool filling_ = false;  // controls being set from stored texts
};

}  // namespace hopvale
