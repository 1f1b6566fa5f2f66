#include "ui/unit_labels.h"

#include <string_view>

#include "toolkit/tcustom_edit.h"
#include "toolkit/tgroup_box.h"
#include "toolkit/utf8.h"

namespace hopvale {

namespace {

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

}  // namespace

UnitLabels::UnitLabels(TForm& form) : form_(form) {
  for (const UnitLabelRow& row : kUnitLabels) {
    auto* label = form.findChild<QLabel*>(Utf8(row.name));
    labels_.push_back({label, label->text(), row.measure});
  }
  totalWaterBox_ = form.findChild<TGroupBox*>(Utf8(kTotalWaterBox));
  totalWaterUsCaption_ = totalWaterBox_->Caption();
}

void UnitLabels::AddCelsiusLabels() {
  for (const CelsiusLabelRow& row : kCelsiusLabels) {
    auto* field = form_.findChild<TCustomEdit*>(Utf8(row.field));
    auto* label = new TLabel(field->parentWidget());
    label->setObjectName(Utf8(row.name));
    label->setTextFormat(Qt::PlainText);
    label->setText(Utf8(kDegreesCelsius));
    const QRect at = field->geometry();
    label->setGeometry(at.right() + 1 + kUnitLabelGap, at.top() + kUnitLabelDrop,
                       label->fontMetrics().horizontalAdvance(label->text()), kUnitLabelHeight);
    label->show();
    celsiusLabels_.push_back(label);
  }
}

void UnitLabels::Show(UnitSystem units) {
  const bool metric = units == UnitSystem::kMetric;
  for (const UnitLabel& unit : labels_) {
    unit.label->setText(metric ? Utf8(MetricUnit(unit.measure)) : unit.usCaption);
  }
  totalWaterBox_->SetCaption(metric ? Utf8(kTotalWaterMetricCaption) : totalWaterUsCaption_);
  if (metric && celsiusLabels_.empty()) AddCelsiusLabels();
  if (!metric) {
    for (QLabel* label : celsiusLabels_) delete label;
    celsiusLabels_.clear();
  }
}

}  // namespace hopvale
