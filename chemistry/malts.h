// The grist's side of the mash pH estimate: malt colour scales and each malt's distilled-water
// mash pH by its kind and colour (docs/water-chemistry.md gives the sources and the fit).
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

// The distilled-water mash pH of a malt at `lovibond` °L: base and acidulated malt (its acid is
// counted apart) 5.81 - 0.039 x °L; crystal/caramel 5.22 - 0.00504 x °L; roasted 4.71.
Extended80 DistilledWaterPh(MaltKind kind, Extended80 lovibond);

// The grist's buffer capacity, mEq per kg and pH unit, from Weyermann's rule that 1 % acid malt
// (2 % lactic acid) lowers the mash pH by 0.1: 0.2 g lactic acid per kg grist per 0.1 pH, that is
// 2000 / M(lactic acid).
Extended80 GristBufferCapacity();

}  // namespace hopvale::chemistry
