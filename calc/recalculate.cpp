#include "calc/recalculate.h"

#include "calc/number_text.h"
#include "calc/real6.h"
#include "calc/water_constants.h"
#include "calc/water_fields.h"

namespace hopvale {

namespace {

// A kept quantity: its Real6, and that value widened once for all the steps that use it.
struct Quantity {
  Real6 stored;
  Extended80 wide;
};

// The string every shown text of a run passes through, kept by the thread from run to run so
// that a run allocates nothing for its texts. A run started from inside another (a sink that
// recalculates) finds it taken and uses one of its own.
thread_local std::string tRunText;
thread_local bool tRunTextTaken = false;

// One run: reads each input when its step comes, writes each result the moment it is known.
class Run {
 public:
  Run(InputSource& inputs, ResultSink& results)
      : inputs_(inputs),
        results_(results),
        ownsShared_(!tRunTextTaken),
        text_(ownsShared_ ? tRunText : ownText_) {
    tRunTextTaken = true;
    text_.reserve(kNumberTextCapacity);
  }
  ~Run() {
    if (ownsShared_) tRunTextTaken = false;
  }
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // Text -> Extended80 -> Real6, at once, before anything else is read.
  Quantity Read(std::string_view control) {
    const Real6 stored = Extended80ToReal6(TextToNumber(inputs_.InputText(control)));
    return {stored, Real6ToExtended80(stored)};
  }

  // Stores a computed value as Real6 and shows the stored value, not the unrounded one.
  Quantity StoreAndShow(std::string_view control, Extended80 value) {
    const Real6 stored = Extended80ToReal6(value);
    const Quantity quantity{stored, Real6ToExtended80(stored)};
    Show(control, quantity.wide);
    return quantity;
  }

  void ShowUnstored(std::string_view control, Extended80 value) { Show(control, value); }

 private:
  void Show(std::string_view control, Extended80 value) {
    char buffer[kNumberTextCapacity];
    text_.assign(buffer, WriteNumberText(value, buffer));
    results_.ReplaceResult(control, text_);
  }

  InputSource& inputs_;
  ResultSink& results_;
  bool ownsShared_;
  std::string ownText_;
  std::string& text_;
};

// A control's name as the field tables hold it, so that the names are the tables' own and a
// misspelt one does not compile.
consteval std::string_view Input(std::string_view name) {
  for (const InputFieldInfo& field : kInputFields) {
    if (field.controlName == name) return field.controlName;
  }
  throw "not an input field";
}

consteval std::string_view Result(std::string_view name) {
  for (const ResultFieldInfo& field : kResultFields) {
    if (field.controlName == name) return field.controlName;
  }
  throw "not a result field";
}

Extended80 W(Real6 value) {
  return Real6ToExtended80(value);
}

Extended80 W(const Quantity& quantity) {
  return quantity.wide;
}

}  // namespace

void Recalculate(InputSource& inputs, ResultSink& results) {
  Run run(inputs, results);

  const Quantity batchSize = run.Read(Input("MaskEditBatchSize"));
  const Quantity kegLoss = run.Read(Input("EditKegLoss"));
  const Quantity afterKeg =
      run.StoreAndShow(Result("EditAfterKeg"), W(batchSize) * kQuartsPerGallon + W(kegLoss));
  const Quantity fermLoss = run.Read(Input("EditFermenterLoss"));
  const Quantity afterFermenter =
      run.StoreAndShow(Result("EditAfterFermenter"), W(fermLoss) + W(afterKeg));
  const Quantity boilerLoss = run.Read(Input("EditBoilerLoss"));
  const Quantity afterBoiler =
      run.StoreAndShow(Result("EditAfterBoiler"), W(boilerLoss) + W(afterFermenter));
  const Quantity shrinkageLoss =
      run.StoreAndShow(Result("EditShrinkage"), W(afterBoiler) * kShrinkageFraction);
  const Quantity afterShrinkage =
      run.StoreAndShow(Result("EditAfterShrinkage"), W(afterBoiler) + W(shrinkageLoss));

  const Quantity boilTime = run.Read(Input("MaskEditBoilTime"));
  const Quantity evapRate = run.Read(Input("MaskEditEvapRate"));
  // Kept in Extended80: only the loss it produces is stored.
  const Extended80 evapFactor = (W(evapRate) * kPercent) * W(boilTime);
  const Quantity evaporationLoss =
      run.StoreAndShow(Result("EditEvaporation"), W(afterShrinkage) * evapFactor);
  const Quantity afterEvaporation =
      run.StoreAndShow(Result("EditAfterEvaporation"), W(afterShrinkage) + W(evaporationLoss));
  // Shown straight from the Extended80 product, never stored.
  run.ShowUnstored(Result("EditIntoBoiler"), W(afterEvaporation) * kGallonsPerQuart);

  const Quantity tunLoss = run.Read(Input("EditTunLoss"));
  const Quantity afterTun =
      run.StoreAndShow(Result("EditAfterTun"), W(afterEvaporation) + W(tunLoss));
  const Quantity grainBill = run.Read(Input("MaskEditGrainBill"));
  const Quantity grainLoss =
      run.StoreAndShow(Result("EditGrainLoss"), W(grainBill) * kGrainLossPerPound);
  const Quantity afterGrainLoss =
      run.StoreAndShow(Result("EditAfterGrainLoss"), W(afterTun) + W(grainLoss));
  const Quantity totalWater =
      run.StoreAndShow(Result("EditTotalWater"), W(afterGrainLoss) * kGallonsPerQuart);

  const Quantity thickness = run.Read(Input("MaskEditThickness"));
  // The product of thickness and grain bill stays in Extended80 before the quarter is taken.
  const Quantity mashWater =
      run.StoreAndShow(Result("EditMashWater"), (W(thickness) * W(grainBill)) * kGallonsPerQuart);
  run.StoreAndShow(Result("EditSpargeWater"), W(totalWater) - W(mashWater));

  const Quantity infusionTemp = run.Read(Input("MaskEditInfusionTemp"));
  const Quantity grainTemp = run.Read(Input("MaskEditGrainTemp"));
  const Extended80 waterFactor = W(kWaterFactor);
  // The heat capacities are written out in both places they occur, as the formula has them;
  // both copies come out equal.
  const Extended80 numerator =
      (W(mashWater) * waterFactor + W(grainBill) * kGrainHeatPerPound) * W(infusionTemp) -
      W(grainTemp) * (W(grainBill) * kGrainHeatPerPound);
  const Extended80 mashHeat = W(mashWater) * waterFactor;
  run.StoreAndShow(Result("EditStrikeTemp"), numerator / mashHeat);
}

}  // namespace hopvale
