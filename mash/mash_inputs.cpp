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

std::string ConvertText(Quantity quantity, std::string_view text, UnitSystem from, UnitSystem to) {
  return ConvertMeasureText(MeasureOf(quantity), text, from, to);
}

void ConvertMashInputs(MashInputs& inputs, UnitSystem from, UnitSystem to) {
  for (const MashFieldInfo& info : kMashFields) {
    std::string& text = inputs.Text(info.field);
    text = ConvertText(info.quantity, text, from, to);
  }
  for (StepInput& step : inputs.steps) {
    step.target = ConvertText(Quantity::kTemperature, step.target, from, to);
  }
}

}  // namespace hopvale::mash
