#include "mash/mash_inputs.h"

#include <algorithm>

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

// Each blank-separated text converted on its own; the blanks between stay one.
std::string ConvertCalibrationsText(std::string_view texts, UnitSystem from, UnitSystem to) {
  const Quantity quantity = Info(MashField::kEarlierCalibrations).quantity;
  std::string converted;
  std::size_t at = 0;
  while (at < texts.size()) {
    const std::size_t start = texts.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(texts.find(' ', start), texts.size());
    if (!converted.empty()) converted += ' ';
    converted += ConvertText(quantity, texts.substr(start, end - start), from, to);
    at = end;
  }
  return converted;
}

void ConvertMashInputs(MashInputs& inputs, UnitSystem from, UnitSystem to) {
  for (std::size_t i = 0; i < kMashFields.size(); ++i) {
    inputs.texts[i] = MashFieldAt(i) == MashField::kEarlierCalibrations
                          ? ConvertCalibrationsText(inputs.texts[i], from, to)
                          : ConvertText(kMashFields[i].quantity, inputs.texts[i], from, to);
  }
  for (StepInput& step : inputs.steps) {
    step.target = ConvertText(Quantity::kTemperature, step.target, from, to);
  }
}

}  // namespace hopvale::mash
