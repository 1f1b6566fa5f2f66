/*
 * Turns the bytes of a BeerXML document into Records, one for a recipe, an equipment, a mash or a
 * water. ReadBeerXml parses the tree and passes elements to ReadRecord, which picks a reader by
 * element name. Numbers go through Figure, which chooses between an element's value and its
 * display text; those with a row in kSlotRows reach it through ReadSlots, where the first figure
 * found keeps the slot, so the order of the calls decides which one wins. Some content the Record
 * has no place for is noted as text in leftOut. A figure that is not a number throws and ends the
 * whole reading.
 */
#include <algorithm>
#include <cmath>

#include "base/ascii_case.h"
#include "calc/extended80_double.h"
#include "recipe/recipe_error.h"
#include "recipe/recipe_fields.h"
#include "recipe/recipe_files.h"
#include "recipe/xml_tree.h"

namespace hopvale::recipe {
namespace {

// ReadWater stores the figure of element i in ions[i], so this order must stay that of the
// chemistry tables' ion indices.
constexpr std::string_view kIonElements[chemistry::kIonCount] = {
    "CALCIUM", "MAGNESIUM", "SODIUM", "SULFATE", "CHLORIDE", "BICARBONATE"};

// A display text's unit as BeerSmith and Brewtarget write it ("19.00 l", "4.50 kg", "152.0 F").
std::optional<Unit> DisplayUnit(std::string_view name) {
  struct Name {
    std::string_view text;
    Unit unit;
  };
  // The degree sign is spelled as its UTF-8 bytes. Before C and F the literal is split in two,
  // because both letters are hex digits and would otherwise be taken into the \xB0 escape; L is
  // not one and needs no split.
  static constexpr Name kNames[] = {{"l", Unit::kLitre},
                                    {"L", Unit::kLitre},
                                    {"gal", Unit::kGallon},
                                    {"qt", Unit::kQuart},
                                    {"kg", Unit::kKilogram},
                                    {"g", Unit::kGram},
                                    {"lb", Unit::kPound},
                                    {"oz", Unit::kOunce},
                                    {"C", Unit::kCelsius},
                                    {"F", Unit::kFahrenheit},
                                    {"ml", Unit::kMillilitre},
                                    {"mL", Unit::kMillilitre},
                                    {"EBC", Unit::kEbc},
                                    {"h", Unit::kHour},
                                    {"SRM", Unit::kSrm},
                                    {"L\xC2\xB0", Unit::kLovibond},
                                    {"Lovi", Unit::kLovibond},
                                    {"\xC2\xB0L", Unit::kLovibond},
                                    {"\xC2\xB0"
                                     "C",
                                     Unit::kCelsius},
                                    {"\xC2\xB0"
                                     "F",
                                     Unit::kFahrenheit}};
  // The match is exact, case included. A unit without a row, such as the "min" of "60.0 min",
  // gives nullopt, and Figure then keeps the value in BeerXML's unit.
  for (const Name& row : kNames) {
    if (row.text == name) return row.unit;
  }
  return std::nullopt;
}

// Counts the characters after the point: "4.50" has size 4 and its point at 1, giving 2; "19"
// gives 0. An exponent would be counted as decimals too, so Figure turns such numbers away first.
int DecimalsOf(std::string_view number) {
  const std::size_t point = number.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// The figure of an element: its value in BeerXML's unit, or the display text beside it where
// that says the same figure in the unit the brewer saw (BeerSmith's and Hopvale's exports carry
// one), so that a figure shown as "10.0 gal" comes back as 10.0 gal, not 37.85411784 litres.
std::optional<Amount> Figure(const XmlElement& record, std::string_view element, Unit unit) {
  const std::string_view text = record.ChildText(element);
  // An empty text means no figure rather than zero, and leaves a slot open for a later element to
  // fill.
  if (text.empty()) return std::nullopt;
  // The amount keeps the text as written, so the file's own digits survive; the parsed value
  // serves for checking and comparing.
  Amount amount{std::string(text), unit};
  const std::optional<Extended80> value = ReadNumber(text);
  if (!value) {
    const XmlElement* child = record.Child(element);
    throw RecipeError("line " + std::to_string(child->line) + ": <" + std::string(element) +
                      "> holds '" + std::string(text) + "', not a number");
  }
  // The appendix shortens one name: INFUSE_AMOUNT's text is DISPLAY_INFUSE_AMT.
  const std::string_view display =
      record.ChildText(element == "INFUSE_AMOUNT" ? std::string("DISPLAY_INFUSE_AMT")
                                                  : "DISPLAY_" + std::string(element));
  // "10.0 gal" splits at its first blank into "10.0" and "gal". From here on, whatever does not
  // fit falls back to the element's value and is not an error.
  const std::size_t blank = display.find(' ');
  if (blank == std::string_view::npos) return amount;
  const std::string_view number = display.substr(0, blank);
  const std::optional<Unit> displayUnit = DisplayUnit(display.substr(blank + 1));
  const std::optional<Extended80> shown = ReadNumber(number);
  if (!displayUnit || !shown || number.find_first_of("eE") != std::string_view::npos) {
    return amount;
  }
  const std::optional<Extended80> inDisplayUnit = Convert(*value, unit, *displayUnit);
  if (!inDisplayUnit) return amount;
  const double difference =
      std::fabs(Extended80ToDouble(*inDisplayUnit) - Extended80ToDouble(*shown));
  // The display text is a rounded copy, so it may differ by half a step of its last decimal.
  // "10.0" has one decimal and a half step of 0.05: beside it 38.0 litres, 10.0385 gal, still
  // agrees, while 38.2 litres, 10.0914 gal, does not and is kept as litres.
  const double halfStep = 0.5 * std::pow(10.0, -DecimalsOf(number));
  // The two small terms leave room for floating-point error when the value lies exactly half a
  // step away.
  if (difference > halfStep * (1 + 1e-6) + 1e-9 * std::fabs(Extended80ToDouble(*shown))) {
    return amount;
  }
  return Amount{std::string(number), *displayUnit};
}

// The element need not bear the name of the record asked for: ReadEquipment passes its EQUIPMENT
// as kRecipe as well. A slot whose element is absent stays empty.
void ReadSlots(const XmlElement& element, XmlRecord as, Record& record) {
  for (const SlotRow& row : kSlotRows) {
    if (row.xmlRecord != as || row.xmlElement.empty()) continue;
    if (record.At(row.slot)) continue;  // the recipe's own figure wins over its equipment's
    record.At(row.slot) = Figure(element, row.xmlElement, row.xmlUnit);
  }
}

// Compares a window of six characters at each position, ignoring case; "Fly Sparge" matches at 4.
// The bound is written as a sum because subtracting from a shorter name's size would wrap around.
bool NamesASparge(std::string_view name) {
  constexpr std::string_view kSparge = "sparge";
  for (std::size_t at = 0; at + kSparge.size() <= name.size(); ++at) {
    if (SameTextAscii(name.substr(at, kSparge.size()), kSparge)) return true;
  }
  return false;
}

// Does not return kSparge; ReadMash sets that afterwards from the step's name and position. An
// unknown or empty type becomes kOther, and its wording stays in typeName.
StepType StepTypeOf(std::string_view name) {
  if (SameTextAscii(name, "Infusion")) return StepType::kInfusion;
  if (SameTextAscii(name, "Temperature")) return StepType::kTemperature;
  if (SameTextAscii(name, "Decoction")) return StepType::kDecoction;
  return StepType::kOther;
}

void ReadMash(const XmlElement& mash, Record& record) {
  // Read before the steps, so that the mash's own SPARGE_TEMP takes precedence over a sparge
  // step's temperature.
  ReadSlots(mash, XmlRecord::kMash, record);
  if (const XmlElement* steps = mash.Child("MASH_STEPS")) {
    // Set even when the list is empty, which keeps an empty MASH_STEPS apart from an absent one.
    record.hasSteps = true;
    for (const XmlElement& step : steps->children) {
      if (step.name != "MASH_STEP") continue;
      RecordStep& added = record.steps.emplace_back();
      added.name = step.ChildText("NAME");
      added.typeName = step.ChildText("TYPE");
      added.type = StepTypeOf(added.typeName);
      added.temperature = Figure(step, "STEP_TEMP", Unit::kCelsius);
      added.time = Figure(step, "STEP_TIME", Unit::kMinute);
      added.infusion = Figure(step, "INFUSE_AMOUNT", Unit::kLitre);
      // BeerXML 1.0 has no sparge step; Brewtarget writes its batch and fly sparges as Infusion
      // steps after the mash, named for what they are ("Final Batch Sparge", "Fly Sparge").
      // Taken as mash infusions they would add the sparge water to the mash.
      if (added.type == StepType::kInfusion && record.steps.size() > 1 &&
          NamesASparge(added.name)) {
        // The new step is already counted in size(), so the test above needs an earlier step: a
        // first infusion stays an infusion whatever its name. typeName still holds the file's
        // word.
        added.type = StepType::kSparge;
        // Of several sparge steps, the first that has a temperature fills the slot.
        if (!record.At(Slot::kSpargeTemp)) record.At(Slot::kSpargeTemp) = added.temperature;
      }
    }
  }
}

void ReadWater(const XmlElement& water, Record& record) {
  RecordWater& added = record.waters.emplace_back();
  added.name = water.ChildText("NAME");
  // An ion the file does not give stays without a figure, so it can be told from a stated 0.
  for (std::size_t i = 0; i < chemistry::kIonCount; ++i) {
    added.ions[i] = Figure(water, kIonElements[i], Unit::kPpm);
  }
  added.amount = Figure(water, "AMOUNT", Unit::kLitre);
}

void ReadMalts(const XmlElement& fermentables, Record& record) {
  // Set for an empty FERMENTABLES too, as hasSteps is for the mash.
  record.hasGrist = true;
  for (const XmlElement& item : fermentables.children) {
    if (item.name != "FERMENTABLE") continue;
    RecordMalt& malt = record.malts.emplace_back();
    malt.name = item.ChildText("NAME");
    malt.type = item.ChildText("TYPE");
    // Lowered by ASCII arithmetic, independent of locale, so that "Grain" meets the lower-case
    // names compared below.
    std::transform(malt.type.begin(), malt.type.end(), malt.type.begin(), [](char c) {
      return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    malt.amount = Figure(item, "AMOUNT", Unit::kKilogram);
    // BeerXML gives a grain's colour in degrees Lovibond, an extract's in SRM.
    const bool grain = malt.type == "grain" || malt.type == "adjunct";
    malt.colour = Figure(item, "COLOR", grain ? Unit::kLovibond : Unit::kSrm);
    // An item without ADD_AFTER_BOIL counts as mashed, whatever its type.
    malt.mashed = !SameTextAscii(item.ChildText("ADD_AFTER_BOIL"), "TRUE");
  }
}

void ReadAgents(const XmlElement& miscs, Record& record) {
  for (const XmlElement& item : miscs.children) {
    if (item.name != "MISC") continue;
    const std::string_view name = item.ChildText("NAME");
    if (!SameTextAscii(item.ChildText("TYPE"), "Water Agent")) {
      // Other ingredients are listed by name and type, as in "Irish Moss (Fining)".
      record.leftOut.push_back(std::string(name) + " (" + std::string(item.ChildText("TYPE")) +
                               ")");
      continue;
    }
    RecordAgent& agent = record.agents.emplace_back();
    agent.name = name;
    agent.use = item.ChildText("USE");
    // AMOUNT is in kilograms or litres, as AMOUNT_IS_WEIGHT says.
    const bool weight = SameTextAscii(item.ChildText("AMOUNT_IS_WEIGHT"), "TRUE");
    agent.amount = Figure(item, "AMOUNT", weight ? Unit::kKilogram : Unit::kLitre);
    // BeerXML 1.0's uses are Boil, Mash, Primary, Secondary and Bottling: no word for the sparge,
    // which Hopvale's own exports say in the agent's notes.
    if (SameTextAscii(agent.use, "Mash")) {
      agent.vessel =
          SameTextAscii(item.ChildText("NOTES"), "sparge water") ? Vessel::kSparge : Vessel::kMash;
      // A plain "Mash" may also stand for sparge water, so vesselSaid stays false there; the other
      // branches rest on what the file says.
      agent.vesselSaid = agent.vessel == Vessel::kSparge;
    } else if (SameTextAscii(agent.use, "Sparge")) {
      agent.vessel = Vessel::kSparge;
      agent.vesselSaid = true;
    } else {
      // An absent or empty USE ends here too.
      agent.vessel = Vessel::kElsewhere;
      agent.vesselSaid = true;
    }
  }
}

// Adds one entry for the whole list, such as "3 hops", and nothing when the list is absent or has
// no such item.
void CountLeftOut(const XmlElement& recipe, std::string_view list, std::string_view item,
                  std::string_view what, Record& record) {
  const XmlElement* element = recipe.Child(list);
  if (element == nullptr) return;
  const auto count = std::count_if(element->children.begin(), element->children.end(),
                                   [&](const XmlElement& child) { return child.name == item; });
  if (count > 0) record.leftOut.push_back(std::to_string(count) + " " + std::string(what));
}

void ReadEquipment(const XmlElement& equipment, Record& record) {
  ReadSlots(equipment, XmlRecord::kEquipment, record);
  // An EQUIPMENT has BATCH_SIZE, BOIL_SIZE and BOIL_TIME of its own, which kSlotRows lists under
  // the recipe. Within a recipe they fill the gaps it left; in an equipment record read alone they
  // are the figures themselves.
  ReadSlots(equipment, XmlRecord::kRecipe, record);
  const std::string_view cooling = equipment.ChildText("COOLING_LOSS_PCT");
  if (!cooling.empty()) {
    record.leftOut.push_back("COOLING_LOSS_PCT " + std::string(cooling) +
                             " % (Hopvale's shrinkage is a fixed 4 %)");
  }
  const std::string_view topUp = equipment.ChildText("TOP_UP_WATER");
  // A top-up of zero loses nothing and is not reported. A text that is no number is passed over
  // here, where Figure would throw.
  if (!topUp.empty() && ReadNumber(topUp) && !Extended80IsZero(*ReadNumber(topUp))) {
    record.leftOut.push_back("TOP_UP_WATER " + std::string(topUp) + " L");
  }
}

Record ReadRecipe(const XmlElement& recipe) {
  Record record;
  record.kind = RecordKind::kRecipe;
  record.name = recipe.ChildText("NAME");
  // Must come before ReadEquipment, or the equipment's batch size and boil figures would take the
  // slots first.
  ReadSlots(recipe, XmlRecord::kRecipe, record);
  if (const XmlElement* equipment = recipe.Child("EQUIPMENT")) ReadEquipment(*equipment, record);
  if (const XmlElement* mash = recipe.Child("MASH")) ReadMash(*mash, record);
  if (const XmlElement* waters = recipe.Child("WATERS")) {
    for (const XmlElement& water : waters->children) {
      if (water.name == "WATER") ReadWater(water, record);
    }
  }
  if (const XmlElement* fermentables = recipe.Child("FERMENTABLES")) {
    ReadMalts(*fermentables, record);
  }
  if (const XmlElement* miscs = recipe.Child("MISCS")) ReadAgents(*miscs, record);
  CountLeftOut(recipe, "HOPS", "HOP", "hops", record);
  CountLeftOut(recipe, "YEASTS", "YEAST", "yeasts", record);
  return record;
}

// An element of another name adds no record and raises no error; ReadBeerXml complains only if
// none was found at all.
void ReadRecord(const XmlElement& element, std::vector<Record>& records) {
  if (element.name == "RECIPE") {
    records.push_back(ReadRecipe(element));
  } else if (element.name == "EQUIPMENT") {
    // The reference holds while the record is filled, since nothing is added to records meanwhile.
    Record& record = records.emplace_back();
    record.kind = RecordKind::kEquipment;
    record.name = element.ChildText("NAME");
    ReadEquipment(element, record);
  } else if (element.name == "MASH") {
    Record& record = records.emplace_back();
    record.kind = RecordKind::kMash;
    record.name = element.ChildText("NAME");
    ReadMash(element, record);
  } else if (element.name == "WATER") {
    Record& record = records.emplace_back();
    record.kind = RecordKind::kWater;
    record.name = element.ChildText("NAME");
    ReadWater(element, record);
  }
}

}  // namespace

std::vector<Record> ReadBeerXml(std::string_view bytes) {
  const XmlElement root = ReadXml(bytes);
  std::vector<Record> records;
  static constexpr std::string_view kLists[] = {"RECIPES", "EQUIPMENTS", "MASHS", "WATERS"};
  // The list's name does not restrict its children: a WATER inside RECIPES is read as well. Any
  // other root is tried as a single record.
  if (std::find(std::begin(kLists), std::end(kLists), root.name) != std::end(kLists)) {
    for (const XmlElement& child : root.children) ReadRecord(child, records);
  } else {
    ReadRecord(root, records);
  }
  // A caller therefore never receives an empty list.
  if (records.empty()) {
    throw RecipeError("line " + std::to_string(root.line) + ": <" + root.name +
                      "> holds no RECIPE, EQUIPMENT, MASH or WATER record");
  }
  return records;
}

}  // namespace hopvale::recipe
