#include "mash/mash_inputs.h"

#include "calc/unit_conversion.h"
#include "mash/mash_templates.h"

namespace hopvale::mash {

MashInputs InitialMashInputs(UnitSystem units) {
  MashInputs inputs;
  for (std::size_t i = 0; i < kMashFields.size(); ++i) {
    inputs.texts[i] = DefaultText(kMashFields[i], units);
  }
  inputs.steps = TemplateSteps(MashTemplate::kSingleInfusion, units);
  return inputs;
}

std::string ConvertText(Quantity quantity, std::string_view text, UnitSystem from, UnitSystem to) {
  return ConvertMeasureText(MeasureOf(quantity), text, from, to);
}

void ConvertMashInputs(MashInputs& inputs, UnitSystem from, UnitSystem to) {
  for (std::size_t i = 0; i < kMashFields.size(); ++i) {
    inputs.texts[i] = ConvertText(kMashFields[i].quantity, inputs.texts[i], from, to);
  }
  for (StepInput& step : inputs.steps) {
    step.target = ConvertText(Quantity::kTemperature, step.target, from, to);
  }
}

}  // namespace hopvale::mash
