#include "ui/field_names.h"

#include <string_view>

#include "toolkit/tcustom_edit.h"
#include "ui/layout_builder.h"

namespace hopvale {

namespace {

QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A result's tooltip: its text, and in the metric view the unit after it.
QString WithUnit(const QString& text, const QString& unit) {
  return unit.isEmpty() ? text : text + u' ' + unit;
}

}  // namespace

FieldNames::FieldNames(QObject* owner, const Inputs& inputs, const Results& results)
    : QObject(owner), inputs_(inputs), results_(results) {}

void FieldNames::Show(UnitSystem units) {
  const bool metric = units == UnitSystem::kMetric;
  FollowResultsWithUnits(metric);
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

void FieldNames::FollowResultsWithUnits(bool follow) {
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

}  // namespace hopvale
