#include "chemistry/water_factors.h"

#include "chemistry/atomic_weights.h"

namespace hopvale::chemistry {

namespace {
constexpr Extended80 Exact(std::uint64_t v) {
  return Extended80FromUint64(v);
}
}  // namespace

// Each factor is one rounded division, kept once computed: every water of every row asks again.
Extended80 MeqPerMg(Ion ion) {
  static const ByIon<Extended80> factors = [] {
    ByIon<Extended80> f{};
    for (const IonInfo& info : kIons) {
      f[Index(info.ion)] = Exact(info.charge * kMolarScale) / Exact(MolarMass(info.formula));
    }
    return f;
  }();
  return factors[Index(ion)];
}

Extended80 CaCO3PerMeq() {
  static const Extended80 factor = Exact(MolarMass(kCalciumCarbonate)) / Exact(2 * kMolarScale);
  return factor;
}

Extended80 BicarbonatePerAlkalinity() {
  static const Extended80 factor =
      Exact(2 * MolarMass(kBicarbonateIon)) / Exact(MolarMass(kCalciumCarbonate));
  return factor;
}

Extended80 BicarbonatePerCalcium() {
  static const Extended80 factor =
      Exact(2 * MolarMass(kBicarbonateIon)) / Exact(MolarMass(kCalciumIon));
  return factor;
}

Extended80 BoiledBicarbonateFloor() {
  return Exact(80);
}

Extended80 KolbachCalcium() {
  static const Extended80 factor = Exact(7) / Exact(2);
  return factor;
}

Extended80 KolbachMagnesium() {
  return Exact(7);
}

Extended80 ChalkSolubility() {
  return Exact(13);
}

}  // namespace hopvale::chemistry
