// The one place where the two formats' names meet Hopvale's fields: for each figure a record may
// give, its element in BeerXML, its place in BeerJSON, and the field of the volumes' or the mash
// schedule's table it fills. The readers and writers of both formats and the mapping read this
// table; labels, units and kinds of quantity come from the calculations' own field tables.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "calc/field_row.h"
#include "calc/water_fields.h"
#include "mash/mash_fields.h"
#include "recipe/amount.h"
#include "recipe/recipe_record.h"

namespace hopvale::recipe {

// The Hopvale field a figure fills, in whichever calculation's table holds it.
struct Target {
  enum class Table : std::uint8_t { kNone, kVolumes, kMash } table = Table::kNone;
  std::uint8_t field = 0;  // an InputField or a mash::MashField

  static constexpr Target Volumes(InputField f) {
    return {Table::kVolumes, static_cast<std::uint8_t>(f)};
  }
  static constexpr Target Mash(mash::MashField f) {
    return {Table::kMash, static_cast<std::uint8_t>(f)};
  }
};

// BeerXML's record element: <EQUIPMENT>, <MASH>, or the <RECIPE> itself.
enum class XmlRecord : std::uint8_t { kNone, kRecipe, kEquipment, kMash };

// BeerJSON's place: a member of the recipe (a path of up to two names), of the mash, or of one
// of the equipment items picked by their form.
enum class JsonPlace : std::uint8_t { kNone, kRecipe, kMash, kEquipmentItem };

struct SlotRow {
  Slot slot;
  XmlRecord xmlRecord;
  std::string_view xmlElement;  // BATCH_SIZE
  Unit xmlUnit;                 // BeerXML's fixed unit for the element
  JsonPlace jsonPlace;
  std::string_view jsonPath[2];  // {"boil", "boil_time"}, or {"loss"} of the item
  // The equipment items, by BeerJSON's "form", the figure is read from, the first found winning.
  std::string_view jsonForms[2];
  Target target;
};

inline constexpr std::array<SlotRow, kSlotCount> kSlotRows{{
    {Slot::kBatchSize,
     XmlRecord::kRecipe,
     "BATCH_SIZE",
     Unit::kLitre,
     JsonPlace::kRecipe,
     {"batch_size"},
     {},
     Target::Volumes(InputField::kBatchSize)},
    {Slot::kBoilTime,
     XmlRecord::kRecipe,
     "BOIL_TIME",
     Unit::kMinute,
     JsonPlace::kRecipe,
     {"boil", "boil_time"},
     {},
     Target::Volumes(InputField::kBoilTime)},
    {Slot::kPreBoilSize,
     XmlRecord::kRecipe,
     "BOIL_SIZE",
     Unit::kLitre,
     JsonPlace::kRecipe,
     {"boil", "pre_boil_size"},
     {},
     {}},
    {Slot::kEvaporation,
     XmlRecord::kEquipment,
     "EVAP_RATE",
     Unit::kPercent,
     JsonPlace::kEquipmentItem,
     {"boil_rate_per_hour"},
     {"Brew Kettle"},
     Target::Volumes(InputField::kEvapRate)},
    {Slot::kKettleLoss,
     XmlRecord::kEquipment,
     "TRUB_CHILLER_LOSS",
     Unit::kLitre,
     JsonPlace::kEquipmentItem,
     {"loss"},
     {"Brew Kettle"},
     Target::Volumes(InputField::kBoilerLoss)},
    {Slot::kTunLoss,
     XmlRecord::kEquipment,
     "LAUTER_DEADSPACE",
     Unit::kLitre,
     JsonPlace::kEquipmentItem,
     {"loss"},
     {"Lauter Tun", "Mash Tun"},
     Target::Volumes(InputField::kTunLoss)},
    {Slot::kFermenterLoss,
     XmlRecord::kNone,
     {},
     Unit::kLitre,
     JsonPlace::kEquipmentItem,
     {"loss"},
     {"Fermenter"},
     Target::Volumes(InputField::kFermLoss)},
    {Slot::kPackagingLoss,
     XmlRecord::kNone,
     {},
     Unit::kLitre,
     JsonPlace::kEquipmentItem,
     {"loss"},
     {"Packaging Vessel"},
     Target::Volumes(InputField::kKegLoss)},
    {Slot::kTunMass,
     XmlRecord::kEquipment,
     "TUN_WEIGHT",
     Unit::kKilogram,
     JsonPlace::kEquipmentItem,
     {"weight"},
     {"Mash Tun"},
     Target::Mash(mash::MashField::kTunMass)},
    {Slot::kMashTunMass,
     XmlRecord::kMash,
     "TUN_WEIGHT",
     Unit::kKilogram,
     JsonPlace::kNone,
     {},
     {},
     Target::Mash(mash::MashField::kTunMass)},
    {Slot::kTunSpecificHeat,
     XmlRecord::kEquipment,
     "TUN_SPECIFIC_HEAT",
     Unit::kCalPerGramDegree,
     JsonPlace::kEquipmentItem,
     {"specific_heat"},
     {"Mash Tun"},
     Target::Mash(mash::MashField::kTunSpecificHeat)},
    {Slot::kTunVolume,
     XmlRecord::kEquipment,
     "TUN_VOLUME",
     Unit::kLitre,
     JsonPlace::kEquipmentItem,
     {"maximum_volume"},
     {"Mash Tun"},
     Target::Mash(mash::MashField::kTunCapacity)},
    {Slot::kGrainTemp,
     XmlRecord::kMash,
     "GRAIN_TEMP",
     Unit::kCelsius,
     JsonPlace::kMash,
     {"grain_temperature"},
     {},
     Target::Volumes(InputField::kGrainTemp)},
    {Slot::kTunTemp,
     XmlRecord::kMash,
     "TUN_TEMP",
     Unit::kCelsius,
     JsonPlace::kNone,
     {},
     {},
     Target::Mash(mash::MashField::kTunTemp)},
    {Slot::kSpargeTemp,
     XmlRecord::kMash,
     "SPARGE_TEMP",
     Unit::kCelsius,
     JsonPlace::kNone,
     {},
     {},
     Target::Mash(mash::MashField::kSpargeTemp)},
}};

constexpr const SlotRow& RowOf(Slot slot) {
  return kSlotRows[static_cast<std::size_t>(slot)];
}

namespace recipe_fields_detail {
constexpr bool EachRowAtItsSlot() {
  for (std::size_t i = 0; i < kSlotRows.size(); ++i) {
    if (static_cast<std::size_t>(kSlotRows[i].slot) != i) return false;
  }
  return true;
}
}  // namespace recipe_fields_detail
static_assert(recipe_fields_detail::EachRowAtItsSlot(), "kSlotRows must list the figures in order");

// The target's label and kind of quantity, from its calculation's table.
std::string_view LabelOf(Target target);
Quantity QuantityOf(Target target);

// BeerXML 1.0's MISC and BeerJSON's water agents by name: the salt or acid each names, matched
// ignoring case on the names brewers' programs use ("Gypsum", "Calcium Sulfate", "CaSO4", ...).
struct AgentMatch {
  enum class Kind : std::uint8_t { kNone, kSalt, kAcid } kind = Kind::kNone;
  std::uint8_t index = 0;  // a chemistry::Salt or chemistry::Acid
};
AgentMatch MatchAgent(std::string_view name);

// The name an export gives each salt and acid, one MatchAgent reads back.
std::string_view AgentName(AgentMatch agent);

// The strength an acid's name states, as the programs write it ("Lactic Acid 88%", "Phosphoric
// Acid (10 %)"): the number before the first '%', with '.'; empty when the name states none.
std::string_view StatedStrength(std::string_view name);

}  // namespace hopvale::recipe
