// What the water chemistry computes, each figure with its held value and its two texts (rounded
// for the brew day: mg/L to 1, pH to 0.01, mL to 0.1, ...), empty when a fault prevents it.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/extended80.h"
#include "calc/shown_value.h"
#include "chemistry/chemistry_inputs.h"
#include "chemistry/ions.h"

namespace hopvale::chemistry {

// A water's six ions (mg/L) and the figures derived from them.
struct WaterProfile {
  ByIon<ShownValue> ions;
  ShownValue sulfateToChloride;     // SO4 / Cl, both mg/L
  ShownValue hardness;              // total hardness, mg/L as CaCO3
  ShownValue alkalinity;            // mg/L as CaCO3
  ShownValue alkalinityAfterAcids;  // mg/L as CaCO3, less the water's acids (may be negative)
  ShownValue residualMeq;           // Kolbach's residual alkalinity, mEq/L
  ShownValue residualCaCO3;         // the same as CaCO3, mg/L
};

struct ChemistryResults {
  WaterProfile mash;    // after dilution and the mash salts
  WaterProfile sparge;  // after dilution and the sparge salts
  WaterProfile kettle;  // mash and sparge water together
  // The finished beer: the kettle's ions concentrated by the boil's evaporation, the kettle salts
  // added (its derived figures other than SO4:Cl are not shown).
  WaterProfile beer;
  // The source report's ion balance: the sums of cations and anions (mEq/L) and their
  // difference, 100 x (cations - anions) / (cations + anions), %.
  ShownValue cations;
  ShownValue anions;
  ShownValue ionBalance;
  ShownValue gristWeight;  // the grist's total, lb or kg as the main window
  ShownValue gristPh;      // the grist's distilled-water mash pH
  ShownValue mashPh;       // the estimated mash pH at room temperature
  ShownValue mashPhError;  // the estimate's expected error, +- pH
  // mL of each acid (by Acid), at its strength, to add on top of every acid typed for the target
  // pH (each figure alone, not both); empty when the typed acids already pass it.
  std::array<ShownValue, 2> acidForTarget;
  ShownValue acidMaltForTarget;  // g of acid malt to add to the grist's for the target pH
  ShownValue spargePh;           // the sparge water's pH after its acids
  // mL of each acid (by Acid) to add on top of the sparge's typed acids for its target pH.
  std::array<ShownValue, 2> spargeAcid;
  std::vector<FieldMessage> messages;  // in the order the inputs are read
  // The mash water's, the sparge water's and the beer's ions outside their usual ranges:
  // warnings, kept apart so that a batch row's messages stay those of its inputs.
  std::vector<FieldMessage> ranges;

  // The first message on a field, or nullptr.
  const FieldMessage* MessageFor(FieldRef field) const;
  bool HasFault() const;
};

// What a run computes: everything, or what a batch row writes alone (the published results'
// values and every digit, and the inputs' messages): no brew-day texts, no finished beer, no usual
// ranges, no sparge pH.
enum class ChemistryScope : std::uint8_t { kEverything, kBatchColumns };

// All results for the inputs, in the order docs/water-chemistry.md writes them. Every input is
// read and checked, so that each bad field gets its message while every result that does not
// depend on it is still computed. Throws nothing but std::bad_alloc.
ChemistryResults ComputeChemistry(const ChemistryInputs& inputs, const MainQuantities& main,
                                  ChemistryScope scope = ChemistryScope::kEverything);

// The same into `results`, whose earlier figures and messages it replaces: a batch computes every
// row into one results object, which keeps its texts' storage from row to row.
void ComputeChemistry(const ChemistryInputs& inputs, const MainQuantities& main,
                      ChemistryScope scope, ChemistryResults& results);

}  // namespace hopvale::chemistry
