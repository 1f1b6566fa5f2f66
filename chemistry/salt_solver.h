// The salt solver: the non-negative grams of the allowed salts that bring the mash water and the
// sparge water closest to a target profile (least squares over the six ions, in mg/L). The solve
// is done in double; its grams are rounded to 0.1 g and then go through ComputeChemistry like any
// typed amounts, so the profile shown is the one those rounded grams give.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "chemistry/chemistry_results.h"
#include "chemistry/profiles.h"

namespace hopvale::chemistry {

struct SolverRequest {
  NamedProfile target;     // the ion texts are read like any input (mg/L, HCO3)
  BySalt<bool> allowed{};  // the salts the solver may use; the others get 0 g
  // The acid that also brings the mash to the target pH, with the solved salts; none: the acids
  // stay as typed.
  std::optional<Acid> phAcid;
};

struct SolverOutcome {
  // The inputs with every salt amount of both waters replaced by the solved grams (texts such as
  // "3.4", written with the DecimalMark), and the results of those inputs.
  ChemistryInputs inputs;
  ChemistryResults results;
  // Achieved minus target, mg/L, by water (kMash, kSparge) and ion; empty where either is.
  std::array<ByIon<ShownValue>, 2> remaining;
  // Faults of the target texts, and what the salts cannot reach: each ion of a water that stays
  // more than 1 mg/L from its target (field kTargetIon, warning). Empty when both waters reach it.
  std::vector<FieldMessage> messages;
  // By water: true where the target or the grams lie beyond what a brewer can weigh (a fault in
  // messages says so); that water's grams are then no figure, and its salt amounts stay "0".
  std::array<bool, 2> beyondWeighing{};
  // With SolverRequest::phAcid: the mL of that acid in the mash, in all (what was typed and what
  // the target pH adds, down to 0.1 mL), as inputs holds it; empty where the mash cannot reach the
  // target with it (results' messages say why).
  ShownValue phAcidMl;
};

// The largest target the solver takes for one ion, and the most of one salt it gives for one
// water: well past any brewing water, yet far inside what the rounding to tenths can count.
inline constexpr int kMaxTargetMgPerLitre = 100000;
inline constexpr int kMaxSaltGrams = 100000;

// Solves for both waters. A water whose volume or source is not usable keeps 0 g of every salt.
// The acid for the pH is solved with the salts: as acids leave the six ions as they are, the
// salts that fit the ions best are the same whatever the acid, and the acid that then brings the
// mash to the target is one linear solve on them (ComputeChemistry's "acid for the target pH"), so
// the two solved in turn are the joint solve.
// Throws nothing but std::bad_alloc.
SolverOutcome SolveSalts(const ChemistryInputs& inputs, const MainQuantities& main,
                         const SolverRequest& request);

// The Lawson-Hanson active-set solve of min |A x - b| with x >= 0 (A: rows x columns, row-major),
// on Eigen's column-pivoting QR. Returns x. Exposed for the tests.
std::vector<double> NonNegativeLeastSquares(const std::vector<double>& a, std::size_t rows,
                                            std::size_t columns, const std::vector<double>& b);

}  // namespace hopvale::chemistry
