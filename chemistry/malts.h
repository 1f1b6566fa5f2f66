// The grist's side of the mash pH estimate: malt colour scales, where each malt starts and the acid
// a specialty malt brings, by its kind and colour (docs/water-chemistry.md gives the sources and
// the fit).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/extended80.h"

namespace hopvale::chemistry {

// Kilned specialty malts (Munich, aromatic, biscuit, melanoidin above about 10 °L) have a line of
// their own: the base malts' line falls far below what they measure past 10 °L.
enum class MaltKind : std::uint8_t { kBase, kCrystal, kRoasted, kAcidulated, kKilned };
enum class ColourUnit : std::uint8_t { kLovibond, kEbc };

// When a malt meets the water: mashed with the rest, or steeped apart or added late, so that its
// colour and flavour reach the beer but its acid does not reach the mash pH.
enum class MaltStage : std::uint8_t { kMash, kLate };

// "base", "crystal", "roasted", "acidulated", "kilned".
std::string_view MaltKindKey(MaltKind kind);
std::optional<MaltKind> MaltKindByKey(std::string_view key);

// "mash", "late".
std::string_view MaltStageKey(MaltStage stage);
std::optional<MaltStage> MaltStageByKey(std::string_view key);

// Degrees Lovibond of a colour: as given for kLovibond; for EBC, (EBC / 1.97 + 0.76) / 1.3546
// (EBC = 1.97 x SRM, SRM = 1.3546 x °L - 0.76). Faults: none for finite values.
Extended80 Lovibond(Extended80 colour, ColourUnit unit);

// Where a malt starts in the grist's proton balance: a base (or acidulated, whose acid is counted
// apart) malt at its distilled-water mash pH, 5.81 - 0.039 x °L; a crystal/caramel or roasted malt
// at 5.7, the end point to which its acidity was titrated; a kilned malt at 5.4, the pH its line's
// figures are the acid to.
Extended80 MaltStartPh(MaltKind kind, Extended80 lovibond);

// A specialty malt's acidity from its start pH down to its own pH, mEq per kg: crystal/caramel
// 0.45 x °L + 6, roasted 40 (hardly following its colour), kilned 0.645 x °L - 10.2 (negative,
// that is above 5.4, below 15.8 °L); base and acidulated malt 0.
Extended80 MaltAcidity(MaltKind kind, Extended80 lovibond);

// The grist's buffer capacity, mEq per kg and pH unit: 35, the least-squares fit (34.9) of measured
// acid steps on base malt mashes (docs/water-chemistry.md gives the data, the fit and its
// cross-validated error). Exact.
Extended80 GristBufferCapacity();

}  // namespace hopvale::chemistry
