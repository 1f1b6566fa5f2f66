// Scaling by powers of ten through the three rounded tables that both text conversions share.
#pragma once

#include <array>

#include "calc/extended80.h"

namespace hopvale {

// Each entry is the Extended80 nearest to the exact power, ties to even.
extern const std::array<Extended80, 32> kPowersOfTenSmall;   // 10^k, k = 0..31
extern const std::array<Extended80, 16> kPowersOfTenMiddle;  // 10^(32k), k = 0..15 (entry 0 unused)
extern const std::array<Extended80, 10> kPowersOfTenLarge;   // 10^(512k), k = 0..9 (entry 0 unused)

// At or below this scale ScaleByPowerOfTen gives zero, whatever x.
inline constexpr int kScaleToZero = -5120;

// x * 10^n by at most three rounded table multiplications (divisions for n < 0), small entry
// first; zero for n <= kScaleToZero. Callers keep n < 5120. May raise what Extended80Mul/Div
// raise.
Extended80 ScaleByPowerOfTen(Extended80 x, int n);

}  // namespace hopvale
