#include "chemistry/salts.h"

namespace hopvale::chemistry {

namespace {

Extended80 Compute(Salt salt, Ion ion) {
  const SaltInfo& info = Info(salt);
  const std::uint64_t count = info.ions[Index(ion)];
  if (count == 0) return Extended80{};
  const std::uint64_t numerator = 1000 * count * MolarMass(Info(ion).formula);
  return Extended80FromUint64(numerator) / Extended80FromUint64(MolarMass(info.composition));
}

// Every figure once: the same rounded division each time, so it is kept rather than redone for
// each ion of each water of each batch row.
using Table = BySalt<ByIon<Extended80>>;
const Table& Figures() {
  static const Table table = [] {
    Table t{};
    for (std::size_t s = 0; s < kSaltCount; ++s) {
      for (std::size_t i = 0; i < kIonCount; ++i) {
        t[s][i] = Compute(static_cast<Salt>(s), static_cast<Ion>(i));
      }
    }
    return t;
  }();
  return table;
}

}  // namespace

Extended80 IonMgPerGram(Salt salt, Ion ion) {
  return Figures()[Index(salt)][Index(ion)];
}

std::optional<Salt> SaltByKey(std::string_view key) {
  for (const SaltInfo& info : kSalts) {
    if (info.key == key) return info.salt;
  }
  return std::nullopt;
}

}  // namespace hopvale::chemistry
