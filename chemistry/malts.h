// The grist's side of the mash pH estimate: malt colour scales, where each malt starts and the acid
// a specialty malt brings, by its kind and colour (docs/water-chemistry.md gives the sources and
// the fit).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/extended80.h"

namespace hopvale::chemistry {

enum class MaltKind : std::uint8_t { kBase, kCrystal, kRoasted, kAcidulated };
enum class ColourUnit : std::uint8_t { kLovibond, kEbc };

// "base", "crystal", "roasted", "acidulated".
std::string_view MaltKindKey(MaltKind kind);
std::optional<MaltKind> MaltKindByKey(std::string_view key);

// Degrees Lovibond of a colour: as given for kLovibond; for EBC, (EBC / 1.97 + 0.76) / 1.3546
// (EBC = 1.97 x SRM, SRM = 1.3546 x °L - 0.76). Faults: none for finite values.
Extended80 Lovibond(Extended80 colour, ColourUnit unit);

// Where a malt starts in the grist's proton balance: a base (or acidulated, whose acid is counted
// apart) malt at its distilled-water mash pH, 5.81 - 0.039 x °L; a crystal/caramel or roasted malt
// at 5.7, the end point to which its acidity was titrated.
Extended80 MaltStartPh(MaltKind kind, Extended80 lovibond);

// A specialty malt's acidity from 5.7 down to its own pH, mEq per kg: crystal/caramel
// 0.45 x °L + 6, roasted 40 (hardly following its colour); base and acidulated malt 0.
Extended80 MaltAcidity(MaltKind kind, Extended80 lovibond);

// The grist's buffer capacity, mEq per kg and pH unit, from Weyermann's rule that 1 % acid malt
// (2 % lactic acid) lowers the mash pH by 0.1: 0.2 g lactic acid per kg grist per 0.1 pH, that is
// 2000 / M(lactic acid).
Extended80 GristBufferCapacity();

}  // namespace hopvale::chemistry
