#include "mash/mash_inputs.h"

#include "calc/unit_conversion.h"
#include "mash/mash_templates.h"

namespace hopvale::mash {

MashInputs InitialMashInputs(UnitSystem units) {
  MashInputs inputs;
  for (const MashFieldInfo& info : kMashFields) {
    inputs.Text(info.field) = std::string(InitialTextIn(units, info));
  }
  inputs.steps = TemplateSteps(MashTemplate::kSingleInfusion, units);
  return inputs;
}

void ConvertMashInputs(MashInputs& inputs, UnitSystem from, UnitSystem to) {
  for (const MashFieldInfo& info : kMashFields) {
    std::string& text = inputs.Text(info.field);
    text = ConvertMeasureText(MeasureOf(info.quantity), text, from, to);
  }
  for (StepInput& step : inputs.steps) {
    step.target = ConvertMeasureText(Measure::kFahrenheit, step.target, from, to);
  }
}

}  // namespace hopvale::mash
