// The "Mash Schedule" window: the tun, the later infusions' water, the decoctions' boil and the
// sparge, and up to ten steps in a table of typed cells with every step's results beside them
// and its messages below, following the main window at every keystroke.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <array>

#include "companion/companion_window.h"
#include "mash/mash_schedule.h"

class QFormLayout;
class QHBoxLayout;
class QLayout;

namespace hopvale {

class CompanionTable;
class CompanionTableView;
class StoredChoice;
class SummaryBox;
class TemperatureChart;

class MashScheduleWindow : public CompanionWindow {
  Q_OBJECT

 public:
  // The steps table's typed columns; the results follow (ResultColumn).
  static constexpr int kName = 0;
  static constexpr int kKind = 1;
  static constexpr int kTarget = 2;
  static constexpr int kRest = 3;
  static constexpr int kBoil = 4;        // a decoction's boil, minutes
  static constexpr int kGrainShare = 5;  // a thick decoction's grain share, percent
  // The column of a result a step shows; -1 for the typed target and rest.
  static int ResultColumn(mash::StepColumn column);

  explicit MashScheduleWindow(QWidget* owner);

  // The schedule last shown (for tests and the brew sheet).
  const mash::MashSchedule& Schedule() const { return schedule_; }
  // What the window's fields and steps hold now, as the schedule reads them.
  mash::MashInputs Inputs() const;
  // Shows these steps (a template's, an imported recipe's; the first kMaxSteps), then computes.
  void ShowSteps(const std::vector<mash::StepInput>& steps);

  CompanionTable* Steps() const { return steps_; }
  CompanionTableView* StepsView() const { return stepsView_; }
  MessageLine* StepMessage(std::size_t step) const { return stepMessages_.at(step); }
  QSpinBox* StepCount() const { return stepCount_; }
  QLineEdit* SpargeWater() const { return spargeWater_; }
  QLineEdit* SpargeTemp() const { return spargeTemp_; }
  QLineEdit* SpargeBatchWater() const { return spargeBatchWater_; }
  QLineEdit* SpargeLaterTemp() const { return spargeLaterTemp_; }
  QLineEdit* CalibrationMean() const { return calibrationMean_; }
  QLineEdit* CalibrationSpread() const { return calibrationSpread_; }
  MessageLine* Messages() const { return messages_; }
  SummaryBox* Summary() const { return summary_; }
  TemperatureChart* Chart() const { return chart_; }
  TCustomEdit* Field(mash::MashField field) const { return fields_[mash::Index(field)]; }
  QPushButton* KeepCalibration() const { return keep_; }

 protected:
  void Recompute() override;

 private:
  void CaptionWithUnit(QFormLayout* form, QLayout* line, QWidget* first, const QString& caption,
                       Quantity quantity);
  QWidget* TunSection(QWidget* page);
  QWidget* SpargeSection(QWidget* page);
  // A later result beside the one it goes with on line, labelled by its own row.
  QLineEdit* Beside(QWidget* box, QHBoxLayout* line, mash::MashResult which, std::string_view name);
  QWidget* StepsSection(QWidget* page);
  void FillFromTemplate(int index);
  void KeepTun();

  std::array<TCustomEdit*, mash::kMashFields.size()> fields_{};
  QSpinBox* stepCount_ = nullptr;
  StoredChoice* storedCount_ = nullptr;
  QComboBox* spargeKind_ = nullptr;
  StoredChoice* storedSpargeKind_ = nullptr;
  QComboBox* templates_ = nullptr;
  CompanionTable* steps_ = nullptr;
  CompanionTableView* stepsView_ = nullptr;
  std::array<MessageLine*, mash::kMaxSteps> stepMessages_{};
  QLineEdit* spargeWater_ = nullptr;
  QLineEdit* spargeTemp_ = nullptr;
  QLineEdit* spargeBatchWater_ = nullptr;
  QLineEdit* spargeLaterTemp_ = nullptr;
  QLineEdit* tunHeat_ = nullptr;
  QLineEdit* calibrationMean_ = nullptr;
  QLineEdit* calibrationSpread_ = nullptr;
  QPushButton* keep_ = nullptr;
  MessageLine* spargeMessages_ = nullptr;
  MessageLine* calibrationMessages_ = nullptr;
  MessageLine* messages_ = nullptr;
  SummaryBox* summary_ = nullptr;
  TemperatureChart* chart_ = nullptr;
  mash::MashSchedule schedule_;
};

}  // namespace hopvale
