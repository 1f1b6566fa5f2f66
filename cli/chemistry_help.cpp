#include <algorithm>
#include <string>

#include "chemistry/chemistry_fields.h"
#include "chemistry/profiles.h"
#include "cli/field_texts.h"
#include "cli/help_texts.h"

namespace hopvale::cli {

std::string ChemistryHelpText(UnitSystem units) {
  std::string text =
      "Usage: hopvale-calc chemistry [MAIN INPUT OPTIONS] [CHEMISTRY OPTIONS]\n"
      "           [--malt=W:C:KIND]... [--target=PROFILE [--allow=SALT,...]]\n"
      "           [--units=us|metric] [--decimal-mark=C] [--tsv]\n"
      "  or:  hopvale-calc chemistry --batch [MAIN INPUT OPTIONS] [--units=us|metric] < ROWS\n"
      "  or:  hopvale-calc chemistry --help | --version\n"
      "The subcommand is also called water: hopvale-calc water takes the same options.\n"
      "\n"
      "Runs the water chemistry on the Mash Water, Sparge Water and Grain Bill of the\n"
      "main calculation (its eleven input options, as for hopvale-calc itself), and prints\n"
      "each result rounded for the brew day with its unit; --tsv gives every digit.\n"
      "\n"
      "Chemistry options (each takes the exact text of its field; default in brackets):\n";
  auto line = [&text, units](const chemistry::ChemistryText& field, std::string_view more) {
    std::string left = "  --" + std::string(OptionName(field.row)) + "=TEXT";
    left.resize(std::max<std::size_t>(left.size() + 1, 34), ' ');
    std::string right(field.row.label);
    const std::string_view unit = field.row.unit.In(units);
    if (!unit.empty()) right.append(" (").append(unit).append(")");
    right.append(" [").append(DefaultText(field.row, units)).append("]");
    text += left + right + "\n" + std::string(more);
  };
  for (const chemistry::ChemistryText& field : chemistry::kChemistryTexts) line(field, {});
  line(chemistry::kAlkalinityText,
       "                                  in place of --bicarbonate (HCO3 = 1.2193 x "
       "alkalinity)\n");
  text += "Further chemistry options (not --batch columns):\n";
  for (const chemistry::ChemistryText& field : chemistry::kChemistryLaterTexts) line(field, {});
  text +=
      "  " + OptionForm(chemistry::kMaltText) +
      "\n"
      "                                  one malt of the grist, as often as needed: weight in\n"
      "                                  lb (kg with --units=metric), colour ending in L or\n"
      "                                  EBC, kind base, crystal, roasted, acidulated or\n"
      "                                  kilned; its measured distilled-water pH (empty: from\n"
      "                                  its colour) and stage mash or late (left out of the\n"
      "                                  pH); e.g. --malt=9.5:2L:base --malt=1:500L:roasted::late\n"
      "\n"
      "Salt solver:\n"
      "  --target=PROFILE                solve for the salts that bring the mash and the\n"
      "                                  sparge water closest to a profile: a built-in one\n"
      "                                  (";
  bool first = true;
  for (const chemistry::BuiltInProfile& profile : chemistry::BuiltInProfiles()) {
    text += (first ? "" : ", ") + std::string(profile.key);
    first = false;
  }
  text +=
      ")\n"
      "                                  or NAME:CA,MG,NA,SO4,CL,HCO3 in mg/L, or saved:NAME,\n"
      "                                  a profile saved in the Water Chemistry window\n"
      "  --allow=SALT,...                the salts it may use, of gypsum, calcium-chloride,\n"
      "                                  epsom-salt, magnesium-chloride, table-salt,\n"
      "                                  baking-soda, chalk, slaked-lime; by default\n"
      "                                  " +
      std::string(Info(chemistry::ChemistryChoice::kSolverSalts).defaultText.us) +
      "\n"
      "  --source-treatment=none|boiled  the source water boiled (decarbonated) first\n"
      "  --solve-acid=lactic|phosphoric  with --target, also the mL of that acid in the mash\n"
      "                                  (in all, what is typed counted) for --target-ph\n"
      "\n"
      "Recipe files: --import=FILE takes the water, the salts and acids and the grist of\n"
      "a BeerXML or BeerJSON file (--recipe=N|NAME picks one of several); an option\n"
      "given wins.\n"
      "\n"
      "Output: the table (with --target, then what the salts leave: each ion's target,\n"
      "reached figure and difference, the furthest first, and what to do about each\n"
      "ion they miss), then each field's message on standard error as\n"
      "\"hopvale-calc chemistry: FIELD: message\" (water when so called). --tsv:\n"
      "\"key<TAB>text<TAB>brew-day text\" per result, then\n"
      "\"remedy<TAB>mash|sparge<TAB>ION<TAB>text\" lines with --target, then\n"
      "\"message<TAB>fault|warning<TAB>FIELD<TAB>message\" lines. --batch: each\n"
      "line of standard input holds the chemistry texts in the order of the options above\n"
      "(--bicarbonate's column holds bicarbonate), then the grist as W:C:KIND malts joined\n"
      "by ';'; each output line holds every result's text in the --tsv order (empty where\n"
      "a fault prevents it), then the messages as \"FIELD: message\" joined by \"; \".\n"
      "\n"
      "Exit status: 0 no field has a fault (warnings do not count); 1 a field has a fault;\n"
      "2 a bad command line, a bad batch line, or a read or write error.\n"
      "\n"
      "Example:\n"
      "  hopvale-calc chemistry --calcium=50 --magnesium=10 --sodium=15 --sulfate=40 \\\n"
      "    --chloride=30 --bicarbonate=120 --malt=22:2L:base --mash-gypsum=3\n"
      "  hopvale-calc chemistry --malt=22:2L:base --target=burton --allow=gypsum,epsom-salt\n";
  return text;
}

}  // namespace hopvale::cli
