// The command line of `hopvale-calc water`: its options, their rules, and its help text.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "calc/water_fields.h"
#include "chemistry/chemistry_inputs.h"
#include "chemistry/profiles.h"

namespace hopvale::cli {

enum class WaterMode { kTable, kTsv, kBatch, kHelp };

struct WaterOptions {
  WaterMode mode = WaterMode::kTable;
  // The main calculation's texts, by kInputFields position; empty where not given.
  std::array<std::optional<std::string>, kInputFields.size()> mainInputs;
  UnitSystem units = UnitSystem::kUs;
  std::optional<char> decimalMark;
  chemistry::ChemistryInputs chemistry;           // the defaults, with every given option in place
  std::optional<chemistry::NamedProfile> target;  // --target
  chemistry::BySalt<bool> allowed{};              // --allow, or its default
};

struct ParsedWaterCommandLine {
  WaterOptions options;
  std::string error;  // empty when valid; else why not (one line)
};

// One text input of the chemistry: its option name, what it is, and where it goes. The table's
// order is the order of the batch columns.
struct WaterTextOption {
  std::string name;         // "calcium", "mash-gypsum", ...
  std::string description;  // "source calcium, mg/L"
  std::string& (*field)(chemistry::ChemistryInputs&, std::size_t);
  std::size_t index;
};
const std::vector<WaterTextOption>& WaterTextOptions();

// Parses the arguments after "water", with the rules of hopvale-calc: a value follows '=' or is
// the next argument; each option once, but --malt as often as there are malts; --bicarbonate and
// --alkalinity exclude each other; --batch takes no chemistry text options, no --malt and no
// --target; --decimal-mark cannot be ':' or ';', which separate a malt's parts and the malts of a
// batch column. Never throws except std::bad_alloc.
ParsedWaterCommandLine ParseWaterCommandLine(std::span<const std::string_view> args);

// A malt given as WEIGHT:COLOUR:KIND, the colour ending in "L" (degrees Lovibond) or "EBC":
// "9.5:2L:base", "0.5:120EBC:crystal". nullopt, with why, when the text is not of that form.
std::optional<chemistry::MaltInput> ParseMalt(std::string_view text, std::string* why);

std::string WaterHelpText();

}  // namespace hopvale::cli
