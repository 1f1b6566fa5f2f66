#include "chemistry/salt_solver.h"

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "calc/errors.h"
#include "calc/extended80_double.h"
#include "calc/number_text.h"
#include "calc/rounded_text.h"
#include "calc/unit_conversion.h"

namespace hopvale::chemistry {

namespace {

constexpr Extended80 Exact(std::uint64_t v) {
  return Extended80FromUint64(v);
}

std::optional<double> ToDouble(const std::optional<Extended80>& v) {
  if (!v) return std::nullopt;
  try {
    return Extended80ToDouble(*v);
  } catch (const EMathError&) {
    return std::nullopt;
  }
}

// How far a combination of tenths leaves the target: the largest difference of any ion, then the
// sum of squares, since the brewer reads the result ion by ion.
struct Miss {
  double worst = std::numeric_limits<double>::infinity();
  double squares = std::numeric_limits<double>::infinity();
  bool operator<(const Miss& other) const {
    return worst < other.worst || (worst == other.worst && squares < other.squares);
  }
};

Miss MissOf(const Eigen::MatrixXd& a, const Eigen::VectorXd& b,
            const std::vector<std::int64_t>& tenths) {
  Miss miss{0, 0};
  for (Eigen::Index i = 0; i < a.rows(); ++i) {
    double r = -b(i);
    for (Eigen::Index j = 0; j < a.cols(); ++j) {
      r += a(i, j) * static_cast<double>(tenths[static_cast<std::size_t>(j)]) / 10;
    }
    miss.worst = std::max(miss.worst, std::fabs(r));
    miss.squares += r * r;
  }
  return miss;
}

// The best combination in the box of +-reach tenths about centre (never below 0 g), searched
// whole; `best` holds the best so far and is replaced only by a strictly better one.
void SearchBox(const Eigen::MatrixXd& a, const Eigen::VectorXd& b,
               const std::vector<std::int64_t>& centre, std::int64_t reach,
               std::vector<std::int64_t>& best, Miss& bestMiss) {
  const std::size_t n = centre.size();
  std::vector<std::int64_t> low(n), high(n), trial(n);
  for (std::size_t j = 0; j < n; ++j) {
    low[j] = std::max<std::int64_t>(0, centre[j] - reach);
    high[j] = centre[j] + reach;
  }
  trial = low;
  for (;;) {
    const Miss miss = MissOf(a, b, trial);
    if (miss < bestMiss) {
      bestMiss = miss;
      best = trial;
    }
    std::size_t j = 0;  // the next combination, as an odometer
    while (j < n && trial[j] == high[j]) trial[j] = low[j], ++j;
    if (j == n) return;
    ++trial[j];
  }
}

// The grams, in tenths, of the best 0.1 g combination near the continuous optimum x: the whole
// box of each amount's two neighbouring tenths and one more on each side, then boxes of +-2
// tenths about the best found until none holds a better one. So no combination within 0.2 g of
// each returned amount is better.
std::vector<std::int64_t> RoundedTenths(const Eigen::MatrixXd& a, const Eigen::VectorXd& b,
                                        const std::vector<double>& x) {
  const std::size_t n = x.size();
  std::vector<std::int64_t> centre(n), best(n);
  for (std::size_t j = 0; j < n; ++j) {
    centre[j] = static_cast<std::int64_t>(std::floor(x[j] * 10 + 0.5));
  }
  Miss bestMiss;
  SearchBox(a, b, centre, 2, best, bestMiss);
  // A box about a point already searched about holds nothing new. Each pass moves only to a
  // strictly better point, so it ends; the bound guards the loop.
  std::vector<std::int64_t> from = centre;
  for (int pass = 0; pass < 100 && best != from; ++pass) {
    from = best;
    SearchBox(a, b, from, 2, best, bestMiss);
  }
  return best;
}

std::string TenthsText(std::int64_t tenths) {
  return RoundedText(Exact(static_cast<std::uint64_t>(tenths)) / Exact(10), 1);
}

// The acid the target pH adds to the mash with the solved salts, on top of what was typed: the
// total down to its 0.1 mL, the most on that grid that does not take the mash below the target
// (where the other acid would be told it cannot reach it), into the inputs and the results.
void AddPhAcid(Acid acid, const MainQuantities& main, SolverOutcome& outcome) {
  const std::size_t a = static_cast<std::size_t>(acid);
  const ShownValue& more = outcome.results.acidForTarget[a];
  if (!more.value) return;
  std::string& typed = outcome.inputs.additions[0].acidMl[a];
  try {
    const Extended80 total = TextToNumber(typed) + *more.value;
    const double tenths = std::floor(Extended80ToDouble(total * Exact(10)));
    if (!(tenths >= 0 && tenths <= 10.0 * kMaxSaltGrams)) return;
    typed = TenthsText(static_cast<std::int64_t>(tenths));
  } catch (const Exception&) {
    return;  // a typed amount the results already fault
  }
  outcome.results = ComputeChemistry(outcome.inputs, main);
  outcome.phAcidMl.value = TextToNumber(typed);
  outcome.phAcidMl.full = outcome.phAcidMl.brewDay = typed;
}

}  // namespace

std::vector<double> NonNegativeLeastSquares(const std::vector<double>& a, std::size_t rows,
                                            std::size_t columns, const std::vector<double>& b) {
  using Eigen::Index;
  Eigen::MatrixXd m(static_cast<Index>(rows), static_cast<Index>(columns));
  for (std::size_t i = 0; i < rows; ++i) {
    for (std::size_t j = 0; j < columns; ++j) {
      m(static_cast<Index>(i), static_cast<Index>(j)) = a[i * columns + j];
    }
  }
  const Eigen::Map<const Eigen::VectorXd> rhs(b.data(), static_cast<Index>(rows));
  Eigen::VectorXd x = Eigen::VectorXd::Zero(static_cast<Index>(columns));
  std::vector<bool> passive(columns, false);
  const double tolerance = 1e-10 * (1 + m.norm() * rhs.norm());
  // Solves the unconstrained problem on the passive columns; z is zero elsewhere.
  auto solvePassive = [&](Eigen::VectorXd& z) {
    std::vector<Index> used;
    for (std::size_t j = 0; j < columns; ++j) {
      if (passive[j]) used.push_back(static_cast<Index>(j));
    }
    Eigen::MatrixXd sub(m.rows(), static_cast<Index>(used.size()));
    for (std::size_t k = 0; k < used.size(); ++k) sub.col(static_cast<Index>(k)) = m.col(used[k]);
    const Eigen::VectorXd part = sub.colPivHouseholderQr().solve(rhs);
    z.setZero();
    for (std::size_t k = 0; k < used.size(); ++k) z(used[k]) = part(static_cast<Index>(k));
  };
  // Lawson and Hanson, Solving Least Squares Problems (1974), chapter 23, algorithm NNLS.
  for (std::size_t outer = 0; outer < 3 * columns + 3; ++outer) {
    const Eigen::VectorXd gradient = m.transpose() * (rhs - m * x);
    Index enter = -1;
    double largest = tolerance;
    for (std::size_t j = 0; j < columns; ++j) {
      if (!passive[j] && gradient(static_cast<Index>(j)) > largest) {
        largest = gradient(static_cast<Index>(j));
        enter = static_cast<Index>(j);
      }
    }
    if (enter < 0) break;
    passive[static_cast<std::size_t>(enter)] = true;
    Eigen::VectorXd z(static_cast<Index>(columns));
    for (std::size_t inner = 0; inner < 3 * columns + 3; ++inner) {
      solvePassive(z);
      bool feasible = true;
      for (std::size_t j = 0; j < columns; ++j) {
        if (passive[j] && z(static_cast<Index>(j)) <= 0) feasible = false;
      }
      if (feasible) break;
      // Step from x towards z as far as every passive amount stays non-negative.
      double alpha = 1;
      for (std::size_t j = 0; j < columns; ++j) {
        const Index k = static_cast<Index>(j);
        if (passive[j] && z(k) <= 0) alpha = std::min(alpha, x(k) / (x(k) - z(k)));
      }
      x += alpha * (z - x);
      for (std::size_t j = 0; j < columns; ++j) {
        if (passive[j] && x(static_cast<Index>(j)) <= tolerance) {
          passive[j] = false;
          x(static_cast<Index>(j)) = 0;
        }
      }
    }
    for (std::size_t j = 0; j < columns; ++j) {
      x(static_cast<Index>(j)) = passive[j] ? std::max(0.0, z(static_cast<Index>(j))) : 0.0;
    }
  }
  return {x.data(), x.data() + x.size()};
}

SolverOutcome SolveSalts(const ChemistryInputs& inputs, const MainQuantities& main,
                         const SolverRequest& request) {
  SolverOutcome outcome;
  outcome.inputs = inputs;
  ByIon<std::optional<Extended80>> target;
  for (std::size_t i = 0; i < kIonCount; ++i) {
    const FieldRef field{FieldKind::kTargetIon, Water::kMash, static_cast<std::uint16_t>(i)};
    try {
      target[i] = TextToNumber(request.target.ions[i]);
      if (Extended80Sign(*target[i]) && !Extended80IsZero(*target[i])) {
        target[i].reset();
        outcome.messages.push_back({Severity::kFault, field, "An amount cannot be negative"});
      } else if (!Extended80LessEqual(*target[i], Exact(kMaxTargetMgPerLitre))) {
        target[i].reset();
        outcome.beyondWeighing = {true, true};
        outcome.messages.push_back({Severity::kFault, field,
                                    "A target above " + std::to_string(kMaxTargetMgPerLitre) +
                                        " mg/L is more than salts in brewing water can give"});
      }
    } catch (const EConvertError& failure) {
      outcome.messages.push_back({Severity::kFault, field, failure.Message()});
    }
  }
  std::vector<Salt> salts;
  for (const SaltInfo& salt : kSalts) {
    if (request.allowed[Index(salt.salt)]) salts.push_back(salt.salt);
  }
  // Each water: the source after its dilution is what the salts start from.
  const ChemistryResults before = [&] {
    ChemistryInputs bare = inputs;
    for (WaterAdditions& add : bare.additions) add.saltGrams.fill("0");
    return ComputeChemistry(bare, main);
  }();
  for (std::size_t w = 0; w < 2; ++w) {
    WaterAdditions& add = outcome.inputs.additions[w];
    add.saltGrams.fill("0");
    const WaterProfile& start = w == 0 ? before.mash : before.sparge;
    const std::optional<Extended80>& gallons =
        w == 0 ? main.mashWaterGallons : main.spargeWaterGallons;
    std::optional<double> litres;
    try {
      if (gallons) litres = Extended80ToDouble(UsToMetric(Measure::kGallons, *gallons));
    } catch (const EMathError&) {
    }
    if (!litres || *litres <= 0 || salts.empty()) continue;
    bool usable = true;
    Eigen::MatrixXd a(static_cast<Eigen::Index>(kIonCount),
                      static_cast<Eigen::Index>(salts.size()));
    Eigen::VectorXd b(static_cast<Eigen::Index>(kIonCount));
    std::vector<double> flat, rhs;
    for (std::size_t i = 0; i < kIonCount; ++i) {
      const std::optional<double> have = ToDouble(start.ions[i].value);
      const std::optional<double> want = ToDouble(target[i]);
      if (!have || !want) {
        usable = false;
        break;
      }
      b(static_cast<Eigen::Index>(i)) = *want - *have;
      rhs.push_back(*want - *have);
      for (std::size_t j = 0; j < salts.size(); ++j) {
        const double perLitre =
            Extended80ToDouble(IonMgPerGram(salts[j], static_cast<Ion>(i))) / *litres;
        a(static_cast<Eigen::Index>(i), static_cast<Eigen::Index>(j)) = perLitre;
        flat.push_back(perLitre);
      }
    }
    if (!usable) continue;
    const std::vector<double> grams = NonNegativeLeastSquares(flat, kIonCount, salts.size(), rhs);
    // Past this, the grams are no amount to weigh, and their tenths would not fit an integer.
    if (!std::all_of(grams.begin(), grams.end(),
                     [](double g) { return std::isfinite(g) && g <= kMaxSaltGrams; })) {
      outcome.beyondWeighing[w] = true;
      outcome.messages.push_back(
          {Severity::kFault,
           {w == 0 ? FieldKind::kMashWater : FieldKind::kSpargeWater, static_cast<Water>(w), 0},
           "The target needs more than " + std::to_string(kMaxSaltGrams / 1000) +
               " kg of a salt in the " + (w == 0 ? "mash" : "sparge") + " water"});
      continue;
    }
    const std::vector<std::int64_t> tenths = RoundedTenths(a, b, grams);
    for (std::size_t j = 0; j < salts.size(); ++j) {
      add.saltGrams[Index(salts[j])] = TenthsText(tenths[j]);
    }
  }
  outcome.results = ComputeChemistry(outcome.inputs, main);
  if (request.phAcid) AddPhAcid(*request.phAcid, main, outcome);
  for (std::size_t w = 0; w < 2; ++w) {
    const WaterProfile& got = w == 0 ? outcome.results.mash : outcome.results.sparge;
    for (std::size_t i = 0; i < kIonCount; ++i) {
      ShownValue& figure = outcome.remaining[w][i];
      if (!got.ions[i].value || !target[i]) continue;
      try {
        const Extended80 difference = *got.ions[i].value - *target[i];
        figure.value = difference;
        figure.full = NumberToText(difference);
        figure.brewDay = RoundedText(difference, 0);
        if (!Extended80LessEqual(Extended80Abs(difference), Exact(1))) {
          const std::string water = w == 0 ? "mash" : "sparge";
          const bool above = !Extended80Sign(difference);
          outcome.messages.push_back(
              {Severity::kWarning,
               {FieldKind::kTargetIon, static_cast<Water>(w), static_cast<std::uint16_t>(i)},
               std::string(kIons[i].name) + " in the " + water + " water stays " +
                   RoundedText(Extended80Abs(difference), 0) + " mg/L " +
                   (above ? "above" : "below") + " the target"});
        }
      } catch (const EMathError&) {
        figure = ShownValue{};
      }
    }
  }
  return outcome;
}

}  // namespace hopvale::chemistry
