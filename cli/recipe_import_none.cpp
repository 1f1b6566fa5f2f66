// The recipe files' command line in a build without them (no expat or nlohmann-json for the
// target): --import and `import` say so instead of reading the file.
#include "cli/recipe_import.h"
#include "cli/terminal_text.h"

namespace hopvale::cli {

namespace {
constexpr std::string_view kNoRecipeFiles =
    "this hopvale-calc reads no recipe files (it was built without expat and nlohmann-json)";
}  // namespace

std::string ImportIntoCommandLine(ParsedCommandLine&) {
  return std::string(kNoRecipeFiles);
}

int RunImportCommand(const ParsedCommandLine& parsed, ByteSink&, ByteSink& errors) {
  WriteMessageLine(errors, parsed.program + ": " + std::string(kNoRecipeFiles));
  return 2;
}

}  // namespace hopvale::cli
