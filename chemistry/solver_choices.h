// The salt solver's two choices as the field table writes them (its target, a profile key; its
// salts, keys joined by ','), read the same way by the window, the command line and the page, so
// that each starts from the one default the table gives.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "chemistry/salts.h"

namespace hopvale::chemistry {

// The salts named by keys joined by ',' ("gypsum,table-salt"); an empty text names none. On an
// unknown key: nullopt, and *unknown (when given) is that key.
std::optional<BySalt<bool>> SolverSaltsFromKeys(std::string_view keys,
                                                std::string* unknown = nullptr);

// The salts the solver may use when the brewer has chosen none: the table's default.
BySalt<bool> DefaultSolverSalts();

// The built-in target chosen when the brewer has chosen none: the table's default key.
std::string_view DefaultSolverTarget();

}  // namespace hopvale::chemistry
