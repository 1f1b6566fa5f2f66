// Molar masses from the standard atomic weights, as exact integers: every figure of the chemistry
// that depends on a molar mass is derived from these in code, never typed in rounded.
//
// Source: IUPAC Commission on Isotopic Abundances and Atomic Weights, "Standard atomic weights of
// the elements 2021", Prohaska et al., Pure Appl. Chem. 94 (2022) 573-600. Elements with an
// interval as standard atomic weight (H, C, O, Mg, S, Cl) take the conventional value of that
// table; the others (Na, P, Ca) their standard atomic weight.
#pragma once

#include <cstdint>

namespace hopvale::chemistry {

// g/mol scaled by 10^9, so that every value of the table is an integer.
inline constexpr std::uint64_t kMolarScale = 1'000'000'000;

enum class Element : std::uint8_t { kH, kC, kO, kNa, kMg, kP, kS, kCl, kCa };

constexpr std::uint64_t AtomicWeight(Element e) {
  switch (e) {
    case Element::kH:
      return 1'008'000'000;  // 1.008 (conventional; interval [1.00784, 1.00811])
    case Element::kC:
      return 12'011'000'000;  // 12.011 (conventional; [12.0096, 12.0116])
    case Element::kO:
      return 15'999'000'000;  // 15.999 (conventional; [15.99903, 15.99977])
    case Element::kNa:
      return 22'989'769'280;  // 22.98976928(2)
    case Element::kMg:
      return 24'305'000'000;  // 24.305 (conventional; [24.304, 24.307])
    case Element::kP:
      return 30'973'761'998;  // 30.973761998(5)
    case Element::kS:
      return 32'060'000'000;  // 32.06 (conventional; [32.059, 32.076])
    case Element::kCl:
      return 35'450'000'000;  // 35.45 (conventional; [35.446, 35.457])
    case Element::kCa:
      return 40'078'000'000;  // 40.078(4)
  }
  return 0;
}

// A formula as counts of each element: {H, C, O, Na, Mg, P, S, Cl, Ca}.
struct Formula {
  std::uint8_t h = 0, c = 0, o = 0, na = 0, mg = 0, p = 0, s = 0, cl = 0, ca = 0;
};

// The molar mass of a formula, g/mol x 10^9, exactly.
constexpr std::uint64_t MolarMass(Formula f) {
  return f.h * AtomicWeight(Element::kH) + f.c * AtomicWeight(Element::kC) +
         f.o * AtomicWeight(Element::kO) + f.na * AtomicWeight(Element::kNa) +
         f.mg * AtomicWeight(Element::kMg) + f.p * AtomicWeight(Element::kP) +
         f.s * AtomicWeight(Element::kS) + f.cl * AtomicWeight(Element::kCl) +
         f.ca * AtomicWeight(Element::kCa);
}

// The species of the calculation.
inline constexpr Formula kCalciumIon{.ca = 1};
inline constexpr Formula kMagnesiumIon{.mg = 1};
inline constexpr Formula kSodiumIon{.na = 1};
inline constexpr Formula kSulfateIon{.o = 4, .s = 1};
inline constexpr Formula kChlorideIon{.cl = 1};
inline constexpr Formula kBicarbonateIon{.h = 1, .c = 1, .o = 3};
inline constexpr Formula kCalciumCarbonate{.c = 1, .o = 3, .ca = 1};
inline constexpr Formula kLacticAcid{.h = 6, .c = 3, .o = 3};  // C3H6O3
inline constexpr Formula kPhosphoricAcid{.h = 3, .o = 4, .p = 1};

}  // namespace hopvale::chemistry
