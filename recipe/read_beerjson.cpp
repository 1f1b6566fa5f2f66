/*
 * Turns a BeerJSON file into records, one for each recipe, equipment, mash and water profile.
 * ReadBeerJson gets the tree from ReadJson and runs ReadList over the four top-level lists, each
 * with its own reader; the readers share ReadSlots, ReadMash and ReadWater. Where a slot's figure
 * stands in the file comes from kSlotRows, not from code here. An absent figure stays empty, while
 * one that is present but unusable ends the import with a RecipeError naming its path, which is
 * why a prefix is handed down through the calls.
 */
#include <algorithm>

#include "base/ascii_case.h"
#include "calc/extended80_double.h"
#include "recipe/json_tree.h"
#include "recipe/recipe_error.h"
#include "recipe/recipe_fields.h"
#include "recipe/recipe_files.h"

namespace hopvale::recipe {
namespace {

using json = nlohmann::json;

// A name's position is the index of its figure in RecordWater's ions, so the order has to be the
// one the ions are numbered by.
constexpr std::string_view kIonMembers[chemistry::kIonCount] = {
    "calcium", "magnesium", "sodium", "sulfate", "chloride", "bicarbonate"};

// Gives null for a value that is no object as well as for a missing name, so lookups can be
// chained without testing types. The pointer leads into the tree and is good as long as the tree
// is.
const json* Member(const json& object, std::string_view name) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(name);
  return found == object.end() ? nullptr : &*found;
}

// A missing text and one of the wrong type both read as empty; unlike a figure, a text does not
// refuse the file.
std::string Text(const json& object, std::string_view name) {
  const json* member = Member(object, name);
  return member != nullptr && member->is_string() ? member->get<std::string>() : std::string();
}

// A BeerJSON figure, {"value": 19.0, "unit": "l"}; `where` names it in a refusal.
std::optional<Amount> Figure(const json* figure, const std::string& where) {
  // An absent figure is allowed and differs from a broken one, which throws below.
  if (figure == nullptr) return std::nullopt;
  const json* value = Member(*figure, "value");
  const json* unit = Member(*figure, "unit");
  // NumberText is empty for anything but a number, so a value in quotes, "19" instead of 19, is
  // refused here.
  if (value == nullptr || unit == nullptr || NumberText(*value).empty() || !unit->is_string()) {
    throw RecipeError("the member '" + where + "' is not a figure with a value and a unit");
  }
  const std::string unitName = unit->get<std::string>();
  const std::optional<Unit> known = UnitByBeerJsonName(unitName);
  if (!known) {
    throw RecipeError("the member '" + where + "' is in '" + unitName +
                      "', a unit Hopvale does not convert");
  }
  const std::string number(NumberText(*value));
  // The JSON parser has already checked the form, so what fails here is a number too large for
  // ReadNumber, such as 1e13, or one written with more than 64 characters.
  if (!ReadNumber(number)) {
    throw RecipeError("the member '" + where + "' holds " + number + ", out of any brewing range");
  }
  return Amount{number, *known};
}

// Follows one or two names down from the object; an empty second name means the figure stands
// directly under the first.
const json* Path(const json& object, const std::string_view (&path)[2]) {
  const json* at = Member(object, path[0]);
  if (at != nullptr && !path[1].empty()) at = Member(*at, path[1]);
  return at;
}

// The same path as text for a refusal: the prefix "beerjson.recipes[0]" with the names "x" and "y"
// gives "beerjson.recipes[0].x.y".
std::string PathName(std::string_view prefix, const std::string_view (&path)[2]) {
  std::string name(prefix);
  for (std::string_view part : path) {
    if (part.empty()) continue;
    if (!name.empty()) name += '.';
    name += part;
  }
  return name;
}

void ReadSlots(const json& object, JsonPlace place, const std::string& prefix, Record& record) {
  for (const SlotRow& row : kSlotRows) {
    // A slot already filled is left alone, so where several rows lead to one slot the first that
    // finds a figure wins. A row that finds none leaves the slot open for the next.
    if (row.jsonPlace != place || record.At(row.slot)) continue;
    record.At(row.slot) = Figure(Path(object, row.jsonPath), PathName(prefix, row.jsonPath));
  }
}

void ReadEquipment(const json& equipment, const std::string& prefix, Record& record) {
  const json* items = Member(equipment, "equipment_items");
  if (items == nullptr || !items->is_array()) return;
  for (const SlotRow& row : kSlotRows) {
    if (row.jsonPlace != JsonPlace::kEquipmentItem) continue;
    // The forms are the outer loop, so their order in the row decides, not the items' order in the
    // file: with forms A and B and a file listing B before A, the figure comes from A. Empty
    // entries merely fill up the row.
    for (std::string_view form : row.jsonForms) {
      if (form.empty() || record.At(row.slot)) continue;
      for (std::size_t i = 0; i < items->size(); ++i) {
        const json& item = (*items)[i];
        if (Text(item, "form") != form) continue;
        const std::string where = prefix + ".equipment_items[" + std::to_string(i) + "]";
        record.At(row.slot) = Figure(Path(item, row.jsonPath), PathName(where, row.jsonPath));
        // An item of the right form without the figure does not end the search; the next item of
        // that form is tried.
        if (record.At(row.slot)) break;
      }
    }
  }
}

// Any other name becomes kOther; the caller keeps the file's own word in typeName.
StepType StepTypeOf(std::string_view name) {
  if (name == "infusion") return StepType::kInfusion;
  if (name == "temperature") return StepType::kTemperature;
  if (name == "decoction") return StepType::kDecoction;
  if (name == "sparge") return StepType::kSparge;
  return StepType::kOther;
}

void ReadMash(const json& mash, const std::string& prefix, Record& record) {
  ReadSlots(mash, JsonPlace::kMash, prefix, record);
  const json* steps = Member(mash, "mash_steps");
  if (steps == nullptr || !steps->is_array()) return;
  // Set for an empty list too, so that a mash with no steps can be told from one that does not
  // list them.
  record.hasSteps = true;
  for (std::size_t i = 0; i < steps->size(); ++i) {
    const json& step = (*steps)[i];
    const std::string where = prefix + ".mash_steps[" + std::to_string(i) + "]";
    // Each entry of the list gets a step, whatever its type, because ReadIngredients finds an
    // agent's step by its position in record.steps.
    RecordStep& added = record.steps.emplace_back();
    added.name = Text(step, "name");
    added.typeName = Text(step, "type");
    added.type = StepTypeOf(added.typeName);
    added.temperature = Figure(Member(step, "step_temperature"), where + ".step_temperature");
    added.time = Figure(Member(step, "step_time"), where + ".step_time");
    added.infusion = Figure(Member(step, "amount"), where + ".amount");
    // The sparge is a step of BeerJSON's mash; its temperature is Hopvale's sparge target.
    if (added.type == StepType::kSparge && !record.At(Slot::kSpargeTemp)) {
      // A figure ReadSlots found comes first, then the first sparge step that has a temperature.
      record.At(Slot::kSpargeTemp) = added.temperature;
    }
  }
}

// Serves a water profile and a recipe's water addition alike; an ion the file does not give stays
// empty, which is not the same as zero.
void ReadWater(const json& water, const std::string& prefix, Record& record) {
  RecordWater& added = record.waters.emplace_back();
  added.name = Text(water, "name");
  for (std::size_t i = 0; i < chemistry::kIonCount; ++i) {
    added.ions[i] =
        Figure(Member(water, kIonMembers[i]), prefix + "." + std::string(kIonMembers[i]));
  }
  added.amount = Figure(Member(water, "amount"), prefix + ".amount");
}

// Changes ASCII letters alone, so the bytes of a UTF-8 letter pass through untouched.
std::string Lower(std::string text) {
  for (char& c : text) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return text;
}

void ReadIngredients(const json& ingredients, const std::string& prefix, Record& record) {
  if (const json* malts = Member(ingredients, "fermentable_additions");
      malts && malts->is_array()) {
    record.hasGrist = true;
    for (std::size_t i = 0; i < malts->size(); ++i) {
      const json& item = (*malts)[i];
      const std::string where = prefix + ".fermentable_additions[" + std::to_string(i) + "]";
      RecordMalt& malt = record.malts.emplace_back();
      malt.name = Text(item, "name");
      malt.type = Lower(Text(item, "type"));
      malt.group = Lower(Text(item, "grain_group"));
      malt.amount = Figure(Member(item, "amount"), where + ".amount");
      malt.colour = Figure(Member(item, "color"), where + ".color");
      const json* timing = Member(item, "timing");
      const std::string use = timing != nullptr ? Text(*timing, "use") : std::string();
      // A malt whose use is not given counts as mashed; any use other than "add_to_mash" takes it
      // out of the mash.
      malt.mashed = use.empty() || use == "add_to_mash";
    }
  }
  if (const json* miscs = Member(ingredients, "miscellaneous_additions");
      miscs && miscs->is_array()) {
    for (std::size_t i = 0; i < miscs->size(); ++i) {
      const json& item = (*miscs)[i];
      const std::string where = prefix + ".miscellaneous_additions[" + std::to_string(i) + "]";
      const std::string name = Text(item, "name");
      // Other additions are not dropped silently: name and type go to leftOut, in the form "name
      // (type)".
      if (Text(item, "type") != "water agent") {
        record.leftOut.push_back(name + " (" + Text(item, "type") + ")");
        continue;
      }
      RecordAgent& agent = record.agents.emplace_back();
      agent.name = name;
      agent.amount = Figure(Member(item, "amount"), where + ".amount");
      const json* timing = Member(item, "timing");
      agent.use = timing != nullptr ? Text(*timing, "use") : std::string();
      // Tells a mash the file named from one assumed below for want of a use.
      agent.vesselSaid = !agent.use.empty();
      agent.vessel =
          agent.use.empty() || agent.use == "add_to_mash" ? Vessel::kMash : Vessel::kElsewhere;
      // timing.step counts the mash's steps from 1; an agent added at the sparge step goes into
      // the sparge water.
      const json* step = timing != nullptr ? Member(*timing, "step") : nullptr;
      if (agent.vessel == Vessel::kMash && step != nullptr) {
        // A step that is not a number has an empty text, which ReadNumber refuses, and the agent
        // stays in the mash.
        const std::optional<Extended80> at = ReadNumber(NumberText(*step));
        if (at) {
          const double index = Extended80ToDouble(*at);
          // The range is tested while the index is still a double, since casting one that does not
          // fit would be undefined. With the steps infusion and sparge, step 2 looks at steps[1],
          // finds the sparge and moves the agent there.
          if (index >= 1 && index <= static_cast<double>(record.steps.size()) &&
              record.steps[static_cast<std::size_t>(index) - 1].type == StepType::kSparge) {
            agent.vessel = Vessel::kSparge;
          }
        }
      }
    }
  }
  if (const json* waters = Member(ingredients, "water_additions"); waters && waters->is_array()) {
    for (std::size_t i = 0; i < waters->size(); ++i) {
      ReadWater((*waters)[i], prefix + ".water_additions[" + std::to_string(i) + "]", record);
    }
  }
  // Hops and cultures have no place in the record; they are reported by count, as in "3
  // hop_additions".
  for (std::string_view list : {"hop_additions", "culture_additions"}) {
    const json* items = Member(ingredients, list);
    if (items != nullptr && items->is_array() && !items->empty()) {
      record.leftOut.push_back(std::to_string(items->size()) + " " + std::string(list));
    }
  }
}

Record ReadRecipe(const json& recipe, const std::string& prefix) {
  Record record;
  record.kind = RecordKind::kRecipe;
  record.name = Text(recipe, "name");
  ReadSlots(recipe, JsonPlace::kRecipe, prefix, record);
  // The mash has to be read before the ingredients: an agent's timing.step is looked up in
  // record.steps, and with no steps there yet a sparge agent would stay in the mash.
  if (const json* mash = Member(recipe, "mash")) ReadMash(*mash, prefix + ".mash", record);
  if (const json* ingredients = Member(recipe, "ingredients")) {
    ReadIngredients(*ingredients, prefix + ".ingredients", record);
  }
  return record;
}

// A missing list adds nothing, but one of the wrong type refuses the file. readOne gets an item
// known to be an object, together with its path for refusals.
template <typename ReadOne>
void ReadList(const json& root, std::string_view list, std::vector<Record>& records,
              ReadOne readOne) {
  const json* items = Member(root, list);
  if (items == nullptr) return;
  if (!items->is_array())
    throw RecipeError("the member 'beerjson." + std::string(list) + "' is not a list");
  for (std::size_t i = 0; i < items->size(); ++i) {
    const json& item = (*items)[i];
    if (!item.is_object()) {
      throw RecipeError("the member 'beerjson." + std::string(list) + "[" + std::to_string(i) +
                        "]' is not a record");
    }
    records.push_back(
        readOne(item, "beerjson." + std::string(list) + "[" + std::to_string(i) + "]"));
  }
}

}  // namespace

std::vector<Record> ReadBeerJson(std::string_view bytes) {
  // The records copy what they need out of this tree, so it can go when the function returns.
  const json root = ReadJson(bytes);
  const json* beerjson = Member(root, "beerjson");
  if (beerjson == nullptr || !beerjson->is_object()) {
    throw RecipeError("the file has no member 'beerjson': it is JSON, not BeerJSON");
  }
  std::vector<Record> records;
  ReadList(*beerjson, "recipes", records, &ReadRecipe);
  ReadList(*beerjson, "equipments", records, [](const json& item, const std::string& where) {
    Record record;
    record.kind = RecordKind::kEquipment;
    record.name = Text(item, "name");
    ReadEquipment(item, where, record);
    return record;
  });
  ReadList(*beerjson, "mashes", records, [](const json& item, const std::string& where) {
    Record record;
    record.kind = RecordKind::kMash;
    record.name = Text(item, "name");
    ReadMash(item, where, record);
    return record;
  });
  ReadList(*beerjson, "profiles", records, [](const json& item, const std::string& where) {
    Record record;
    record.kind = RecordKind::kWater;
    record.name = Text(item, "name");
    ReadWater(item, where, record);
    return record;
  });
  // Also reached when the lists are present but empty.
  if (records.empty()) {
    throw RecipeError("the file holds no recipe, equipment, mash or water profile");
  }
  // BeerJSON keeps a recipe's equipment beside it, not in it: a file of recipes and one
  // equipment (as Hopvale's exports are) gives each recipe that equipment's figures.
  const auto isEquipment = [](const Record& r) { return r.kind == RecordKind::kEquipment; };
  const auto equipments = std::count_if(records.begin(), records.end(), isEquipment);
  const bool recipes = std::any_of(records.begin(), records.end(),
                                   [](const Record& r) { return r.kind == RecordKind::kRecipe; });
  // With two or more equipments nothing here tells which belongs to a recipe, so they stay records
  // of their own, as a single one does in a file without recipes.
  if (equipments == 1 && recipes) {
    // A copy, because the next line erases the record it is taken from.
    const Record equipment = *std::find_if(records.begin(), records.end(), isEquipment);
    std::erase_if(records, isEquipment);
    for (Record& recipe : records) {
      if (recipe.kind != RecordKind::kRecipe) continue;
      for (std::size_t i = 0; i < kSlotCount; ++i) {
        // Fills gaps only: a figure the recipe gives itself outranks the equipment's.
        if (!recipe.figures[i]) recipe.figures[i] = equipment.figures[i];
      }
    }
  }
  return records;
}

}  // namespace hopvale::recipe
