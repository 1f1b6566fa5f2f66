#include <algorithm>
#include <string>

#include "cli/field_texts.h"
#include "cli/help_texts.h"
#include "mash/mash_fields.h"
#include "mash/mash_templates.h"

namespace hopvale::cli {

std::string MashHelpText(UnitSystem units) {
  const bool metric = units == UnitSystem::kMetric;
  std::string text =
      "Usage: hopvale-calc mash [WATER OPTIONS] [SCHEDULE OPTIONS] [STEPS]\n"
      "           [--units=us|metric] [--decimal-mark=C] [--tsv]\n"
      "  or:  hopvale-calc mash --batch [--units=us|metric] [--decimal-mark=C] < ROWS\n"
      "  or:  hopvale-calc mash --help | --version\n"
      "\n"
      "Runs the water calculation as hopvale-calc does, then the mash schedule on\n"
      "it: for each step the strike water (the dough-in), the water to add (an\n"
      "infusion) or the share of the mash to boil (a decoction), and the water,\n"
      "thickness and volume of the mash after it; then the sparge water and its\n"
      "temperature, and the tun calibration.\n"
      "\n"
      "Water options: the eleven input options of hopvale-calc, with the same\n"
      "defaults (hopvale-calc --help).\n"
      "\n"
      "Schedule options (default in brackets; units of the " +
      std::string(metric ? "metric" : "US") + " system):\n";
  auto line = [&text](std::string left, std::string_view right) {
    left.resize(std::max<std::size_t>(left.size() + 2, 30), ' ');
    text += left + std::string(right) + "\n";
  };
  for (const FieldRow& field : mash::kMashFields) {
    std::string right(field.label);
    const std::string_view unit = mash::UnitOf(field.quantity, units);
    if (!unit.empty()) right.append(" (").append(unit).append(")");
    const std::string initial = DefaultText(field, units);
    right.append(" [").append(initial.empty() ? "empty" : initial).append("]");
    line(std::string("  --").append(OptionName(field)).append("=TEXT"), right);
  }
  const FieldRow& sparge = Info(mash::MashChoice::kSpargeKind);
  line("  --" + std::string(OptionName(sparge)) + "=batch|fly",
       std::string(sparge.label) + " [" + DefaultText(sparge, units) + "]");
  text +=
      "An empty tun start temperature is the grain temperature; an empty tun\n"
      "capacity is not checked; an empty dough-in reached gives no calibration; an\n"
      "empty strike water used is the strike shown. Earlier tun calibrations are\n"
      "blank-separated; the last five readings give the tun kept. No water is\n"
      "hotter than the boiling temperature.\n"
      "\n"
      "Steps (STEPS), the first one the dough-in:\n"
      "  " +
      OptionForm(mash::Info(mash::StepsOption::kStep)) +
      "\n"
      "                              one step; repeat it for up to 10 steps in order.\n"
      "                              KIND: infusion, direct (direct heat), decoction;\n"
      "                              a decoction's may add \"boil=MINUTES\" and\n"
      "                              \"grain=PERCENT\" (a thick pull), after blanks.\n"
      "                              The first step's empty TEMP follows the\n"
      "                              Infusion Temp; an empty MINUTES gives no rest.\n";
  line("  " + OptionForm(mash::Info(mash::StepsOption::kTemplate)),
       std::string(Noun(mash::Info(mash::StepsOption::kTemplate))) + ":");
  for (const mash::TemplateInfo& info : mash::kMashTemplates) {
    std::string name(info.name);
    name.resize(18, ' ');
    text += "                                " + name + std::string(info.label) + "\n";
  }
  text +=
      "Without either, single-infusion: one step whose strike is the water\n"
      "calculation's Strike Temp.\n"
      "\n"
      "Other options: --units, --decimal-mark, --import, --recipe, --tsv, --batch,\n"
      "--help and --version as for hopvale-calc; the decimal mark cannot be ':'.\n"
      "\n"
      "Output:\n"
      "  Table: a line per step with the brew-day figures (temperatures to 0.1\n"
      "  degree, volumes to 0.01, shares to 0.1 %), then the messages, the sparge\n"
      "  and the tun calibration.\n"
      "  --tsv: \"KEY<TAB>full text<TAB>brew-day text\" per result (step.1.strike-temp,\n"
      "  sparge.water, ...), \"KEY<TAB>message\" per message (step.2.fault, ...).\n"
      "\n"
      "Batch (--batch): each line holds, separated by TAB, the eleven water inputs,\n"
      "the first eight schedule texts above (tun mass to dough-in reached; the\n"
      "others take their defaults), the sparge kind, then one to ten\n"
      "steps as NAME:KIND:TEMP:MINUTES. Each output line has 108 columns: for each of\n"
      "ten steps its nine results (target, rest, strike temp, water added, water in\n"
      "mash, thickness, decoction share, pulled, mash volume; full texts) and its\n"
      "messages; the sparge water, temperature and messages; the tun heat, the two\n"
      "texts to keep and the calibration's messages; the schedule's messages. A line\n"
      "with another number of columns, a bad sparge kind or a bad step is reported on\n"
      "standard error and gets an empty output line.\n"
      "\n"
      "Exit status: 0 no fault (warnings allowed; with --batch, every line well\n"
      "formed); 1 a fault in the water calculation or the schedule; 2 a bad command\n"
      "line, a bad batch line, or a read or write error.\n"
      "\n"
      "Example:\n"
      "  hopvale-calc mash --step=Protein:infusion:122:20 --step=Sacch:infusion:152:60\n"
      "  hopvale-calc mash --units=metric --template=double-decoction\n";
  return text;
}

}  // namespace hopvale::cli
