// The ranges of each ion that brewing waters are usually held in, after J. Palmer, *How to Brew*
// (4th ed., 2017), "Understanding the mash pH", and J. Palmer and C. Kaminski, *Water: A
// Comprehensive Guide for Brewers* (2013): outside them a brewer should look again, not
// necessarily change anything (a Pilsner water is soft, a Burton water far above).
#pragma once

#include <cstdint>

#include "chemistry/ions.h"

namespace hopvale::chemistry {

struct UsualRange {
  std::uint16_t low;   // mg/L
  std::uint16_t high;  // mg/L
};

// Ca 50-150, Mg 10-30, Na 0-150, SO4 0-350, Cl 0-250, HCO3 0-250 mg/L. Sulfate has no floor: it
// seasons (50-150 for a normal bitterness, 150-350 for a very bitter beer), it is not needed.
inline constexpr ByIon<UsualRange> kUsualRanges{{
    {50, 150},
    {10, 30},
    {0, 150},
    {0, 350},
    {0, 250},
    {0, 250},
}};

}  // namespace hopvale::chemistry
