#include "chemistry/salts.h"

namespace hopvale::chemistry {

Extended80 IonMgPerGram(Salt salt, Ion ion) {
  const SaltInfo& info = Info(salt);
  const std::uint64_t count = info.ions[Index(ion)];
  if (count == 0) return Extended80{};
  const std::uint64_t numerator = 1000 * count * MolarMass(Info(ion).formula);
  return Extended80FromUint64(numerator) / Extended80FromUint64(MolarMass(info.composition));
}

std::optional<Salt> SaltByKey(std::string_view key) {
  for (const SaltInfo& info : kSalts) {
    if (info.key == key) return info.salt;
  }
  return std::nullopt;
}

}  // namespace hopvale::chemistry
