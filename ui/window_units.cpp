#include "ui/window_units.h"

#include <QAction>
#include <QActionGroup>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <exception>
#include <string_view>

#include "settings/iniout.h"
#include "toolkit/guards.h"
#include "toolkit/tcustom_edit.h"
#include "toolkit/tgroup_box.h"
#include "ui/layout_builder.h"

namespace hopvale {

namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The unit labels of the layout, by the measure of the fields beside them. Boil time and
// evaporation rate keep theirs.
struct UnitLabelRow {
  std::string_view name;
  Measure measure;
};
constexpr UnitLabelRow kUnitLabels[] = {
    {"Label16", Measure::kGallons},        {"Label15", Measure::kPounds},
    {"Label14", Measure::kQuartsPerPound}, {"Label20", Measure::kQuarts},
    {"Label21", Measure::kQuarts},         {"Label22", Measure::kQuarts},
    {"Label23", Measure::kQuarts},         {"Label25", Measure::kQuarts},
    {"Label18", Measure::kQuarts},         {"Label19", Measure::kQuarts},
    {"Label33", Measure::kGallons},        {"Label17", Measure::kGallons},
    {"Label27", Measure::kGallons},        {"Label24", Measure::kGallons},
};

// The running totals' box carries their unit as its caption, set in blanks like the US one.
constexpr std::string_view kTotalWaterBox = "TotalWater";
constexpr std::string_view kTotalWaterMetricCaption = "   L  ";

// The temperature rows have no unit label in the US layout; in the metric one "°C" stands
// after each field, where the other rows have theirs (7 pixels after the field, 4 below its
// top).
struct CelsiusLabelRow {
  std::string_view name;
  std::string_view field;
};
constexpr CelsiusLabelRow kCelsiusLabels[] = {
    {"InfusionTempUnit", "MaskEditInfusionTemp"},
    {"GrainTempUnit", "MaskEditGrainTemp"},
    {"StrikeTempUnit", "EditStrikeTemp"},
};
constexpr int kUnitLabelGap = 7, kUnitLabelDrop = 4, kUnitLabelHeight = 13;

constexpr std::string_view kUnitsKey = "Software\\Vantrel\\Hopvale\\Units";
constexpr std::string_view kSystemComponent = "UnitSystem1";

// A result's tooltip: its text, and in the metric view the unit after it.
QString WithUnit(const QString& text, const QString& unit) {
  return unit.isEmpty() ? text : text + u' ' + unit;
}

QString KeptName(const InputFieldInfo& info) {
  return QStringLiteral("Metric") + Utf8(info.controlName);
}

QString Line(QStringView component, QStringView property, QStringView defaultText,
             QStringView valueName) {
  return QStringList{component.toString(), property.toString(),  defaultText.toString(),
                     Utf8(kUnitsKey),      valueName.toString(), QStringLiteral("1"),
                     QStringLiteral("0")}
      .join(u';');
}

}  // namespace

QStringList UnitBindingLines() {
  // No default system: an empty one after loading means nothing was ever stored.
  QStringList lines{Line(Utf8(kSystemComponent), u"Text", u"", u"System")};
  for (const InputFieldInfo& info : kInputFields) {
    if (info.measure == Measure::kSame) continue;
    lines.append(
        Line(KeptName(info), u"Text", u"", Utf8(info.label) + QStringLiteral(" (metric)")));
    lines.append(Line(KeptName(info), u"UsText", u"", Utf8(info.label) + QStringLiteral(" (US)")));
  }
  return lines;
}

WindowUnits::WindowUnits(TForm& form, const Inputs& inputs, const Results& results,
                         std::function<void()> recalculate)
    : QObject(&form),
      form_(form),
      inputs_(inputs),
      results_(results),
      recalculate_(std::move(recalculate)) {
  for (const UnitLabelRow& row : kUnitLabels) {
    auto* label = form.findChild<QLabel*>(Utf8(row.name));
    labels_.push_back({label, label->text(), row.measure});
  }
  totalWaterBox_ = form.findChild<TGroupBox*>(Utf8(kTotalWaterBox));
  totalWaterUsCaption_ = totalWaterBox_->Caption();
  for (const CelsiusLabelRow& row : kCelsiusLabels) {
    auto* field = form.findChild<TCustomEdit*>(Utf8(row.field));
    auto* label = new TLabel(field->parentWidget());
    label->setObjectName(Utf8(row.name));
    label->setTextFormat(Qt::PlainText);
    label->setText(Utf8(kDegreesCelsius));
    const QRect at = field->geometry();
    label->setGeometry(at.right() + 1 + kUnitLabelGap, at.top() + kUnitLabelDrop,
                       label->fontMetrics().horizontalAdvance(label->text()), kUnitLabelHeight);
    label->hide();
    celsiusLabels_.push_back(label);
  }

  settings_ = new TIniOut(&form);
  settings_->SetName(QStringLiteral("IniOut2"));
  settings_->SetRegistryRoot(TIniOut::CURRENT_USER);
  for (const QString& line : UnitBindingLines()) settings_->Items()->Add(line);
  system_ = new TKeptText(&form);
  system_->SetName(Utf8(kSystemComponent));
  for (std::size_t i = 0; i < kInputFields.size(); ++i) {
    if (kInputFields[i].measure == Measure::kSame) continue;
    kept_[i] = new TKeptText(&form);
    kept_[i]->SetName(KeptName(kInputFields[i]));
  }

  menu_ = new QMenu(&form);
  menu_->setObjectName(QStringLiteral("UnitsMenu"));
  auto* group = new QActionGroup(menu_);
  usAction_ = menu_->addAction(QStringLiteral("&US units (gallons, pounds, \u00B0F)"));
  metricAction_ = menu_->addAction(QStringLiteral("&Metric units (litres, kilograms, \u00B0C)"));
  for (QAction* action : {usAction_, metricAction_}) {
    action->setCheckable(true);
    group->addAction(action);
  }
  usAction_->setChecked(true);
  connect(usAction_, &QAction::triggered, this,
          [this] { RunGuarded([this] { SwitchTo(UnitSystem::kUs); }); });
  connect(metricAction_, &QAction::triggered, this,
          [this] { RunGuarded([this] { SwitchTo(UnitSystem::kMetric); }); });

  form.installEventFilter(this);
  for (TCustomEdit* field : inputs_) field->installEventFilter(this);
  for (TCustomEdit* field : results_) field->installEventFilter(this);
}

UnitTexts::Texts WindowUnits::InputTexts() const {
  UnitTexts::Texts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) texts[i] = inputs_[i]->Text().toStdString();
  return texts;
}

void WindowUnits::PutInputTexts(const UnitTexts::Texts& texts) {
  // The change handler calculates again afterwards, even when a field refuses a text (one
  // longer than a field holds).
  struct Quiet {
    bool& flag;
    explicit Quiet(bool& f) : flag(f) { flag = true; }
    ~Quiet() { flag = false; }
  } quiet(quiet_);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    TCustomEdit* field = inputs_[i];
    // A field whose whole text was selected (as entering it selects it) stays so.
    const bool whole = !field->Text().isEmpty() && field->selectedText() == field->Text();
    field->SetText(Utf8(texts[i]));
    if (whole) field->selectAll();
  }
}

void WindowUnits::Load(std::optional<UnitSystem> requested) {
  settings_->Load();
  const UnitTexts::Texts us = InputTexts();
  UnitTexts::Texts metric;
  UnitTexts::Known known{};
  for (std::size_t i = 0; i < us.size(); ++i) {
    if (kept_[i] == nullptr) {
      metric[i] = us[i];
      known[i] = true;
    } else {
      // A metric text counts only beside the US text it was stored with: an older Hopvale may
      // have changed the US one since.
      metric[i] = kept_[i]->text.toStdString();
      known[i] = kept_[i]->usText.toStdString() == us[i];
    }
  }
  texts_.Start(UnitSystem::kUs, us, metric, known);
  stored_ = !system_->text.isEmpty();
  const UnitSystem units =
      requested.value_or(ParseUnitSystem(system_->text.toStdString()).value_or(UnitSystem::kUs));
  ShowSystem(units, texts_.SwitchTo(units, us));
}

SaveOutcome WindowUnits::Save(const std::function<SaveOutcome()>& saveUs) {
  const UnitTexts::Texts shown = InputTexts();
  const UnitTexts::Texts us = texts_.TextsIn(UnitSystem::kUs, shown);
  const UnitTexts::Texts metric = texts_.TextsIn(UnitSystem::kMetric, shown);
  system_->text = Utf8(UnitSystemName(Shown()));
  for (std::size_t i = 0; i < kept_.size(); ++i) {
    if (kept_[i] == nullptr) continue;
    kept_[i]->text = Utf8(metric[i]);
    kept_[i]->usText = Utf8(us[i]);
  }
  SaveOutcome outcome;
  std::exception_ptr failure;
  // A brewer who never shows the metric view keeps the store exactly as it always was.
  stored_ = stored_ || metricShown_;
  const bool metricShown = Shown() == UnitSystem::kMetric;
  if (metricShown) PutInputTexts(us);
  try {
    outcome = saveUs();
  } catch (...) {
    failure = std::current_exception();
  }
  if (metricShown) PutInputTexts(shown);
  try {
    if (stored_) {
      SaveOutcome units = settings_->Save();
      if (!outcome.KeptAside()) outcome = std::move(units);
    }
  } catch (...) {
    if (!failure) failure = std::current_exception();
  }
  if (failure) std::rethrow_exception(failure);
  return outcome;
}

void WindowUnits::SwitchTo(UnitSystem to) {
  if (to == Shown()) return;
  ShowSystem(to, texts_.SwitchTo(to, InputTexts()));
  recalculate_();
}

void WindowUnits::ShowSystem(UnitSystem units, const UnitTexts::Texts& texts) {
  PutInputTexts(texts);
  const bool metric = units == UnitSystem::kMetric;
  metricShown_ = metricShown_ || metric;
  for (const UnitLabel& unit : labels_) {
    unit.label->setText(metric ? Utf8(MetricUnit(unit.measure)) : unit.usCaption);
  }
  totalWaterBox_->SetCaption(metric ? Utf8(kTotalWaterMetricCaption) : totalWaterUsCaption_);
  for (QLabel* label : celsiusLabels_) label->setVisible(metric);
  FollowResultsWithUnits(metric);
  RefreshNames();
}

void WindowUnits::FollowResultsWithUnits(bool follow) {
  if (follow == !metricTooltips_.empty()) return;
  if (!follow) {
    for (const QMetaObject::Connection& connection : metricTooltips_) disconnect(connection);
    metricTooltips_.clear();
    return;
  }
  for (std::size_t i = 0; i < results_.size(); ++i) {
    const QString unit = Utf8(UnitIn(UnitSystem::kMetric, kResultFields[i]));
    TCustomEdit* field = results_[i];
    // After the layout's own mirror of the text, so that the tooltip with the unit wins.
    metricTooltips_.push_back(
        connect(field, &QLineEdit::textChanged, this,
                [field, unit](const QString& text) { field->setToolTip(WithUnit(text, unit)); }));
  }
}

void WindowUnits::RefreshNames() {
  const UnitSystem units = Shown();
  const bool metric = units == UnitSystem::kMetric;
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const InputFieldInfo& info = kInputFields[i];
    const QString name = FieldAccessibleName(info.label, UnitIn(units, info));
    inputs_[i]->setAccessibleName(name);
    inputs_[i]->setToolTip(metric ? name : QString());
  }
  for (std::size_t i = 0; i < results_.size(); ++i) {
    const ResultFieldInfo& info = kResultFields[i];
    const std::string_view unit = UnitIn(units, info);
    results_[i]->setAccessibleName(FieldAccessibleName(info.label, unit));
    results_[i]->setToolTip(WithUnit(results_[i]->Text(), metric ? Utf8(unit) : QString()));
  }
}

void WindowUnits::PopupMenu(const QPoint& at) {
  usAction_->setChecked(Shown() == UnitSystem::kUs);
  metricAction_->setChecked(Shown() == UnitSystem::kMetric);
  menu_->popup(at);
}

bool WindowUnits::eventFilter(QObject* watched, QEvent* event) {
  // The keyboard's ways to a context menu, from a field or the window: Shift+F10 and the Menu
  // key. A right click on a field keeps the field's own menu; anywhere else it reaches the
  // window. Every other event passes at the cost of a comparison or two.
  const QEvent::Type type = event->type();
  if (type != QEvent::KeyPress && type != QEvent::ContextMenu) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  const auto belowFocus = [widget] { return widget->mapToGlobal(QPoint(0, widget->height())); };
  if (type == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() != Qt::Key_F10 || key->modifiers() != Qt::ShiftModifier) return false;
    PopupMenu(belowFocus());
    return true;
  }
  const auto* menu = static_cast<QContextMenuEvent*>(event);
  if (menu->reason() == QContextMenuEvent::Keyboard) {
    PopupMenu(belowFocus());
    return true;
  }
  if (watched != &form_) return false;
  PopupMenu(menu->globalPos());
  return true;
}

}  // namespace hopvale
