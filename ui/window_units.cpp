#include "ui/window_units.h"

#include <string_view>

#include <QAction>
#include <QActionGroup>

#include "base/exception.h"
#include "toolkit/tcustom_edit.h"
#include "ui/window_menu.h"

namespace hopvale {

WindowUnits::WindowUnits(TForm& form, WindowMenu& menu, const Inputs& inputs,
                         const Results& results, std::function<void()> recalculate)
    : QObject(&form), inputs_(inputs), recalculate_(std::move(recalculate)), labels_(form) {
  names_ = new FieldNames(this, inputs, results);
  usEntry_ = menu.AddChoice(QStringLiteral("&US units (gallons, pounds, \u00B0F)"),
                            [this] { Choose(UnitSystem::kUs); });
  metricEntry_ = menu.AddChoice(QStringLiteral("&Metric units (litres, kilograms, \u00B0C)"),
                                [this] { Choose(UnitSystem::kMetric); });
  auto* group = new QActionGroup(this);
  for (QAction* entry : {usEntry_, metricEntry_}) {
    entry->setCheckable(true);
    group->addAction(entry);
  }
  usEntry_->setChecked(true);
}

void WindowUnits::CheckShown() {
  (Shown() == UnitSystem::kMetric ? metricEntry_ : usEntry_)->setChecked(true);
}

void WindowUnits::Choose(UnitSystem to) {
  // A choice the fields refuse leaves the menu checking the system still shown.
  try {
    SwitchTo(to);
  } catch (...) {
    CheckShown();
    throw;
  }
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
    field->SetText(QString::fromStdString(texts[i]));
    if (whole) field->selectAll();
  }
}

std::string WindowUnits::Refusal(UnitSystem units, const UnitTexts::Texts& texts) {
  for (std::size_t i = 0; i < texts.size(); ++i) {
    if (FitsInField(QString::fromStdString(texts[i]))) continue;
    return std::string(units == UnitSystem::kMetric ? "Metric" : "US") +
           " units were not shown: the " + std::string(kInputFields[i].label) +
           " text is longer than a field holds (64 KiB, 65536 plain characters)";
  }
  return {};
}

std::optional<std::string> WindowUnits::Start(std::optional<UnitSystem> requested,
                                              const StoredUnits& stored) {
  const UnitTexts::Texts us = InputTexts();
  texts_.Start(UnitSystem::kUs, us, stored.metric, stored.known);
  const UnitSystem units = requested.value_or(stored.system.value_or(UnitSystem::kUs));
  const UnitTexts::Texts shown = texts_.TextsIn(units, us);
  if (std::string refusal = Refusal(units, shown); !refusal.empty()) {
    unshownStored_ = stored.system;
    ShowSystem(UnitSystem::kUs, us);
    return refusal;
  }
  ShowSystem(units, texts_.SwitchTo(units, us));
  return std::nullopt;
}

TextsToStore WindowUnits::ToStore() const {
  const UnitTexts::Texts shown = InputTexts();
  return {texts_.TextsIn(UnitSystem::kUs, shown), texts_.TextsIn(UnitSystem::kMetric, shown),
          unshownStored_.value_or(Shown()), metricShown_};
}

void WindowUnits::SwitchTo(UnitSystem to) {
  if (to == Shown()) return;
  const UnitTexts::Texts now = InputTexts();
  if (std::string refusal = Refusal(to, texts_.TextsIn(to, now)); !refusal.empty()) {
    throw Exception(refusal);
  }
  unshownStored_.reset();
  ShowSystem(to, texts_.SwitchTo(to, now));
  recalculate_();
}

void WindowUnits::ShowSystem(UnitSystem units, const UnitTexts::Texts& texts) {
  PutInputTexts(texts);
  metricShown_ = metricShown_ || units == UnitSystem::kMetric;
  labels_.Show(units);
  CheckShown();
  names_->Show(units);
}

}  // namespace hopvale
