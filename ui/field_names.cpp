#include "ui/field_names.h"

#include "toolkit/tcustom_edit.h"
#include "ui/layout_builder.h"

namespace hopvale {

FieldNames::FieldNames(QObject* owner, const Inputs& inputs, const Results& results)
    : QObject(owner), inputs_(inputs), results_(results) {}

void FieldNames::Show(UnitSystem units) {
  for (std::size_t i = 0; i < inputs_.size(); ++i) {
    const FieldRow& info = kInputFields[i];
    inputs_[i]->setAccessibleName(FieldAccessibleName(info.label, SpokenUnitIn(units, info)));
  }
  for (std::size_t i = 0; i < results_.size(); ++i) {
    const FieldRow& info = kResultFields[i];
    results_[i]->setAccessibleName(FieldAccessibleName(info.label, SpokenUnitIn(units, info)));
  }
}

}  // namespace hopvale
