// The six ions of a brewing water report, in the order every table of the chemistry uses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "chemistry/atomic_weights.h"

namespace hopvale::chemistry {

enum class Ion : std::uint8_t { kCalcium, kMagnesium, kSodium, kSulfate, kChloride, kBicarbonate };

inline constexpr std::size_t kIonCount = 6;

struct IonInfo {
  Ion ion;
  std::string_view symbol;  // "Ca", ..., "HCO3"
  std::string_view name;    // "Calcium", ...
  std::string_view key;     // lower-case name for options and TSV keys: "calcium", ...
  std::uint8_t charge;      // magnitude of the charge
  bool cation;
  Formula formula;
};

inline constexpr std::array<IonInfo, kIonCount> kIons{{
    {Ion::kCalcium, "Ca", "Calcium", "calcium", 2, true, kCalciumIon},
    {Ion::kMagnesium, "Mg", "Magnesium", "magnesium", 2, true, kMagnesiumIon},
    {Ion::kSodium, "Na", "Sodium", "sodium", 1, true, kSodiumIon},
    {Ion::kSulfate, "SO4", "Sulfate", "sulfate", 2, false, kSulfateIon},
    {Ion::kChloride, "Cl", "Chloride", "chloride", 1, false, kChlorideIon},
    {Ion::kBicarbonate, "HCO3", "Bicarbonate", "bicarbonate", 1, false, kBicarbonateIon},
}};

constexpr std::size_t Index(Ion ion) {
  return static_cast<std::size_t>(ion);
}
constexpr const IonInfo& Info(Ion ion) {
  return kIons[Index(ion)];
}

// Six values by ion.
template <class T>
using ByIon = std::array<T, kIonCount>;

}  // namespace hopvale::chemistry
