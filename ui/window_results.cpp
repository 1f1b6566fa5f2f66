#include "ui/window_results.h"

#include <QString>

#include "calc/number_text.h"
#include "calc/unit_conversion.h"
#include "toolkit/tcustom_edit.h"
#include "toolkit/utf8.h"
#include "ui/field_names.h"

namespace hopvale {

namespace {

// A text and, when there is one, its unit after a blank.
QString WithUnit(const QString& text, std::string_view unit) {
  return unit.empty() ? text : text + QLatin1Char(' ') + Utf8(unit);
}

// The text a run in units shows for a result holding the US quantity us.
std::string ShownText(UnitSystem units, ResultField field, Extended80 us) {
  if (units == UnitSystem::kUs) return NumberToText(us);
  return NumberToText(UsToMetric(MeasureOf(Info(field)), us), SignificantDigits::kMetric);
}

}  // namespace

WindowResults::WindowResults(QObject* owner, const Results& results)
    : QObject(owner), results_(results) {
  for (std::size_t i = 0; i < results_.size(); ++i) {
    // A text put in by anyone else (a test, say) shows no quantity of ours.
    connect(results_[i], &QLineEdit::textChanged, this, [this, i] {
      if (writing_) return;
      shown_[i].reset();
      Describe(i);
    });
    Describe(i);
  }
}

void WindowResults::Recalculate(InputSource& inputs, UnitSystem units) {
  units_ = units;
  try {
    hopvale::Recalculate(inputs, *this, units, held_);
  } catch (...) {
    ConvertUnreached();
    throw;
  }
  ConvertUnreached();
}

void WindowResults::ReplaceResult(ResultField field, std::string_view text) {
  const std::size_t i = Index(field);
  // Recorded before its text is written (HeldQuantities).
  const Extended80 quantity = *held_.results[i];
  // The descriptions change with the quantity or the system; a US text follows its quantity.
  const bool changed = !shown_[i] || !(*shown_[i] == quantity) || (lastRun_ && *lastRun_ != units_);
  shown_[i] = quantity;
  Write(i, Utf8(text));
  if (changed) Describe(i);
}

void WindowResults::ConvertUnreached() {
  const bool switched = lastRun_ && *lastRun_ != units_;
  lastRun_ = units_;
  if (!switched) return;
  for (std::size_t i = 0; i < results_.size(); ++i) {
    if (held_.results[i]) continue;
    const std::optional<Extended80>& quantity = shown_[i];
    Write(i, quantity ? Utf8(ShownText(units_, ResultFieldAt(i), *quantity)) : QString());
    Describe(i);
  }
}

void WindowResults::Write(std::size_t i, const QString& text) {
  struct Writing {
    bool& flag;
    explicit Writing(bool& f) : flag(f) { flag = true; }
    ~Writing() { flag = false; }
  } writing(writing_);
  results_[i]->SetText(text);
}

void WindowResults::Describe(std::size_t i) {
  TCustomEdit* field = results_[i];
  const QString text = field->Text();
  if (!shown_[i]) {
    field->setToolTip(text);
    field->setAccessibleDescription(text);
    return;
  }
  const FieldRow& info = kResultFields[i];
  const std::string_view unit = SpokenUnitIn(units_, info);
  if (units_ == UnitSystem::kUs) {
    field->setToolTip(text);
    field->setAccessibleDescription(WithUnit(text, unit));
    return;
  }
  // The metric text shows 11 digits; the tooltip keeps all that the conversion computed.
  const QString whole = WithUnit(Utf8(NumberToText(UsToMetric(MeasureOf(info), *shown_[i]))), unit);
  field->setToolTip(whole);
  field->setAccessibleDescription(whole);
}

}  // namespace hopvale
