#include "chemistry/solver_report.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/rounded_text.h"
#include "calc/unit_conversion.h"
#include "chemistry/acids.h"
#include "chemistry/water_factors.h"

namespace hopvale::chemistry {

namespace {

constexpr Extended80 Exact(std::uint64_t v) {
  return Extended80FromUint64(v);
}

bool Less(Extended80 a, Extended80 b) {
  return !Extended80LessEqual(b, a);
}

std::optional<Extended80> Read(std::string_view text) {
  try {
    return TextToNumber(text);
  } catch (const EConvertError&) {
    return std::nullopt;
  }
}

// Whole mg/L with its sign, as a difference reads: "+75", "-3", "0".
std::string Signed(Extended80 difference) {
  std::string text = RoundedText(difference, 0);
  if (text == "-0") return "0";
  if (text != "0" && text.front() != '-') text.insert(text.begin(), '+');
  return text;
}

// A salt's name inside a sentence: "gypsum", "calcium chloride", but "Epsom salt".
std::string InSentence(std::string_view name) {
  std::string text(name);
  if (!text.starts_with("Epsom")) text.front() = static_cast<char>(text.front() - 'A' + 'a');
  return text;
}

std::string Listed(const std::vector<std::string>& names, std::string_view last) {
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) text += i + 1 == names.size() ? std::string(" ") + std::string(last) + " " : ", ";
    text += names[i];
  }
  return text;
}

// What a remedy needs of one water: its litres, its dilution and the source's ions before the
// salts, each empty where the inputs do not give it.
struct WaterStart {
  std::optional<Extended80> litres;
  std::optional<Extended80> dilution;  // %
  const WaterProfile* before = nullptr;
};

// The share of distilled or RO water, whole %, rounded up, that brings the ion to the target
// with the solved salts' own part kept; nullopt where no share below 100 % does (the salts alone
// carry more than the target, or the source holds none of it).
std::optional<Extended80> DilutionFor(const WaterStart& start, Ion ion, Extended80 target,
                                      Extended80 reached) {
  if (!start.dilution || start.before == nullptr) return std::nullopt;
  const std::optional<Extended80>& diluted = start.before->ions[Index(ion)].value;
  if (!diluted || !Less(*start.dilution, Exact(100))) return std::nullopt;
  const Extended80 fromSalts = reached - *diluted;
  const Extended80 source = *diluted * Exact(100) / (Exact(100) - *start.dilution);
  const Extended80 room = target - fromSalts;
  if (!Less(Exact(0), source) || !Less(Exact(0), room)) return std::nullopt;
  const Extended80 share = Exact(100) - room * Exact(100) / source;
  // Whole percent, up: a brewer measures the RO water in whole shares, and a little more reaches.
  Extended80 whole = TextToNumber(RoundedText(share, 0));
  if (Less(whole, share)) whole = whole + Exact(1);
  if (!Less(whole, Exact(100))) return std::nullopt;
  return whole;
}

std::string RemedyText(const ChemistryInputs& inputs, const SolverRequest& request,
                       const SolverOutcome& outcome, const WaterStart& start,
                       const LeftoverRow& row) {
  const std::string water = row.water == Water::kMash ? "mash" : "sparge";
  const IonInfo& ion = Info(row.ion);
  std::string name(ion.name);
  name.front() = static_cast<char>(name.front() - 'A' + 'a');
  const Extended80 difference = *row.difference.value;
  const bool above = !Extended80Sign(difference);
  std::string line = (row.water == Water::kMash ? "Mash" : "Sparge") + std::string(" water: ") +
                     name + " stays " + RoundedText(Extended80Abs(difference), 0) + " mg/L " +
                     (above ? "above" : "below") + " the target";
  const std::optional<Extended80> target = Read(row.target);
  if (above) {
    const std::optional<Extended80> share =
        target ? DilutionFor(start, row.ion, *target, *row.reached.value) : std::nullopt;
    const std::string dilute = share ? "make " + RoundedText(*share, 0) + " % of the " + water +
                                           " water distilled or RO water and solve again"
                                     : std::string();
    if (row.ion == Ion::kBicarbonate) {
      line += "; salts cannot lower it.";
      // The acid solved for the mash pH already takes the bicarbonate's share: no second dose.
      if (row.water == Water::kMash && request.phAcid && outcome.phAcidMl) {
        line += " The " + outcome.phAcidMl.brewDay + " mL of " +
                std::string(AcidKey(*request.phAcid)) +
                " acid solved for the target pH takes it away in the mash";
        return line + (dilute.empty() ? "." : ", or " + dilute + ".");
      }
      std::vector<std::string> acids;
      if (start.litres) {
        const Extended80 meq = difference * MeqPerMg(Ion::kBicarbonate) * *start.litres;
        for (std::size_t a = 0; a < 2; ++a) {
          const std::optional<Extended80> strength = Read(inputs.acidStrength[a]);
          if (!strength || !Less(Exact(0), *strength) || Less(Exact(100), *strength)) continue;
          const Extended80 ml = meq / AcidMmolPerMl(static_cast<Acid>(a), *strength);
          acids.push_back(RoundedText(ml, 1) + " mL of " + inputs.acidStrength[a] + " % " +
                          (a == 0 ? "lactic" : "phosphoric") + " acid");
        }
      }
      if (!acids.empty()) {
        line += " Add " + Listed(acids, "or") + " to the " + water + " water to take it away";
        line += dilute.empty() ? "." : ", or " + dilute + ".";
      } else if (!dilute.empty()) {
        line += " Add acid, or " + dilute + ".";
      } else {
        line += " Add acid to take it away.";
      }
      return line;
    }
    line += "; salts only raise it.";
    if (!dilute.empty()) return line + " To lower it, " + dilute + ".";
    return line + " The salts solved for the other ions bring it there: allow other salts, or " +
           "take it as it is.";
  }
  std::vector<std::string> carriers, allowed;
  for (const SaltInfo& salt : kSalts) {
    if (salt.ions[Index(row.ion)] == 0) continue;
    carriers.push_back(InSentence(salt.name));
    if (request.allowed[Index(salt.salt)]) allowed.push_back(InSentence(salt.name));
  }
  if (allowed.empty()) {
    return line + "; no salt allowed adds it. Allow " + Listed(carriers, "or") +
           " and solve again.";
  }
  return line + "; more " + Listed(allowed, "or") +
         " would take other ions further from their targets.";
}

}  // namespace

SolverReport ReportSolve(const ChemistryInputs& inputs, const MainQuantities& main,
                         const SolverRequest& request, const SolverOutcome& outcome) {
  SolverReport report;
  ChemistryInputs bare = inputs;
  for (WaterAdditions& add : bare.additions) add.saltGrams.fill("0");
  const ChemistryResults before = ComputeChemistry(bare, main);
  std::array<WaterStart, 2> starts;
  for (std::size_t w = 0; w < 2; ++w) {
    const std::optional<Extended80>& gallons =
        w == 0 ? main.mashWaterGallons : main.spargeWaterGallons;
    try {
      if (gallons) starts[w].litres = UsToMetric(Measure::kGallons, *gallons);
    } catch (const EMathError&) {
    }
    starts[w].dilution = Read(inputs.additions[w].dilution);
    starts[w].before = w == 0 ? &before.mash : &before.sparge;
    const bool hasWater = starts[w].litres && Less(Exact(0), *starts[w].litres);
    if (w == 1 && !hasWater) continue;  // no sparge, nothing to tell of it
    const WaterProfile& got = w == 0 ? outcome.results.mash : outcome.results.sparge;
    for (std::size_t i = 0; i < kIonCount; ++i) {
      const ShownValue& difference = outcome.remaining[w][i];
      if (!difference.value || !got.ions[i].value) continue;
      LeftoverRow row{static_cast<Water>(w), static_cast<Ion>(i), request.target.ions[i],
                      got.ions[i], difference};
      row.difference.brewDay = Signed(*difference.value);
      row.missed =
          !Extended80LessEqual(Extended80Abs(*difference.value), Exact(kReachedWithinMgPerLitre));
      report.rows.push_back(std::move(row));
    }
  }
  // The missed ones by the whole mg/L a brewer reads, furthest first; stable, so that equal
  // figures keep the mash first and the ions' order.
  std::vector<std::pair<std::size_t, LeftoverRow>> ranked;
  for (LeftoverRow& row : report.rows) {
    const std::string whole = RoundedText(Extended80Abs(*row.difference.value), 0);
    ranked.emplace_back(row.missed ? std::strtoull(whole.c_str(), nullptr, 10) + 1 : 0,
                        std::move(row));
  }
  std::stable_sort(ranked.begin(), ranked.end(),
                   [](const auto& a, const auto& b) { return a.first > b.first; });
  report.rows.clear();
  for (auto& [rank, row] : ranked) report.rows.push_back(std::move(row));
  for (const LeftoverRow& row : report.rows) {
    if (!row.missed) break;
    try {
      report.remedies.push_back(
          {row.water, row.ion,
           RemedyText(inputs, request, outcome, starts[static_cast<std::size_t>(row.water)], row)});
    } catch (const EMathError&) {
      // A figure past Extended80's range: the row tells the difference, no remedy is made up.
    } catch (const EConvertError&) {
    }
  }
  return report;
}

}  // namespace hopvale::chemistry
