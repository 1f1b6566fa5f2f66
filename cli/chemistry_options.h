// The command line of `hopvale-calc chemistry` (also `water`): its own options, named by the
// chemistry's field table, and their rules beside the common ones.
#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "chemistry/chemistry_fields.h"
#include "chemistry/chemistry_inputs.h"
#include "chemistry/profiles.h"
#include "cli/subcommand_line.h"

namespace hopvale::cli {

struct ChemistryOptions {
  // By chemistry::kChemistryTexts position; empty where the option was not given.
  std::array<std::optional<std::string>, chemistry::kChemistryTextCount> texts;
  // By chemistry::kChemistryLaterTexts position.
  std::array<std::optional<std::string>, chemistry::kChemistryLaterTextCount> laterTexts;
  bool alkalinity = false;  // --alkalinity: the bicarbonate text is total alkalinity as CaCO3
  std::vector<chemistry::MaltInput> grist;        // --malt, in order
  std::optional<chemistry::NamedProfile> target;  // --target: a built-in or a written profile
  std::optional<std::string> savedTarget;         // --target=saved:NAME: the brewer's own
  chemistry::BySalt<bool> allowed{};              // --allow, or its default
  std::optional<chemistry::Acid> solveAcid;       // --solve-acid: the solver's acid for the pH
  chemistry::SourceTreatment treatment = chemistry::SourceTreatment::kNone;  // --source-treatment
};

// The chemistry's inputs: every default in the active DecimalMark (read it after --decimal-mark
// has been set), then every text given in place.
chemistry::ChemistryInputs InputsOf(const ChemistryOptions& options);

// The chemistry's options, read into `into`. Rules: --malt as often as there are malts;
// --bicarbonate and --alkalinity exclude each other; --batch takes no chemistry text options, no
// --malt and no --target; the decimal mark cannot be ':' or ';', which separate a malt's parts
// and the malts of a batch column.
std::unique_ptr<SubcommandLine> ChemistryCommandLine(ChemistryOptions& into);

// A malt given as WEIGHT:COLOUR:KIND, the colour ending in "L" (degrees Lovibond) or "EBC":
// "9.5:2L:base", "0.5:120EBC:crystal". nullopt, with why, when the text is not of that form.
std::optional<chemistry::MaltInput> ParseMalt(std::string_view text, std::string* why);

}  // namespace hopvale::cli
