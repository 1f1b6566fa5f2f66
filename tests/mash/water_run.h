// The water calculation run the way the window runs it, for the schedule's tests: input texts
// in, held quantities and result texts out.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/recalculate.h"
#include "calc/unit_conversion.h"
#include "calc/water_fields.h"
#include "tests/mash/mash_reference.h"

namespace hopvale::test {

using WaterTexts = std::array<std::string, kInputFields.size()>;

inline WaterTexts InitialWaterTexts(UnitSystem units) {
  WaterTexts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    texts[i] = std::string(kInputFields[i].defaultText.In(units));
  }
  return texts;
}

struct WaterRun : InputSource, ResultSink {
  WaterTexts texts;
  std::array<std::optional<std::string>, kResultFields.size()> shown;
  HeldQuantities held;
  std::optional<std::string> failure;

  std::string_view InputText(InputField field) override { return texts[Index(field)]; }
  void ReplaceResult(ResultField field, std::string_view text) override {
    shown[Index(field)] = std::string(text);
  }
};

inline WaterRun RunWater(const WaterTexts& texts, UnitSystem units) {
  WaterRun run;
  run.texts = texts;
  try {
    Recalculate(run, run, units, run.held);
  } catch (const Exception& e) {
    run.failure = e.Message();
  }
  return run;
}

// A result's text with every digit its held value carries, in the view's units: the water
// window's text in US units, its tooltip in metric units (where the text shows 11 digits).
inline std::optional<std::string> FullText(const WaterRun& run, ResultField field,
                                           UnitSystem units) {
  const std::optional<Extended80>& held = run.held.Of(field);
  if (!held) return std::nullopt;
  return NumberToText(units == UnitSystem::kMetric ? UsToMetric(MeasureOf(Info(field)), *held)
                                                   : *held);
}

// The quantities the schedule takes from a water run, for the reference.
inline mash_reference::Water ReferenceWater(const HeldQuantities& held) {
  auto of = [](const std::optional<Extended80>& v) -> mash_reference::Value {
    if (!v) return std::nullopt;
    return mash_reference::FromBits(*v);
  };
  return {of(held.Of(InputField::kGrainBill)),  of(held.Of(InputField::kThickness)),
          of(held.Of(InputField::kGrainTemp)),  of(held.Of(InputField::kInfusionTemp)),
          of(held.Of(ResultField::kMashWater)), of(held.Of(ResultField::kTotalWaterGal)),
          of(held.Of(ResultField::kGrainLoss))};
}

}  // namespace hopvale::test
