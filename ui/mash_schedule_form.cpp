#include "ui/mash_schedule_form.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <string>

#include "mash/mash_templates.h"
#include "toolkit/guards.h"
#include "toolkit/tcustom_edit.h"
#include "ui/window_settings.h"

namespace hopvale {

namespace {

using mash::kMashFields;
using mash::kMaxSteps;
using mash::kStepColumns;
using mash::MashField;
using mash::Quantity;
using mash::StepColumn;

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Named(std::string_view what, std::size_t step) {
  return "Step" + std::to_string(step + 1) + std::string(what);
}

std::string ValueName(std::string_view what, std::size_t step) {
  return "Step " + std::to_string(step + 1) + " " + std::string(what);
}

QString WithUnit(std::string_view label, Quantity quantity, UnitSystem units) {
  const std::string_view unit = mash::UnitOf(quantity, units);
  return unit.empty() ? Utf8(label) : Utf8(label) + QStringLiteral(", ") + Utf8(unit);
}

QString Sentences(const std::vector<mash::MashMessage>& messages) {
  QStringList lines;
  for (const mash::MashMessage& message : messages) lines.append(Utf8(message.text));
  return lines.join(u'\n');
}

constexpr std::array<mash::StepKind, 3> kKinds{
    mash::StepKind::kInfusion, mash::StepKind::kDirectHeat, mash::StepKind::kDecoction};

// The result columns a step shows: the target and rest are typed, not repeated.
constexpr std::array<StepColumn, 7> kShownColumns{
    StepColumn::StrikeTemp,     StepColumn::AddedWater,        StepColumn::WaterAfter,
    StepColumn::ThicknessAfter, StepColumn::DecoctionFraction, StepColumn::DecoctionVolume,
    StepColumn::MashVolume};

}  // namespace

TMashScheduleForm::TMashScheduleForm(QWidget* owner)
    : TCompanionForm(owner, QStringLiteral("MashScheduleForm"), QStringLiteral("Mash Schedule"),
                     "Mash Schedule") {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);

  auto* tunBox = new QGroupBox(QStringLiteral("Tun, water and sparge"), page);
  auto* tunForm = new QFormLayout(tunBox);
  for (std::size_t i = 0; i < kMashFields.size(); ++i) {
    const FieldRow& info = kMashFields[i];
    fields_[i] = AddInput(tunForm, "Edit" + std::string(StoreName(info)),
                          WithUnit(info.label, info.quantity, {}), StoreName(info),
                          mash::MeasureOf(info.quantity), info.defaultText.us);
    unitLabels_.push_back(
        {qobject_cast<QLabel*>(tunForm->labelForField(fields_[i])), info.label, info.quantity});
    if (!info.whenEmpty.empty()) fields_[i]->setPlaceholderText(Utf8(info.whenEmpty));
  }
  spargeKind_ = new QComboBox(tunBox);
  spargeKind_->setObjectName(QStringLiteral("SpargeKind"));
  spargeKind_->addItem(QStringLiteral("Batch sparge"), QStringLiteral("batch"));
  spargeKind_->addItem(QStringLiteral("Fly sparge"), QStringLiteral("fly"));
  spargeKind_->setAccessibleName(QStringLiteral("Sparge kind"));
  tunForm->addRow(QStringLiteral("Sparge &kind"), spargeKind_);
  storedSpargeKind_ = AddStoredText("SpargeKindText", "Sparge Kind", "batch");
  spargeWater_ = AddResultCell(tunBox, "SpargeWaterResult", QStringLiteral("Sparge water"));
  tunForm->addRow(QStringLiteral("Sparge water"), spargeWater_);
  spargeTemp_ =
      AddResultCell(tunBox, "SpargeTempResult", QStringLiteral("Sparge water temperature"));
  tunForm->addRow(QStringLiteral("Sparge water temperature"), spargeTemp_);
  spargeMessages_ = AddMessage(tunBox, "SpargeMessages");
  tunForm->addRow(spargeMessages_);
  tunHeat_ = AddResultCell(tunBox, "TunHeatResult", QStringLiteral("Tun heat capacity"));
  keep_ = new QPushButton(QStringLiteral("&Keep this tun"), tunBox);
  keep_->setObjectName(QStringLiteral("KeepCalibration"));
  auto* calibration = new QHBoxLayout;
  calibration->addWidget(tunHeat_, 1);
  calibration->addWidget(keep_);
  tunForm->addRow(QStringLiteral("Tun heat capacity (calibrated)"), calibration);
  calibrationMessages_ = AddMessage(tunBox, "CalibrationMessages");
  tunForm->addRow(calibrationMessages_);
  column->addWidget(tunBox);

  auto* stepsBox = new QGroupBox(QStringLiteral("Steps"), page);
  auto* stepsColumn = new QVBoxLayout(stepsBox);
  auto* controls = new QHBoxLayout;
  stepCount_ = new QSpinBox(stepsBox);
  stepCount_->setObjectName(QStringLiteral("StepCount"));
  stepCount_->setRange(1, static_cast<int>(kMaxSteps));
  stepCount_->setAccessibleName(QStringLiteral("Number of steps"));
  auto* countLabel = new QLabel(QStringLiteral("&Number of steps"), stepsBox);
  countLabel->setBuddy(stepCount_);
  storedCount_ = AddStoredText("StepCountText", "Steps", "1");
  templates_ = new QComboBox(stepsBox);
  templates_->setObjectName(QStringLiteral("Templates"));
  templates_->setAccessibleName(QStringLiteral("Fill the steps from a template"));
  templates_->addItem(QStringLiteral("Fill from a template\u2026"));
  for (const mash::TemplateInfo& info : mash::kMashTemplates) templates_->addItem(Utf8(info.label));
  controls->addWidget(countLabel);
  controls->addWidget(stepCount_);
  controls->addStretch(1);
  controls->addWidget(templates_);
  stepsColumn->addLayout(controls);

  auto* grid = new QGridLayout;
  const QStringList typed{QStringLiteral("Step"), QStringLiteral("Name"), QStringLiteral("Kind"),
                          QStringLiteral("Target"), QStringLiteral("Rest, min")};
  for (int c = 0; c < typed.size(); ++c) grid->addWidget(new QLabel(typed[c], stepsBox), 0, c);
  auto* targetHeader = qobject_cast<QLabel*>(grid->itemAtPosition(0, 3)->widget());
  unitLabels_.push_back({targetHeader, "Target", Quantity::kTemperature});
  for (std::size_t c = 0; c < kShownColumns.size(); ++c) {
    const FieldRow& info = kStepColumns[mash::Index(kShownColumns[c])];
    auto* header = new QLabel(Utf8(info.label), stepsBox);
    // A header wider than its column's figures takes a second line rather than being cut off.
    header->setWordWrap(true);
    grid->addWidget(header, 0, static_cast<int>(typed.size() + c));
    unitLabels_.push_back({header, info.label, info.quantity});
  }
  for (std::size_t i = 0; i < kMaxSteps; ++i) {
    Row& row = rows_[i];
    const QString step = QStringLiteral("Step %1").arg(i + 1);
    const int r = static_cast<int>(2 * i + 1);
    row.number = new QLabel(QString::number(i + 1), stepsBox);
    grid->addWidget(row.number, r, 0);
    row.name = AddInputCell(stepsBox, Named("Name", i), step + QStringLiteral(" name"),
                            ValueName("Name", i), Measure::kSame, i == 0 ? "Dough-in" : "");
    // Room for the templates' longest name whole: a narrow window scrolls across rather than
    // cutting the step names short.
    HoldWhole(row.name, QStringLiteral("Saccharification"));
    row.kind = new QComboBox(stepsBox);
    row.kind->setObjectName(Utf8(Named("Kind", i)));
    row.kind->setAccessibleName(step + QStringLiteral(" kind"));
    for (mash::StepKind kind : kKinds) {
      row.kind->addItem(Utf8(mash::StepKindLabel(kind)), Utf8(mash::StepKindName(kind)));
    }
    row.storedKind = AddStoredText(Named("KindText", i), ValueName("Kind", i), "infusion");
    row.target = AddInputCell(stepsBox, Named("Target", i), step + QStringLiteral(" target"),
                              ValueName("Target", i), Measure::kFahrenheit, "");
    if (i == 0) row.target->setPlaceholderText(QStringLiteral("Infusion Temp"));
    row.rest = AddInputCell(stepsBox, Named("Rest", i), step + QStringLiteral(" rest in minutes"),
                            ValueName("Rest", i), Measure::kSame, i == 0 ? "60" : "");
    grid->addWidget(row.name, r, 1);
    grid->addWidget(row.kind, r, 2);
    grid->addWidget(row.target, r, 3);
    grid->addWidget(row.rest, r, 4);
    for (std::size_t c = 0; c < kShownColumns.size(); ++c) {
      const FieldRow& info = kStepColumns[mash::Index(kShownColumns[c])];
      QLineEdit* cell = AddResultCell(stepsBox, Named(std::string(info.key), i),
                                      step + QStringLiteral(" ") + Utf8(info.label).toLower());
      row.results[mash::Index(kShownColumns[c])] = cell;
      grid->addWidget(cell, r, static_cast<int>(typed.size() + c));
    }
    row.message = AddMessage(stepsBox, Named("Message", i));
    grid->addWidget(row.message, r + 1, 1, 1,
                    static_cast<int>(typed.size() + kShownColumns.size()) - 1);
    connect(row.kind, &QComboBox::currentIndexChanged, this, [this, i] {
      if (filling_) return;
      rows_[i].storedKind->text = rows_[i].kind->currentData().toString();
      Recompute();
    });
  }
  stepsColumn->addLayout(grid);
  column->addWidget(stepsBox);
  messages_ = AddMessage(page, "ScheduleMessages");
  column->addWidget(messages_);
  column->addStretch(1);

  connect(stepCount_, &QSpinBox::valueChanged, this, [this](int count) {
    if (filling_) return;
    storedCount_->text = QString::number(count);
    ShowRows();
    Recompute();
  });
  connect(spargeKind_, &QComboBox::currentIndexChanged, this, [this] {
    if (filling_) return;
    storedSpargeKind_->text = spargeKind_->currentData().toString();
    Recompute();
  });
  connect(templates_, &QComboBox::activated, this, [this](int index) {
    if (index > 0) FillFromTemplate(index - 1);
    templates_->setCurrentIndex(0);
  });
  connect(keep_, &QPushButton::clicked, this, [this] {
    mash::MashInputs inputs = Inputs();
    mash::KeepTunCalibration(inputs, schedule_.calibration);
    for (MashField field :
         {MashField::TunMass, MashField::TunSpecificHeat, MashField::DoughInReached}) {
      RunGuarded([&] { Field(field)->SetText(QString::fromStdString(inputs.Text(field))); },
                 [](auto) {});
    }
  });
  Loaded();
  SetPage(page);
}

void TMashScheduleForm::Loaded() {
  filling_ = true;
  bool counted = false;
  const int count = storedCount_->text.toInt(&counted);
  stepCount_->setValue(counted ? count : 1);
  spargeKind_->setCurrentIndex(storedSpargeKind_->text == u"fly" ? 1 : 0);
  for (Row& row : rows_) {
    const int at = row.kind->findData(row.storedKind->text);
    row.kind->setCurrentIndex(at < 0 ? 0 : at);
  }
  filling_ = false;
  ShowRows();
}

void TMashScheduleForm::ShowRows() {
  for (std::size_t i = 0; i < kMaxSteps; ++i) {
    const bool shown = static_cast<int>(i) < stepCount_->value();
    Row& row = rows_[i];
    for (QWidget* w :
         std::initializer_list<QWidget*>{row.number, row.name, row.kind, row.target, row.rest}) {
      w->setVisible(shown);
    }
    for (QLineEdit* cell : row.results) {
      if (cell) cell->setVisible(shown);
    }
    if (!shown) row.message->hide();
  }
}

mash::MashInputs TMashScheduleForm::Inputs() const {
  mash::MashInputs inputs;
  for (std::size_t i = 0; i < kMashFields.size(); ++i) {
    inputs.texts[i] = Field(mash::MashFieldAt(i))->Text().toStdString();
  }
  inputs.spargeKind =
      storedSpargeKind_->text == u"fly" ? mash::SpargeKind::kFly : mash::SpargeKind::kBatch;
  for (int i = 0; i < stepCount_->value(); ++i) {
    const Row& row = rows_[static_cast<std::size_t>(i)];
    mash::StepInput step;
    step.name = row.name->Text().toStdString();
    step.kind =
        mash::ParseStepKind(row.storedKind->text.toStdString()).value_or(mash::StepKind::kInfusion);
    step.target = row.target->Text().toStdString();
    step.restMinutes = row.rest->Text().toStdString();
    inputs.steps.push_back(std::move(step));
  }
  return inputs;
}

void TMashScheduleForm::FillFromTemplate(int index) {
  const std::vector<mash::StepInput> steps =
      mash::TemplateSteps(mash::kMashTemplates.at(static_cast<std::size_t>(index)).id, Units());
  filling_ = true;
  stepCount_->setValue(static_cast<int>(steps.size()));
  storedCount_->text = QString::number(steps.size());
  for (std::size_t i = 0; i < steps.size() && i < kMaxSteps; ++i) {
    Row& row = rows_[i];
    row.kind->setCurrentIndex(row.kind->findData(Utf8(mash::StepKindName(steps[i].kind))));
    row.storedKind->text = Utf8(mash::StepKindName(steps[i].kind));
    RunGuarded(
        [&] {
          row.name->SetText(QString::fromStdString(steps[i].name));
          row.target->SetText(QString::fromStdString(steps[i].target));
          row.rest->SetText(QString::fromStdString(steps[i].restMinutes));
        },
        [](auto) {});
  }
  filling_ = false;
  ShowRows();
  Recompute();
}

void TMashScheduleForm::Recompute() {
  if (filling_) return;
  if (labelled_ != Units()) {
    labelled_ = Units();
    for (const UnitLabel& unit : unitLabels_) {
      if (unit.label) unit.label->setText(WithUnit(unit.text, unit.quantity, Units()));
    }
  }
  mash::ComputeMashSchedule(Inputs(), Held(), Units(), schedule_);
  for (std::size_t i = 0; i < kMaxSteps; ++i) {
    Row& row = rows_[i];
    const mash::StepResult* step = i < schedule_.steps.size() ? &schedule_.steps[i] : nullptr;
    for (StepColumn c : kShownColumns) {
      QLineEdit* cell = row.results[mash::Index(c)];
      const ShownValue* value = step ? &step->Of(c) : nullptr;
      if (value && *value) {
        ShowResult(cell, value->brewDay, value->full);
      } else {
        ShowResult(cell);
      }
    }
    if (static_cast<int>(i) < stepCount_->value()) {
      ShowMessage(row.message, step ? Sentences(step->messages) : QString());
    }
  }
  const auto show = [](QLineEdit* cell, const ShownValue& value) {
    if (value) {
      ShowResult(cell, value.brewDay, value.full);
    } else {
      ShowResult(cell);
    }
  };
  show(spargeWater_, schedule_.sparge.water);
  show(spargeTemp_, schedule_.sparge.temperature);
  show(tunHeat_, schedule_.calibration.tunHeat);
  keep_->setEnabled(schedule_.calibration.keep.has_value());
  ShowMessage(spargeMessages_, Sentences(schedule_.sparge.messages));
  ShowMessage(calibrationMessages_, Sentences(schedule_.calibration.messages));
  ShowMessage(messages_, Sentences(schedule_.messages));
}

}  // namespace hopvale
