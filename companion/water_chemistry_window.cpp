#include "companion/water_chemistry_window.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>
#include <cctype>
#include <string>

#include "calc/number_text.h"
#include "chemistry/profiles.h"
#include "chemistry/result_rows.h"
#include "chemistry/water_factors.h"
#include "companion/companion_table.h"
#include "companion/companion_table_view.h"
#include "companion/message_line.h"
#include "companion/saved_profiles.h"
#include "companion/stored_choice.h"
#include "toolkit/guards.h"
#include "toolkit/tcustom_edit.h"
#include "toolkit/utf8.h"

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

std::string Text(const TCustomEdit* field) {
  return field->Text().toStdString();
}

constexpr std::array<std::string_view, 2> kWaterNames{"mash", "sparge"};
constexpr std::array<std::string_view, 2> kWaterLabels{"Mash", "Sparge"};
constexpr std::array<std::string_view, 3> kProfileWaters{"Mash", "Sparge", "Kettle"};
constexpr std::array<std::string_view, 2> kAcidNames{"Lactic acid", "Phosphoric acid"};
constexpr std::array<std::string_view, 2> kAcidKeys{"Lactic", "Phosphoric"};
constexpr std::array<std::string_view, 2> kAcidOptions{"lactic", "phosphoric"};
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

// A message's field by name, as a sentence starts it: "Mash gypsum: ...".
QString Named(const chemistry::FieldMessage& message) {
  std::string name = chemistry::FieldName(message.about);
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return Utf8(name) + QStringLiteral(": ") + Utf8(message.text);
}

// The solver-target key of an own profile: its name after this prefix, which no built-in key has.
constexpr QStringView kOwnPrefix = u"own:";

}  // namespace

WaterChemistryWindow::WaterChemistryWindow(QWidget* owner)
    : CompanionWindow(owner, QStringLiteral("WaterChemistryForm"),
                      QStringLiteral("Water Chemistry"), "Water Chemistry") {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  column->addWidget(ReportSection(page));
  column->addWidget(AdditionsSection(page));
  column->addWidget(StrengthsSection(page));
  column->addWidget(GristSection(page));
  column->addWidget(PhSection(page));
  column->addWidget(ProfilesSection(page));
  column->addWidget(SolverSection(page));
  messages_ = AddMessage(page, "ChemistryMessages");
  column->addWidget(messages_);
  column->addStretch(1);
  SetPage(page);
}

QWidget* WaterChemistryWindow::ReportSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Source water report, mg/L"), page);
  auto* report = new QFormLayout(box);
  for (const chemistry::IonInfo& ion : kIons) {
    const std::string label = std::string(ion.name) + " (" + std::string(ion.symbol) + ")";
    source_[chemistry::Index(ion.ion)] =
        AddInput(report, {"EditSource" + std::string(ion.symbol), Utf8(label), std::string(ion.key),
                          Measure::kSame, "0", "Source " + std::string(ion.name)});
    spots_.push_back({{Ref(FieldKind::kSourceIon, Water::kMash, chemistry::Index(ion.ion))},
                      AddMessage(box, "SourceMessage" + std::string(ion.symbol)),
                      false});
    report->addRow(spots_.back().line);
  }
  bicarbonateLabel_ =
      qobject_cast<QLabel*>(report->labelForField(source_[chemistry::Index(Ion::kBicarbonate)]));
  alkalinityForm_ = new QComboBox(box);
  alkalinityForm_->setObjectName(QStringLiteral("AlkalinityForm"));
  alkalinityForm_->setAccessibleName(QStringLiteral("The sixth figure is"));
  alkalinityForm_->addItem(QStringLiteral("Bicarbonate (HCO3)"), QStringLiteral("bicarbonate"));
  alkalinityForm_->addItem(QStringLiteral("Alkalinity as CaCO3"), QStringLiteral("caco3"));
  storedAlkalinityForm_ =
      new StoredChoice(*this, alkalinityForm_, "Alkalinity Form", "bicarbonate");
  report->addRow(QStringLiteral("The sixth figure is"), alkalinityForm_);
  cations_ = AddResultCell(box, "CationsResult", QStringLiteral("Cations, mEq/L"));
  anions_ = AddResultCell(box, "AnionsResult", QStringLiteral("Anions, mEq/L"));
  balance_ = AddResultCell(box, "IonBalanceResult", QStringLiteral("Ion balance, %"));
  report->addRow(QStringLiteral("Cations, mEq/L"), cations_);
  report->addRow(QStringLiteral("Anions, mEq/L"), anions_);
  report->addRow(QStringLiteral("Ion balance, %"), balance_);
  spots_.push_back({{Ref(FieldKind::kSourceReport)}, AddMessage(box, "IonBalanceMessage"), false});
  report->addRow(spots_.back().line);
  // The brewer's own profiles: the report saved under a name, for reuse here and as a target.
  own_ = new SavedProfiles(*this, report, [this](QString* why) { return Report(why); });
  connect(own_, &SavedProfiles::Use, this,
          [this](const chemistry::NamedProfile& profile) { UseProfile(profile); });
  connect(own_, &SavedProfiles::Listed, this, [this](const QString& deleted) {
    if (target_) ListTargets(deleted);
  });
  return box;
}

QWidget* WaterChemistryWindow::AdditionsSection(QWidget* page) {
  // Dilution, salts and acids, a column for each water.
  auto* box = new QGroupBox(QStringLiteral("Additions"), page);
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel(QStringLiteral("Mash"), box), 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Sparge"), box), 0, 2);
  int r = 1;
  // A row: label, the control names' part, the store's key after "mash-" or "sparge-" (the
  // command line's option), the name before " (mash)" an earlier version stored it under.
  const auto addPair = [&](const std::string& label, const std::string& name,
                           const std::string& key, const std::string& former,
                           std::array<TCustomEdit*, 2>& into, std::vector<FieldRef> refs) {
    auto* caption = new QLabel(Utf8(label), box);
    grid->addWidget(caption, r, 0);
    for (std::size_t w = 0; w < 2; ++w) {
      const std::string water(kWaterNames[w]);
      const std::string spoken = former + " (" + water + ")";
      into[w] = AddInputCell(box,
                             {"Edit" + name + std::string(kWaterLabels[w]), Utf8(spoken),
                              water + "-" + key, Measure::kSame, "0", spoken},
                             Utf8(spoken));
      grid->addWidget(into[w], r, static_cast<int>(w) + 1);
    }
    MessageLine* line = AddMessage(box, name + "Message");
    grid->addWidget(line, r + 1, 0, 1, 3);
    spots_.push_back({std::move(refs), line, true});
    r += 2;
    return std::pair{caption, line};
  };
  addPair("Dilution, % distilled or RO water", "Dilution", "dilution", "Dilution", dilution_,
          {Ref(FieldKind::kDilution, Water::kMash), Ref(FieldKind::kDilution, Water::kSparge)});
  for (const chemistry::SaltInfo& salt : kSalts) {
    const std::size_t s = chemistry::Index(salt.salt);
    std::array<TCustomEdit*, 2> pair{};
    std::string name(salt.name);
    std::erase(name, ' ');
    const auto [caption, line] =
        addPair(std::string(salt.name), name, std::string(salt.key), std::string(salt.name), pair,
                {Ref(FieldKind::kSaltGrams, Water::kMash, s),
                 Ref(FieldKind::kSaltGrams, Water::kSparge, s)});
    caption->setToolTip(Utf8(salt.formula) + QStringLiteral(", grams"));
    saltMessages_[s] = line;
    salts_[0][s] = pair[0];
    salts_[1][s] = pair[1];
  }
  for (std::size_t a = 0; a < 2; ++a) {
    std::array<TCustomEdit*, 2> pair{};
    addPair(std::string(kAcidNames[a]) + ", mL", std::string(kAcidKeys[a]) + "Acid",
            std::string(kAcidOptions[a]) + "-acid", std::string(kAcidNames[a]), pair,
            {Ref(FieldKind::kAcidMl, Water::kMash, a), Ref(FieldKind::kAcidMl, Water::kSparge, a)});
    acidMl_[0][a] = pair[0];
    acidMl_[1][a] = pair[1];
  }
  return box;
}

QWidget* WaterChemistryWindow::StrengthsSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Acid strengths"), page);
  auto* acids = new QFormLayout(box);
  constexpr std::array<std::string_view, 2> kStrengths{"88", "10"};
  for (std::size_t a = 0; a < 2; ++a) {
    acidStrength_[a] =
        AddInput(acids, {"Edit" + std::string(kAcidKeys[a]) + "Strength",
                         Utf8(kAcidNames[a]) + QStringLiteral(" strength, %"),
                         std::string(kAcidOptions[a]) + "-strength", Measure::kSame,
                         std::string(kStrengths[a]), std::string(kAcidNames[a]) + " Strength"});
    spots_.push_back({{Ref(FieldKind::kAcidStrength, Water::kMash, a)},
                      AddMessage(box, std::string(kAcidKeys[a]) + "StrengthMessage"),
                      false});
    acids->addRow(spots_.back().line);
  }
  acidMaltContent_ =
      AddInput(acids, {"EditAcidMaltContent", QStringLiteral("Acid malt's lactic acid, %"),
                       "acid-malt-content", Measure::kSame, "2", "Acid Malt Content"});
  spots_.push_back({{Ref(FieldKind::kAcidMaltContent)}, AddMessage(box, "AcidMaltMessage"), false});
  acids->addRow(spots_.back().line);
  return box;
}

QWidget* WaterChemistryWindow::GristSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Grist"), page);
  auto* column = new QVBoxLayout(box);
  grist_ = new CompanionTable(*this, QStringLiteral("Malt"), kMaxMalts);
  const auto named = [](std::string_view what) {
    return
        [what](std::size_t malt) { return "Malt" + std::to_string(malt + 1) + std::string(what); };
  };
  const auto valueName = [](std::string_view what) {
    return [what](std::size_t malt) {
      return "Malt " + std::to_string(malt + 1) + " " + std::string(what);
    };
  };
  const auto empty = [](std::size_t) { return std::string(); };
  grist_->AddTyped(
      QStringLiteral("Weight"), QStringLiteral("weight"),
      [](UnitSystem units) -> std::string_view {
        return units == UnitSystem::kMetric ? "kg" : "lb";
      },
      Measure::kPounds, named("Weight"), valueName("Weight"), empty);
  grist_->AddTyped(QStringLiteral("Colour"), QStringLiteral("colour"), {}, Measure::kSame,
                   named("Colour"), valueName("Colour"), empty);
  grist_->AddChoice(QStringLiteral("Colour unit"), QStringLiteral("colour unit"),
                    {{QStringLiteral("\u00B0L"), QStringLiteral("lovibond")},
                     {QStringLiteral("EBC"), QStringLiteral("ebc")}},
                    named("ColourUnitText"), valueName("Colour Unit"), "lovibond");
  std::vector<CompanionTable::Item> kinds;
  for (std::size_t k = 0; k < kKindKeys.size(); ++k) {
    kinds.push_back({Utf8(kKindLabels[k]), Utf8(kKindKeys[k])});
  }
  grist_->AddChoice(QStringLiteral("Kind"), QStringLiteral("kind"), std::move(kinds),
                    named("KindText"), valueName("Kind"), "base");
  gristView_ = new CompanionTableView(
      grist_, {QStringLiteral("-1000.25"), QStringLiteral("-1000.25"), {}, {}}, box);
  gristView_->setObjectName(QStringLiteral("Grist"));
  gristView_->setAccessibleName(QStringLiteral("Grist"));
  column->addWidget(gristView_);
  for (std::size_t i = 0; i < kMaxMalts; ++i) {
    maltMessages_[i] = AddMessage(box, "Malt" + std::to_string(i + 1) + "Message");
    column->addWidget(maltMessages_[i]);
  }
  auto* form = new QFormLayout;
  gristWeight_ = AddResultCell(box, "GristWeightResult", QStringLiteral("Grist weight"));
  form->addRow(QStringLiteral("Grist weight"), gristWeight_);
  spots_.push_back({{Ref(FieldKind::kGrist)}, AddMessage(box, "GristMessage"), false});
  form->addRow(spots_.back().line);
  column->addLayout(form);
  return box;
}

QWidget* WaterChemistryWindow::PhSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Mash pH"), page);
  auto* ph = new QFormLayout(box);
  gristPh_ = AddResultCell(box, "GristPhResult", QStringLiteral("Grist pH in distilled water"));
  ph->addRow(QStringLiteral("Grist pH in distilled water"), gristPh_);
  mashPh_ = AddResultCell(box, "MashPhResult", QStringLiteral("Estimated mash pH"));
  mashPhError_ =
      AddResultCell(box, "MashPhErrorResult",
                    QStringLiteral("Expected error of the estimated mash pH, \u00B1 pH"));
  auto* estimate = new QHBoxLayout;
  estimate->addWidget(mashPh_, 1);
  estimate->addWidget(new QLabel(QStringLiteral("\u00B1"), box));
  estimate->addWidget(mashPhError_, 1);
  ph->addRow(QStringLiteral("Estimated mash pH (room temperature)"), estimate);
  targetPh_ = AddInput(ph, {"EditTargetPh", QStringLiteral("Target mash pH"), "target-ph",
                            Measure::kSame, "5.4", "Target pH"});
  spots_.push_back({{Ref(FieldKind::kTargetPh)}, AddMessage(box, "TargetPhMessage"), false});
  ph->addRow(spots_.back().line);
  for (std::size_t a = 0; a < 2; ++a) {
    const QString label =
        Utf8(kAcidNames[a]) + QStringLiteral(" for the target, mL at its strength");
    acidForTarget_[a] = AddResultCell(box, std::string(kAcidKeys[a]) + "ForTargetResult", label);
    ph->addRow(label, acidForTarget_[a]);
  }
  return box;
}

QWidget* WaterChemistryWindow::ProfilesSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Water profiles"), page);
  auto* column = new QVBoxLayout(box);
  profiles_ = new CompanionTable(*this, QString(), kProfileRows);
  std::vector<QString> rows;
  for (std::size_t row = 0; row < kProfileRows; ++row) {
    rows.push_back(row < kIonCount ? Utf8(kIons[row].name) + QStringLiteral(", mg/L")
                                   : Utf8(kDerivedLabels[row - kIonCount]));
  }
  profiles_->SetRowHeaders(rows);
  profiles_->SetCellNames([rows](std::size_t row, int water) {
    return Utf8(kProfileWaters[static_cast<std::size_t>(water)]) + QStringLiteral(" water ") +
           rows[row];
  });
  for (std::string_view water : kProfileWaters) profiles_->AddResult(Utf8(water), Utf8(water));
  auto* view =
      new CompanionTableView(profiles_, std::vector<QString>(3, QStringLiteral("-1000.25")), box);
  view->setObjectName(QStringLiteral("WaterProfiles"));
  view->setAccessibleName(QStringLiteral("Water profiles"));
  column->addWidget(view);
  return box;
}

QWidget* WaterChemistryWindow::SolverSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Salt solver"), page);
  auto* solver = new QVBoxLayout(box);
  auto* targetRow = new QHBoxLayout;
  target_ = new QComboBox(box);
  target_->setObjectName(QStringLiteral("SolverTarget"));
  target_->setAccessibleName(QStringLiteral("Target profile"));
  for (const chemistry::BuiltInProfile& profile : chemistry::BuiltInProfiles()) {
    target_->addItem(Utf8(profile.name), Utf8(profile.key));
    target_->setItemData(target_->count() - 1, Utf8(profile.source), Qt::ToolTipRole);
  }
  storedTarget_ =
      new StoredChoice(*this, target_, "Solver Target", chemistry::BuiltInProfiles().front().key);
  auto* targetLabel = new QLabel(QStringLiteral("&Target profile"), box);
  targetLabel->setBuddy(target_);
  targetRow->addWidget(targetLabel);
  targetRow->addWidget(target_, 1);
  solve_ = new QPushButton(QStringLiteral("&Solve"), box);
  solve_->setObjectName(QStringLiteral("Solve"));
  solve_->setAccessibleName(QStringLiteral("Solve the salts for the target profile"));
  targetRow->addWidget(solve_);
  solver->addLayout(targetRow);
  auto* allowedGrid = new QGridLayout;
  std::vector<QCheckBox*> boxes;
  std::vector<QString> keys;
  for (const chemistry::SaltInfo& salt : kSalts) {
    const std::size_t s = chemistry::Index(salt.salt);
    auto* check = new QCheckBox(Utf8(salt.name), box);
    check->setObjectName(Utf8("Allow" + std::string(salt.key)));
    check->setAccessibleName(QStringLiteral("Allow ") + Utf8(salt.name));
    allowedGrid->addWidget(check, static_cast<int>(s / 4), static_cast<int>(s % 4));
    allowed_[s] = check;
    boxes.push_back(check);
    keys.push_back(Utf8(salt.key));
  }
  new StoredChoice(*this, std::move(boxes), std::move(keys), "Solver Salts",
                   "gypsum,calcium-chloride,epsom-salt,table-salt,baking-soda");
  solver->addLayout(allowedGrid);
  solver->addWidget(new QLabel(QStringLiteral("Left from the target, mg/L"), box));
  leftover_ = new CompanionTable(*this, QString(), 2);
  leftover_->SetRowHeaders({Utf8(kWaterLabels[0]), Utf8(kWaterLabels[1])});
  leftover_->SetCellNames([](std::size_t water, int ion) {
    return Utf8(kWaterLabels[water]) + QStringLiteral(" water ") +
           Utf8(kIons[static_cast<std::size_t>(ion)].name) +
           QStringLiteral(" left from the target, mg/L");
  });
  for (const chemistry::IonInfo& ion : kIons)
    leftover_->AddResult(Utf8(ion.symbol), Utf8(ion.name));
  auto* view = new CompanionTableView(
      leftover_, std::vector<QString>(kIonCount, QStringLiteral("-1000.25")), box);
  view->setObjectName(QStringLiteral("Leftover"));
  view->setAccessibleName(QStringLiteral("Left from the target, mg/L"));
  solver->addWidget(view);
  solverMessages_ = AddMessage(box, "SolverMessages");
  solver->addWidget(solverMessages_);
  connect(solve_, &QPushButton::clicked, this, [this] { Solve(); });
  ListTargets({});
  return box;
}

chemistry::ChemistryInputs WaterChemistryWindow::Inputs(std::vector<std::size_t>* maltRows) const {
  chemistry::ChemistryInputs inputs;
  for (std::size_t i = 0; i < kIonCount; ++i) inputs.source[i] = Text(source_[i]);
  inputs.alkalinityForm = storedAlkalinityForm_->Key() == u"caco3"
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
    const std::string weight = grist_->Text(i, kWeight).toStdString();
    const std::string colour = grist_->Text(i, kColour).toStdString();
    if (weight.empty() && colour.empty()) continue;
    chemistry::MaltInput malt;
    malt.weight = weight;
    malt.colour = colour;
    malt.colourUnit = grist_->Text(i, kColourUnit) == u"ebc" ? chemistry::ColourUnit::kEbc
                                                             : chemistry::ColourUnit::kLovibond;
    malt.kind = chemistry::MaltKindByKey(grist_->Text(i, kKind).toStdString())
                    .value_or(chemistry::MaltKind::kBase);
    inputs.grist.push_back(std::move(malt));
    if (maltRows) maltRows->push_back(i);
  }
  inputs.targetPh = Text(targetPh_);
  return inputs;
}

void WaterChemistryWindow::Recompute() {
  if (bicarbonateLabel_) {
    const QString label = storedAlkalinityForm_->Key() == u"caco3"
                              ? QStringLiteral("Alkalinity as CaCO3")
                              : QStringLiteral("Bicarbonate (HCO3)");
    if (bicarbonateLabel_->text() != label) bicarbonateLabel_->setText(label);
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
    const int at = static_cast<int>(w);
    for (std::size_t i = 0; i < kIonCount; ++i) {
      profiles_->SetResult(i, at, p.ions[i].brewDay, p.ions[i].full);
    }
    const std::array<const ShownValue*, 6> derived{&p.sulfateToChloride, &p.hardness,
                                                   &p.alkalinity,        &p.alkalinityAfterAcids,
                                                   &p.residualMeq,       &p.residualCaCO3};
    for (std::size_t d = 0; d < derived.size(); ++d) {
      profiles_->SetResult(kIonCount + d, at, derived[d]->brewDay, derived[d]->full);
    }
  }
  ShowResult(cations_, results_.cations);
  ShowResult(anions_, results_.anions);
  ShowResult(balance_, results_.ionBalance);
  ShowResult(gristWeight_, results_.gristWeight);
  ShowResult(gristPh_, results_.gristPh);
  ShowResult(mashPh_, results_.mashPh);
  ShowResult(mashPhError_, results_.mashPhError);
  for (std::size_t a = 0; a < 2; ++a) ShowResult(acidForTarget_[a], results_.acidForTarget[a]);
  ShowMessages(maltRows);
}

void WaterChemistryWindow::ShowMessages(const std::vector<std::size_t>& maltRows) {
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
    spot.line->Show(lines.join(u'\n'));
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
    maltMessages_[i]->Show(
        lines.isEmpty() ? QString() : QStringLiteral("Malt %1: ").arg(i + 1) + lines.join(u'\n'));
  }
  // What no field here holds (the main window's volumes): below everything, with its name.
  QStringList rest;
  for (std::size_t m = 0; m < results_.messages.size(); ++m) {
    if (!told[m]) rest.append(Named(results_.messages[m]));
  }
  messages_->Show(rest.join(u'\n'));
}

std::optional<chemistry::NamedProfile> WaterChemistryWindow::Report(QString* why) const {
  chemistry::NamedProfile profile;
  for (std::size_t i = 0; i < kIonCount; ++i) profile.ions[i] = Text(source_[i]);
  // A target's sixth figure is bicarbonate: a report given as alkalinity is saved converted.
  if (storedAlkalinityForm_->Key() == u"caco3") {
    const bool converted = RunGuarded(
        [&] {
          profile.ions[kIonCount - 1] = NumberToText(TextToNumber(profile.ions[kIonCount - 1]) *
                                                     chemistry::BicarbonatePerAlkalinity());
        },
        [](auto) {});
    if (!converted) {
      *why = QStringLiteral("The alkalinity is not a number: the report cannot be saved");
      return std::nullopt;
    }
  }
  return profile;
}

void WaterChemistryWindow::UseProfile(const chemistry::NamedProfile& profile) {
  Quietly([&] {
    storedAlkalinityForm_->Choose(QStringLiteral("bicarbonate"));
    for (std::size_t i = 0; i < kIonCount; ++i) {
      RunGuarded([&] { source_[i]->SetText(QString::fromStdString(profile.ions[i])); },
                 [](auto) {});
    }
  });
}

void WaterChemistryWindow::ListTargets(const QString& deleted) {
  Quietly(
      [&] {
        for (int i = target_->count() - 1; i >= 0; --i) {
          if (target_->itemData(i).toString().startsWith(kOwnPrefix)) target_->removeItem(i);
        }
        for (const chemistry::NamedProfile& profile : own_->List()) {
          const QString name = QString::fromStdString(profile.name);
          target_->addItem(name, kOwnPrefix.toString() + name);
          target_->setItemData(target_->count() - 1, QStringLiteral("Your own profile"),
                               Qt::ToolTipRole);
        }
        if (!deleted.isEmpty() && storedTarget_->Key() == kOwnPrefix.toString() + deleted) {
          storedTarget_->Choose(Utf8(chemistry::BuiltInProfiles().front().key));
        }
        storedTarget_->Restore();
      },
      false);
}

void WaterChemistryWindow::Solve() {
  chemistry::SolverRequest request;
  const QString key = storedTarget_->Key();
  if (key.startsWith(kOwnPrefix)) {
    std::optional<chemistry::NamedProfile> own =
        own_->Find(key.mid(kOwnPrefix.size()).toStdString());
    if (!own) return;
    request.target = std::move(*own);
  } else {
    const chemistry::BuiltInProfile* profile = chemistry::BuiltInProfileByKey(key.toStdString());
    if (!profile) return;
    request.target = chemistry::ToNamedProfile(*profile);
  }
  for (std::size_t s = 0; s < kSaltCount; ++s) request.allowed[s] = allowed_[s]->isChecked();
  chemistry::SolverOutcome outcome;
  const bool solved = RunGuarded(
      [&] {
        outcome =
            chemistry::SolveSalts(Inputs(nullptr), chemistry::FromHeld(Held(), Units()), request);
      },
      [](auto) {});
  if (!solved) return;
  // The rounded grams go in as typed ones: stored, and computed like any other text.
  Quietly([&] {
    for (std::size_t w = 0; w < 2; ++w) {
      for (std::size_t s = 0; s < kSaltCount; ++s) {
        RunGuarded(
            [&] {
              salts_[w][s]->SetText(
                  QString::fromStdString(outcome.inputs.additions[w].saltGrams[s]));
            },
            [](auto) {});
      }
    }
  });
  for (std::size_t w = 0; w < 2; ++w) {
    for (std::size_t i = 0; i < kIonCount; ++i) {
      leftover_->SetResult(w, static_cast<int>(i), outcome.remaining[w][i].brewDay,
                           outcome.remaining[w][i].full);
    }
  }
  QStringList lines;
  for (const chemistry::FieldMessage& message : outcome.messages) lines.append(Named(message));
  solverMessages_->Show(lines.join(u'\n'));
}

}  // namespace hopvale
