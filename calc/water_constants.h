// The constants of the water calculation, as the exact values that enter its arithmetic.
#pragma once

#include "calc/extended80.h"
#include "calc/real6.h"

namespace hopvale {

// Gallons to quarts, and back: exact.
inline constexpr Extended80 kQuartsPerGallon{0x4001, 0x8000000000000000};  // 4
inline constexpr Extended80 kGallonsPerQuart{0x3FFD, 0x8000000000000000};  // 0.25
// The Extended80 nearest to each decimal constant (a test checks them against the exact values).
inline constexpr Extended80 kShrinkageFraction{0x3FFA, 0xA3D70A3D70A3D70A};  // 0.04
inline constexpr Extended80 kPercent{0x3FF8, 0xA3D70A3D70A3D70A};            // 0.01
inline constexpr Extended80 kGrainLossPerPound{0x3FFE, 0xD99999999999999A};  // 0.85
inline constexpr Extended80 kGrainHeatPerPound{0x3FFD, 0xCCCCCCCCCCCCCCCD};  // 0.4
// Heat capacity of a gallon of mash water: the Real6 nearest to 8.31.
inline constexpr Real6 kWaterFactor{{0x84, 0x5C, 0x8F, 0xC2, 0xF5, 0x04}};

}  // namespace hopvale
