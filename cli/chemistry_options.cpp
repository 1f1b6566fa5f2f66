#include "cli/chemistry_options.h"

#include <algorithm>
#include <array>

#include "chemistry/salts.h"
#include "chemistry/solver_choices.h"
#include "cli/field_texts.h"

namespace hopvale::cli {

namespace {

using chemistry::kChemistryTexts;

// The text --alkalinity stands in for: the report's sixth figure, read the other way.
constexpr std::size_t kAlkalinityPlace = [] {
  std::size_t i = 0;
  while (i < kChemistryTexts.size() &&
         !(kChemistryTexts[i].ref == chemistry::kAlkalinityText.ref)) {
    ++i;
  }
  return i;
}();
static_assert(kAlkalinityPlace < kChemistryTexts.size());

std::string Quoted(std::string_view text) {
  return std::string("'").append(text).append("'");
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
    options_.allowed = chemistry::DefaultSolverSalts();
  }

  SubcommandWords Words() const override {
    return {":;", "(a digit, sign, exponent letter, blank, control character, ':' or ';')",
            "(input texts are given as --name=TEXT)"};
  }

  void Declare(OptionTable& table) override {
    for (std::size_t i = 0; i < kChemistryTexts.size(); ++i) {
      table.Text(OptionName(kChemistryTexts[i].row), options_.texts[i]);
    }
    for (std::size_t i = 0; i < chemistry::kChemistryLaterTexts.size(); ++i) {
      table.Text(OptionName(chemistry::kChemistryLaterTexts[i].row), options_.laterTexts[i]);
    }
    table.Text(OptionName(chemistry::kAlkalinityText.row), alkalinity_);
    table.Repeated(OptionName(chemistry::kMaltText), malts_);
    table.Text(OptionName(Info(chemistry::ChemistryChoice::kSolverTarget)), target_);
    table.Text(OptionName(Info(chemistry::ChemistryChoice::kSolverSalts)), allow_);
    table.Text(OptionName(Info(chemistry::ChemistryChoice::kSolverAcid)), solveAcid_);
    table.Text(OptionName(Info(chemistry::ChemistryChoice::kSourceTreatment)), treatment_);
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
    if (solveAcid_ && *solveAcid_ != Info(chemistry::ChemistryChoice::kSolverAcid).defaultText.us) {
      options_.solveAcid = chemistry::AcidByKey(*solveAcid_);
      if (!options_.solveAcid) {
        return "--solve-acid: none, lactic or phosphoric, not " + Quoted(*solveAcid_);
      }
    }
    if (treatment_) {
      if (*treatment_ == "boiled") {
        options_.treatment = chemistry::SourceTreatment::kBoiled;
      } else if (*treatment_ != Info(chemistry::ChemistryChoice::kSourceTreatment).defaultText.us) {
        return "--source-treatment: none or boiled, not " + Quoted(*treatment_);
      }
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
    if (alkalinity_ && options_.texts[kAlkalinityPlace]) {
      return "--bicarbonate and --alkalinity exclude each other";
    }
    if (alkalinity_) {
      options_.texts[kAlkalinityPlace] = *alkalinity_;
      options_.alkalinity = true;
    }
    const bool anyText =
        alkalinity_ || treatment_ || !malts_.empty() ||
        std::any_of(options_.texts.begin(), options_.texts.end(),
                    [](const std::optional<std::string>& text) { return text.has_value(); }) ||
        std::any_of(options_.laterTexts.begin(), options_.laterTexts.end(),
                    [](const std::optional<std::string>& text) { return text.has_value(); });
    if (solveAcid_ && !target_) return "--solve-acid goes with --target";
    if (common.mode == RunMode::kBatch && (anyText || target_)) {
      return "--batch takes the chemistry texts from standard input; only the main inputs, "
             "--units and --decimal-mark go with it";
    }
    return {};
  }

 private:
  ChemistryOptions& options_;
  std::optional<std::string> alkalinity_, target_, allow_, solveAcid_, treatment_;
  std::vector<std::string> malts_;
};

}  // namespace

chemistry::ChemistryInputs InputsOf(const ChemistryOptions& options) {
  chemistry::ChemistryInputs inputs = chemistry::DefaultChemistryInputs();
  for (std::size_t i = 0; i < kChemistryTexts.size(); ++i) {
    if (options.texts[i]) *chemistry::TextOf(inputs, kChemistryTexts[i].ref) = *options.texts[i];
  }
  for (std::size_t i = 0; i < chemistry::kChemistryLaterTexts.size(); ++i) {
    if (options.laterTexts[i]) {
      *chemistry::TextOf(inputs, chemistry::kChemistryLaterTexts[i].ref) = *options.laterTexts[i];
    }
  }
  if (options.alkalinity) inputs.alkalinityForm = chemistry::AlkalinityForm::kAsCalciumCarbonate;
  inputs.treatment = options.treatment;
  inputs.grist = options.grist;
  return inputs;
}

std::optional<chemistry::MaltInput> ParseMalt(std::string_view text, std::string* why) {
  // At most five parts, held in place: a batch parses every malt of every row.
  std::array<std::string_view, 5> parts;
  std::size_t count = 0;
  for (std::string_view rest = text;;) {
    const std::size_t colon = rest.find(':');
    if (count < parts.size()) parts[count] = rest.substr(0, colon);
    ++count;
    if (colon == std::string_view::npos) break;
    rest.remove_prefix(colon + 1);
  }
  if (count < 3 || count > 5) {
    *why = "a malt is WEIGHT:COLOUR:KIND[:DISTILLED-PH[:STAGE]], such as 9.5:2L:base, not " +
           Quoted(text);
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
    *why = "a malt's kind is base, crystal, roasted, acidulated or kilned, not " + Quoted(parts[2]);
    return std::nullopt;
  }
  malt.kind = *kind;
  // The measured distilled-water pH may be left empty to give only the stage
  // (1:500L:roasted::late).
  if (count > 3) malt.distilledPh = parts[3];
  if (count > 4) {
    const std::optional<chemistry::MaltStage> stage = chemistry::MaltStageByKey(parts[4]);
    if (!stage) {
      *why = "a malt's stage is mash or late (steeped apart or added after the mash), not " +
             Quoted(parts[4]);
      return std::nullopt;
    }
    malt.stage = *stage;
  }
  return malt;
}

std::unique_ptr<SubcommandLine> ChemistryCommandLine(ChemistryOptions& into) {
  return std::make_unique<ChemistryLine>(into);
}

}  // namespace hopvale::cli
