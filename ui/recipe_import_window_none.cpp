// A build without recipe files (no expat or nlohmann-json for the target): no Import entry.
#include "ui/recipe_import_window.h"

namespace hopvale {

void AddRecipeEntries(TWaterUsageForm&) {}

}  // namespace hopvale
