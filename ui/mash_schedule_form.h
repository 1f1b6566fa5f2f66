// The "Mash Schedule" window: the tun, the later infusions' water, the decoctions' boil and the
// sparge, and up to ten steps in a table of typed cells, with every step's results beside it and
// its messages below it, following the main window at every keystroke.
#pragma once

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "mash/mash_schedule.h"
#include "ui/companion_form.h"

namespace hopvale {

class TMashScheduleForm : public TCompanionForm {
  Q_OBJECT

 public:
  explicit TMashScheduleForm(QWidget* owner);

  // The schedule last shown (for tests and the brew sheet).
  const mash::MashSchedule& Schedule() const { return schedule_; }

  struct Row {
    QLabel* number;
    TCustomEdit* name;
    QComboBox* kind;
    TKeptText* storedKind;
    TCustomEdit* target;
    TCustomEdit* rest;
    std::array<QLineEdit*, mash::kStepColumns.size()> results;
    QLabel* message;
  };
  const Row& StepRow(std::size_t i) const { return rows_.at(i); }
  QSpinBox* StepCount() const { return stepCount_; }
  QLineEdit* SpargeWater() const { return spargeWater_; }
  QLineEdit* SpargeTemp() const { return spargeTemp_; }
  QLabel* Messages() const { return messages_; }
  TCustomEdit* Field(mash::MashField field) const { return fields_[mash::Index(field)]; }
  QPushButton* KeepCalibration() const { return keep_; }

 protected:
  void Recompute() override;
  void Loaded() override;

 private:
  mash::MashInputs Inputs() const;
  void ShowRows();
  void FillFromTemplate(int index);

  std::array<TCustomEdit*, mash::kMashFields.size()> fields_{};
  std::array<Row, mash::kMaxSteps> rows_{};
  QSpinBox* stepCount_ = nullptr;
  TKeptText* storedCount_ = nullptr;
  QComboBox* spargeKind_ = nullptr;
  TKeptText* storedSpargeKind_ = nullptr;
  QComboBox* templates_ = nullptr;
  QLineEdit* spargeWater_ = nullptr;
  QLineEdit* spargeTemp_ = nullptr;
  QLineEdit* tunHeat_ = nullptr;
  QPushButton* keep_ = nullptr;
  QLabel* spargeMessages_ = nullptr;
  QLabel* calibrationMessages_ = nullptr;
  QLabel* messages_ = nullptr;
  // Labels that carry a unit, relabelled when the main window switches systems.
  struct UnitLabel {
    QLabel* label;
    std::string_view text;
    mash::Quantity quantity;
  };
  std::vector<UnitLabel> unitLabels_;
  std::optional<UnitSystem> labelled_;
  mash::MashSchedule schedule_;
  bool filling_ = false;  // controls being set from stored texts or a template
};

}  // namespace hopvale
