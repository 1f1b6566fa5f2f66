// One record of a recipe file (a recipe, or an equipment, mash or water record alone) in the
// terms both formats share, between the readers and writers of each format and the one mapping
// onto Hopvale's fields (recipe_fields.h, recipe_mapping.h).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "chemistry/ions.h"
#include "recipe/amount.h"

namespace hopvale::recipe {

// The single figures a record may give; each has one row in kSlotRows (recipe_fields.h), which
// names it in both formats and says which Hopvale field it fills.
enum class Slot : std::uint8_t {
  kBatchSize,      // into the fermenter
  kBoilTime,       //
  kPreBoilSize,    // BeerJSON's boil volume, the basis of its boil-off
  kEvaporation,    // BeerXML: % of the pre-boil volume per hour; BeerJSON: a volume per hour
  kKettleLoss,     // trub and chiller
  kTunLoss,        // lauter dead space
  kFermenterLoss,  //
  kPackagingLoss,  //
  kTunMass,        // BeerXML's equipment, or BeerJSON's mash tun
  kMashTunMass,    // BeerXML's MASH copy, which BeerSmith writes in ounces
  kTunSpecificHeat,
  kTunVolume,
  kGrainTemp,
  kTunTemp,
  kSpargeTemp,
};
inline constexpr std::size_t kSlotCount = static_cast<std::size_t>(Slot::kSpargeTemp) + 1;

enum class RecordKind : std::uint8_t { kRecipe, kEquipment, kMash, kWater };

enum class StepType : std::uint8_t { kInfusion, kTemperature, kDecoction, kSparge, kOther };

struct RecordStep {
  std::string name;
  StepType type = StepType::kInfusion;
  std::string typeName;  // as the file wrote it, for the summary of what is left out
  std::optional<Amount> temperature;
  std::optional<Amount> time;
  std::optional<Amount> infusion;  // the water the step adds, where the file says
};

enum class Vessel : std::uint8_t { kMash, kSparge, kElsewhere };

struct RecordAgent {
  std::string name;
  std::optional<Amount> amount;  // a mass or a volume
  Vessel vessel = Vessel::kMash;
  bool vesselSaid = false;  // false: the format could not say which water it goes into
  std::string use;          // the file's word, for the summary
};

struct RecordMalt {
  std::string name;
  std::string type;   // "grain", "adjunct", "sugar", ... in lower case
  std::string group;  // BeerJSON's grain_group; empty in BeerXML
  std::optional<Amount> amount;
  std::optional<Amount> colour;
  bool mashed = true;  // false for what the file adds after the boil or into the fermenter
};

struct RecordWater {
  std::string name;
  chemistry::ByIon<std::optional<Amount>> ions;
  std::optional<Amount> amount;  // the volume of it the recipe uses, where the file says
};

struct Record {
  RecordKind kind = RecordKind::kRecipe;
  std::string name;
  std::array<std::optional<Amount>, kSlotCount> figures;
  bool hasSteps = false;
  std::vector<RecordStep> steps;
  std::vector<RecordWater> waters;
  bool hasGrist = false;
  std::vector<RecordMalt> malts;
  std::vector<RecordAgent> agents;
  // What the file holds that no Hopvale field takes, named as the file names it.
  std::vector<std::string> leftOut;

  std::optional<Amount>& At(Slot slot) { return figures[static_cast<std::size_t>(slot)]; }
  const std::optional<Amount>& At(Slot slot) const {
    return figures[static_cast<std::size_t>(slot)];
  }
};

}  // namespace hopvale::recipe
