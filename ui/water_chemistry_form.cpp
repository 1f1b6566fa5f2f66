#include "ui/water_chemistry_form.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QStringList>
#include <QVBoxLayout>
#include <cctype>
#include <string>

#include "calc/number_text.h"
#include "chemistry/profile_codec.h"
#include "chemistry/profiles.h"
#include "chemistry/result_rows.h"
#include "chemistry/water_factors.h"
#include "toolkit/guards.h"
#include "toolkit/tcustom_edit.h"
#include "ui/window_settings.h"

namespace hopvale {

namespace {

using chemistry::FieldKind;
using chemistry::FieldRef;
using chemistry::Ion;
using chemistry::kIonCount;
using chemistry::kIons;
using chemistry::kSaltCount;
using chemistry::kSalts;
using chemistry::Water;

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Text(const TCustomEdit* field) {
  return field->Text().toStdString();
}

constexpr std::array<std::string_view, 2> kWaterNames{"mash", "sparge"};
constexpr std::array<std::string_view, 2> kWaterLabels{"Mash", "Sparge"};
constexpr std::array<std::string_view, 2> kAcidNames{"Lactic acid", "Phosphoric acid"};
constexpr std::array<std::string_view, 2> kAcidKeys{"Lactic", "Phosphoric"};
constexpr std::array<std::string_view, 4> kKindKeys{"base", "crystal", "roasted", "acidulated"};
constexpr std::array<std::string_view, 4> kKindLabels{"Base", "Crystal/caramel", "Roasted",
                                                      "Acidulated"};
constexpr std::array<std::string_view, 6> kDerivedLabels{"SO4 : Cl",
                                                         "Total hardness, mg/L as CaCO3",
                                                         "Alkalinity, mg/L as CaCO3",
                                                         "Alkalinity after acids, mg/L as CaCO3",
                                                         "Residual alkalinity, mEq/L",
                                                         "Residual alkalinity, mg/L as CaCO3"};

FieldRef Ref(FieldKind kind, Water water = Water::kMash, std::size_t index = 0) {
  return {kind, water, static_cast<std::uint16_t>(index)};
}

// The stored choice shown in a combo box whose items carry their keys; the first item otherwise.
void Choose(QComboBox* box, const QString& key) {
  const int at = box->findData(key);
  box->setCurrentIndex(at < 0 ? 0 : at);
}

// A figure as a result shows it: brew-day text, every digit in tooltip and description.
void Show(QLineEdit* cell, const ShownValue& figure) {
  const QString shown = Utf8(figure.brewDay);
  if (cell->text() != shown) {
    cell->setText(shown);
    cell->setCursorPosition(0);
  }
  cell->setToolTip(Utf8(figure.full));
  cell->setAccessibleDescription(Utf8(figure.full));
}

// The solver-target key of an own profile: its name after this prefix, which no built-in key has.
constexpr QStringView kOwnPrefix = u"own:";

QString Encode(const chemistry::NamedProfile& profile) {
  return QString::fromStdString(chemistry::EncodeProfile(profile));
}

chemistry::StoredProfile Decode(const QString& text) {
  return chemistry::DecodeProfile(text.toStdString());
}

std::optional<chemistry::NamedProfile> Profile(const QString& text) {
  chemistry::StoredProfile stored = Decode(text);
  if (stored.state != chemistry::SlotState::kProfile) return std::nullopt;
  return std::move(stored.profile);
}

}  // namespace

TWaterChemistryForm::TWaterChemistryForm(QWidget* owner)
    : TCompanionForm(owner, QStringLiteral("WaterChemistryForm"), QStringLiteral("Water Chemistry"),
                     "Water Chemistry") {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  const auto wire = [this](QComboBox* box, TKeptText* stored) {
    connect(box, &QComboBox::currentIndexChanged, this, [this, box, stored] {
      if (filling_) return;
      stored->text = box->currentData().toString();
      Recompute();
    });
  };

  // The water report.
  auto* reportBox = new QGroupBox(QStringLiteral("Source water report, mg/L"), page);
  auto* report = new QFormLayout(reportBox);
  for (const chemistry::IonInfo& ion : kIons) {
    const std::string label = std::string(ion.name) + " (" + std::string(ion.symbol) + ")";
    source_[chemistry::Index(ion.ion)] =
        AddInput(report, "EditSource" + std::string(ion.symbol), Utf8(label),
                 "Source " + std::string(ion.name), Measure::kSame, "0");
    spots_.push_back({{Ref(FieldKind::kSourceIon, Water::kMash, chemistry::Index(ion.ion))},
                      AddMessage(reportBox, "SourceMessage" + std::string(ion.symbol)),
                      false});
    report->addRow(spots_.back().line);
  }
  bicarbonateLabel_ = qobject_cast<QLabel*>(report->labelForField(source_[5]));
  alkalinityForm_ = new QComboBox(reportBox);
  alkalinityForm_->setObjectName(QStringLiteral("AlkalinityForm"));
  alkalinityForm_->setAccessibleName(QStringLiteral("The sixth figure is"));
  alkalinityForm_->addItem(QStringLiteral("Bicarbonate (HCO3)"), QStringLiteral("bicarbonate"));
  alkalinityForm_->addItem(QStringLiteral("Alkalinity as CaCO3"), QStringLiteral("caco3"));
  storedAlkalinityForm_ = AddStoredText("AlkalinityFormText", "Alkalinity Form", "bicarbonate");
  report->addRow(QStringLiteral("The sixth figure is"), alkalinityForm_);
  wire(alkalinityForm_, storedAlkalinityForm_);
  cations_ = AddResultCell(reportBox, "CationsResult", QStringLiteral("Cations, mEq/L"));
  anions_ = AddResultCell(reportBox, "AnionsResult", QStringLiteral("Anions, mEq/L"));
  balance_ = AddResultCell(reportBox, "IonBalanceResult", QStringLiteral("Ion balance, %"));
  report->addRow(QStringLiteral("Cations, mEq/L"), cations_);
  report->addRow(QStringLiteral("Anions, mEq/L"), anions_);
  report->addRow(QStringLiteral("Ion balance, %"), balance_);
  spots_.push_back(
      {{Ref(FieldKind::kSourceReport)}, AddMessage(reportBox, "IonBalanceMessage"), false});
  report->addRow(spots_.back().line);
  // The brewer's own profiles: the report saved under a name, for reuse here and as a target.
  for (std::size_t p = 0; p < kMaxOwnProfiles; ++p) {
    const std::string n = std::to_string(p + 1);
    storedProfiles_[p] = AddStoredText("OwnProfile" + n + "Text", chemistry::OwnProfileKey(p), "");
  }
  auto* saveRow = new QHBoxLayout;
  profileName_ = new QLineEdit(reportBox);
  profileName_->setObjectName(QStringLiteral("ProfileName"));
  profileName_->setAccessibleName(QStringLiteral("Name to save the report under"));
  saveProfile_ = new QPushButton(QStringLiteral("Save &report"), reportBox);
  saveProfile_->setObjectName(QStringLiteral("SaveProfile"));
  saveProfile_->setAccessibleName(QStringLiteral("Save the report under the name"));
  saveRow->addWidget(profileName_, 1);
  saveRow->addWidget(saveProfile_);
  report->addRow(QStringLiteral("Save as"), saveRow);
  auto* useRow = new QHBoxLayout;
  ownProfiles_ = new QComboBox(reportBox);
  ownProfiles_->setObjectName(QStringLiteral("OwnProfiles"));
  ownProfiles_->setAccessibleName(QStringLiteral("Saved profiles"));
  useProfile_ = new QPushButton(QStringLiteral("&Use"), reportBox);
  useProfile_->setObjectName(QStringLiteral("UseProfile"));
  useProfile_->setAccessibleName(QStringLiteral("Use the saved profile as the report"));
  deleteProfile_ = new QPushButton(QStringLiteral("&Delete"), reportBox);
  deleteProfile_->setObjectName(QStringLiteral("DeleteProfile"));
  deleteProfile_->setAccessibleName(QStringLiteral("Delete the saved profile"));
  useRow->addWidget(ownProfiles_, 1);
  useRow->addWidget(useProfile_);
  useRow->addWidget(deleteProfile_);
  report->addRow(QStringLiteral("Saved profiles"), useRow);
  profileMessage_ = AddMessage(reportBox, "ProfileMessage");
  report->addRow(profileMessage_);
  connect(saveProfile_, &QPushButton::clicked, this, [this] { SaveOwnProfile(); });
  connect(profileName_, &QLineEdit::returnPressed, this, [this] { SaveOwnProfile(); });
  connect(useProfile_, &QPushButton::clicked, this, [this] { UseOwnProfile(); });
  connect(deleteProfile_, &QPushButton::clicked, this, [this] { DeleteOwnProfile(); });
  column->addWidget(reportBox);

  // The additions: dilution, salts and acids, a column for each water.
  auto* addBox = new QGroupBox(QStringLiteral("Additions"), page);
  auto* grid = new QGridLayout(addBox);
  grid->addWidget(new QLabel(QStringLiteral("Mash"), addBox), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Sparge"), addBox), 0, 2);
  int r = 1;
  const auto addPair = [&](const std::string& label, const std::string& name,
                           std::string_view initial, std::array<TCustomEdit*, 2>& into,
                           std::vector<FieldRef> refs) {
    grid->addWidget(new QLabel(Utf8(label), addBox), r, 0);
    for (std::size_t w = 0; w < 2; ++w) {
      // The stored name: the label up to its first comma, which a binding line cannot hold.
      const std::string valueName =
          label.substr(0, label.find(',')) + " (" + std::string(kWaterNames[w]) + ")";
      into[w] = AddInputCell(addBox, "Edit" + name + std::string(kWaterLabels[w]), Utf8(valueName),
                             valueName, Measure::kSame, initial);
      grid->addWidget(into[w], r, static_cast<int>(w) + 1);
    }
    QLabel* line = AddMessage(addBox, name + "Message");
    grid->addWidget(line, r + 1, 0, 1, 3);
    spots_.push_back({std::move(refs), line, true});
    r += 2;
    return line;
  };
  addPair("Dilution, % distilled or RO water", "Dilution", "0", dilution_,
          {Ref(FieldKind::kDilution, Water::kMash), Ref(FieldKind::kDilution, Water::kSparge)});
  for (const chemistry::SaltInfo& salt : kSalts) {
    const std::size_t s = chemistry::Index(salt.salt);
    std::array<TCustomEdit*, 2> pair{};
    std::string name(salt.name);
    std::erase(name, ' ');
    saltMessages_[s] = addPair(std::string(salt.name), name, "0", pair,
                               {Ref(FieldKind::kSaltGrams, Water::kMash, s),
                                Ref(FieldKind::kSaltGrams, Water::kSparge, s)});
    grid->itemAtPosition(r - 2, 0)->widget()->setToolTip(Utf8(salt.formula) +
                                                         QStringLiteral(", grams"));
    salts_[0][s] = pair[0];
    salts_[1][s] = pair[1];
  }
  for (std::size_t a = 0; a < 2; ++a) {
    std::array<TCustomEdit*, 2> pair{};
    addPair(std::string(kAcidNames[a]) + ", mL", std::string(kAcidKeys[a]) + "Acid", "0", pair,
            {Ref(FieldKind::kAcidMl, Water::kMash, a), Ref(FieldKind::kAcidMl, Water::kSparge, a)});
    acidMl_[0][a] = pair[0];
    acidMl_[1][a] = pair[1];
  }
  column->addWidget(addBox);

  auto* acidBox = new QGroupBox(QStringLiteral("Acid strengths"), page);
  auto* acids = new QFormLayout(acidBox);
  constexpr std::array<std::string_view, 2> kStrengths{"88", "10"};
  for (std::size_t a = 0; a < 2; ++a) {
    const std::string label = std::string(kAcidNames[a]) + " strength, %";
    acidStrength_[a] =
        AddInput(acids, "Edit" + std::string(kAcidKeys[a]) + "Strength", Utf8(label),
                 std::string(kAcidNames[a]) + " Strength", Measure::kSame, kStrengths[a]);
    spots_.push_back({{Ref(FieldKind::kAcidStrength, Water::kMash, a)},
                      AddMessage(acidBox, std::string(kAcidKeys[a]) + "StrengthMessage"),
                      false});
    acids->addRow(spots_.back().line);
  }
  acidMaltContent_ =
      AddInput(acids, "EditAcidMaltContent", QStringLiteral("Acid malt's lactic acid, %"),
               "Acid Malt Content", Measure::kSame, "2");
  spots_.push_back(
      {{Ref(FieldKind::kAcidMaltContent)}, AddMessage(acidBox, "AcidMaltMessage"), false});
  acids->addRow(spots_.back().line);
  column->addWidget(acidBox);

  // The grist.
  auto* gristBox = new QGroupBox(QStringLiteral("Grist"), page);
  auto* gristGrid = new QGridLayout(gristBox);
  weightHeader_ = new QLabel(QStringLiteral("Weight"), gristBox);
  gristGrid->addWidget(new QLabel(QStringLiteral("Malt"), gristBox), 0, 0);
  gristGrid->addWidget(weightHeader_, 0, 1);
  gristGrid->addWidget(new QLabel(QStringLiteral("Colour"), gristBox), 0, 2);
  gristGrid->addWidget(new QLabel(QStringLiteral("Colour unit"), gristBox), 0, 3);
  gristGrid->addWidget(new QLabel(QStringLiteral("Kind"), gristBox), 0, 4);
  for (std::size_t i = 0; i < kMaxMalts; ++i) {
    MaltRow& row = malts_[i];
    const std::string n = std::to_string(i + 1);
    const QString malt = QStringLiteral("Malt %1").arg(i + 1);
    const int gr = static_cast<int>(2 * i + 1);
    gristGrid->addWidget(new QLabel(Utf8(n), gristBox), gr, 0);
    row.weight = AddInputCell(gristBox, "EditMalt" + n + "Weight", malt + QStringLiteral(" weight"),
                              "Malt " + n + " Weight", Measure::kPounds, "");
    row.colour = AddInputCell(gristBox, "EditMalt" + n + "Colour", malt + QStringLiteral(" colour"),
                              "Malt " + n + " Colour", Measure::kSame, "");
    row.colourUnit = new QComboBox(gristBox);
    row.colourUnit->setObjectName(Utf8("Malt" + n + "ColourUnit"));
    row.colourUnit->setAccessibleName(malt + QStringLiteral(" colour unit"));
    row.colourUnit->addItem(QStringLiteral("\u00B0L"), QStringLiteral("lovibond"));
    row.colourUnit->addItem(QStringLiteral("EBC"), QStringLiteral("ebc"));
    row.storedColourUnit =
        AddStoredText("Malt" + n + "ColourUnitText", "Malt " + n + " Colour Unit", "lovibond");
    row.kind = new QComboBox(gristBox);
    row.kind->setObjectName(Utf8("Malt" + n + "Kind"));
    row.kind->setAccessibleName(malt + QStringLiteral(" kind"));
    for (std::size_t k = 0; k < kKindKeys.size(); ++k) {
      row.kind->addItem(Utf8(kKindLabels[k]), Utf8(kKindKeys[k]));
    }
    row.storedKind = AddStoredText("Malt" + n + "KindText", "Malt " + n + " Kind", "base");
    gristGrid->addWidget(row.weight, gr, 1);
    gristGrid->addWidget(row.colour, gr, 2);
    gristGrid->addWidget(row.colourUnit, gr, 3);
    gristGrid->addWidget(row.kind, gr, 4);
    row.message = AddMessage(gristBox, "Malt" + n + "Message");
    gristGrid->addWidget(row.message, gr + 1, 1, 1, 4);
    wire(row.colourUnit, row.storedColourUnit);
    wire(row.kind, row.storedKind);
  }
  auto* gristForm = new QFormLayout;
  gristWeight_ = AddResultCell(gristBox, "GristWeightResult", QStringLiteral("Grist weight"));
  gristForm->addRow(QStringLiteral("Grist weight"), gristWeight_);
  spots_.push_back({{Ref(FieldKind::kGrist)}, AddMessage(gristBox, "GristMessage"), false});
  gristForm->addRow(spots_.back().line);
  gristGrid->addLayout(gristForm, static_cast<int>(2 * kMaxMalts + 1), 0, 1, 5);
  column->addWidget(gristBox);

  // The mash pH.
  auto* phBox = new QGroupBox(QStringLiteral("Mash pH"), page);
  auto* ph = new QFormLayout(phBox);
  gristPh_ = AddResultCell(phBox, "GristPhResult", QStringLiteral("Grist pH in distilled water"));
  ph->addRow(QStringLiteral("Grist pH in distilled water"), gristPh_);
  mashPh_ = AddResultCell(phBox, "MashPhResult", QStringLiteral("Estimated mash pH"));
  mashPhError_ =
      AddResultCell(phBox, "MashPhErrorResult",
                    QStringLiteral("Expected error of the estimated mash pH, \u00B1 pH"));
  auto* estimate = new QHBoxLayout;
  estimate->addWidget(mashPh_, 1);
  estimate->addWidget(new QLabel(QStringLiteral("\u00B1"), phBox));
  estimate->addWidget(mashPhError_, 1);
  ph->addRow(QStringLiteral("Estimated mash pH (room temperature)"), estimate);
  targetPh_ = AddInput(ph, "EditTargetPh", QStringLiteral("Target mash pH"), "Target pH",
                       Measure::kSame, "5.4");
  spots_.push_back({{Ref(FieldKind::kTargetPh)}, AddMessage(phBox, "TargetPhMessage"), false});
  ph->addRow(spots_.back().line);
  for (std::size_t a = 0; a < 2; ++a) {
    const QString label =
        Utf8(kAcidNames[a]) + QStringLiteral(" for the target, mL at its strength");
    acidForTarget_[a] = AddResultCell(phBox, std::string(kAcidKeys[a]) + "ForTargetResult", label);
    ph->addRow(label, acidForTarget_[a]);
  }
  column->addWidget(phBox);

  // The three waters' profiles.
  auto* profileBox = new QGroupBox(QStringLiteral("Water profiles"), page);
  auto* profiles = new QGridLayout(profileBox);
  const QStringList waters{QStringLiteral("Mash"), QStringLiteral("Sparge"),
                           QStringLiteral("Kettle")};
  for (int w = 0; w < 3; ++w) profiles->addWidget(new QLabel(waters[w], profileBox), 0, w + 1);
  for (std::size_t row = 0; row < kProfileRows; ++row) {
    const QString label = row < kIonCount ? Utf8(kIons[row].name) + QStringLiteral(", mg/L")
                                          : Utf8(kDerivedLabels[row - kIonCount]);
    profiles->addWidget(new QLabel(label, profileBox), static_cast<int>(row) + 1, 0);
    for (std::size_t w = 0; w < 3; ++w) {
      profile_[w][row] = AddResultCell(
          profileBox, waters[static_cast<int>(w)].toStdString() + "Profile" + std::to_string(row),
          waters[static_cast<int>(w)] + QStringLiteral(" water ") + label);
      profiles->addWidget(profile_[w][row], static_cast<int>(row) + 1, static_cast<int>(w) + 1);
    }
  }
  column->addWidget(profileBox);

  // The salt solver.
  auto* solverBox = new QGroupBox(QStringLiteral("Salt solver"), page);
  auto* solver = new QVBoxLayout(solverBox);
  auto* targetRow = new QHBoxLayout;
  target_ = new QComboBox(solverBox);
  target_->setObjectName(QStringLiteral("SolverTarget"));
  target_->setAccessibleName(QStringLiteral("Target profile"));
  for (const chemistry::BuiltInProfile& profile : chemistry::BuiltInProfiles()) {
    target_->addItem(Utf8(profile.name), Utf8(profile.key));
    target_->setItemData(target_->count() - 1, Utf8(profile.source), Qt::ToolTipRole);
  }
  storedTarget_ =
      AddStoredText("SolverTargetText", "Solver Target", chemistry::BuiltInProfiles().front().key);
  auto* targetLabel = new QLabel(QStringLiteral("&Target profile"), solverBox);
  targetLabel->setBuddy(target_);
  targetRow->addWidget(targetLabel);
  targetRow->addWidget(target_, 1);
  solve_ = new QPushButton(QStringLiteral("&Solve"), solverBox);
  solve_->setObjectName(QStringLiteral("Solve"));
  solve_->setAccessibleName(QStringLiteral("Solve the salts for the target profile"));
  targetRow->addWidget(solve_);
  solver->addLayout(targetRow);
  connect(target_, &QComboBox::currentIndexChanged, this, [this] {
    if (!filling_) storedTarget_->text = target_->currentData().toString();
  });
  auto* allowedGrid = new QGridLayout;
  storedAllowed_ = AddStoredText("SolverSaltsText", "Solver Salts",
                                 "gypsum,calcium-chloride,epsom-salt,table-salt,baking-soda");
  for (const chemistry::SaltInfo& salt : kSalts) {
    const std::size_t s = chemistry::Index(salt.salt);
    auto* box = new QCheckBox(Utf8(salt.name), solverBox);
    box->setObjectName(Utf8("Allow" + std::string(salt.key)));
    box->setAccessibleName(QStringLiteral("Allow ") + Utf8(salt.name));
    allowedGrid->addWidget(box, static_cast<int>(s / 4), static_cast<int>(s % 4));
    allowed_[s] = box;
    connect(box, &QCheckBox::toggled, this, [this] {
      if (filling_) return;
      QStringList keys;
      for (const chemistry::SaltInfo& info : kSalts) {
        if (allowed_[chemistry::Index(info.salt)]->isChecked()) keys.append(Utf8(info.key));
      }
      storedAllowed_->text = keys.join(u',');
    });
  }
  solver->addLayout(allowedGrid);
  auto* remaining = new QGridLayout;
  remaining->addWidget(new QLabel(QStringLiteral("Left from the target, mg/L"), solverBox), 0, 0);
  for (std::size_t i = 0; i < kIonCount; ++i) {
    remaining->addWidget(new QLabel(Utf8(kIons[i].symbol), solverBox), 0, static_cast<int>(i) + 1);
  }
  for (std::size_t w = 0; w < 2; ++w) {
    remaining->addWidget(new QLabel(Utf8(kWaterLabels[w]), solverBox), static_cast<int>(w) + 1, 0);
    for (std::size_t i = 0; i < kIonCount; ++i) {
      remaining_[w][i] = AddResultCell(
          solverBox, std::string(kWaterLabels[w]) + "Remaining" + std::string(kIons[i].symbol),
          Utf8(kWaterLabels[w]) + QStringLiteral(" water ") + Utf8(kIons[i].name) +
              QStringLiteral(" left from the target, mg/L"));
      remaining->addWidget(remaining_[w][i], static_cast<int>(w) + 1, static_cast<int>(i) + 1);
    }
  }
  solver->addLayout(remaining);
  solverMessages_ = AddMessage(solverBox, "SolverMessages");
  solver->addWidget(solverMessages_);
  connect(solve_, &QPushButton::clicked, this, [this] { Solve(); });
  column->addWidget(solverBox);

  messages_ = AddMessage(page, "ChemistryMessages");
  column->addWidget(messages_);
  column->addStretch(1);

  Loaded();
  SetPage(page);
}

void TWaterChemistryForm::Loaded() {
  filling_ = true;
  Choose(alkalinityForm_, storedAlkalinityForm_->text);
  for (MaltRow& row : malts_) {
    Choose(row.colourUnit, row.storedColourUnit->text);
    Choose(row.kind, row.storedKind->text);
  }
  ListOwnProfiles();
  const QStringList allowed = storedAllowed_->text.split(u',', Qt::SkipEmptyParts);
  for (const chemistry::SaltInfo& salt : kSalts) {
    allowed_[chemistry::Index(salt.salt)]->setChecked(allowed.contains(Utf8(salt.key)));
  }
  filling_ = false;
}

chemistry::ChemistryInputs TWaterChemistryForm::Inputs(std::vector<std::size_t>* maltRows) const {
  chemistry::ChemistryInputs inputs;
  for (std::size_t i = 0; i < kIonCount; ++i) inputs.source[i] = Text(source_[i]);
  inputs.alkalinityForm = storedAlkalinityForm_->text == u"caco3"
                              ? chemistry::AlkalinityForm::kAsCalciumCarbonate
                              : chemistry::AlkalinityForm::kBicarbonate;
  for (std::size_t w = 0; w < 2; ++w) {
    chemistry::WaterAdditions& add = inputs.additions[w];
    add.dilution = Text(dilution_[w]);
    for (std::size_t s = 0; s < kSaltCount; ++s) add.saltGrams[s] = Text(salts_[w][s]);
    for (std::size_t a = 0; a < 2; ++a) add.acidMl[a] = Text(acidMl_[w][a]);
  }
  for (std::size_t a = 0; a < 2; ++a) inputs.acidStrength[a] = Text(acidStrength_[a]);
  inputs.acidMaltContent = Text(acidMaltContent_);
  // A row left empty is no malt; the grist's positions map back to the rows for the messages.
  for (std::size_t i = 0; i < kMaxMalts; ++i) {
    const MaltRow& row = malts_[i];
    const std::string weight = Text(row.weight);
    const std::string colour = Text(row.colour);
    if (weight.empty() && colour.empty()) continue;
    chemistry::MaltInput malt;
    malt.weight = weight;
    malt.colour = colour;
    malt.colourUnit = row.storedColourUnit->text == u"ebc" ? chemistry::ColourUnit::kEbc
                                                           : chemistry::ColourUnit::kLovibond;
    malt.kind = chemistry::MaltKindByKey(row.storedKind->text.toStdString())
                    .value_or(chemistry::MaltKind::kBase);
    inputs.grist.push_back(std::move(malt));
    if (maltRows) maltRows->push_back(i);
  }
  inputs.targetPh = Text(targetPh_);
  return inputs;
}

void TWaterChemistryForm::Relabel() {
  if (labelled_ == Units()) return;
  labelled_ = Units();
  weightHeader_->setText(Units() == UnitSystem::kMetric ? QStringLiteral("Weight, kg")
                                                        : QStringLiteral("Weight, lb"));
}

void TWaterChemistryForm::Recompute() {
  if (filling_) return;
  Relabel();
  if (bicarbonateLabel_) {
    bicarbonateLabel_->setText(storedAlkalinityForm_->text == u"caco3"
                                   ? QStringLiteral("Alkalinity as CaCO3")
                                   : QStringLiteral("Bicarbonate (HCO3)"));
  }
  std::vector<std::size_t> maltRows;
  const chemistry::ChemistryInputs inputs = Inputs(&maltRows);
  // Nothing but std::bad_alloc comes out of the computation; no exception crosses a Qt frame.
  RunGuarded(
      [&] { results_ = chemistry::ComputeChemistry(inputs, chemistry::FromHeld(Held(), Units())); },
      [this](auto) { results_ = {}; });
  const std::array<const chemistry::WaterProfile*, 3> waters{&results_.mash, &results_.sparge,
                                                             &results_.kettle};
  for (std::size_t w = 0; w < 3; ++w) {
    const chemistry::WaterProfile& p = *waters[w];
    for (std::size_t i = 0; i < kIonCount; ++i) Show(profile_[w][i], p.ions[i]);
    const std::array<const ShownValue*, 6> derived{&p.sulfateToChloride, &p.hardness,
                                                   &p.alkalinity,        &p.alkalinityAfterAcids,
                                                   &p.residualMeq,       &p.residualCaCO3};
    for (std::size_t d = 0; d < derived.size(); ++d) Show(profile_[w][kIonCount + d], *derived[d]);
  }
  Show(cations_, results_.cations);
  Show(anions_, results_.anions);
  Show(balance_, results_.ionBalance);
  Show(gristWeight_, results_.gristWeight);
  Show(gristPh_, results_.gristPh);
  Show(mashPh_, results_.mashPh);
  Show(mashPhError_, results_.mashPhError);
  for (std::size_t a = 0; a < 2; ++a) Show(acidForTarget_[a], results_.acidForTarget[a]);
  ShowMessages(maltRows);
}

void TWaterChemistryForm::ShowMessages(const std::vector<std::size_t>& maltRows) {
  std::vector<bool> told(results_.messages.size(), false);
  const auto take = [&](const FieldRef& field) -> const chemistry::FieldMessage* {
    for (std::size_t m = 0; m < results_.messages.size(); ++m) {
      if (!told[m] && results_.messages[m].about == field) {
        told[m] = true;
        return &results_.messages[m];
      }
    }
    return nullptr;
  };
  for (const MessageSpot& spot : spots_) {
    QStringList lines;
    for (const FieldRef& field : spot.fields) {
      while (const chemistry::FieldMessage* message = take(field)) {
        const QString text = Utf8(message->text);
        lines.append(spot.namesWater ? Utf8(kWaterLabels[static_cast<std::size_t>(field.water)]) +
                                           QStringLiteral(": ") + text
                                     : text);
      }
    }
    ShowMessage(spot.line, lines.join(u'\n'));
  }
  for (std::size_t i = 0; i < kMaxMalts; ++i) {
    QStringList lines;
    for (std::size_t g = 0; g < maltRows.size(); ++g) {
      if (maltRows[g] != i) continue;
      for (FieldKind kind : {FieldKind::kMaltWeight, FieldKind::kMaltColour}) {
        while (const chemistry::FieldMessage* message = take(Ref(kind, Water::kMash, g))) {
          lines.append(Utf8(message->text));
        }
      }
    }
    ShowMessage(malts_[i].message, lines.join(u'\n'));
  }
  // What no field here holds (the main window's volumes): below everything, with its name.
  QStringList rest;
  for (std::size_t m = 0; m < results_.messages.size(); ++m) {
    if (told[m]) continue;
    std::string name = chemistry::FieldName(results_.messages[m].about);
    if (!name.empty())
      name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    rest.append(Utf8(name) + QStringLiteral(": ") + Utf8(results_.messages[m].text));
  }
  ShowMessage(messages_, rest.join(u'\n'));
}

std::vector<chemistry::NamedProfile> TWaterChemistryForm::OwnProfileList() const {
  std::vector<chemistry::NamedProfile> list;
  for (const TKeptText* stored : storedProfiles_) {
    if (auto profile = Profile(stored->text)) list.push_back(std::move(*profile));
  }
  return list;
}

std::optional<chemistry::NamedProfile> TWaterChemistryForm::OwnProfile(
    const std::string& name) const {
  for (chemistry::NamedProfile& profile : OwnProfileList()) {
    if (profile.name == name) return std::move(profile);
  }
  return std::nullopt;
}

void TWaterChemistryForm::ListOwnProfiles() {
  const bool wasFilling = filling_;
  filling_ = true;
  const QString shown = ownProfiles_->currentText();
  ownProfiles_->clear();
  for (int i = target_->count() - 1; i >= 0; --i) {
    if (target_->itemData(i).toString().startsWith(kOwnPrefix)) target_->removeItem(i);
  }
  for (const chemistry::NamedProfile& profile : OwnProfileList()) {
    const QString name = QString::fromStdString(profile.name);
    ownProfiles_->addItem(name, name);
    target_->addItem(name, kOwnPrefix.toString() + name);
    target_->setItemData(target_->count() - 1, QStringLiteral("Your own profile"), Qt::ToolTipRole);
  }
  const int again = ownProfiles_->findText(shown);
  if (again >= 0) ownProfiles_->setCurrentIndex(again);
  Choose(target_, storedTarget_->text);
  const bool any = ownProfiles_->count() > 0;
  useProfile_->setEnabled(any);
  deleteProfile_->setEnabled(any);
  filling_ = wasFilling;
}

void TWaterChemistryForm::SaveOwnProfile() {
  const QString name = profileName_->text().trimmed();
  if (name.isEmpty()) {
    ShowMessage(profileMessage_, QStringLiteral("Type a name to save the report under"));
    return;
  }
  chemistry::NamedProfile profile{name.toStdString(), {}};
  for (std::size_t i = 0; i < kIonCount; ++i) profile.ions[i] = Text(source_[i]);
  // A target's sixth figure is bicarbonate: a report given as alkalinity is saved converted.
  if (storedAlkalinityForm_->text == QStringLiteral("caco3")) {
    bool converted = false;
    RunGuarded(
        [&] {
          profile.ions[kIonCount - 1] = NumberToText(TextToNumber(profile.ions[kIonCount - 1]) *
                                                     chemistry::BicarbonatePerAlkalinity());
          converted = true;
        },
        [](auto) {});
    if (!converted) {
      ShowMessage(profileMessage_,
                  QStringLiteral("The alkalinity is not a number: the report cannot be saved"));
      return;
    }
  }
  // The same name replaces its profile; a new one takes the first free slot, never one holding a
  // text this version cannot read.
  TKeptText* slot = nullptr;
  for (TKeptText* stored : storedProfiles_) {
    const chemistry::StoredProfile kept = Decode(stored->text);
    if (kept.state == chemistry::SlotState::kProfile && kept.profile.name == profile.name) {
      slot = stored;
      break;
    }
    if (kept.state == chemistry::SlotState::kFree && !slot) slot = stored;
  }
  if (!slot) {
    ShowMessage(
        profileMessage_,
        QStringLiteral("All %1 profiles are in use: delete one first").arg(kMaxOwnProfiles));
    return;
  }
  slot->text = Encode(profile);
  ListOwnProfiles();
  ownProfiles_->setCurrentIndex(ownProfiles_->findText(name));
  ShowMessage(profileMessage_, QString());
}

void TWaterChemistryForm::UseOwnProfile() {
  const std::optional<chemistry::NamedProfile> profile =
      OwnProfile(ownProfiles_->currentText().toStdString());
  if (!profile) return;
  filling_ = true;
  Choose(alkalinityForm_, QStringLiteral("bicarbonate"));
  storedAlkalinityForm_->text = QStringLiteral("bicarbonate");
  for (std::size_t i = 0; i < kIonCount; ++i) {
    RunGuarded([&] { source_[i]->SetText(QString::fromStdString(profile->ions[i])); }, [](auto) {});
  }
  filling_ = false;
  Recompute();
}

void TWaterChemistryForm::DeleteOwnProfile() {
  const std::string name = ownProfiles_->currentText().toStdString();
  for (TKeptText* stored : storedProfiles_) {
    const auto kept = Profile(stored->text);
    if (kept && kept->name == name) stored->text.clear();
  }
  if (storedTarget_->text == kOwnPrefix.toString() + QString::fromStdString(name)) {
    storedTarget_->text = Utf8(chemistry::BuiltInProfiles().front().key);
  }
  ListOwnProfiles();
}

void TWaterChemistryForm::Solve() {
  chemistry::SolverRequest request;
  const QString key = target_->currentData().toString();
  if (key.startsWith(kOwnPrefix)) {
    std::optional<chemistry::NamedProfile> own =
        OwnProfile(key.mid(kOwnPrefix.size()).toStdString());
    if (!own) return;
    request.target = std::move(*own);
  } else {
    const chemistry::BuiltInProfile* profile = chemistry::BuiltInProfileByKey(key.toStdString());
    if (!profile) return;
    request.target = chemistry::ToNamedProfile(*profile);
  }
  for (std::size_t s = 0; s < kSaltCount; ++s) request.allowed[s] = allowed_[s]->isChecked();
  chemistry::SolverOutcome outcome;
  bool solved = false;
  RunGuarded(
      [&] {
        outcome =
            chemistry::SolveSalts(Inputs(nullptr), chemistry::FromHeld(Held(), Units()), request);
        solved = true;
      },
      [](auto) {});
  if (!solved) return;
  // The rounded grams go in as typed ones: stored, and computed like any other text.
  filling_ = true;
  for (std::size_t w = 0; w < 2; ++w) {
    for (std::size_t s = 0; s < kSaltCount; ++s) {
      RunGuarded(
          [&] {
            salts_[w][s]->SetText(QString::fromStdString(outcome.inputs.additions[w].saltGrams[s]));
          },
          [](auto) {});
    }
  }
  filling_ = false;
  Recompute();
  for (std::size_t w = 0; w < 2; ++w) {
    for (std::size_t i = 0; i < kIonCount; ++i) Show(remaining_[w][i], outcome.remaining[w][i]);
  }
  QStringList lines;
  for (const chemistry::FieldMessage& message : outcome.messages) {
    std::string name = chemistry::FieldName(message.about);
    if (!name.empty())
      name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    lines.append(Utf8(name) + QStringLiteral(": ") + Utf8(message.text));
  }
  ShowMessage(solverMessages_, lines.join(u'\n'));
}

}  // namespace hopvale
