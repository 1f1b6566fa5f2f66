// What the salt solver leaves, said so that a brewer can act on it: each ion of each water as
// target, reached and difference, the ion furthest from its target first; and for each ion the
// salts cannot bring to its target, the remedy in brew-day words with its figure (acid or
// dilution for bicarbonate above the target, dilution for another ion above it, the salts that
// would add an ion below it). The window's solver section and hopvale-calc's chemistry output
// both read it.
#pragma once

#include <string>
#include <vector>

#include "chemistry/salt_solver.h"

namespace hopvale::chemistry {

// Within this many mg/L an ion counts as reached, as the solver's own warnings count it.
inline constexpr int kReachedWithinMgPerLitre = 1;

struct LeftoverRow {
  Water water;
  Ion ion;
  std::string target;     // the target's text, as given
  ShownValue reached;     // the water's ion with the solved grams, mg/L
  ShownValue difference;  // reached less target, mg/L; brewDay signed ("+75", "-3", "0")
  bool missed = false;    // more than kReachedWithinMgPerLitre from the target
};

// What to do about one missed ion.
struct SolverRemedy {
  Water water;
  Ion ion;
  std::string text;
};

struct SolverReport {
  // Every ion of each water the solver solved (the sparge only when it has water): the missed
  // ones first, the furthest first (ties: the mash first, then the ions' order), then those
  // reached in the mash-then-ion order.
  std::vector<LeftoverRow> rows;
  // One line a missed ion, in the rows' order: "Mash water: bicarbonate stays 75 mg/L above the
  // target; salts cannot lower it. Add 2.2 mL of 88 % lactic acid ..., or ...".
  std::vector<SolverRemedy> remedies;
};

// inputs: what the solver was given (its dilutions and acid strengths are what the remedies
// start from); allowed: the salts it could use. Never throws except std::bad_alloc.
SolverReport ReportSolve(const ChemistryInputs& inputs, const MainQuantities& main,
                         const SolverRequest& request, const SolverOutcome& outcome);

}  // namespace hopvale::chemistry
