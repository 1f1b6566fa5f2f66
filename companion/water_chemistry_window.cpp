/*
 * Builds the water chemistry page and runs its cycle of reading, computing and showing. The
 * section methods make the controls and register their message lines in spots_, so that a message
 * finds the field it is about. Recompute gathers the typed texts through Inputs, fills results_
 * and spreads it over the cells, the profile table, the chart, the summary and the message lines.
 * The salt solver runs from its own button; its grams reach the salt fields through ApplySolved,
 * and beforeApply_ holds the earlier texts for UndoApply. Code that sets several controls does so
 * inside Quietly.
 */
#include "companion/water_chemistry_window.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStringList>
#include <QVBoxLayout>
#include <cctype>
#include <string>

#include "calc/number_text.h"
#include "chemistry/brew_day_summary.h"
#include "chemistry/chemistry_fields.h"
#include "chemistry/ion_bars.h"
#include "chemistry/profiles.h"
#include "chemistry/result_rows.h"
#include "chemistry/solver_choices.h"
#include "chemistry/water_factors.h"
#include "companion/companion_table.h"
#include "companion/companion_table_view.h"
#include "companion/ion_chart.h"
#include "companion/message_line.h"
#include "companion/saved_profiles.h"
#include "companion/solver_results.h"
#include "companion/stored_choice.h"
#include "companion/summary_box.h"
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

constexpr std::array<std::string_view, 2> kWaterLabels{"Mash", "Sparge"};
constexpr std::array<std::string_view, 3> kProfileWaters{"Mash", "Sparge", "Kettle"};
// This array, kAcidKeys and kAcidOptions share one order, and the position is also the acid's
// index in a FieldRef. A change of order has to be made in the three arrays and in the chemistry
// tables together.
constexpr std::array<std::string_view, 2> kAcidNames{"Lactic acid", "Phosphoric acid"};
constexpr std::array<std::string_view, 2> kAcidKeys{"Lactic", "Phosphoric"};
constexpr std::array<std::string_view, 2> kAcidOptions{"lactic", "phosphoric"};
constexpr std::array<std::string_view, 5> kKindKeys{"base", "crystal", "roasted", "acidulated",
                                                    "kilned"};
constexpr std::array<std::string_view, 5> kKindLabels{"Base", "Crystal/caramel", "Roasted",
                                                      "Acidulated", "Kilned (Munich, aromatic)"};

// Kinds that have no water or no index keep the defaults. TextAt and spots_ look fields up by the
// whole ref, so a ref built here has to equal the table's in its three parts. Ref(kSourceIon,
// kMash, 5) is the sixth source ion, bicarbonate.
FieldRef Ref(FieldKind kind, Water water = Water::kMash, std::size_t index = 0) {
  return {kind, water, static_cast<std::uint16_t>(index)};
}

// A message's field by name, as a sentence starts it: "Mash gypsum: ...".
QString Named(const chemistry::FieldMessage& message) {
  std::string name = chemistry::FieldName(message.about);
  // toupper is defined for unsigned char values and EOF, hence the inner cast; a plain char may be
  // negative for a byte beyond ASCII.
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return Utf8(name) + QStringLiteral(": ") + Utf8(message.text);
}

// The table's row of a typed text.
const chemistry::ChemistryText& TextAt(FieldRef ref) {
  // Searches both tables in turn and returns a reference into them, so the row outlives the call.
  // A new input needs its row in one of them, or it would take the label and the store key of the
  // first row.
  for (const chemistry::ChemistryText& text : chemistry::kChemistryTexts) {
    if (text.ref == ref) return text;
  }
  for (const chemistry::ChemistryText& text : chemistry::kChemistryLaterTexts) {
    if (text.ref == ref) return text;
  }
  return chemistry::kChemistryTexts.front();  // every input the window shows has its row
}

// A typed text of the table in the control called name. Its value is kept under its key: the
// names an earlier version kept these under were cut from their labels ("Gypsum (mash)"), so
// they are read once, where the key holds nothing, and written back under the key. Its unit is
// the same in both systems, so its label says it once.
CompanionField Typed(FieldRef ref, std::string name) {
  const FieldRow& row = TextAt(ref).row;
  CompanionField field = FieldOf(row, std::move(name));
  field.label = WithUnit(Utf8(row.label), row.unit.us);
  field.valueName = std::string(StoreName(row));
  field.formerName = std::string(row.formerStoreName);
  field.unit = {};
  return field;
}

// A result's row of the table, by its key.
const FieldRow& ResultRow(std::string_view key) {
  return chemistry::kChemistryResults.at(RowWithKey(chemistry::kChemistryResults, key));
}
QString ResultLabel(std::string_view key) {
  const FieldRow& row = ResultRow(key);
  return WithUnit(Utf8(row.label), row.unit.us);
}

// The solver-target key of an own profile: its name after this prefix, which no built-in key has.
constexpr QStringView kOwnPrefix = u"own:";

}  // namespace

WaterChemistryWindow::WaterChemistryWindow(QWidget* owner)
    : CompanionWindow(owner, QStringLiteral("WaterChemistryForm"),
                      QStringLiteral("Water Chemistry"), chemistry::kChemistryStoreKey) {
  // Made in the window, so that everything on it is built (and measured) in the window's style.
  auto* page = new QWidget(this);
  auto* column = new QVBoxLayout(page);
  // The order of these calls is the order on the page, and one dependency hides in it:
  // ReportSection makes own_, which ListTargets reads at the end of SolverSection. The report
  // therefore has to be built before the solver.
  column->addWidget(ReportSection(page));
  column->addWidget(AdditionsSection(page));
  column->addWidget(StrengthsSection(page));
  column->addWidget(GristSection(page));
  column->addWidget(PhSection(page));
  column->addWidget(KettleSection(page));
  // The waters' ions drawn, then their figures.
  chart_ = new IonChart(page);
  column->addWidget(ChartBox(QStringLiteral("Ions side by side"), chart_, page));
  column->addWidget(ProfilesSection(page));
  column->addWidget(SolverSection(page));
  messages_ = AddMessage(page, "ChemistryMessages");
  column->addWidget(messages_);
  column->addStretch(1);
  // The answers first, in view whatever the window's size: the page below holds their detail.
  summary_ = new SummaryBox(QStringLiteral("Brew day"), QStringLiteral("ChemistrySummary"), this);
  SetPage(page, summary_);
  // F6's sections, as they are read: the answers, the report, the grist, the mash pH and the
  // acid for it, the waters' profiles, the messages.
  AddSection({summary_});
  // The ion fields are copied into a vector of plain widget pointers, which makes the whole report
  // one stop for F6.
  AddSection(std::vector<QWidget*>(source_.begin(), source_.end()));
  AddSection({gristView_});
  AddSection({mashPh_});
  // The view is a local of ProfilesSection, so it is found again by its object name. Renaming it
  // there without changing this line would put a null pointer into the section.
  AddSection({findChild<QWidget*>(QStringLiteral("WaterProfiles"))});
  AddMessagesSection();
}

// What reaches the beer past the mash: the kettle salts, the sparge water's pH and acid, the
// finished beer's ions and those of every water outside their usual ranges.
QWidget* WaterChemistryWindow::KettleSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Sparge, kettle and finished beer"), page);
  auto* form = new QFormLayout(box);
  // Position t joins later_ to kChemistryLaterTexts. Inputs walks the same pair again to put each
  // text back under its ref, so the table's order can change without touching either loop.
  for (std::size_t t = 0; t < later_.size(); ++t) {
    const chemistry::ChemistryText& text = chemistry::kChemistryLaterTexts[t];
    QString name = Utf8(text.row.key);
    name.remove(u'-');
    later_[t] = AddInput(form, Typed(text.ref, "Edit" + name.toStdString()));
    MessageLine* line = AddMessage(box, "Message" + name.toStdString());
    spots_.Add({text.ref}, line);
    form->addRow(line);
  }
  // Position r ties laterResults_ to kChemistryLaterResults. Recompute fills these cells from a
  // hand-written list, which has to keep the table's order.
  for (std::size_t r = 0; r < laterResults_.size(); ++r) {
    const FieldRow& row = chemistry::kChemistryLaterResults[r];
    QString name = Utf8(row.key);
    // Hyphens and dots are left out of the object name: a key of the form "a.b-c" gives
    // "abcResult".
    name.remove(u'-');
    name.remove(u'.');
    const QString label = WithUnit(Utf8(row.label), row.unit.us);
    laterResults_[r] = AddResultCell(box, name.toStdString() + "Result", label);
    form->addRow(label, laterResults_[r]);
  }
  ranges_ = AddMessage(box, "RangeMessages");
  form->addRow(ranges_);
  return box;
}

QWidget* WaterChemistryWindow::ReportSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Source water report, mg/L"), page);
  auto* report = new QFormLayout(box);
  for (const chemistry::IonInfo& ion : kIons) {
    const FieldRef ref = Ref(FieldKind::kSourceIon, Water::kMash, chemistry::Index(ion.ion));
    // The ion's own index picks the slot, not the loop's position, so source_[i] stays the ion
    // that Inputs and the profiles mean by i, even if kIons lists them in another order.
    source_[chemistry::Index(ion.ion)] =
        AddInput(report, Typed(ref, "EditSource" + std::string(ion.symbol)));
    MessageLine* line = AddMessage(box, "SourceMessage" + std::string(ion.symbol));
    spots_.Add({ref}, line);
    report->addRow(line);
  }
  // The form layout made this label when the row was added, so it can be fetched only after that.
  // It is kept because Recompute renames it when the alkalinity form changes.
  bicarbonateLabel_ =
      qobject_cast<QLabel*>(report->labelForField(source_[chemistry::Index(Ion::kBicarbonate)]));
  alkalinityForm_ = new QComboBox(box);
  alkalinityForm_->setObjectName(QStringLiteral("AlkalinityForm"));
  const FieldRow& form = chemistry::Info(chemistry::ChemistryChoice::kAlkalinityForm);
  alkalinityForm_->setAccessibleName(Utf8(form.label));
  alkalinityForm_->addItem(Utf8(TextAt(Ref(FieldKind::kSourceIon, Water::kMash, 5)).row.label),
                           QStringLiteral("bicarbonate"));
  alkalinityForm_->addItem(Utf8(chemistry::kAlkalinityText.row.label), QStringLiteral("caco3"));
  // Bound after the items are in. Adding the first item to an empty combo box changes its current
  // index, and an earlier binding would take that for the user's choice. The other combo boxes
  // here follow the same order.
  storedAlkalinityForm_ =
      new StoredChoice(*this, alkalinityForm_, StoreName(form), form.defaultText.us);
  report->addRow(Utf8(form.label), alkalinityForm_);
  const FieldRow& treatment = chemistry::Info(chemistry::ChemistryChoice::kSourceTreatment);
  auto* treatmentBox = new QComboBox(box);
  treatmentBox->setObjectName(QStringLiteral("SourceTreatment"));
  treatmentBox->setAccessibleName(Utf8(treatment.label));
  // The item data are the stored keys. Inputs compares with "boiled" and takes any other key as no
  // treatment, so the words shown can change freely but the keys cannot.
  treatmentBox->addItem(QStringLiteral("As reported"), QStringLiteral("none"));
  treatmentBox->addItem(QStringLiteral("Boiled (decarbonated)"), QStringLiteral("boiled"));
  storedTreatment_ =
      new StoredChoice(*this, treatmentBox, StoreName(treatment), treatment.defaultText.us);
  report->addRow(Utf8(treatment.label), treatmentBox);
  const auto result = [&](const char* name, std::string_view key) {
    QLineEdit* cell = AddResultCell(box, name, ResultLabel(key));
    report->addRow(ResultLabel(key), cell);
    return cell;
  };
  cations_ = result("CationsResult", "source.cations");
  anions_ = result("AnionsResult", "source.anions");
  balance_ = result("IonBalanceResult", "source.ion-balance");
  MessageLine* balanceLine = AddMessage(box, "IonBalanceMessage");
  spots_.Add({Ref(FieldKind::kSourceReport)}, balanceLine);
  report->addRow(balanceLine);
  // The brewer's own profiles: the report saved under a name, for reuse here and as a target.
  own_ = new SavedProfiles(*this, report, [this](QString* why) { return Report(why); });
  connect(own_, &SavedProfiles::Use, this,
          [this](const chemistry::NamedProfile& profile) { UseProfile(profile); });
  // The list of own profiles may change before SolverSection has made target_. Nothing is lost by
  // skipping it then, because SolverSection calls ListTargets itself. The name passed on lets
  // ListTargets replace a target that was just deleted.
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
  // Row 0 holds the column headings.
  int r = 1;
  // A row: its caption, the control names' part, the mash's and the sparge's texts.
  const auto addPair = [&](const std::string& label, const std::string& name,
                           std::array<TCustomEdit*, 2>& into, std::vector<FieldRef> refs) {
    auto* caption = new QLabel(Utf8(label), box);
    grid->addWidget(caption, r, 0);
    // refs[0] has to be the mash's field and refs[1] the sparge's, in step with kWaterLabels. The
    // label becomes the end of the control's name, as in "EditDilutionMash".
    for (std::size_t w = 0; w < 2; ++w) {
      const CompanionField field = Typed(refs[w], "Edit" + name + std::string(kWaterLabels[w]));
      into[w] = AddInputCell(box, field, field.label);
      grid->addWidget(into[w], r, static_cast<int>(w) + 1);
    }
    MessageLine* line = AddMessage(box, name + "Message");
    grid->addWidget(line, r + 1, 0, 1, 3);
    // The line serves the mash's and the sparge's field: each message says which.
    spots_.Add(std::move(refs), line, [](const FieldRef& field, const QString& text) {
      // Uses the enum's value as the array index, which relies on the mash being 0 and the sparge
      // 1. The line is never given a field of the kettle, for which kWaterLabels has no entry.
      return Utf8(kWaterLabels[static_cast<std::size_t>(field.water)]) + QStringLiteral(": ") +
             text;
    });
    // A pair takes two grid rows, the fields and the message line under them: dilution has rows 1
    // and 2, the first salt rows 3 and 4.
    r += 2;
    return std::pair{caption, line};
  };
  addPair("Dilution, % distilled or RO water", "Dilution", dilution_,
          {Ref(FieldKind::kDilution, Water::kMash), Ref(FieldKind::kDilution, Water::kSparge)});
  for (const chemistry::SaltInfo& salt : kSalts) {
    const std::size_t s = chemistry::Index(salt.salt);
    std::array<TCustomEdit*, 2> pair{};
    std::string name(salt.name);
    // The name goes into object names such as "Edit...Mash" and "...Message", so its spaces are
    // taken out; the caption keeps them.
    std::erase(name, ' ');
    const auto [caption, line] = addPair(std::string(salt.name), name, pair,
                                         {Ref(FieldKind::kSaltGrams, Water::kMash, s),
                                          Ref(FieldKind::kSaltGrams, Water::kSparge, s)});
    caption->setToolTip(Utf8(salt.formula) + QStringLiteral(", grams"));
    saltMessages_[s] = line;
    // addPair fills an array by water for one salt, while salts_ is indexed by water first and
    // salt second, hence the turn here. The acids below do the same.
    salts_[0][s] = pair[0];
    salts_[1][s] = pair[1];
  }
  for (std::size_t a = 0; a < 2; ++a) {
    std::array<TCustomEdit*, 2> pair{};
    addPair(std::string(kAcidNames[a]) + ", mL", std::string(kAcidKeys[a]) + "Acid", pair,
            {Ref(FieldKind::kAcidMl, Water::kMash, a), Ref(FieldKind::kAcidMl, Water::kSparge, a)});
    acidMl_[0][a] = pair[0];
    acidMl_[1][a] = pair[1];
  }
  return box;
}

QWidget* WaterChemistryWindow::StrengthsSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Acid strengths"), page);
  auto* acids = new QFormLayout(box);
  for (std::size_t a = 0; a < 2; ++a) {
    // A strength belongs to the acid, not to a water, so it is filed once, under the mash. The
    // message ref below has to use the same water to be found.
    acidStrength_[a] = AddInput(acids, Typed(Ref(FieldKind::kAcidStrength, Water::kMash, a),
                                             "Edit" + std::string(kAcidKeys[a]) + "Strength"));
    MessageLine* line = AddMessage(box, std::string(kAcidKeys[a]) + "StrengthMessage");
    spots_.Add({Ref(FieldKind::kAcidStrength, Water::kMash, a)}, line);
    acids->addRow(line);
  }
  acidMaltContent_ =
      AddInput(acids, Typed(Ref(FieldKind::kAcidMaltContent), "EditAcidMaltContent"));
  MessageLine* maltLine = AddMessage(box, "AcidMaltMessage");
  spots_.Add({Ref(FieldKind::kAcidMaltContent)}, maltLine);
  acids->addRow(maltLine);
  return box;
}

QWidget* WaterChemistryWindow::GristSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Grist"), page);
  auto* column = new QVBoxLayout(box);
  grist_ = new CompanionTable(*this, QStringLiteral("Malt"), kMaxMalts);
  // Makes a function from a row's number to a component name. Rows count from 0 and names from 1:
  // row 0 with "Weight" gives "Malt1Weight".
  const auto named = [](std::string_view what) {
    return
        [what](std::size_t malt) { return "Malt" + std::to_string(malt + 1) + std::string(what); };
  };
  // The same for the store's value names, which keep their spaces: row 0 with "Weight" gives "Malt
  // 1 Weight". Changing this pattern would leave values already stored under names that are no
  // longer read.
  const auto valueName = [](std::string_view what) {
    return [what](std::size_t malt) {
      return "Malt " + std::to_string(malt + 1) + " " + std::string(what);
    };
  };
  const auto empty = [](std::size_t) { return std::string(); };
  // Each column from its row: stored as "Malt N " and the row's store name.
  for (const FieldRow& row : chemistry::kGristColumns) {
    // Columns are added in the order of kGristColumns, and the cells are read back through column
    // numbers such as kWeight and kKind, so the two have to stay in step.
    const QString label = Utf8(row.label);
    const std::string_view stored = StoreName(row);
    // A typed column gets a function for its unit, because weights and the like follow the unit
    // system; a choice column has items in place of a unit.
    if (row.quantity != Quantity::kChoice) {
      grist_->AddTyped(
          label, label.toLower(), [unit = row.unit](UnitSystem units) { return unit.In(units); },
          MeasureOf(row.quantity), named(stored), valueName(stored), empty);
      continue;
    }
    std::vector<CompanionTable::Item> items;
    // Compares addresses, not contents, to learn which column this is. It works because the loop
    // takes its row by reference: with a copy neither test would match, and every choice column
    // would get the malt kinds.
    if (&row == &chemistry::Info(chemistry::GristColumn::kColourUnit)) {
      items = {{QStringLiteral("\u00B0L"), QStringLiteral("lovibond")},
               {QStringLiteral("EBC"), QStringLiteral("ebc")}};
    } else if (&row == &chemistry::Info(chemistry::GristColumn::kStage)) {
      items = {{QStringLiteral("Mash"), QStringLiteral("mash")},
               {QStringLiteral("Steeped or late"), QStringLiteral("late")}};
    } else {
      // kKindKeys and kKindLabels are parallel: position k gives the stored key and the words
      // shown for it. The keys have to be ones MaltKindByKey knows, as Inputs turns them back into
      // kinds.
      for (std::size_t k = 0; k < kKindKeys.size(); ++k) {
        items.push_back({Utf8(kKindLabels[k]), Utf8(kKindKeys[k])});
      }
    }
    // The landed components' names: "Malt1ColourUnitText".
    QString component = Utf8(stored);
    component.remove(u' ');
    grist_->AddChoice(label, label.toLower(), std::move(items),
                      named((component + QStringLiteral("Text")).toStdString()), valueName(stored),
                      std::string(row.defaultText.us));
  }
  gristView_ = new CompanionTableView(
      grist_, {QStringLiteral("-1000.25"), QStringLiteral("-1000.25"), {}, {}}, box);
  gristView_->setObjectName(QStringLiteral("Grist"));
  gristView_->setAccessibleName(QStringLiteral("Grist"));
  column->addWidget(gristView_);
  // A malt's messages below the table, named by its row (ShowMessages gives each its row).
  for (std::size_t i = 0; i < kMaxMalts; ++i) {
    // The lines are made for every possible row at once, so that a malt typed later already has a
    // place for its messages. The number in the name and in the prefix is the row's plus one.
    maltMessages_[i] = AddMessage(box, "Malt" + std::to_string(i + 1) + "Message");
    spots_.Add(
        {Ref(FieldKind::kMaltWeight, Water::kMash, i), Ref(FieldKind::kMaltColour, Water::kMash, i),
         Ref(FieldKind::kMaltDistilledPh, Water::kMash, i)},
        maltMessages_[i], {}, QStringLiteral("Malt %1: ").arg(i + 1));
    column->addWidget(maltMessages_[i]);
  }
  auto* form = new QFormLayout;
  gristWeight_ = AddResultCell(box, "GristWeightResult", Utf8(ResultRow("grist.weight").label));
  form->addRow(Utf8(ResultRow("grist.weight").label), gristWeight_);
  // This caption is registered because its unit changes with the unit system; captions from
  // ResultLabel carry a fixed unit. The row has to be in the form before labelForField can find
  // its label.
  AddUnitCaption(
      qobject_cast<QLabel*>(form->labelForField(gristWeight_)),
      Utf8(ResultRow("grist.weight").label),
      [unit = ResultRow("grist.weight").unit](UnitSystem units) { return unit.In(units); });
  MessageLine* gristLine = AddMessage(box, "GristMessage");
  spots_.Add({Ref(FieldKind::kGrist)}, gristLine);
  form->addRow(gristLine);
  column->addLayout(form);
  return box;
}

QWidget* WaterChemistryWindow::PhSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Mash pH"), page);
  auto* ph = new QFormLayout(box);
  gristPh_ = AddResultCell(box, "GristPhResult", ResultLabel("grist.ph"));
  ph->addRow(ResultLabel("grist.ph"), gristPh_);
  mashPh_ = AddResultCell(box, "MashPhResult", ResultLabel("mash.ph"));
  mashPhError_ = AddResultCell(box, "MashPhErrorResult", ResultLabel("mash.ph-error"));
  // Puts the estimate and its error in one form row, with the plus-minus sign between them. The
  // error cell has no caption on the page, so its label reaches the user through the name given to
  // the cell.
  auto* estimate = new QHBoxLayout;
  estimate->addWidget(mashPh_, 1);
  estimate->addWidget(new QLabel(QStringLiteral("\u00B1"), box));
  estimate->addWidget(mashPhError_, 1);
  ph->addRow(ResultLabel("mash.ph"), estimate);
  targetPh_ = AddInput(ph, Typed(Ref(FieldKind::kTargetPh), "EditTargetPh"));
  MessageLine* phLine = AddMessage(box, "TargetPhMessage");
  spots_.Add({Ref(FieldKind::kTargetPh)}, phLine);
  ph->addRow(phLine);
  for (std::size_t a = 0; a < 2; ++a) {
    // Builds the result keys "target.lactic-acid" and "target.phosphoric-acid", so the entries of
    // kAcidOptions have to match the spelling in the results table.
    const QString label =
        ResultLabel(std::string("target.") + std::string(kAcidOptions[a]) + "-acid");
    acidForTarget_[a] = AddResultCell(box, std::string(kAcidKeys[a]) + "ForTargetResult", label);
    ph->addRow(label, acidForTarget_[a]);
  }
  return box;
}

QWidget* WaterChemistryWindow::ProfilesSection(QWidget* page) {
  auto* box = new QGroupBox(QStringLiteral("Water profiles"), page);
  auto* column = new QVBoxLayout(box);
  profiles_ = new CompanionTable(*this, QString(), kProfileRows);
  // The rows of each water's results in the table, the mash's first: "Mash water Ca", "Mash water
  // total hardness", ...; a row is named without its water, which its column says.
  const auto resultAt = [](std::size_t water, std::size_t row) -> const FieldRow& {
    // Relies on the layout of kChemistryResults: the waters' blocks follow each other from
    // "mash.calcium" on, mash, sparge, kettle, with kProfileRows rows apiece in the same order.
    // The sparge's first row thus lies kProfileRows after the mash's. A row inserted into one
    // block alone would shift the names of those after it.
    return chemistry::kChemistryResults.at(
        RowWithKey(chemistry::kChemistryResults, "mash.calcium") + water * kProfileRows + row);
  };
  std::vector<QString> rows;
  for (std::size_t row = 0; row < kProfileRows; ++row) {
    // Cuts the 11 characters of "Mash water ": "Mash water total hardness" becomes "Total
    // hardness". The labels of the mash's block have to start with these words and go on after
    // them, since the next line capitalises the first letter left.
    QString label = Utf8(resultAt(0, row).label).mid(QStringLiteral("Mash water ").size());
    label[0] = label[0].toUpper();
    rows.push_back(WithUnit(label, resultAt(0, row).unit.us));
  }
  profiles_->SetRowHeaders(rows);
  // A cell is named by the full label of its own water's row, so that a name heard without the
  // column heading still says which water it is. resultAt is captured by copy, because it is a
  // local of this method.
  profiles_->SetCellNames([resultAt](std::size_t row, int water) {
    const FieldRow& result = resultAt(static_cast<std::size_t>(water), row);
    return WithUnit(Utf8(result.label), result.unit.us);
  });
  // Columns come out as 0 mash, 1 sparge, 2 kettle; Recompute writes the waters by these numbers.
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
    target_->addItem(Utf8(chemistry::ProfileListed(profile)), Utf8(profile.key));
    // count() - 1 is the item just added. Its tooltip tells where the profile's figures come from.
    target_->setItemData(target_->count() - 1, Utf8(profile.source), Qt::ToolTipRole);
  }
  // The list shows each target with its figures; the closed box needs no room for the longest.
  target_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  target_->setMinimumContentsLength(28);
  // Only the built-in targets are in the list yet. A stored own profile can be shown once
  // ListTargets, at the end of this method, has added the own ones and restored the choice.
  storedTarget_ =
      new StoredChoice(*this, target_, "Solver Target", chemistry::DefaultSolverTarget());
  auto* targetLabel = new QLabel(QStringLiteral("&Target profile"), box);
  // The buddy makes the label's mnemonic, Alt+T, move the focus to the list.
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
    // Four boxes to a row: the salt with index 5 goes to row 1, column 1.
    allowedGrid->addWidget(check, static_cast<int>(s / 4), static_cast<int>(s % 4));
    allowed_[s] = check;
    // boxes and keys grow together, because StoredChoice pairs them by position. allowed_ is
    // indexed by salt instead, as Solve needs it.
    boxes.push_back(check);
    keys.push_back(Utf8(salt.key));
  }
  // No pointer is kept: the object is a child of the window, which deletes it, and Solve reads the
  // check boxes directly.
  new StoredChoice(*this, std::move(boxes), std::move(keys), "Solver Salts",
                   Info(chemistry::ChemistryChoice::kSolverSalts).defaultText.us);
  solver->addLayout(allowedGrid);
  solverResults_ = new SolverResults(*this, box, solver);
  targetRow->addWidget(solverResults_->ApplyButton());
  targetRow->addWidget(solverResults_->UndoButton());
  connect(solverResults_, &SolverResults::ApplyClicked, this, [this] { ApplySolved(); });
  connect(solverResults_, &SolverResults::UndoClicked, this, [this] { UndoApply(); });
  solverMessages_ = AddMessage(box, "SolverMessages");
  solver->addWidget(solverMessages_);
  connect(solve_, &QPushButton::clicked, this, [this] { Solve(); });
  // Comes last because it needs target_ filled and storedTarget_ made. The empty name says that no
  // profile was deleted.
  ListTargets({});
  return box;
}

// Copies the controls into plain inputs and leaves the numbers as typed text, so that the
// computation can report a bad one against its field. maltRows may be null; otherwise the table
// row of each malt taken is appended, so the caller passes an empty vector. With rows 0 and 2
// filled, the grist has two malts and maltRows is {0, 2}.
chemistry::ChemistryInputs WaterChemistryWindow::Inputs(std::vector<std::size_t>* maltRows) const {
  chemistry::ChemistryInputs inputs;
  for (std::size_t i = 0; i < kIonCount; ++i) inputs.source[i] = Text(source_[i]);
  // A key that is neither form reads as bicarbonate here. Recompute asks Usable afterwards and
  // throws the figures away in that case.
  inputs.alkalinityForm = storedAlkalinityForm_->Key() == u"caco3"
                              ? chemistry::AlkalinityForm::kAsCalciumCarbonate
                              : chemistry::AlkalinityForm::kBicarbonate;
  inputs.treatment = storedTreatment_->Key() == u"boiled" ? chemistry::SourceTreatment::kBoiled
                                                          : chemistry::SourceTreatment::kNone;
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
    // Weight and colour decide whether a row counts. One of them is enough to keep it, and a row
    // with nothing but a distilled pH or a changed choice is passed over.
    if (weight.empty() && colour.empty()) continue;
    chemistry::MaltInput malt;
    malt.weight = weight;
    malt.colour = colour;
    malt.colourUnit = grist_->Text(i, kColourUnit) == u"ebc" ? chemistry::ColourUnit::kEbc
                                                             : chemistry::ColourUnit::kLovibond;
    // An unknown kind falls back to base malt so that the inputs are complete; Recompute shows no
    // figures from such a row, as its kind is not usable.
    malt.kind = chemistry::MaltKindByKey(grist_->Text(i, kKind).toStdString())
                    .value_or(chemistry::MaltKind::kBase);
    malt.distilledPh = grist_->Text(i, kDistilledPh).toStdString();
    malt.stage = chemistry::MaltStageByKey(grist_->Text(i, kStage).toStdString())
                     .value_or(chemistry::MaltStage::kMash);
    inputs.grist.push_back(std::move(malt));
    // Appended in step with the grist, so that maltRows[n] is the row of grist[n].
    if (maltRows) maltRows->push_back(i);
  }
  inputs.targetPh = Text(targetPh_);
  for (std::size_t t = 0; t < later_.size(); ++t) {
    *chemistry::TextOf(inputs, chemistry::kChemistryLaterTexts[t].ref) = Text(later_[t]);
  }
  return inputs;
}

void WaterChemistryWindow::ShowImported(const chemistry::ChemistryInputs& inputs) {
  // One Quietly call around the whole import, so that no mixture of old and new fields is computed
  // on the way.
  Quietly([&] {
    const auto put = [](TCustomEdit* field, const std::string& text) {
      // SetText may throw; the empty handler drops the exception, so one field that fails leaves
      // the rest of the import going.
      RunGuarded([&] { field->SetText(QString::fromStdString(text)); }, [](auto) {});
    };
    for (std::size_t i = 0; i < kIonCount; ++i) put(source_[i], inputs.source[i]);
    storedAlkalinityForm_->Choose(inputs.alkalinityForm ==
                                          chemistry::AlkalinityForm::kAsCalciumCarbonate
                                      ? QStringLiteral("caco3")
                                      : QStringLiteral("bicarbonate"));
    for (std::size_t a = 0; a < 2; ++a) put(acidStrength_[a], inputs.acidStrength[a]);
    for (std::size_t w = 0; w < 2; ++w) {
      put(dilution_[w], inputs.additions[w].dilution);
      for (std::size_t s = 0; s < kSaltCount; ++s)
        put(salts_[w][s], inputs.additions[w].saltGrams[s]);
      for (std::size_t a = 0; a < 2; ++a) put(acidMl_[w][a], inputs.additions[w].acidMl[a]);
    }
    for (std::size_t i = 0; i < kMaxMalts; ++i) {
      // Rows past the end of the grist get a null malt and are emptied: with two malts, rows 0 and
      // 1 are filled and weight and colour are cleared from row 2 on.
      const chemistry::MaltInput* malt = i < inputs.grist.size() ? &inputs.grist[i] : nullptr;
      grist_->SetText(i, kWeight, malt ? QString::fromStdString(malt->weight) : QString());
      grist_->SetText(i, kColour, malt ? QString::fromStdString(malt->colour) : QString());
      // Clearing the two texts is enough to drop the row, as Inputs skips it; the choices of an
      // empty row can stay.
      if (!malt) continue;
      grist_->SetText(i, kColourUnit,
                      malt->colourUnit == chemistry::ColourUnit::kEbc ? QStringLiteral("ebc")
                                                                      : QStringLiteral("lovibond"));
      grist_->SetText(i, kKind, Utf8(chemistry::MaltKindKey(malt->kind)));
    }
  });
}

void WaterChemistryWindow::Recompute() {
  // A keystroke after Apply is the brewer's own amount: Undo apply would overwrite it.
  if (beforeApply_ && !applying_) {
    // Any computation outside ApplySolved and UndoApply ends the offer to undo, whichever field
    // caused it. Those two raise applying_ around their own writes so that this branch passes them
    // by.
    beforeApply_.reset();
    solverResults_->Applied(false);
  }
  if (bicarbonateLabel_) {
    // The sixth source field holds either figure, so its caption follows the chosen form. The same
    // key makes Inputs and Report read the number as alkalinity or as bicarbonate.
    const FieldRow& row = storedAlkalinityForm_->Key() == u"caco3"
                              ? chemistry::kAlkalinityText.row
                              : TextAt(Ref(FieldKind::kSourceIon, Water::kMash, 5)).row;
    const QString label = WithUnit(Utf8(row.label), row.unit.us);
    if (bicarbonateLabel_->text() != label) bicarbonateLabel_->setText(label);
  }
  std::vector<std::size_t> maltRows;
  const chemistry::ChemistryInputs inputs = Inputs(&maltRows);
  // Nothing but std::bad_alloc comes out of the computation; no exception crosses a Qt frame.
  RunGuarded(
      [&] { results_ = chemistry::ComputeChemistry(inputs, chemistry::FromHeld(Held(), Units())); },
      [this](auto) { results_ = {}; });
  // A stored choice the window does not know (the alkalinity form, a malt's kind or colour
  // unit): no figure rather than one computed from a guess.
  bool unknownChoice = !storedAlkalinityForm_->Usable() || !storedTreatment_->Usable();
  // One unusable kind or colour unit anywhere in the table is enough to blank the figures, because
  // the grist enters the computation as a whole.
  for (std::size_t i = 0; i < grist_->Rows(); ++i) {
    unknownChoice = unknownChoice || !grist_->Usable(i, kKind) || !grist_->Usable(i, kColourUnit);
  }
  if (unknownChoice) {
    // Cleared first, since the message added next lives in results_ itself. It is filed under the
    // source report, so it shows on the ion balance line; being a fault there, it also makes
    // Report refuse to save the profile until the choice is made again.
    results_ = {};
    results_.messages.push_back({Severity::kFault, Ref(FieldKind::kSourceReport, Water::kMash, 0),
                                 "A stored choice is none this window offers (see the top of "
                                 "the window): choose it again to see the figures"});
  }
  // The same order as kProfileWaters, because w is the column written below.
  const std::array<const chemistry::WaterProfile*, 3> waters{&results_.mash, &results_.sparge,
                                                             &results_.kettle};
  for (std::size_t w = 0; w < 3; ++w) {
    const chemistry::WaterProfile& p = *waters[w];
    const int at = static_cast<int>(w);
    for (std::size_t i = 0; i < kIonCount; ++i) {
      // The table gets two texts for a figure, the brew-day one and the full one.
      profiles_->SetResult(i, at, p.ions[i].brewDay, p.ions[i].full);
    }
    const std::array<const ShownValue*, 6> derived{&p.sulfateToChloride, &p.hardness,
                                                   &p.alkalinity,        &p.alkalinityAfterAcids,
                                                   &p.residualMeq,       &p.residualCaCO3};
    // The derived figures follow the six ions, so they fill rows 6 to 11: the sulfate to chloride
    // ratio is row 6, the residual in CaCO3 row 11. Their order has to match the rows of the
    // results table, which gives the names.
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
  // Looked up afresh, as the choice or an own profile may have changed. The summary and the chart
  // get a pointer to this local, or null without a target.
  const std::optional<chemistry::NamedProfile> target = Target();
  // Null until the constructor has built the page, as the summary is made after the sections.
  if (summary_) {
    summary_->Show(chemistry::BrewDaySummary(inputs, results_, target ? &*target : nullptr));
  }
  if (chart_) chart_->Show(chemistry::ChartIonBars(inputs, results_, target ? &*target : nullptr));
  // Written by hand in the order of kChemistryLaterResults: six ions of the finished beer, their
  // ratio, the acid malt, then the sparge's pH and two acids. A row added to that table needs its
  // figure at the same place here, or figures would stand under wrong captions.
  const std::array<const ShownValue*, chemistry::kChemistryLaterResultCount> later{
      &results_.beer.ions[0],           &results_.beer.ions[1],      &results_.beer.ions[2],
      &results_.beer.ions[3],           &results_.beer.ions[4],      &results_.beer.ions[5],
      &results_.beer.sulfateToChloride, &results_.acidMaltForTarget, &results_.spargePh,
      &results_.spargeAcid[0],          &results_.spargeAcid[1]};
  for (std::size_t r = 0; r < later.size(); ++r) ShowResult(laterResults_[r], *later[r]);
  QStringList ranges;
  for (const chemistry::FieldMessage& message : results_.ranges) ranges.append(Named(message));
  // Shown also when there is nothing to say, so that an old warning goes away.
  ranges_->Show(ranges.join(u'\n'));
  ShowMessages(maltRows);
}

void WaterChemistryWindow::ShowMessages(const std::vector<std::size_t>& maltRows) {
  // A malt's messages name its place in the grist, which skips the empty rows: told on its row.
  std::vector<chemistry::FieldMessage> placed = results_.messages;
  // Works on the copy, so results_ keeps the grist's own numbering and can be shown again without
  // moving an index twice.
  for (chemistry::FieldMessage& message : placed) {
    const bool malt = message.about.kind == FieldKind::kMaltWeight ||
                      message.about.kind == FieldKind::kMaltColour ||
                      message.about.kind == FieldKind::kMaltDistilledPh;
    if (malt && message.about.index < maltRows.size()) {
      // With rows 0 and 2 filled, maltRows is {0, 2}: a message about grist place 1 moves to row
      // 2, whose line starts with "Malt 3: ".
      message.about.index = static_cast<std::uint16_t>(maltRows[message.about.index]);
    }
  }
  // What no field here holds (the main window's volumes): below everything, with its name.
  QStringList rest;
  // Show hands back the messages that found no line, as pointers, so placed has to live until the
  // loop is done.
  for (const chemistry::FieldMessage* message : spots_.Show(placed)) rest.append(Named(*message));
  messages_->Show(rest.join(u'\n'));
}

// Turns the source report into a profile, still without a name, or returns nothing and says why.
// It judges by the messages of the last computation, so results_ has to be up to date, and why has
// to point to a string.
std::optional<chemistry::NamedProfile> WaterChemistryWindow::Report(QString* why) const {
  // A profile is used again as a report or a target: one saved from a field in fault would carry
  // the fault to wherever it is used, with nothing beside it to say so.
  for (const chemistry::FieldMessage& message : results_.messages) {
    // Only faults in the ions or in the report as a whole stop the saving; a fault in the grist or
    // in an addition has no part in the profile.
    const bool report = message.about.kind == FieldKind::kSourceIon ||
                        message.about.kind == FieldKind::kSourceReport;
    if (message.severity == Severity::kFault && report) {
      *why = QStringLiteral("The report has a field in fault: mend it before saving");
      return std::nullopt;
    }
  }
  chemistry::NamedProfile profile;
  for (std::size_t i = 0; i < kIonCount; ++i) profile.ions[i] = Text(source_[i]);
  // A target's sixth figure is bicarbonate: a report given as alkalinity is saved converted.
  if (storedAlkalinityForm_->Key() == u"caco3") {
    // TextToNumber throws on a text that is not a number; RunGuarded turns that into false, and
    // the profile is not saved. As an example of the factor, an alkalinity of 100 mg/L as CaCO3 is
    // about 122 mg/L of bicarbonate.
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
    // Profiles hold bicarbonate, so the form has to switch along with the figures; left on CaCO3,
    // the sixth number would be read as alkalinity and converted again.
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
        // Goes backwards because removing an item moves the later ones down by one; forwards, the
        // item after a removed one would be skipped. The built-in targets stay, as their keys lack
        // the prefix.
        for (int i = target_->count() - 1; i >= 0; --i) {
          if (target_->itemData(i).toString().startsWith(kOwnPrefix)) target_->removeItem(i);
        }
        for (const chemistry::NamedProfile& profile : own_->List()) {
          const QString name = QString::fromStdString(profile.name);
          // A profile called "Pale" gets the key "own:Pale", which keeps it apart from a built-in
          // key of the same spelling.
          target_->addItem(name, kOwnPrefix.toString() + name);
          target_->setItemData(target_->count() - 1, QStringLiteral("Your own profile"),
                               Qt::ToolTipRole);
        }
        // The stored key would otherwise name a profile that is gone, and Restore below would
        // report it as unknown. A deleted profile that was not the target leaves the choice alone.
        if (!deleted.isEmpty() && storedTarget_->Key() == kOwnPrefix.toString() + deleted) {
          storedTarget_->Choose(Utf8(chemistry::DefaultSolverTarget()));
        }
        // Removing and adding items may have moved the current one. Take ignored those moves
        // inside Quietly, so the stored key is intact and puts the selection right.
        storedTarget_->Restore();
      },
      false);
}

std::optional<chemistry::NamedProfile> WaterChemistryWindow::Target() const {
  // Recompute also calls this, so it has to cope with a window whose solver section is not built
  // yet.
  if (storedTarget_ == nullptr) return std::nullopt;
  const QString key = storedTarget_->Key();
  // Takes the name after the four characters of "own:". The profile may be gone from the saved
  // ones, and Find's empty answer is passed on as no target.
  if (key.startsWith(kOwnPrefix)) return own_->Find(key.mid(kOwnPrefix.size()).toStdString());
  const chemistry::BuiltInProfile* profile = chemistry::BuiltInProfileByKey(key.toStdString());
  if (!profile) return std::nullopt;
  return chemistry::ToNamedProfile(*profile);
}

void WaterChemistryWindow::Solve() {
  chemistry::SolverRequest request;
  std::optional<chemistry::NamedProfile> target = Target();
  // Without a target there is nothing to solve for, and the earlier solution stays on show.
  if (!target) return;
  request.target = std::move(*target);
  for (std::size_t s = 0; s < kSaltCount; ++s) request.allowed[s] = allowed_[s]->isChecked();
  chemistry::SolverOutcome outcome;
  // If the solver throws, the method leaves before showing anything, so the table keeps the last
  // solution rather than a half-made one.
  const bool solved = RunGuarded(
      [&] {
        outcome =
            chemistry::SolveSalts(Inputs(nullptr), chemistry::FromHeld(Held(), Units()), request);
      },
      [](auto) {});
  if (!solved) return;
  chemistry::SolverReport report;
  // Its result is not looked at: a failure here leaves the report without its details, while the
  // solution itself is still shown.
  RunGuarded(
      [&] {
        report = chemistry::ReportSolve(Inputs(nullptr), chemistry::FromHeld(Held(), Units()),
                                        request, outcome);
      },
      [](auto) {});
  solverResults_->Show(outcome, report, request.allowed);
  // The new solution ends the undo of an earlier one; UndoApply then finds nothing and returns.
  beforeApply_.reset();
  // The faults stay here; what the salts cannot reach is the table's and the remedies' to tell.
  QStringList lines;
  for (const chemistry::FieldMessage& message : outcome.messages) {
    if (message.severity == Severity::kFault) lines.append(Named(message));
  }
  solverMessages_->Show(lines.join(u'\n'));
}

CompanionTable* WaterChemistryWindow::Leftover() const {
  return solverResults_->Leftover();
}

void WaterChemistryWindow::ApplySolved() {
  const std::optional<SolverResults::Grams>& grams = solverResults_->Solved();
  if (!grams) return;
  // Read before any field is written. It takes in the salts skipped below as well, so that
  // UndoApply can put back the whole set without knowing which ones changed.
  std::array<std::array<QString, kSaltCount>, 2> before;
  for (std::size_t w = 0; w < 2; ++w) {
    for (std::size_t s = 0; s < kSaltCount; ++s) before[w][s] = salts_[w][s]->Text();
  }
  // The rounded grams go in as typed ones, all at once: stored, and computed once.
  applying_ = true;
  // applying_ is raised before this call and lowered after it, because the computation it brings
  // about runs Recompute, which would take the new amounts for the user's typing.
  Quietly([&] {
    for (std::size_t w = 0; w < 2; ++w) {
      for (std::size_t s = 0; s < kSaltCount; ++s) {
        const std::string& text = (*grams)[w][s];
        if (text.empty()) continue;  // beyond weighing: the brewer's amounts stay
        RunGuarded([&] { salts_[w][s]->SetText(QString::fromStdString(text)); }, [](auto) {});
      }
    }
  });
  applying_ = false;
  // Set once the fields hold the solved grams; from here on, the next change typed by the user
  // makes Recompute drop it.
  beforeApply_ = before;
  solverResults_->Applied(true);
  // The additions are far above the solver: bring them into view, where the brewer reads them.
  if (auto* scroller = findChild<QScrollArea*>()) {
    // Scrolls to the last sparge salt first and to the first mash salt second: where both do not
    // fit, the later call wins and the top of the list is in view.
    scroller->ensureWidgetVisible(salts_[1][kSaltCount - 1]);
    scroller->ensureWidgetVisible(salts_[0][0]);
  }
}

void WaterChemistryWindow::UndoApply() {
  if (!beforeApply_) return;
  // A copy, so that the texts written below do not depend on the member, which other methods
  // reset.
  const auto before = *beforeApply_;
  applying_ = true;
  // Written in one go under applying_, as in ApplySolved, so that the amounts are not computed
  // half restored.
  Quietly([&] {
    for (std::size_t w = 0; w < 2; ++w) {
      for (std::size_t s = 0; s < kSaltCount; ++s) {
        // Puts back the text as it was typed, an empty one included. A field that throws is passed
        // over and the others still get their texts.
        RunGuarded([&] { salts_[w][s]->SetText(before[w][s]); }, [](auto) {});
      }
    }
  });
  applying_ = false;
  // There is one level of undo: a second click finds no snapshot and does nothing.
  beforeApply_.reset();
  solverResults_->Applied(false);
}

}  // namespace hopvale
