// The ions of the waters side by side, as a grouped bar chart draws them and a screen reader
// reads them: the source report, the mash and the sparge water after their additions, and the
// target profile, a group an ion.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "chemistry/chemistry_inputs.h"
#include "chemistry/chemistry_results.h"
#include "chemistry/profiles.h"

namespace hopvale::chemistry {

// One water's bars: its name in the legend, and by ion its mg/L as the brewer reads it (the
// brew-day figure, whole mg/L) with that text, both empty where a fault (or a text that is not a
// number) leaves the figure out.
struct IonBarSet {
  std::string name;
  ByIon<std::optional<double>> mgPerLitre;
  ByIon<std::string> shown;

  friend bool operator==(const IonBarSet&, const IonBarSet&) = default;
};

enum class BarWater : std::uint8_t { kSource, kMash, kSparge, kTarget };
inline constexpr std::size_t kBarWaterCount = 4;

struct IonBars {
  // By BarWater; the target's bars are all empty when no target is chosen.
  std::array<IonBarSet, kBarWaterCount> waters;

  friend bool operator==(const IonBars&, const IonBars&) = default;
};

// The bars of a computation. The source's figures are the report as typed, its alkalinity as
// bicarbonate where the report gives it as CaCO3 (as the computation reads it), rounded like
// the waters' to whole mg/L; the target's are its profile's texts. Never throws except
// std::bad_alloc.
IonBars ChartIonBars(const ChemistryInputs& inputs, const ChemistryResults& results,
                     const NamedProfile* target);

// The bars in words, a line an ion: "Calcium, mg/L: source 50, mash 68, sparge 50, target 110"
// ("no figure" for an empty one; the target left out when none is chosen). Never throws except
// std::bad_alloc.
std::vector<std::string> DescribeIonBars(const IonBars& bars);

}  // namespace hopvale::chemistry
