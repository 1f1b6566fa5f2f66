// What the water chemistry computes, each figure with its held value and its two texts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calc/extended80.h"
#include "chemistry/chemistry_inputs.h"
#include "chemistry/ions.h"

namespace hopvale::chemistry {

// One result. Empty (no value, empty texts) when a fault prevents it: never an old number.
struct Figure {
  std::optional<Extended80> value;
  std::string brewDay;  // rounded for the brew day (mg/L to 1, pH to 0.01, mL to 0.1, ...)
  std::string full;     // NumberToText of the value: the tooltip
};

// A water's six ions (mg/L) and the figures derived from them.
struct WaterProfile {
  ByIon<Figure> ions;
  Figure sulfateToChloride;     // SO4 / Cl, both mg/L
  Figure hardness;              // total hardness, mg/L as CaCO3
  Figure alkalinity;            // mg/L as CaCO3
  Figure alkalinityAfterAcids;  // mg/L as CaCO3, less the water's acids (may be negative)
  Figure residualMeq;           // Kolbach's residual alkalinity, mEq/L
  Figure residualCaCO3;         // the same as CaCO3, mg/L
};

struct ChemistryResults {
  WaterProfile mash;    // after dilution and the mash salts
  WaterProfile sparge;  // after dilution and the sparge salts
  WaterProfile kettle;  // mash and sparge water together
  // The source report's ion balance: the sums of cations and anions (mEq/L) and their
  // difference, 100 x (cations - anions) / (cations + anions), %.
  Figure cations;
  Figure anions;
  Figure ionBalance;
  Figure gristWeight;  // the grist's total, lb or kg as the main window
  Figure gristPh;      // the grist's distilled-water mash pH
  Figure mashPh;       // the estimated mash pH at room temperature
  Figure mashPhError;  // the estimate's expected error, +- pH
  std::array<Figure, 2>
      acidForTarget;                   // mL of each acid (by Acid), at its strength, for the target
  std::vector<FieldMessage> messages;  // in the order the inputs are read

  // The first message on a field, or nullptr.
  const FieldMessage* MessageFor(FieldRef field) const;
  bool HasFault() const;
};

// All results for the inputs, in the order docs/water-chemistry.md writes them. Every input is
// read and checked, so that each bad field gets its message while every result that does not
// depend on it is still computed. Throws nothing but std::bad_alloc.
ChemistryResults ComputeChemistry(const ChemistryInputs& inputs, const MainQuantities& main);

}  // namespace hopvale::chemistry
