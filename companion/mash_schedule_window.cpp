/*
 * Lays out the steps, the sparge and the tun as input cells with results beside them, and computes
 * the mash schedule from what they hold. The constructor builds each section once. After that,
 * Recompute takes the texts through Inputs, leaves out the steps that cannot be computed, has
 * schedule_ filled and spreads it over the table, the summary, the curve and the message lines.
 * Templates and the keep button go the other way: ShowSteps and KeepTun write into the input
 * cells, and KeepTun takes its calibration from the schedule_ last computed.
 */
#include "companion/mash_schedule_window.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <string>

#include "companion/companion_table.h"
#include "companion/companion_table_view.h"
#include "companion/message_line.h"
#include "companion/stored_choice.h"
#include "companion/summary_box.h"
#include "companion/temperature_chart.h"
#include "mash/brew_day_summary.h"
#include "mash/mash_templates.h"
#include "mash/temperature_curve.h"
#include "toolkit/guards.h"
#include "toolkit/tcustom_edit.h"
#include "toolkit/utf8.h"

namespace hopvale {

namespace {

using mash::kMashFields;
using mash::kMaxSteps;
using mash::kStepColumns;
using mash::MashField;
using mash::StepColumn;

// The result columns a step shows: the target, rest and boil are typed, not repeated. The water
// added sits beside how hot it is; what the tun cannot hold beside the mash's volume.
constexpr std::array<StepColumn, 10> kShownColumns{
    StepColumn::kStrikeTemp,      StepColumn::kAddedWater,     StepColumn::kAddedTemp,
    StepColumn::kWaterAfter,      StepColumn::kThicknessAfter, StepColumn::kDecoctionFraction,
    StepColumn::kDecoctionVolume, StepColumn::kPulledGrain,    StepColumn::kMashVolume,
    StepColumn::kOverCapacity};

// The kinds a step's cell offers, in this order. A kind added to the enumeration needs a place
// here too, or the brewer cannot choose it.
constexpr std::array<mash::StepKind, 3> kKinds{
    mash::StepKind::kInfusion, mash::StepKind::kDirectHeat, mash::StepKind::kDecoction};

// The function returned holds its own copy of the unit, so it does not depend on row once this
// call is over.
UnitCaptions::UnitOf UnitsOf(const FieldRow& row) {
  return [unit = row.unit](UnitSystem units) { return unit.In(units); };
}

// A step's component ("Step2Target") and stored value name ("Step 2 Target").
CompanionTable::RowText Named(std::string_view what) {
  // The function holds the view, not a copy of its text: the text behind what has to outlive it.
  // The callers here pass literals and the field rows' store names.
  return [what](std::size_t step) { return "Step" + std::to_string(step + 1) + std::string(what); };
}
CompanionTable::RowText ValueName(std::string_view what) {
  return [what](std::size_t step) {
    // Steps count from 0 in the code and from 1 in the names. The spaces belong to the stored
    // name: spelt otherwise, values already in the store would not be found.
    return "Step " + std::to_string(step + 1) + " " + std::string(what);
  };
}

}  // namespace

// Results follow the six typed columns in the order of kShownColumns: kStrikeTemp, at place 0, is
// column 5 + 1 + 0 = 6, and kMashVolume, at place 8, is column 14. A typed column added after
// kGrainShare has to move this offset with it.
int MashScheduleWindow::ResultColumn(StepColumn column) {
  for (std::size_t c = 0; c < kShownColumns.size(); ++c) {
    if (kShownColumns[c] == column) return kGrainShare + 1 + static_cast<int>(c);
  }
  return -1;
}

MashScheduleWindow::MashScheduleWindow(QWidget* owner)
    : CompanionWindow(owner, QStringLiteral("MashScheduleForm"), QStringLiteral("Mash Schedule"),
                      mash::kMashStoreKey) {
  // Made in the window, so that everything on it is built (and measured) in the window's style.
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  // What to do at each step first: the tables below hold the same figures with their detail.
  summary_ = new SummaryBox(QStringLiteral("Brew day"), QStringLiteral("BrewDaySummary"), this);
  // What a brewer acts on at each step first, then the sparge: in view on a laptop's screen. The
  // tun's fields, filled once, and the curve they give sit below them.
  column->addWidget(StepsSection(page));
  column->addWidget(SpargeSection(page));
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(TunSection(page), 0, Qt::AlignTop);
  chart_ = new TemperatureChart(page);
  bottom->addWidget(ChartBox(QStringLiteral("Temperature over time"), chart_, page), 1);
  column->addLayout(bottom);
  messages_ = AddMessage(page, "ScheduleMessages");
  column->addWidget(messages_);
  // Spare height gathers below the messages instead of spreading the sections apart.
  column->addStretch(1);
  SetPage(page, summary_);
  // F6's sections, as they are read: the answers, the steps, the sparge's results, the tun's
  // fields, the messages.
  AddSection({summary_});
  AddSection({stepsView_});
  AddSection({spargeWater_, spargeTemp_});
  // TunSection has filled fields_ by now; copied before it ran, the section would hold null
  // pointers.
  AddSection(std::vector<QWidget*>(fields_.begin(), fields_.end()));
  AddMessagesSection();
}

// The line has to be in the form already, with a label: the label is looked up by the line, and
// where none is found nothing is captioned. Callers therefore add the row first.
void MashScheduleWindow::CaptionWithUnit(QFormLayout* form, QLayout* line, QWidget* first,
                                         const QString& caption, Quantity quantity) {
  // The row's label names its first result and carries its unit in the system shown.
  auto* label = qobject_cast<QLabel*>(form->labelForField(line));
  if (label == nullptr) return;
  // A form row made from a layout gives its label no buddy, as it would for a single widget, so
  // the first result is named here.
  label->setBuddy(first);
  AddUnitCaption(label, caption,
                 [quantity](UnitSystem units) { return mash::UnitOf(quantity, units); });
}

QWidget* MashScheduleWindow::TunSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Tun and water"), page);
  auto* form = new QFormLayout(box);
  // As wide as their texts: the curve takes the rest of the row.
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  for (std::size_t i = 0; i < kMashFields.size(); ++i) {
    const FieldRow& row = kMashFields[i];
    CompanionField field = FieldOf(row, "Edit" + std::string(StoreName(row)));
    // This one field gets a converter of its own; the others keep what FieldOf gave them.
    if (mash::MashFieldAt(i) == MashField::kEarlierCalibrations) {
      field.convert = mash::ConvertCalibrationsText;
    }
    fields_[i] = AddInput(form, field);
  }
  tunHeat_ = AddResultCell(box, "TunHeatResult", QStringLiteral("Tun heat capacity"));
  keep_ = new QPushButton(QStringLiteral("&Keep this tun"), box);
  keep_->setObjectName(QStringLiteral("KeepCalibration"));
  auto* calibration = new QHBoxLayout;
  calibration->addWidget(tunHeat_, 1);
  calibrationMean_ =
      Beside(box, calibration, mash::MashResult::kCalibrationMean, "CalibrationMeanResult");
  calibrationSpread_ =
      Beside(box, calibration, mash::MashResult::kCalibrationSpread, "CalibrationSpreadResult");
  calibration->addWidget(keep_);
  form->addRow(QStringLiteral("Tun heat capacity (calibrated)"), calibration);
  CaptionWithUnit(form, calibration, tunHeat_, QStringLiteral("Tun heat capacity (calibrated)"),
                  Quantity::kMass);
  calibrationMessages_ = AddMessage(box, "CalibrationMessages");
  form->addRow(calibrationMessages_);
  connect(keep_, &QPushButton::clicked, this, [this] { KeepTun(); });
  return box;
}

// Adds the caption and then the cell at the line's right end, so the callers put the row's first
// result on the line before they come here. The cell is returned for Recompute to fill.
QLineEdit* MashScheduleWindow::Beside(QWidget* box, QHBoxLayout* line, mash::MashResult which,
                                      std::string_view name) {
  // A later result shares the row of the one it goes with, labelled by its own row, so that the
  // page keeps its height.
  const FieldRow& row = mash::Info(which);
  const QString label = Utf8(row.label);
  QLineEdit* cell = AddResultCell(box, name, label);
  auto* caption = new QLabel(label, box);
  caption->setBuddy(cell);
  AddUnitCaption(caption, label, UnitsOf(row));
  line->addWidget(caption);
  line->addWidget(cell, 1);
  return cell;
}

QWidget* MashScheduleWindow::SpargeSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Sparge"), page);
  auto* form = new QFormLayout(box);
  // As wide as a figure, not as the steps' table: the eye finds a short field beside its label.
  form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
  spargeKind_ = new QComboBox(box);
  spargeKind_->setObjectName(QStringLiteral("SpargeKind"));
  // The first text is what the brewer reads, the second the key. Inputs compares the key with
  // "fly", so the words can change freely but the key only together with that comparison.
  spargeKind_->addItem(QStringLiteral("Batch sparge"), QStringLiteral("batch"));
  spargeKind_->addItem(QStringLiteral("Fly sparge"), QStringLiteral("fly"));
  spargeKind_->setAccessibleName(QStringLiteral("Sparge kind"));
  form->addRow(QStringLiteral("Sparge &kind"), spargeKind_);
  const FieldRow& sparge = mash::Info(mash::MashChoice::kSpargeKind);
  storedSpargeKind_ =
      new StoredChoice(*this, spargeKind_, StoreName(sparge), sparge.defaultText.us);
  spargeWater_ = AddResultCell(box, "SpargeWaterResult", QStringLiteral("Sparge water"));
  auto* waterLine = new QHBoxLayout;
  waterLine->addWidget(spargeWater_, 1);
  spargeBatchWater_ =
      Beside(box, waterLine, mash::MashResult::kSpargeBatchWater, "SpargeBatchWaterResult");
  form->addRow(QStringLiteral("Sparge water"), waterLine);
  CaptionWithUnit(form, waterLine, spargeWater_, QStringLiteral("Sparge water"), Quantity::kVolume);
  spargeTemp_ = AddResultCell(box, "SpargeTempResult", QStringLiteral("Sparge water temperature"));
  auto* tempLine = new QHBoxLayout;
  tempLine->addWidget(spargeTemp_, 1);
  spargeLaterTemp_ =
      Beside(box, tempLine, mash::MashResult::kSpargeLaterTemp, "SpargeLaterTempResult");
  form->addRow(QStringLiteral("Sparge water temperature"), tempLine);
  CaptionWithUnit(form, tempLine, spargeTemp_, QStringLiteral("Sparge water temperature"),
                  Quantity::kTemperature);
  spargeMessages_ = AddMessage(box, "SpargeMessages");
  form->addRow(spargeMessages_);
  return box;
}

QWidget* MashScheduleWindow::StepsSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Steps"), page);
  auto* column = new QVBoxLayout(box);
  auto* controls = new QHBoxLayout;
  stepCount_ = new QSpinBox(box);
  stepCount_->setObjectName(QStringLiteral("StepCount"));
  // At least one step and at most kMaxSteps, which also sizes the table and the message lines: a
  // count chosen here has a row and a message line for each step.
  stepCount_->setRange(1, static_cast<int>(kMaxSteps));
  stepCount_->setAccessibleName(QStringLiteral("Number of steps"));
  auto* countLabel = new QLabel(QStringLiteral("&Number of steps"), box);
  countLabel->setBuddy(stepCount_);
  const FieldRow& count = mash::Info(mash::MashChoice::kStepCount);
  storedCount_ = new StoredChoice(*this, stepCount_, StoreName(count), count.defaultText.us);
  templates_ = new QComboBox(box);
  templates_->setObjectName(QStringLiteral("Templates"));
  templates_->setAccessibleName(QStringLiteral("Fill the steps from a template"));
  // Entry 0 is the prompt, so the templates begin at entry 1.
  templates_->addItem(QStringLiteral("Fill from a template\u2026"));
  for (const mash::TemplateInfo& info : mash::kMashTemplates) templates_->addItem(Utf8(info.label));
  controls->addWidget(countLabel);
  controls->addWidget(stepCount_);
  controls->addStretch(1);
  controls->addWidget(templates_);
  column->addLayout(controls);
  // The signal comes only from the brewer's own choice, so going back to the prompt in code does
  // not set it off again. Entry 1 fills from template 0; the prompt itself fills nothing. With the
  // prompt showing again, the same template can be picked a second time.
  connect(templates_, &QComboBox::activated, this, [this](int index) {
    if (index > 0) FillFromTemplate(index - 1);
    templates_->setCurrentIndex(0);
  });

  steps_ = new CompanionTable(*this, QStringLiteral("Step"), kMaxSteps);
  // Each typed column from its row: stored as "Step N " and the row's store name. The dough-in's
  // own name and rest are the single-infusion template's.
  const auto typed = [this](mash::StepField field, CompanionTable::RowText initial) {
    // The row supplies the label, unit, measure and store name, so a typed column differs from the
    // next only in its field and its initial texts.
    const FieldRow& row = mash::Info(field);
    const std::string_view name = StoreName(row);
    steps_->AddTyped(Utf8(row.label), Utf8(row.label).toLower(), UnitsOf(row),
                     MeasureOf(row.quantity), Named(name), ValueName(name), std::move(initial),
                     row.quantity != Quantity::kText);
  };
  // The cells are addressed by number, so the columns are added in the order of the header's
  // constants: name 0, kind 1, target 2, rest 3, boil 4, grain share 5.
  typed(mash::StepField::kName,
        [](std::size_t step) { return std::string(step == 0 ? "Dough-in" : ""); });
  std::vector<CompanionTable::Item> kinds;
  for (mash::StepKind kind : kKinds) {
    // The label is for reading; the name is the key that ShowSteps sets and that Inputs parses
    // back into a kind.
    kinds.push_back({Utf8(mash::StepKindLabel(kind)), Utf8(mash::StepKindName(kind))});
  }
  const FieldRow& kind = mash::Info(mash::StepField::kKind);
  steps_->AddChoice(Utf8(kind.label), Utf8(kind.label).toLower(), std::move(kinds),
                    Named("KindText"), ValueName(StoreName(kind)),
                    std::string(kind.defaultText.us));
  typed(mash::StepField::kTarget, [](std::size_t) { return std::string(); });
  typed(mash::StepField::kRest,
        [](std::size_t step) { return std::string(step == 0 ? "60" : ""); });
  typed(mash::StepField::kBoil, [](std::size_t) { return std::string(); });
  typed(mash::StepField::kGrainShare, [](std::size_t) { return std::string(); });
  steps_->SetPlaceholder(0, kTarget, QStringLiteral("Infusion Temp"));
  // Room for the templates' longest name whole, the first target's placeholder, and a figure
  // such as "-1000.25".
  std::vector<QString> samples{QStringLiteral("Saccharification"),
                               {},
                               QStringLiteral("Infusion Temp"),
                               QStringLiteral("-1000.25"),
                               QStringLiteral("100"),
                               QStringLiteral("100")};
  // Each result column brings its own width sample, which keeps the samples in step with the
  // columns: six typed and ten results make sixteen. The order is the one ResultColumn counts by.
  for (StepColumn shown : kShownColumns) {
    const FieldRow& row = kStepColumns[mash::Index(shown)];
    steps_->AddResult(Utf8(row.label), Utf8(row.label).toLower(), UnitsOf(row));
    samples.push_back(QStringLiteral("-1000.25"));
  }
  stepsView_ = new CompanionTableView(steps_, std::move(samples), box);
  stepsView_->setObjectName(QStringLiteral("Steps"));
  stepsView_->setAccessibleName(QStringLiteral("Steps"));
  column->addWidget(stepsView_);
  // Each step's messages below the table, named by its step.
  for (std::size_t i = 0; i < kMaxSteps; ++i) {
    // A line for every possible step is made now; Recompute gives an empty text to those with
    // nothing to tell.
    stepMessages_[i] = AddMessage(box, "Step" + std::to_string(i + 1) + "Message");
    column->addWidget(stepMessages_[i]);
  }
  return box;
}

// Takes the texts as they stand, without judging them. The two choices have to become one of the
// known kinds, so an unknown one gets a substitute here, and Recompute, which asks Usable, keeps
// the substitute out of the schedule.
mash::MashInputs MashScheduleWindow::Inputs() const {
  mash::MashInputs inputs;
  for (std::size_t i = 0; i < kMashFields.size(); ++i) {
    inputs.texts[i] = fields_[i]->Text().toStdString();
  }
  // Any key other than "fly" reads as batch.
  inputs.spargeKind =
      storedSpargeKind_->Key() == u"fly" ? mash::SpargeKind::kFly : mash::SpargeKind::kBatch;
  // Only the rows shown are read, so steps beyond the chosen count take no part in the schedule.
  for (std::size_t i = 0; i < steps_->RowsShown(); ++i) {
    mash::StepInput step;
    step.name = steps_->Text(i, kName).toStdString();
    step.kind = mash::ParseStepKind(steps_->Text(i, kKind).toStdString())
                    .value_or(mash::StepKind::kInfusion);
    step.target = steps_->Text(i, kTarget).toStdString();
    step.restMinutes = steps_->Text(i, kRest).toStdString();
    step.boilMinutes = steps_->Text(i, kBoil).toStdString();
    step.grainShare = steps_->Text(i, kGrainShare).toStdString();
    inputs.steps.push_back(std::move(step));
  }
  return inputs;
}

// The index counts templates, not the box's entries: the third entry below the prompt arrives as
// 2. The steps are asked for in the present unit system, as ShowSteps puts their texts into the
// cells unchanged.
void MashScheduleWindow::FillFromTemplate(int index) {
  ShowSteps(
      mash::TemplateSteps(mash::kMashTemplates.at(static_cast<std::size_t>(index)).id, Units()));
}

// Overwrites every typed cell of the rows it fills, an empty text included, so nothing of the
// earlier steps is left among the new ones. Steps past kMaxSteps have no row and are passed over.
void MashScheduleWindow::ShowSteps(const std::vector<mash::StepInput>& steps) {
  Quietly([&] {
    storedCount_->Choose(QString::number(steps.size()));
    for (std::size_t i = 0; i < steps.size() && i < kMaxSteps; ++i) {
      steps_->SetText(i, kName, QString::fromStdString(steps[i].name));
      steps_->SetText(i, kKind, Utf8(mash::StepKindName(steps[i].kind)));
      steps_->SetText(i, kTarget, QString::fromStdString(steps[i].target));
      steps_->SetText(i, kRest, QString::fromStdString(steps[i].restMinutes));
      steps_->SetText(i, kBoil, QString::fromStdString(steps[i].boilMinutes));
      steps_->SetText(i, kGrainShare, QString::fromStdString(steps[i].grainShare));
    }
  });
}

// Works on a copy of the inputs: KeepTunCalibration changes the copy's texts, and the five fields
// it may touch are then set from there. Recompute enables the button only while the calibration
// has something to keep.
void MashScheduleWindow::KeepTun() {
  mash::MashInputs inputs = Inputs();
  mash::KeepTunCalibration(inputs, schedule_.calibration);
  Quietly([&] {
    for (MashField field :
         {MashField::kTunMass, MashField::kTunSpecificHeat, MashField::kEarlierCalibrations,
          MashField::kDoughInReached, MashField::kStrikeUsed}) {
      // Guarded field by field, with a handler that does nothing, so that one field's failure does
      // not keep the later ones from getting their texts.
      RunGuarded([&] { Field(field)->SetText(QString::fromStdString(inputs.Text(field))); },
                 [](auto) {});
    }
  });
}

// The order matters: rows, inputs, schedule, then the widgets. Whatever is unusable is taken out
// before the computation where later steps depend on it, and the sparge after it.
void MashScheduleWindow::Recompute() {
  const auto count = static_cast<std::size_t>(stepCount_->value());
  // Before Inputs, which reads as many steps as the table shows.
  steps_->ShowRows(count);
  mash::MashInputs inputs = Inputs();
  // A stored kind the window does not know computes nothing from its step on (the later steps
  // start from it): never an infusion in place of what was meant.
  std::optional<std::size_t> unknownKind;
  // Stops at the first unknown kind. If the third of five steps has one, unknownKind is 2 and the
  // resize below keeps the first two steps.
  for (std::size_t i = 0; i < inputs.steps.size() && !unknownKind; ++i) {
    if (!steps_->Usable(i, kKind)) unknownKind = i;
  }
  if (unknownKind) inputs.steps.resize(*unknownKind);
  // Without a usable count nobody knows how many steps were meant, so none is computed.
  if (!storedCount_->Usable()) inputs.steps.clear();
  mash::ComputeMashSchedule(inputs, Held(), Units(), schedule_);
  // Inputs has read the unknown kind as batch, so the sparge just computed is thrown away whole
  // and a single message put in its place. This comes before the summary and the curve, which are
  // drawn from the same schedule_.
  if (!storedSpargeKind_->Usable()) {
    schedule_.sparge = {};
    schedule_.sparge.messages.push_back(
        {Severity::kFault, {}, "The stored sparge kind is none of batch and fly: choose one"});
  }
  if (summary_) summary_->Show(mash::BrewDaySummary(inputs, schedule_));
  if (chart_) chart_->Show(mash::MashTemperatureCurve(inputs, schedule_));
  // Runs over every row, not just the computed ones: a row whose step has gone, through a lower
  // count or an unknown kind, must lose its old figures and message.
  for (std::size_t i = 0; i < kMaxSteps; ++i) {
    const mash::StepResult* step = i < schedule_.steps.size() ? &schedule_.steps[i] : nullptr;
    for (StepColumn c : kShownColumns) {
      if (step) {
        steps_->SetResult(i, ResultColumn(c), step->Of(c));
      } else {
        // No step, no figure: the cell is set without a value.
        steps_->SetResult(i, ResultColumn(c));
      }
    }
    QString told = step ? Sentences(step->messages) : QString();
    // The step with the unknown kind was cut from the inputs, so its message is made here and
    // quotes the stored text.
    if (unknownKind && i == *unknownKind) {
      told = QStringLiteral("The stored kind '%1' is none of this window's: choose one")
                 .arg(steps_->Text(i, kKind));
    }
    // The number is put in before told is appended, so a percent sign within the message is left
    // alone. Row index 2 reads "Step 3: " and its sentences; without sentences the prefix is
    // dropped as well.
    stepMessages_[i]->Show(
        told.isEmpty() || i >= count ? QString() : QStringLiteral("Step %1: ").arg(i + 1) + told);
  }
  ShowResult(spargeWater_, schedule_.sparge.water);
  ShowResult(spargeTemp_, schedule_.sparge.temperature);
  ShowResult(spargeBatchWater_, schedule_.sparge.batchWater);
  ShowResult(spargeLaterTemp_, schedule_.sparge.laterTemperature);
  ShowResult(tunHeat_, schedule_.calibration.tunHeat);
  ShowResult(calibrationMean_, schedule_.calibration.mean);
  ShowResult(calibrationSpread_, schedule_.calibration.spread);
  // KeepTun hands this same calibration on, so the button waits until there is one to keep.
  keep_->setEnabled(schedule_.calibration.keep.has_value());
  spargeMessages_->Show(Sentences(schedule_.sparge.messages));
  calibrationMessages_->Show(Sentences(schedule_.calibration.messages));
  messages_->Show(Sentences(schedule_.messages));
}

}  // namespace hopvale
