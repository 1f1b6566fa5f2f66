#include "chemistry/solver_choices.h"

#include "chemistry/chemistry_fields.h"

namespace hopvale::chemistry {

std::optional<BySalt<bool>> SolverSaltsFromKeys(std::string_view keys, std::string* unknown) {
  BySalt<bool> allowed{};
  while (!keys.empty()) {
    const std::size_t comma = keys.find(',');
    const std::string_view key = keys.substr(0, comma);
    const std::optional<Salt> salt = SaltByKey(key);
    if (!salt) {
      if (unknown != nullptr) *unknown = key;
      return std::nullopt;
    }
    allowed[Index(*salt)] = true;
    if (comma == std::string_view::npos) break;
    keys.remove_prefix(comma + 1);
    if (keys.empty()) {  // a trailing ',' names an empty key
      if (unknown != nullptr) unknown->clear();
      return std::nullopt;
    }
  }
  return allowed;
}

BySalt<bool> DefaultSolverSalts() {
  // The table's default names only known salts (a test keeps it so).
  return SolverSaltsFromKeys(Info(ChemistryChoice::kSolverSalts).defaultText.us)
      .value_or(BySalt<bool>{});
}

std::string_view DefaultSolverTarget() {
  return Info(ChemistryChoice::kSolverTarget).defaultText.us;
}

}  // namespace hopvale::chemistry
