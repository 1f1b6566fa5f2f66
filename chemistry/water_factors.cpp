#include "chemistry/water_factors.h"

#include "chemistry/atomic_weights.h"

namespace hopvale::chemistry {

namespace {
constexpr Extended80 Exact(std::uint64_t v) {
  return Extended80FromUint64(v);
}
}  // namespace

Extended80 MeqPerMg(Ion ion) {
  const IonInfo& info = Info(ion);
  return Exact(info.charge * kMolarScale) / Exact(MolarMass(info.formula));
}

Extended80 CaCO3PerMeq() {
  return Exact(MolarMass(kCalciumCarbonate)) / Exact(2 * kMolarScale);
}

Extended80 BicarbonatePerAlkalinity() {
  return Exact(2 * MolarMass(kBicarbonateIon)) / Exact(MolarMass(kCalciumCarbonate));
}

Extended80 KolbachCalcium() {
  return Exact(7) / Exact(2);
}

Extended80 KolbachMagnesium() {
  return Exact(7);
}

Extended80 ChalkSolubility() {
  return Exact(13);
}

}  // namespace hopvale::chemistry
