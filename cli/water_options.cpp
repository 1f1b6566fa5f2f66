#include "cli/water_options.h"

#include <algorithm>

#include "chemistry/salts.h"
#include "cli/command_line.h"

namespace hopvale::cli {

namespace {

using chemistry::ChemistryInputs;

std::string& SourceIon(ChemistryInputs& in, std::size_t i) {
  return in.source[i];
}
std::string& MashDilution(ChemistryInputs& in, std::size_t) {
  return in.additions[0].dilution;
}
std::string& SpargeDilution(ChemistryInputs& in, std::size_t) {
  return in.additions[1].dilution;
}
std::string& MashSalt(ChemistryInputs& in, std::size_t s) {
  return in.additions[0].saltGrams[s];
}
std::string& SpargeSalt(ChemistryInputs& in, std::size_t s) {
  return in.additions[1].saltGrams[s];
}
std::string& MashAcid(ChemistryInputs& in, std::size_t a) {
  return in.additions[0].acidMl[a];
}
std::string& SpargeAcid(ChemistryInputs& in, std::size_t a) {
  return in.additions[1].acidMl[a];
}
std::string& Strength(ChemistryInputs& in, std::size_t a) {
  return in.acidStrength[a];
}
std::string& AcidMalt(ChemistryInputs& in, std::size_t) {
  return in.acidMaltContent;
}
std::string& TargetPh(ChemistryInputs& in, std::size_t) {
  return in.targetPh;
}

std::vector<WaterTextOption> BuildTextOptions() {
  std::vector<WaterTextOption> options;
  for (const chemistry::IonInfo& ion : chemistry::kIons) {
    const std::size_t i = chemistry::Index(ion.ion);
    const std::string unit =
        ion.ion == chemistry::Ion::kBicarbonate ? "mg/L (or --alkalinity)" : "mg/L";
    options.push_back(
        {std::string(ion.key), "source " + std::string(ion.symbol) + ", " + unit, SourceIon, i});
  }
  options.push_back({"mash-dilution", "distilled/RO share of the mash water, %", MashDilution, 0});
  options.push_back(
      {"sparge-dilution", "distilled/RO share of the sparge water, %", SpargeDilution, 0});
  for (const chemistry::SaltInfo& salt : chemistry::kSalts) {
    const std::size_t s = chemistry::Index(salt.salt);
    options.push_back(
        {"mash-" + std::string(salt.key),
         std::string(salt.name) + " (" + std::string(salt.formula) + ") in the mash, g", MashSalt,
         s});
  }
  for (const chemistry::SaltInfo& salt : chemistry::kSalts) {
    const std::size_t s = chemistry::Index(salt.salt);
    options.push_back({"sparge-" + std::string(salt.key),
                       std::string(salt.name) + " in the sparge, g", SpargeSalt, s});
  }
  options.push_back({"mash-lactic-acid", "lactic acid in the mash, mL", MashAcid, 0});
  options.push_back({"mash-phosphoric-acid", "phosphoric acid in the mash, mL", MashAcid, 1});
  options.push_back({"sparge-lactic-acid", "lactic acid in the sparge, mL", SpargeAcid, 0});
  options.push_back({"sparge-phosphoric-acid", "phosphoric acid in the sparge, mL", SpargeAcid, 1});
  options.push_back({"lactic-strength", "lactic acid strength, % by mass", Strength, 0});
  options.push_back({"phosphoric-strength", "phosphoric acid strength, % by mass", Strength, 1});
  options.push_back({"acid-malt-content", "acid malt's lactic acid, % by mass", AcidMalt, 0});
  options.push_back({"target-ph", "the mash pH to reach with acid", TargetPh, 0});
  return options;
}

constexpr std::array<std::string_view, 3> kFlags{"help", "tsv", "batch"};

bool IsFlag(std::string_view name) {
  return std::find(kFlags.begin(), kFlags.end(), name) != kFlags.end();
}

std::string Quoted(std::string_view text) {
  return std::string("'").append(text).append("'");
}

chemistry::BySalt<bool> DefaultAllowed() {
  chemistry::BySalt<bool> allowed{};
  allowed.fill(true);
  allowed[chemistry::Index(chemistry::Salt::kChalk)] = false;  // does not dissolve without CO2
  allowed[chemistry::Index(chemistry::Salt::kSlakedLime)] = false;
  return allowed;
}

std::vector<std::string_view> SplitOn(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

}  // namespace

const std::vector<WaterTextOption>& WaterTextOptions() {
  static const std::vector<WaterTextOption> options = BuildTextOptions();
  return options;
}

std::optional<chemistry::MaltInput> ParseMalt(std::string_view text, std::string* why) {
  const std::vector<std::string_view> parts = SplitOn(text, ':');
  if (parts.size() != 3) {
    *why = "a malt is WEIGHT:COLOUR:KIND, such as 9.5:2L:base, not " + Quoted(text);
    return std::nullopt;
  }
  chemistry::MaltInput malt;
  malt.weight = parts[0];
  std::string_view colour = parts[1];
  if (colour.size() >= 3 && colour.substr(colour.size() - 3) == "EBC") {
    malt.colourUnit = chemistry::ColourUnit::kEbc;
    colour.remove_suffix(3);
  } else if (!colour.empty() && colour.back() == 'L') {
    malt.colourUnit = chemistry::ColourUnit::kLovibond;
    colour.remove_suffix(1);
  } else {
    *why = "a malt's colour ends in L (degrees Lovibond) or EBC, not " + Quoted(parts[1]);
    return std::nullopt;
  }
  malt.colour = colour;
  const std::optional<chemistry::MaltKind> kind = chemistry::MaltKindByKey(parts[2]);
  if (!kind) {
    *why = "a malt's kind is base, crystal, roasted or acidulated, not " + Quoted(parts[2]);
    return std::nullopt;
  }
  malt.kind = *kind;
  return malt;
}

ParsedWaterCommandLine ParseWaterCommandLine(std::span<const std::string_view> args) {
  ParsedWaterCommandLine parsed;
  WaterOptions& options = parsed.options;
  options.allowed = DefaultAllowed();
  auto fail = [&parsed](std::string message) {
    parsed.error = std::move(message);
    return parsed;
  };
  std::vector<std::string> given;  // names given once so far
  bool anyChemistryText = false, tsv = false, batch = false, help = false;
  bool bicarbonate = false, alkalinity = false;
  for (std::size_t at = 0; at < args.size(); ++at) {
    const std::string_view arg = args[at];
    if (arg.size() <= 2 || arg.substr(0, 2) != "--") {
      return fail("unexpected argument " + Quoted(arg) + " (input texts are given as --name=TEXT)");
    }
    const std::size_t eq = arg.find('=');
    const std::string name(arg.substr(2, eq == std::string_view::npos ? arg.npos : eq - 2));
    if (IsFlag(name)) {
      if (eq != std::string_view::npos) return fail("option --" + name + " takes no value");
      if (std::find(given.begin(), given.end(), name) != given.end()) {
        return fail("option --" + name + " given twice");
      }
      given.push_back(name);
      help = help || name == "help";
      tsv = tsv || name == "tsv";
      batch = batch || name == "batch";
      continue;
    }
    std::string value;
    if (eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
    } else if (at + 1 < args.size()) {
      value = args[++at];
    } else {
      return fail("option --" + name + " needs a value: --" + name + "=TEXT");
    }
    if (name != "malt") {
      if (std::find(given.begin(), given.end(), name) != given.end()) {
        return fail("option --" + name + " given twice");
      }
      given.push_back(name);
    }
    bool known = false;
    for (std::size_t i = 0; i < kInputFields.size(); ++i) {
      if (kInputFields[i].key == name) {
        options.mainInputs[i] = value;
        known = true;
      }
    }
    for (const WaterTextOption& option : WaterTextOptions()) {
      if (option.name == name) {
        option.field(options.chemistry, option.index) = value;
        anyChemistryText = true;
        known = true;
        bicarbonate = bicarbonate || name == "bicarbonate";
      }
    }
    if (known) continue;
    if (name == "alkalinity") {
      options.chemistry.source[chemistry::Index(chemistry::Ion::kBicarbonate)] = value;
      options.chemistry.alkalinityForm = chemistry::AlkalinityForm::kAsCalciumCarbonate;
      alkalinity = anyChemistryText = true;
    } else if (name == "malt") {
      std::string why;
      const std::optional<chemistry::MaltInput> malt = ParseMalt(value, &why);
      if (!malt) return fail("--malt: " + why);
      options.chemistry.grist.push_back(*malt);
      anyChemistryText = true;
    } else if (name == "units") {
      const std::optional<UnitSystem> system = ParseUnitSystem(value);
      if (!system) return fail("--units takes 'us' or 'metric', not " + Quoted(value));
      options.units = *system;
    } else if (name == "decimal-mark") {
      if (value.size() != 1)
        return fail("--decimal-mark takes exactly one byte, not " + Quoted(value));
      if (!IsAcceptableDecimalMark(value[0]) || value[0] == ':' || value[0] == ';') {
        return fail("--decimal-mark cannot be " + Quoted(value) +
                    " (a digit, sign, exponent letter, blank, control character, ':' or ';')");
      }
      options.decimalMark = value[0];
    } else if (name == "target") {
      if (const chemistry::BuiltInProfile* profile = chemistry::BuiltInProfileByKey(value)) {
        options.target = chemistry::ToNamedProfile(*profile);
      } else {
        // NAME:CA,MG,NA,SO4,CL,HCO3, the brewer's own profile.
        const std::size_t colon = value.find(':');
        const std::vector<std::string_view> ions =
            colon == std::string::npos ? std::vector<std::string_view>{}
                                       : SplitOn(std::string_view(value).substr(colon + 1), ',');
        if (ions.size() != chemistry::kIonCount) {
          return fail(
              "--target takes a built-in profile's name or NAME:CA,MG,NA,SO4,CL,HCO3, not " +
              Quoted(value));
        }
        chemistry::NamedProfile own;
        own.name = value.substr(0, colon);
        for (std::size_t i = 0; i < ions.size(); ++i) own.ions[i] = ions[i];
        options.target = own;
      }
    } else if (name == "allow") {
      options.allowed = {};
      for (std::string_view key : SplitOn(value, ',')) {
        const std::optional<chemistry::Salt> salt = chemistry::SaltByKey(key);
        if (!salt) return fail("--allow: unknown salt " + Quoted(key));
        options.allowed[chemistry::Index(*salt)] = true;
      }
    } else {
      return fail("unknown option " + Quoted("--" + name));
    }
  }
  if (help) {
    options.mode = WaterMode::kHelp;
    return parsed;
  }
  if (bicarbonate && alkalinity) return fail("--bicarbonate and --alkalinity exclude each other");
  if (batch && tsv) return fail("--batch cannot be combined with --tsv (its rows are TSV already)");
  if (batch && (anyChemistryText || options.target)) {
    return fail(
        "--batch takes the chemistry texts from standard input; only the main inputs, "
        "--units and --decimal-mark go with it");
  }
  options.mode = batch ? WaterMode::kBatch : tsv ? WaterMode::kTsv : WaterMode::kTable;
  return parsed;
}

std::string WaterHelpText() {
  std::string text =
      "Usage: hopvale-calc water [MAIN INPUT OPTIONS] [CHEMISTRY OPTIONS] [--malt=W:C:KIND]...\n"
      "                          [--target=PROFILE [--allow=SALT,...]] [--units=us|metric]\n"
      "                          [--decimal-mark=C] [--tsv]\n"
      "  or:  hopvale-calc water --batch [MAIN INPUT OPTIONS] [--units=us|metric] < ROWS\n"
      "  or:  hopvale-calc water --help\n"
      "\n"
      "Runs the water chemistry on the Mash Water, Sparge Water and Grain Bill of the\n"
      "main calculation (its eleven input options, as for hopvale-calc itself), and prints\n"
      "each result rounded for the brew day with its unit; --tsv gives every digit.\n"
      "\n"
      "Chemistry options (each takes the exact text of its field; default in brackets):\n";
  const chemistry::ChemistryInputs defaults;
  for (const WaterTextOption& option : WaterTextOptions()) {
    std::string line = "  --" + option.name + "=TEXT";
    line.resize(std::max<std::size_t>(line.size() + 1, 34), ' ');
    chemistry::ChemistryInputs copy = defaults;
    line += option.description + " [" + option.field(copy, option.index) + "]\n";
    text += line;
  }
  text +=
      "  --alkalinity=TEXT               total alkalinity as CaCO3, mg/L, in place of\n"
      "                                  --bicarbonate (HCO3 = 1.2193 x alkalinity)\n"
      "  --malt=WEIGHT:COLOUR:KIND       one malt of the grist, as often as needed: weight in\n"
      "                                  lb (kg with --units=metric), colour ending in L or\n"
      "                                  EBC, kind base, crystal, roasted or acidulated;\n"
      "                                  e.g. --malt=9.5:2L:base --malt=0.5:120EBC:crystal\n"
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
      "                                  or NAME:CA,MG,NA,SO4,CL,HCO3 in mg/L\n"
      "  --allow=SALT,...                the salts it may use (default: all but chalk and\n"
      "                                  slaked lime): gypsum, calcium-chloride, epsom-salt,\n"
      "                                  magnesium-chloride, table-salt, baking-soda, chalk,\n"
      "                                  slaked-lime\n"
      "\n"
      "Output: the table, then each field's message on standard error as\n"
      "\"hopvale-calc water: FIELD: message\". --tsv: \"key<TAB>text<TAB>brew-day text\" per\n"
      "result, then \"message<TAB>fault|warning<TAB>FIELD<TAB>message\" lines. --batch: each\n"
      "line of standard input holds the chemistry texts in the order of the options above\n"
      "(--bicarbonate's column holds bicarbonate), then the grist as W:C:KIND malts joined\n"
      "by ';'; each output line holds every result's text in the --tsv order (empty where\n"
      "a fault prevents it), then the messages as \"FIELD: message\" joined by \"; \".\n"
      "\n"
      "Exit status: 0 no field has a fault (warnings do not count); 1 a field has a fault;\n"
      "2 a bad command line, a bad batch line, or a read or write error.\n"
      "\n"
      "Example:\n"
      "  hopvale-calc water --calcium=50 --magnesium=10 --sodium=15 --sulfate=40 \\\n"
      "    --chloride=30 --bicarbonate=120 --malt=22:2L:base --mash-gypsum=3\n"
      "  hopvale-calc water --malt=22:2L:base --target=burton --allow=gypsum,epsom-salt\n";
  return text;
}

}  // namespace hopvale::cli
