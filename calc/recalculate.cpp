#include "calc/recalculate.h"

#include "calc/number_text.h"
#include "calc/real6.h"
#include "calc/water_constants.h"

namespace hopvale {

namespace {

// One run: reads each input when its step comes, writes each result the moment it is known.
class Run {
 public:
  Run(InputSource& inputs, ResultSink& results) : inputs_(inputs), results_(results) {
    text_.reserve(kNumberTextCapacity);
  }

  // Text -> Extended80 -> Real6, at once, before anything else is read.
  Real6 Read(std::string_view control) {
    return Extended80ToReal6(TextToNumber(inputs_.InputText(control)));
  }

  // Stores a computed value as Real6 and shows the stored value, not the unrounded one.
  Real6 StoreAndShow(std::string_view control, Extended80 value) {
    const Real6 stored = Extended80ToReal6(value);
    Show(control, Real6ToExtended80(stored));
    return stored;
  }

  void ShowUnstored(std::string_view control, Extended80 value) { Show(control, value); }

 private:
  // Every text of the run passes through one string, so that long texts cost no allocation.
  void Show(std::string_view control, Extended80 value) {
    char buffer[kNumberTextCapacity];
    text_.assign(buffer, WriteNumberText(value, buffer));
    results_.ReplaceResult(control, text_);
  }

  InputSource& inputs_;
  ResultSink& results_;
  std::string text_;
};

Extended80 W(Real6 value) {
  return Real6ToExtended80(value);
}

}  // namespace

void Recalculate(InputSource& inputs, ResultSink& results) {
  Run run(inputs, results);

  const Real6 batchSize = run.Read("MaskEditBatchSize");
  const Real6 kegLoss = run.Read("EditKegLoss");
  const Real6 afterKeg =
      run.StoreAndShow("EditAfterKeg", W(batchSize) * kQuartsPerGallon + W(kegLoss));
  const Real6 fermLoss = run.Read("EditFermenterLoss");
  const Real6 afterFermenter = run.StoreAndShow("EditAfterFermenter", W(fermLoss) + W(afterKeg));
  const Real6 boilerLoss = run.Read("EditBoilerLoss");
  const Real6 afterBoiler = run.StoreAndShow("EditAfterBoiler", W(boilerLoss) + W(afterFermenter));
  const Real6 shrinkageLoss =
      run.StoreAndShow("EditShrinkage", W(afterBoiler) * kShrinkageFraction);
  const Real6 afterShrinkage =
      run.StoreAndShow("EditAfterShrinkage", W(afterBoiler) + W(shrinkageLoss));

  const Real6 boilTime = run.Read("MaskEditBoilTime");
  const Real6 evapRate = run.Read("MaskEditEvapRate");
  // Kept in Extended80: only the loss it produces is stored.
  const Extended80 evapFactor = (W(evapRate) * kPercent) * W(boilTime);
  const Real6 evaporationLoss = run.StoreAndShow("EditEvaporation", W(afterShrinkage) * evapFactor);
  const Real6 afterEvaporation =
      run.StoreAndShow("EditAfterEvaporation", W(afterShrinkage) + W(evaporationLoss));
  // Shown straight from the Extended80 product, never stored.
  run.ShowUnstored("EditIntoBoiler", W(afterEvaporation) * kGallonsPerQuart);

  const Real6 tunLoss = run.Read("EditTunLoss");
  const Real6 afterTun = run.StoreAndShow("EditAfterTun", W(afterEvaporation) + W(tunLoss));
  const Real6 grainBill = run.Read("MaskEditGrainBill");
  const Real6 grainLoss = run.StoreAndShow("EditGrainLoss", W(grainBill) * kGrainLossPerPound);
  const Real6 afterGrainLoss = run.StoreAndShow("EditAfterGrainLoss", W(afterTun) + W(grainLoss));
  const Real6 totalWater = run.StoreAndShow("EditTotalWater", W(afterGrainLoss) * kGallonsPerQuart);

  const Real6 thickness = run.Read("MaskEditThickness");
  // The product of thickness and grain bill stays in Extended80 before the quarter is taken.
  const Real6 mashWater =
      run.StoreAndShow("EditMashWater", (W(thickness) * W(grainBill)) * kGallonsPerQuart);
  run.StoreAndShow("EditSpargeWater", W(totalWater) - W(mashWater));

  const Real6 infusionTemp = run.Read("MaskEditInfusionTemp");
  const Real6 grainTemp = run.Read("MaskEditGrainTemp");
  const Real6 waterFactor = kWaterFactor;
  // The heat capacities are written out in both places they occur, as the formula has them;
  // both copies come out equal.
  const Extended80 numerator =
      (W(mashWater) * W(waterFactor) + W(grainBill) * kGrainHeatPerPound) * W(infusionTemp) -
      W(grainTemp) * (W(grainBill) * kGrainHeatPerPound);
  const Extended80 mashHeat = W(mashWater) * W(waterFactor);
  run.StoreAndShow("EditStrikeTemp", numerator / mashHeat);
}

}  // namespace hopvale
