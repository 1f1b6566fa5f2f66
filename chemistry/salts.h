// The eight brewing salts and what a gram of each adds to the water.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/extended80.h"
#include "chemistry/atomic_weights.h"
#include "chemistry/ions.h"

namespace hopvale::chemistry {

enum class Salt : std::uint8_t {
  kGypsum,
  kCalciumChloride,
  kEpsomSalt,
  kMagnesiumChloride,
  kTableSalt,
  kBakingSoda,
  kChalk,
  kSlakedLime,
};

inline constexpr std::size_t kSaltCount = 8;

struct SaltInfo {
  Salt salt;
  std::string_view name;     // "Gypsum"
  std::string_view formula;  // "CaSO4·2H2O" (UTF-8 middle dot)
  std::string_view key;      // command-line and TSV name: "gypsum"
  Formula composition;       // the whole formula unit, water of crystallisation included
  // Ions released per formula unit, by ion. Chalk and slaked lime count as the bicarbonate they
  // become once dissolved with CO2 (CaCO3 + CO2 + H2O -> Ca + 2 HCO3; OH + CO2 -> HCO3).
  std::array<std::uint8_t, kIonCount> ions;
};

inline constexpr std::array<SaltInfo, kSaltCount> kSalts{{
    {Salt::kGypsum,
     "Gypsum",
     "CaSO4\xC2\xB7"
     "2H2O",
     "gypsum",
     {.h = 4, .o = 6, .s = 1, .ca = 1},
     {1, 0, 0, 1, 0, 0}},
    {Salt::kCalciumChloride,
     "Calcium chloride",
     "CaCl2\xC2\xB7"
     "2H2O",
     "calcium-chloride",
     {.h = 4, .o = 2, .cl = 2, .ca = 1},
     {1, 0, 0, 0, 2, 0}},
    {Salt::kEpsomSalt,
     "Epsom salt",
     "MgSO4\xC2\xB7"
     "7H2O",
     "epsom-salt",
     {.h = 14, .o = 11, .mg = 1, .s = 1},
     {0, 1, 0, 1, 0, 0}},
    {Salt::kMagnesiumChloride,
     "Magnesium chloride",
     "MgCl2\xC2\xB7"
     "6H2O",
     "magnesium-chloride",
     {.h = 12, .o = 6, .mg = 1, .cl = 2},
     {0, 1, 0, 0, 2, 0}},
    {Salt::kTableSalt, "Table salt", "NaCl", "table-salt", {.na = 1, .cl = 1}, {0, 0, 1, 0, 1, 0}},
    {Salt::kBakingSoda,
     "Baking soda",
     "NaHCO3",
     "baking-soda",
     {.h = 1, .c = 1, .o = 3, .na = 1},
     {0, 0, 1, 0, 0, 1}},
    {Salt::kChalk, "Chalk", "CaCO3", "chalk", {.c = 1, .o = 3, .ca = 1}, {1, 0, 0, 0, 0, 2}},
    {Salt::kSlakedLime,
     "Slaked lime",
     "Ca(OH)2",
     "slaked-lime",
     {.h = 2, .o = 2, .ca = 1},
     {1, 0, 0, 0, 0, 2}},
}};

constexpr std::size_t Index(Salt salt) {
  return static_cast<std::size_t>(salt);
}
constexpr const SaltInfo& Info(Salt salt) {
  return kSalts[Index(salt)];
}

// Eight values by salt.
template <class T>
using BySalt = std::array<T, kSaltCount>;

// mg of `ion` that one gram of `salt` adds: 1000 x count x M(ion) / M(salt), the two molar masses
// exact integers, so the value is one rounded Extended80 division. Never faults.
Extended80 IonMgPerGram(Salt salt, Ion ion);

// The salt named by its key ("gypsum"), compared exactly; nullopt for any other text.
std::optional<Salt> SaltByKey(std::string_view key);

}  // namespace hopvale::chemistry
