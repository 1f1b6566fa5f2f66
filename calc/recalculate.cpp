#include "calc/recalculate.h"

#include "calc/number_text.h"
#include "calc/real6.h"
#include "calc/unit_conversion.h"
#include "calc/water_constants.h"
#include "calc/water_fields.h"

namespace hopvale {

namespace {

// A kept quantity: its Real6 value, widened once for all the steps that use it.
struct Quantity {
  Extended80 wide;
};

// The US view: texts are the calculation's own quantities, with all the digits it shows.
struct UsView {
  static constexpr SignificantDigits kDigits = SignificantDigits::kFull;
  static Extended80 InputToUs(InputField, Extended80 read) { return read; }
  static Extended80 ResultFromUs(ResultField, Extended80 value) { return value; }
};

// The metric view: each input converted to its US quantity between reading and storing, each
// result converted back between the value the US view shows and its text, which shows no digit
// the quantity cannot hold.
struct MetricView {
  static constexpr SignificantDigits kDigits = SignificantDigits::kMetric;
  static Extended80 InputToUs(InputField field, Extended80 read) {
    return MetricToUs(MeasureOf(Info(field)), read);
  }
  static Extended80 ResultFromUs(ResultField field, Extended80 value) {
    return UsToMetric(MeasureOf(Info(field)), value);
  }
};

// One run: reads each input when its step comes, writes each result the moment it is known.
template <typename View>
class Run {
 public:
  Run(InputSource& inputs, ResultSink& results, HeldQuantities* held)
      : inputs_(inputs), results_(results), held_(held) {}

  // Text -> Extended80 -> (US quantity) -> Real6, at once, before anything else is read.
  Quantity Read(InputField field) {
    const Quantity quantity{
        Extended80ThroughReal6(View::InputToUs(field, TextToNumber(inputs_.InputText(field))))};
    if (held_ != nullptr) held_->inputs[Index(field)] = quantity.wide;
    return quantity;
  }

  // Stores a computed value as Real6 and shows the stored value, not the unrounded one.
  Quantity StoreAndShow(ResultField field, Extended80 value) {
    const Quantity quantity{Extended80ThroughReal6(value)};
    Show(field, quantity.wide);
    return quantity;
  }

  void ShowUnstored(ResultField field, Extended80 value) { Show(field, value); }

 private:
  // The text lives on this frame for the sink's call alone, so a run started from inside a sink
  // has texts of its own.
  void Show(ResultField field, Extended80 value) {
    if (held_ != nullptr) held_->results[Index(field)] = value;
    // The view's conversion of a Real6 never faults, so leaving it out changes no failure.
    if (!results_.WantsTexts()) return;
    char buffer[kNumberTextCapacity];
    const Extended80 shown = View::ResultFromUs(field, value);
    results_.ReplaceResult(field,
                           std::string_view(buffer, WriteNumberText(shown, buffer, View::kDigits)));
  }

  InputSource& inputs_;
  ResultSink& results_;
  HeldQuantities* held_;  // null when nobody asks
};

Extended80 W(Real6 value) {
  return Real6ToExtended80(value);
}

Extended80 W(const Quantity& quantity) {
  return quantity.wide;
}

// The 27 steps, in US quantities whatever the view.
template <typename View>
void RunSteps(InputSource& inputs, ResultSink& results, HeldQuantities* held) {
  Run<View> run(inputs, results, held);

  const Quantity batchSize = run.Read(InputField::kBatchSize);
  const Quantity kegLoss = run.Read(InputField::kKegLoss);
  const Quantity afterKeg =
      run.StoreAndShow(ResultField::kAfterKeg, W(batchSize) * kQuartsPerGallon + W(kegLoss));
  const Quantity fermLoss = run.Read(InputField::kFermLoss);
  const Quantity afterFermenter =
      run.StoreAndShow(ResultField::kAfterFermenter, W(fermLoss) + W(afterKeg));
  const Quantity boilerLoss = run.Read(InputField::kBoilerLoss);
  const Quantity afterBoiler =
      run.StoreAndShow(ResultField::kAfterBoiler, W(boilerLoss) + W(afterFermenter));
  const Quantity shrinkageLoss =
      run.StoreAndShow(ResultField::kShrinkageLoss, W(afterBoiler) * kShrinkageFraction);
  const Quantity afterShrinkage =
      run.StoreAndShow(ResultField::kAfterShrinkage, W(afterBoiler) + W(shrinkageLoss));

  const Quantity boilTime = run.Read(InputField::kBoilTime);
  const Quantity evapRate = run.Read(InputField::kEvapRate);
  // Kept in Extended80: only the loss it produces is stored.
  const Extended80 evapFactor = (W(evapRate) * kPercent) * W(boilTime);
  const Quantity evaporationLoss =
      run.StoreAndShow(ResultField::kEvaporationLoss, W(afterShrinkage) * evapFactor);
  const Quantity afterEvaporation =
      run.StoreAndShow(ResultField::kAfterEvaporation, W(afterShrinkage) + W(evaporationLoss));
  // Shown straight from the Extended80 product, never stored.
  run.ShowUnstored(ResultField::kIntoBoiler, W(afterEvaporation) * kGallonsPerQuart);

  const Quantity tunLoss = run.Read(InputField::kTunLoss);
  const Quantity afterTun =
      run.StoreAndShow(ResultField::kAfterTun, W(afterEvaporation) + W(tunLoss));
  const Quantity grainBill = run.Read(InputField::kGrainBill);
  const Quantity grainLoss =
      run.StoreAndShow(ResultField::kGrainLoss, W(grainBill) * kGrainLossPerPound);
  const Quantity afterGrainLoss =
      run.StoreAndShow(ResultField::kAfterGrainLoss, W(afterTun) + W(grainLoss));
  const Quantity totalWater =
      run.StoreAndShow(ResultField::kTotalWaterGal, W(afterGrainLoss) * kGallonsPerQuart);

  const Quantity thickness = run.Read(InputField::kThickness);
  // The product of thickness and grain bill stays in Extended80 before the quarter is taken.
  const Quantity mashWater =
      run.StoreAndShow(ResultField::kMashWater, (W(thickness) * W(grainBill)) * kGallonsPerQuart);
  run.StoreAndShow(ResultField::kSpargeWater, W(totalWater) - W(mashWater));

  const Quantity infusionTemp = run.Read(InputField::kInfusionTemp);
  const Quantity grainTemp = run.Read(InputField::kGrainTemp);
  const Extended80 waterFactor = W(kWaterFactor);
  // The formula has each heat capacity in two places. Both copies are the same rounded product
  // of the same operands, and no product here can leave the Extended80 range, so each is
  // computed once.
  const Extended80 mashHeat = W(mashWater) * waterFactor;
  const Extended80 grainHeat = W(grainBill) * kGrainHeatPerPound;
  const Extended80 numerator = (mashHeat + grainHeat) * W(infusionTemp) - W(grainTemp) * grainHeat;
  run.StoreAndShow(ResultField::kStrikeTemp, numerator / mashHeat);
}

}  // namespace

void Recalculate(InputSource& inputs, ResultSink& results) {
  RunSteps<UsView>(inputs, results, nullptr);
}

void Recalculate(InputSource& inputs, ResultSink& results, UnitSystem units) {
  if (units == UnitSystem::kMetric) {
    RunSteps<MetricView>(inputs, results, nullptr);
  } else {
    RunSteps<UsView>(inputs, results, nullptr);
  }
}

void Recalculate(InputSource& inputs, ResultSink& results, UnitSystem units, HeldQuantities& held) {
  held = HeldQuantities{};
  if (units == UnitSystem::kMetric) {
    RunSteps<MetricView>(inputs, results, &held);
  } else {
    RunSteps<UsView>(inputs, results, &held);
  }
}

}  // namespace hopvale
