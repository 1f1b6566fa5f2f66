// Schedules to start from, with the rest temperatures brewers usually give them in each unit
// system (docs/mash-schedule.md cites them). Each system has its own round figures: 76 °C is the
// customary mash-out, 168 °F its US counterpart, though they differ by 0.8 °F.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "mash/mash_inputs.h"

namespace hopvale::mash {

enum class MashTemplate : std::uint8_t {
  kSingleInfusion,
  kProteinRest,
  kHochkurz,
  kSingleDecoction,
  kDoubleDecoction,
};

struct TemplateInfo {
  MashTemplate id;
  std::string_view name;   // on the command line, e.g. "hochkurz"
  std::string_view label;  // for people, e.g. "Hochkurz"
};

inline constexpr std::array<TemplateInfo, 5> kMashTemplates{{
    {MashTemplate::kSingleInfusion, "single-infusion", "Single infusion"},
    {MashTemplate::kProteinRest, "protein-rest", "Step mash with a protein rest"},
    {MashTemplate::kHochkurz, "hochkurz", "Hochkurz"},
    {MashTemplate::kSingleDecoction, "single-decoction", "Single decoction"},
    {MashTemplate::kDoubleDecoction, "double-decoction", "Double decoction"},
}};

// The template a name stands for, compared exactly.
std::optional<MashTemplate> ParseMashTemplate(std::string_view name);

// The template's steps with the targets of the given system. The single infusion's one step has
// an empty target: it follows the water calculation's Infusion Temp. Never throws except
// std::bad_alloc.
std::vector<StepInput> TemplateSteps(MashTemplate id, UnitSystem units);

}  // namespace hopvale::mash
