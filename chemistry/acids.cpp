#include "chemistry/acids.h"

#include <array>
#include <span>

#include "chemistry/atomic_weights.h"

namespace hopvale::chemistry {

namespace {

struct DensityPoint {
  std::uint64_t strength;  // % by mass
  std::uint64_t density;   // g/mL x 10^4
};

constexpr std::array<DensityPoint, 5> kLacticDensities{
    {{0, 9982}, {10, 10199}, {20, 10439}, {88, 12050}, {100, 12060}}};
constexpr std::array<DensityPoint, 6> kPhosphoricDensities{
    {{0, 9982}, {10, 10530}, {30, 11810}, {75, 15790}, {85, 16890}, {100, 18650}}};

constexpr Extended80 Exact(std::uint64_t v) {
  return Extended80FromUint64(v);
}

std::span<const DensityPoint> Table(Acid acid) {
  if (acid == Acid::kLactic) return kLacticDensities;
  return kPhosphoricDensities;
}

std::uint64_t Molar(Acid acid) {
  return MolarMass(acid == Acid::kLactic ? kLacticAcid : kPhosphoricAcid);
}

}  // namespace

Extended80 AcidDensity(Acid acid, Extended80 strength) {
  const std::span<const DensityPoint> table = Table(acid);
  std::size_t i = 0;
  // The segment whose upper end is the first point at or above the strength.
  while (i + 2 < table.size() && Extended80LessEqual(Exact(table[i + 1].strength), strength) &&
         !(Extended80LessEqual(strength, Exact(table[i + 1].strength)))) {
    ++i;
  }
  const DensityPoint low = table[i], high = table[i + 1];
  const Extended80 along = strength - Exact(low.strength);
  const Extended80 rise =
      (along * Exact(high.density - low.density)) / Exact(high.strength - low.strength);
  return (Exact(low.density) + rise) / Exact(10000);
}

Extended80 AcidMmolPerMl(Acid acid, Extended80 strength) {
  const Extended80 gramsPer100 = AcidDensity(acid, strength) * strength;
  return (gramsPer100 * Exact(10 * kMolarScale)) / Exact(Molar(acid));
}

Extended80 AcidMaltMmol(Extended80 grams, Extended80 content) {
  return ((grams * content) * Exact(10 * kMolarScale)) / Exact(MolarMass(kLacticAcid));
}

std::string_view AcidKey(Acid acid) {
  return acid == Acid::kLactic ? "lactic" : "phosphoric";
}

std::optional<Acid> AcidByKey(std::string_view key) {
  for (Acid acid : {Acid::kLactic, Acid::kPhosphoric}) {
    if (AcidKey(acid) == key) return acid;
  }
  return std::nullopt;
}

Extended80 AcidMolarMass(Acid acid) {
  return Exact(Molar(acid)) / Exact(kMolarScale);
}

}  // namespace hopvale::chemistry
