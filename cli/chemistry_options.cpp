#include "cli/chemistry_options.h"

#include <algorithm>

#include "chemistry/salts.h"
#include "cli/field_texts.h"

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

std::vector<ChemistryTextOption> BuildTextOptions() {
  std::vector<ChemistryTextOption> options;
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

constexpr std::string_view kSavedPrefix = "saved:";

// --target's text: a built-in profile's key, a profile written NAME:CA,MG,NA,SO4,CL,HCO3, or
// saved:NAME. A written profile named "saved" stays one, as before saved profiles could be named.
std::string ReadTarget(const std::string& value, ChemistryOptions& options) {
  if (const chemistry::BuiltInProfile* profile = chemistry::BuiltInProfileByKey(value)) {
    options.target = chemistry::ToNamedProfile(*profile);
    return {};
  }
  const std::size_t colon = value.find(':');
  const std::vector<std::string_view> ions =
      colon == std::string::npos ? std::vector<std::string_view>{}
                                 : SplitOn(std::string_view(value).substr(colon + 1), ',');
  if (ions.size() == chemistry::kIonCount) {
    chemistry::NamedProfile own;
    own.name = value.substr(0, colon);
    for (std::size_t i = 0; i < ions.size(); ++i) own.ions[i] = ions[i];
    options.target = own;
    return {};
  }
  if (value.starts_with(kSavedPrefix) && value.size() > kSavedPrefix.size()) {
    options.savedTarget = value.substr(kSavedPrefix.size());
    return {};
  }
  return "--target takes a built-in profile's name, NAME:CA,MG,NA,SO4,CL,HCO3 or saved:NAME, "
         "not " +
         Quoted(value);
}

class ChemistryLine : public SubcommandLine {
 public:
  explicit ChemistryLine(ChemistryOptions& into) : options_(into) {
    options_.texts.resize(ChemistryTextOptions().size());
    options_.allowed = DefaultAllowed();
  }

  SubcommandWords Words() const override {
    return {":;", "(a digit, sign, exponent letter, blank, control character, ':' or ';')",
            "(input texts are given as --name=TEXT)"};
  }

  void Declare(OptionTable& table) override {
    const std::vector<ChemistryTextOption>& options = ChemistryTextOptions();
    for (std::size_t i = 0; i < options.size(); ++i) table.Text(options[i].name, options_.texts[i]);
    table.Text("alkalinity", alkalinity_);
    table.Repeated("malt", malts_);
    table.Text("target", target_);
    table.Text("allow", allow_);
  }

  std::string ReadValues() override {
    for (const std::string& text : malts_) {
      std::string why;
      const std::optional<chemistry::MaltInput> malt = ParseMalt(text, &why);
      if (!malt) return "--malt: " + why;
      options_.grist.push_back(*malt);
    }
    if (target_) {
      std::string why = ReadTarget(*target_, options_);
      if (!why.empty()) return why;
    }
    if (allow_) {
      options_.allowed = {};
      for (std::string_view key : SplitOn(*allow_, ',')) {
        const std::optional<chemistry::Salt> salt = chemistry::SaltByKey(key);
        if (!salt) return "--allow: unknown salt " + Quoted(key);
        options_.allowed[chemistry::Index(*salt)] = true;
      }
    }
    return {};
  }

  std::string CheckTogether(const CommonOptions& common) override {
    const std::size_t bicarbonate = chemistry::Index(chemistry::Ion::kBicarbonate);
    if (alkalinity_ && options_.texts[bicarbonate]) {
      return "--bicarbonate and --alkalinity exclude each other";
    }
    if (alkalinity_) {
      options_.texts[bicarbonate] = *alkalinity_;
      options_.alkalinity = true;
    }
    const bool anyText =
        alkalinity_ || !malts_.empty() ||
        std::any_of(options_.texts.begin(), options_.texts.end(),
                    [](const std::optional<std::string>& text) { return text.has_value(); });
    if (common.mode == RunMode::kBatch && (anyText || target_)) {
      return "--batch takes the chemistry texts from standard input; only the main inputs, "
             "--units and --decimal-mark go with it";
    }
    return {};
  }

 private:
  ChemistryOptions& options_;
  std::optional<std::string> alkalinity_, target_, allow_;
  std::vector<std::string> malts_;
};

}  // namespace

const std::vector<ChemistryTextOption>& ChemistryTextOptions() {
  static const std::vector<ChemistryTextOption> options = BuildTextOptions();
  return options;
}

chemistry::ChemistryInputs DefaultChemistryInputs() {
  chemistry::ChemistryInputs inputs;
  for (const ChemistryTextOption& option : ChemistryTextOptions()) {
    std::string& text = option.field(inputs, option.index);
    text = InDecimalMark(text);
  }
  return inputs;
}

chemistry::ChemistryInputs InputsOf(const ChemistryOptions& options) {
  chemistry::ChemistryInputs inputs = DefaultChemistryInputs();
  const std::vector<ChemistryTextOption>& table = ChemistryTextOptions();
  for (std::size_t i = 0; i < table.size() && i < options.texts.size(); ++i) {
    if (options.texts[i]) table[i].field(inputs, table[i].index) = *options.texts[i];
  }
  if (options.alkalinity) inputs.alkalinityForm = chemistry::AlkalinityForm::kAsCalciumCarbonate;
  inputs.grist = options.grist;
  return inputs;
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

std::unique_ptr<SubcommandLine> ChemistryCommandLine(ChemistryOptions& into) {
  return std::make_unique<ChemistryLine>(into);
}

}  // namespace hopvale::cli
