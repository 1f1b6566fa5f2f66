#include "chemistry/ion_bars.h"

#include "calc/errors.h"
#include "calc/extended80_double.h"
#include "calc/number_text.h"
#include "calc/rounded_text.h"
#include "chemistry/water_factors.h"

namespace hopvale::chemistry {

namespace {

// The legend's names, and the words a line of the description gives each water.
constexpr std::array<std::string_view, kBarWaterCount> kNames{"Source water", "Mash water",
                                                              "Sparge water", "Target"};
constexpr std::array<std::string_view, kBarWaterCount> kSpoken{"source water", "mash water",
                                                               "sparge water", "target"};

// The bar of a figure is the figure as the brewer reads it, rounded: the chart and the tables never
// disagree, and a change below the rounding (most keys in the main window) moves no bar.
void Put(IonBarSet& set, std::size_t ion, std::string shown) {
  try {
    set.mgPerLitre[ion] = Extended80ToDouble(TextToNumber(shown));
    set.shown[ion] = std::move(shown);
  } catch (const Exception&) {
    // Beyond a double: no bar rather than a wrong one.
  }
}

// A typed figure read as the computation reads it, rounded like the waters' (whole mg/L).
void PutTyped(IonBarSet& set, std::size_t ion, const std::string& text, bool alkalinity) {
  try {
    Extended80 value = TextToNumber(text);
    if (alkalinity) value = value * BicarbonatePerAlkalinity();
    Put(set, ion, RoundedText(value, 0));
  } catch (const Exception&) {
    // Not a number: its field tells why.
  }
}

bool Faulty(const ChemistryResults& results, FieldRef field) {
  for (const FieldMessage& message : results.messages) {
    if (message.about == field && message.severity == Severity::kFault) return true;
  }
  return false;
}

void PutWater(IonBarSet& set, const WaterProfile& water) {
  for (std::size_t i = 0; i < kIonCount; ++i) {
    if (water.ions[i]) Put(set, i, water.ions[i].brewDay);
  }
}

}  // namespace

IonBars ChartIonBars(const ChemistryInputs& inputs, const ChemistryResults& results,
                     const NamedProfile* target) {
  IonBars bars;
  for (std::size_t w = 0; w < kBarWaterCount; ++w) bars.waters[w].name = std::string(kNames[w]);
  IonBarSet& source = bars.waters[static_cast<std::size_t>(BarWater::kSource)];
  for (std::size_t i = 0; i < kIonCount; ++i) {
    if (Faulty(results, {FieldKind::kSourceIon, Water::kMash, static_cast<std::uint16_t>(i)})) {
      continue;
    }
    const bool alkalinity = static_cast<Ion>(i) == Ion::kBicarbonate &&
                            inputs.alkalinityForm == AlkalinityForm::kAsCalciumCarbonate;
    PutTyped(source, i, inputs.source[i], alkalinity);
  }
  PutWater(bars.waters[static_cast<std::size_t>(BarWater::kMash)], results.mash);
  PutWater(bars.waters[static_cast<std::size_t>(BarWater::kSparge)], results.sparge);
  if (target != nullptr) {
    IonBarSet& set = bars.waters[static_cast<std::size_t>(BarWater::kTarget)];
    set.name += ", " + target->name;
    for (std::size_t i = 0; i < kIonCount; ++i) PutTyped(set, i, target->ions[i], false);
  }
  return bars;
}

std::vector<std::string> DescribeIonBars(const IonBars& bars) {
  const IonBarSet& target = bars.waters[static_cast<std::size_t>(BarWater::kTarget)];
  bool anyTarget = false;
  for (const std::string& shown : target.shown) anyTarget = anyTarget || !shown.empty();
  std::vector<std::string> lines;
  if (anyTarget) lines.push_back(target.name);
  for (const IonInfo& ion : kIons) {
    std::string line = std::string(ion.name) + ", mg/L:";
    for (std::size_t w = 0; w < kBarWaterCount; ++w) {
      if (static_cast<BarWater>(w) == BarWater::kTarget && !anyTarget) continue;
      const std::string& shown = bars.waters[w].shown[Index(ion.ion)];
      line += std::string(w == 0 ? " " : ", ") + std::string(kSpoken[w]) + " " +
              (shown.empty() ? std::string("no figure") : shown);
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace hopvale::chemistry
