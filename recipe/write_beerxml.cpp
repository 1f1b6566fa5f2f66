// BeerXML 1.0 out: one RECIPE holding its EQUIPMENT, MASH, WATERS, MISCS and FERMENTABLES, every
// figure in the standard's unit, and where the record holds it in another unit the brewer's own
// text beside it in the DISPLAY_ element of the standard's appendix.
#include <cmath>
#include <initializer_list>
#include <utility>

#include "calc/extended80_double.h"
#include "recipe/recipe_fields.h"
#include "recipe/recipe_files.h"

namespace hopvale::recipe {
namespace {

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        // XML 1.0 has no way to write the other control characters.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n') out += c;
    }
  }
  return out;
}

// The standard's Appendix A display elements of the figures Hopvale writes: the brewer's own text
// goes there (a figure with none, the boil time in hours, goes out in the standard's unit alone).
std::string DisplayElement(std::string_view element) {
  static constexpr std::string_view kDisplayed[] = {
      "BATCH_SIZE",        "BOIL_SIZE",        "TUN_VOLUME", "TUN_WEIGHT",
      "TRUB_CHILLER_LOSS", "LAUTER_DEADSPACE", "GRAIN_TEMP", "TUN_TEMP",
      "SPARGE_TEMP",       "STEP_TEMP",        "AMOUNT",     "COLOR"};
  if (element == "INFUSE_AMOUNT") return "DISPLAY_INFUSE_AMT";
  for (std::string_view displayed : kDisplayed) {
    if (element == displayed) return "DISPLAY_" + std::string(element);
  }
  return {};
}

class Writer {
 public:
  void Open(std::string_view name) {
    Indent();
    out_ += "<" + std::string(name) + ">\n";
    ++depth_;
  }
  void Close(std::string_view name) {
    --depth_;
    Indent();
    out_ += "</" + std::string(name) + ">\n";
  }
  void Text(std::string_view name, std::string_view text) {
    Indent();
    out_ += "<" + std::string(name) + ">" + Escaped(text) + "</" + std::string(name) + ">\n";
  }
  // A figure in the element's unit, with the record's own text on display where it differs.
  void Figure(std::string_view name, const std::optional<Amount>& amount, Unit unit) {
    if (!amount) return;
    if (amount->unit == unit) {
      Text(name, amount->number);
      return;
    }
    const std::optional<Extended80> value = ReadNumber(amount->number);
    if (!value) return;
    const std::optional<Extended80> converted = Convert(*value, amount->unit, unit);
    if (!converted) return;
    Text(name, FileNumber(*converted));
    const std::string display = DisplayElement(name);
    if (!display.empty())
      Text(display, amount->number + " " + std::string(UnitLabel(amount->unit)));
  }
  std::string Take() { return std::move(out_); }

 private:
  void Indent() { out_.append(static_cast<std::size_t>(depth_), ' '); }
  std::string out_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  int depth_ = 0;
};

void Slots(Writer& writer, const Record& record, XmlRecord as) {
  for (const SlotRow& row : kSlotRows) {
    if (row.xmlRecord != as || row.xmlElement.empty() || row.slot == Slot::kEvaporation) continue;
    writer.Figure(row.xmlElement, record.At(row.slot), row.xmlUnit);
  }
}

// BeerXML's evaporation is a percentage of the pre-boil volume per hour.
void Evaporation(Writer& writer, const Record& record) {
  const std::optional<Amount>& rate = record.At(Slot::kEvaporation);
  if (!rate) return;
  if (rate->unit == Unit::kPercent) {
    writer.Text("EVAP_RATE", rate->number);
    return;
  }
  const auto litres = [](const std::optional<Amount>& amount) -> std::optional<double> {
    if (!amount) return std::nullopt;
    const auto value = ReadNumber(amount->number);
    const auto converted = value ? Convert(*value, amount->unit, Unit::kLitre) : std::nullopt;
    if (!converted) return std::nullopt;
    return Extended80ToDouble(*converted);
  };
  const auto perHour = litres(rate);
  const auto preBoil = litres(record.At(Slot::kPreBoilSize));
  if (!perHour || !preBoil || *preBoil <= 0) return;
  writer.Text("EVAP_RATE", FileNumber(DoubleToExtended80(100 * *perHour / *preBoil)));
}

std::string_view StepTypeName(StepType type) {
  switch (type) {
    case StepType::kTemperature:
      return "Temperature";
    case StepType::kDecoction:
      return "Decoction";
    default:
      return "Infusion";
  }
}

}  // namespace

std::string WriteBeerXml(const Record& record) {
  Writer w;
  w.Open("RECIPES");
  w.Open("RECIPE");
  w.Text("NAME", record.name);
  w.Text("VERSION", "1");
  w.Text("TYPE", "All Grain");
  w.Text("BREWER", "");
  Slots(w, record, XmlRecord::kRecipe);
  // The standard requires an all-grain recipe's efficiency and a style, which Hopvale does not
  // know: the common 75 %, and a style whose ranges hold every beer.
  w.Text("EFFICIENCY", "75");
  w.Open("STYLE");
  for (const auto& [name, text] :
       std::initializer_list<std::pair<std::string_view, std::string_view>>{
           {"NAME", "None"},
           {"VERSION", "1"},
           {"CATEGORY", "None"},
           {"CATEGORY_NUMBER", "0"},
           {"STYLE_LETTER", "A"},
           {"STYLE_GUIDE", "None"},
           {"TYPE", "Ale"},
           {"OG_MIN", "1"},
           {"OG_MAX", "1.2"},
           {"FG_MIN", "1"},
           {"FG_MAX", "1.2"},
           {"IBU_MIN", "0"},
           {"IBU_MAX", "200"},
           {"COLOR_MIN", "0"},
           {"COLOR_MAX", "200"}}) {
    w.Text(name, text);
  }
  w.Close("STYLE");
  w.Open("HOPS");
  w.Close("HOPS");
  w.Open("YEASTS");
  w.Close("YEASTS");

  w.Open("EQUIPMENT");
  w.Text("NAME", record.name);
  w.Text("VERSION", "1");
  // The equipment's own copies of the batch, the boil volume and the boil time.
  Slots(w, record, XmlRecord::kRecipe);
  Slots(w, record, XmlRecord::kEquipment);
  Evaporation(w, record);
  w.Close("EQUIPMENT");

  w.Open("MASH");
  w.Text("NAME", record.name);
  w.Text("VERSION", "1");
  Slots(w, record, XmlRecord::kMash);
  // The tun again, where the standard's MASH keeps its own copy.
  w.Figure("TUN_WEIGHT", record.At(Slot::kTunMass), Unit::kKilogram);
  w.Figure("TUN_SPECIFIC_HEAT", record.At(Slot::kTunSpecificHeat), Unit::kCalPerGramDegree);
  w.Open("MASH_STEPS");
  for (const RecordStep& step : record.steps) {
    w.Open("MASH_STEP");
    w.Text("NAME", step.name);
    w.Text("VERSION", "1");
    w.Text("TYPE", StepTypeName(step.type));
    w.Figure("INFUSE_AMOUNT", step.infusion, Unit::kLitre);
    w.Figure("STEP_TEMP", step.temperature, Unit::kCelsius);
    w.Figure("STEP_TIME", step.time, Unit::kMinute);
    w.Close("MASH_STEP");
  }
  w.Close("MASH_STEPS");
  w.Close("MASH");

  w.Open("WATERS");
  static constexpr std::string_view kIons[chemistry::kIonCount] = {
      "CALCIUM", "MAGNESIUM", "SODIUM", "SULFATE", "CHLORIDE", "BICARBONATE"};
  for (const RecordWater& water : record.waters) {
    w.Open("WATER");
    w.Text("NAME", water.name);
    w.Text("VERSION", "1");
    w.Text("AMOUNT", "0");
    for (std::size_t i = 0; i < chemistry::kIonCount; ++i) {
      w.Figure(kIons[i], water.ions[i] ? water.ions[i] : Amount{"0", Unit::kPpm}, Unit::kPpm);
    }
    w.Close("WATER");
  }
  w.Close("WATERS");

  w.Open("MISCS");
  for (const RecordAgent& agent : record.agents) {
    const bool mass = agent.amount &&
                      (agent.amount->unit == Unit::kGram || agent.amount->unit == Unit::kKilogram ||
                       agent.amount->unit == Unit::kPound || agent.amount->unit == Unit::kOunce);
    w.Open("MISC");
    w.Text("NAME", agent.name);
    w.Text("VERSION", "1");
    w.Text("TYPE", "Water Agent");
    w.Text("USE", agent.vessel == Vessel::kElsewhere ? "Boil" : "Mash");
    w.Text("TIME", "0");
    w.Figure("AMOUNT", agent.amount, mass ? Unit::kKilogram : Unit::kLitre);
    w.Text("AMOUNT_IS_WEIGHT", mass ? "TRUE" : "FALSE");
    // BeerXML 1.0 has no word for the sparge water; the notes say it, and Hopvale reads them.
    if (agent.vessel == Vessel::kSparge) w.Text("NOTES", "sparge water");
    w.Close("MISC");
  }
  w.Close("MISCS");

  w.Open("FERMENTABLES");
  for (const RecordMalt& malt : record.malts) {
    w.Open("FERMENTABLE");
    w.Text("NAME", malt.name);
    w.Text("VERSION", "1");
    w.Text("TYPE", "Grain");
    w.Figure("AMOUNT", malt.amount, Unit::kKilogram);
    w.Text("YIELD", "0");
    w.Figure("COLOR", malt.colour, Unit::kLovibond);
    w.Close("FERMENTABLE");
  }
  w.Close("FERMENTABLES");
  w.Close("RECIPE");
  w.Close("RECIPES");
  return w.Take();
}

}  // namespace hopvale::recipe
