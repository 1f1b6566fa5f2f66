/*
 * Answers lookups about the fields that figures fill and the names of water agents. LabelOf and
 * QuantityOf follow a Target into the field table of the calculation it belongs to. MatchAgent and
 * AgentName read one alias table in opposite directions, so a name AgentName gives is matched back
 * to the same agent. StatedStrength takes the percentage out of an agent's name, which MatchAgent
 * ignores.
 */
#include "recipe/recipe_fields.h"

#include <array>

#include "base/ascii_case.h"
#include "chemistry/acids.h"
#include "chemistry/salts.h"

namespace hopvale::recipe {

std::string_view LabelOf(Target target) {
  switch (target.table) {
    case Target::Table::kVolumes:
      return Info(static_cast<InputField>(target.field)).label;
    case Target::Table::kMash:
      return mash::Info(static_cast<mash::MashField>(target.field)).label;
    case Target::Table::kNone:
      break;
  }
  // A target of kNone has no label, and the result is empty.
  return {};
}

Quantity QuantityOf(Target target) {
  switch (target.table) {
    case Target::Table::kVolumes:
      return Info(static_cast<InputField>(target.field)).quantity;
    case Target::Table::kMash:
      return mash::Info(static_cast<mash::MashField>(target.field)).quantity;
    case Target::Table::kNone:
      break;
  }
  // Reached for kNone, as with the pre-boil size, whose row in kSlotRows has no target.
  return Quantity::kVolume;
}

namespace {

using chemistry::Acid;
using chemistry::Salt;

struct AgentAlias {
  std::string_view name;
  AgentMatch agent;
};

// The index is the enum's value in one byte; a salt and an acid may share it, so it means
// something only together with kind.
constexpr AgentMatch SaltMatch(Salt salt) {
  return {AgentMatch::Kind::kSalt, static_cast<std::uint8_t>(salt)};
}
constexpr AgentMatch AcidMatch(Acid acid) {
  return {AgentMatch::Kind::kAcid, static_cast<std::uint8_t>(acid)};
}

// The first name of each agent is the one exports write; the others are what BeerSmith,
// Brewtarget, Brewfather and Brewer's Friend call the same agent.
constexpr std::array<AgentAlias, 30> kAgentNames{{
    {"Gypsum", SaltMatch(Salt::kGypsum)},
    {"Calcium Sulfate", SaltMatch(Salt::kGypsum)},
    {"Calcium Sulphate", SaltMatch(Salt::kGypsum)},
    {"CaSO4", SaltMatch(Salt::kGypsum)},
    {"Calcium Chloride", SaltMatch(Salt::kCalciumChloride)},
    {"CaCl2", SaltMatch(Salt::kCalciumChloride)},
    {"Epsom Salt", SaltMatch(Salt::kEpsomSalt)},
    {"Epsom Salts", SaltMatch(Salt::kEpsomSalt)},
    {"Magnesium Sulfate", SaltMatch(Salt::kEpsomSalt)},
    {"MgSO4", SaltMatch(Salt::kEpsomSalt)},
    {"Magnesium Chloride", SaltMatch(Salt::kMagnesiumChloride)},
    {"MgCl2", SaltMatch(Salt::kMagnesiumChloride)},
    {"Table Salt", SaltMatch(Salt::kTableSalt)},
    {"Salt", SaltMatch(Salt::kTableSalt)},
    {"Sodium Chloride", SaltMatch(Salt::kTableSalt)},
    {"Canning Salt", SaltMatch(Salt::kTableSalt)},
    {"NaCl", SaltMatch(Salt::kTableSalt)},
    {"Baking Soda", SaltMatch(Salt::kBakingSoda)},
    {"Sodium Bicarbonate", SaltMatch(Salt::kBakingSoda)},
    {"NaHCO3", SaltMatch(Salt::kBakingSoda)},
    {"Chalk", SaltMatch(Salt::kChalk)},
    {"Calcium Carbonate", SaltMatch(Salt::kChalk)},
    {"CaCO3", SaltMatch(Salt::kChalk)},
    {"Slaked Lime", SaltMatch(Salt::kSlakedLime)},
    {"Calcium Hydroxide", SaltMatch(Salt::kSlakedLime)},
    {"Pickling Lime", SaltMatch(Salt::kSlakedLime)},
    {"Lactic Acid", AcidMatch(Acid::kLactic)},
    {"Lactic", AcidMatch(Acid::kLactic)},
    {"Phosphoric Acid", AcidMatch(Acid::kPhosphoric)},
    {"Phosphoric", AcidMatch(Acid::kPhosphoric)},
}};

std::string_view Trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  // Blank text has to leave here, since npos is no valid start for substr.
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

}  // namespace

AgentMatch MatchAgent(std::string_view name) {
  const std::string_view trimmed = Trimmed(name);
  // Whole names are tried first, across all rows, before any match on the beginning of a name.
  for (const AgentAlias& row : kAgentNames) {
    if (SameTextAscii(trimmed, row.name)) return row.agent;
  }
  // "Lactic Acid 88%", "Phosphoric Acid (10%)": the acid is named first.
  for (const AgentAlias& row : kAgentNames) {
    // Only acids with a two-word alias match by their beginning, so "Lactic" alone does not claim
    // a longer name, and "Gypsum 5 g" finds nothing.
    if (row.agent.kind == AgentMatch::Kind::kAcid && row.name.find(' ') != std::string_view::npos &&
        trimmed.size() > row.name.size() &&
        SameTextAscii(trimmed.substr(0, row.name.size()), row.name)) {
      return row.agent;
    }
  }
  return {};
}

std::string_view StatedStrength(std::string_view name) {
  const std::size_t percent = name.find('%');
  if (percent == std::string_view::npos) return {};
  std::size_t end = percent;
  while (end > 0 && name[end - 1] == ' ') --end;
  // Walks back from the percent sign over blanks, then over digits and points: "Phosphoric Acid
  // (10 %)" stops at the bracket and gives "10". With no digit there the result is empty. It is a
  // view into name and lives no longer than its text.
  std::size_t start = end;
  while (start > 0 &&
         ((name[start - 1] >= '0' && name[start - 1] <= '9') || name[start - 1] == '.')) {
    --start;
  }
  return name.substr(start, end - start);
}

std::string_view AgentName(AgentMatch agent) {
  // The first row of an agent wins, so moving an alias to the front changes what exports write. A
  // kNone agent matches no row and gives an empty name.
  for (const AgentAlias& row : kAgentNames) {
    if (row.agent.kind == agent.kind && row.agent.index == agent.index) return row.name;
  }
  return {};
}

}  // namespace hopvale::recipe
