// BeerJSON 1.0 out: the recipe (batch, boil, mash with its steps and the sparge, water, agents,
// grist) and its equipment beside it, every figure in the record's own unit and digits.
#include <nlohmann/json.hpp>

#include "recipe/recipe_fields.h"
#include "recipe/recipe_files.h"

namespace hopvale::recipe {
namespace {

using json = nlohmann::ordered_json;

// nlohmann writes a number its own way ("2.5" for a brewer's "2.50"); each figure goes in as a
// marker string that the finished text then has replaced by the number as the record holds it.
class Numbers {
 public:
  json Figure(const Amount& amount) {
    json figure;
    figure["value"] = Marker(amount.number);
    figure["unit"] = std::string(BeerJsonName(amount.unit));
    return figure;
  }
  json Marker(const std::string& number) {
    numbers_.push_back(number);
    return std::string("\x01") + std::to_string(numbers_.size() - 1);
  }
  std::string Replace(std::string text) const {
    std::string out;
    std::size_t at = 0;
    static constexpr std::string_view kStart = "\"\\u0001";
    while (true) {
      const std::size_t found = text.find(kStart, at);
      if (found == std::string::npos) break;
      const std::size_t end = text.find('"', found + kStart.size());
      out.append(text, at, found - at);
      const std::size_t index =
          std::stoul(text.substr(found + kStart.size(), end - found - kStart.size()));
      out += numbers_.at(index);
      at = end + 1;
    }
    out.append(text, at, std::string::npos);
    return out;
  }

 private:
  std::vector<std::string> numbers_;
};

// Names go in as typed, less the control characters no recipe name holds (and which would be
// taken for the markers above).
std::string Clean(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out;
}

std::string_view StepTypeName(StepType type) {
  switch (type) {
    case StepType::kTemperature:
      return "temperature";
    case StepType::kDecoction:
      return "decoction";
    case StepType::kSparge:
      return "sparge";
    default:
      return "infusion";
  }
}

void SetPath(json& object, const std::string_view (&path)[2], json value) {
  if (path[1].empty()) {
    object[std::string(path[0])] = std::move(value);
  } else {
    object[std::string(path[0])][std::string(path[1])] = std::move(value);
  }
}

}  // namespace

std::string WriteBeerJson(const Record& record) {
  Numbers numbers;
  const Unit volume =
      record.At(Slot::kBatchSize) ? record.At(Slot::kBatchSize)->unit : Unit::kLitre;
  const Amount none{"0", volume};

  json recipe;
  recipe["name"] = Clean(record.name);
  recipe["type"] = "all grain";
  recipe["author"] = "";
  // The schema requires a brewhouse efficiency, which Hopvale does not figure.
  recipe["efficiency"]["brewhouse"] = numbers.Figure({"75", Unit::kPercent});
  recipe["batch_size"] = numbers.Figure(record.At(Slot::kBatchSize).value_or(none));
  json boil;
  boil["boil_time"] =
      numbers.Figure(record.At(Slot::kBoilTime).value_or(Amount{"60", Unit::kMinute}));
  if (record.At(Slot::kPreBoilSize))
    boil["pre_boil_size"] = numbers.Figure(*record.At(Slot::kPreBoilSize));
  recipe["boil"] = boil;

  json ingredients;
  ingredients["fermentable_additions"] = json::array();
  for (const RecordMalt& malt : record.malts) {
    json item;
    item["name"] = Clean(malt.name);
    item["type"] = malt.type.empty() ? "grain" : malt.type;
    if (!malt.group.empty()) item["grain_group"] = malt.group;
    // The schema requires a yield, which Hopvale does not keep: 0 %, which a peer shows as
    // plainly missing rather than as a plausible figure.
    item["yield"]["fine_grind"] = numbers.Figure({"0", Unit::kPercent});
    item["color"] = numbers.Figure(malt.colour.value_or(Amount{"0", Unit::kLovibond}));
    item["amount"] = numbers.Figure(malt.amount.value_or(Amount{"0", Unit::kKilogram}));
    ingredients["fermentable_additions"].push_back(std::move(item));
  }
  // The sparge is a step of BeerJSON's mash, last, and the sparge water's agents name it.
  const bool spargeStep = record.At(Slot::kSpargeTemp).has_value();
  const std::size_t spargeNumber = record.steps.size() + 1;
  if (!record.agents.empty()) {
    json& agents = ingredients["miscellaneous_additions"] = json::array();
    for (const RecordAgent& agent : record.agents) {
      json item;
      item["name"] = Clean(agent.name);
      item["type"] = "water agent";
      item["amount"] = numbers.Figure(agent.amount.value_or(Amount{"0", Unit::kGram}));
      item["timing"]["use"] = agent.vessel == Vessel::kElsewhere ? "add_to_boil" : "add_to_mash";
      if (agent.vessel == Vessel::kSparge && spargeStep) {
        item["timing"]["step"] = numbers.Marker(std::to_string(spargeNumber));
      }
      agents.push_back(std::move(item));
    }
  }
  if (!record.waters.empty()) {
    static constexpr const char* kIons[chemistry::kIonCount] = {
        "calcium", "magnesium", "sodium", "sulfate", "chloride", "bicarbonate"};
    json& waters = ingredients["water_additions"] = json::array();
    for (const RecordWater& water : record.waters) {
      json item;
      item["name"] = Clean(water.name);
      for (std::size_t i = 0; i < chemistry::kIonCount; ++i) {
        item[kIons[i]] = numbers.Figure(water.ions[i].value_or(Amount{"0", Unit::kPpm}));
      }
      waters.push_back(std::move(item));
    }
  }
  recipe["ingredients"] = ingredients;

  if (record.At(Slot::kGrainTemp)) {
    json mash;
    mash["name"] = Clean(record.name);
    mash["grain_temperature"] = numbers.Figure(*record.At(Slot::kGrainTemp));
    mash["mash_steps"] = json::array();
    for (const RecordStep& step : record.steps) {
      json item;
      item["name"] = Clean(step.name);
      item["type"] = std::string(StepTypeName(step.type));
      if (step.infusion) item["amount"] = numbers.Figure(*step.infusion);
      item["step_temperature"] =
          numbers.Figure(step.temperature.value_or(*record.At(Slot::kGrainTemp)));
      item["step_time"] = numbers.Figure(step.time.value_or(Amount{"0", Unit::kMinute}));
      mash["mash_steps"].push_back(std::move(item));
    }
    if (spargeStep) {
      json item;
      item["name"] = "Sparge";
      item["type"] = "sparge";
      item["step_temperature"] = numbers.Figure(*record.At(Slot::kSpargeTemp));
      item["step_time"] = numbers.Figure({"0", Unit::kMinute});
      mash["mash_steps"].push_back(std::move(item));
    }
    recipe["mash"] = mash;
  }

  // The equipment: one item per vessel whose loss or tun figures the record holds; the schema
  // requires each vessel's capacity, 0 where the record has none.
  json items = json::array();
  const auto item = [&](std::string_view form) -> json& {
    for (json& existing : items) {
      if (existing["form"] == form) return existing;
    }
    json added;
    added["name"] = std::string(form);
    added["form"] = std::string(form);
    added["maximum_volume"] = numbers.Figure(none);
    added["loss"] = numbers.Figure(none);
    items.push_back(std::move(added));
    return items.back();
  };
  for (const SlotRow& row : kSlotRows) {
    if (row.jsonPlace != JsonPlace::kEquipmentItem || !record.At(row.slot)) continue;
    // The tun loss goes to the mash tun, which also holds the tun's own figures.
    const std::string_view form = row.slot == Slot::kTunLoss ? "Mash Tun" : row.jsonForms[0];
    SetPath(item(form), row.jsonPath, numbers.Figure(*record.At(row.slot)));
  }

  json root;
  root["beerjson"]["version"] = numbers.Marker("1.0");
  root["beerjson"]["recipes"] = json::array({recipe});
  if (!items.empty()) {
    json equipment;
    equipment["name"] = Clean(record.name);
    equipment["equipment_items"] = items;
    root["beerjson"]["equipments"] = json::array({equipment});
  }
  return numbers.Replace(root.dump(2)) + "\n";
}

}  // namespace hopvale::recipe
