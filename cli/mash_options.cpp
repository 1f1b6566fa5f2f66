#include "cli/mash_options.h"

#include <algorithm>

#include "cli/field_texts.h"

namespace hopvale::cli {

namespace {

using mash::kMashFields;
using mash::kMaxSteps;

std::string Quoted(std::string_view text) {
  return std::string("'").append(text).append("'");
}

std::string TemplateNames() {
  std::string names;
  for (const mash::TemplateInfo& info : mash::kMashTemplates) {
    if (!names.empty()) names += ", ";
    names += info.name;
  }
  return names;
}

class MashLine : public SubcommandLine {
 public:
  explicit MashLine(MashOptions& into) : options_(into) {}

  SubcommandWords Words() const override {
    return {":",
            "(a digit, sign, exponent letter, blank, control character, or the ':' that --step "
            "uses)",
            "(texts are given as --name=TEXT)"};
  }

  void Declare(OptionTable& table) override {
    for (std::size_t i = 0; i < kMashFields.size(); ++i) {
      table.Text(OptionName(kMashFields[i]), options_.fields[i]);
    }
    table.Text(OptionName(Info(mash::MashChoice::kSpargeKind)), sparge_);
    table.Repeated(OptionName(Info(mash::StepsOption::kStep)), steps_);
    table.Text(OptionName(Info(mash::StepsOption::kTemplate)), template_);
  }

  std::string ReadValues() override {
    if (steps_.size() > kMaxSteps)
      return "at most " + std::to_string(kMaxSteps) + " --step options";
    for (const std::string& text : steps_) {
      std::string why;
      const std::optional<mash::StepInput> step = ParseStepText(text, &why);
      if (!step) return why;
      options_.steps.push_back(*step);
    }
    if (template_) {
      options_.stepsFrom = mash::ParseMashTemplate(*template_);
      if (!options_.stepsFrom) {
        return "--template takes one of " + TemplateNames() + ", not " + Quoted(*template_);
      }
    }
    if (sparge_) {
      options_.sparge = mash::ParseSpargeKind(*sparge_);
      if (!options_.sparge) return "--sparge takes 'batch' or 'fly', not " + Quoted(*sparge_);
    }
    return {};
  }

  std::string CheckTogether(const CommonOptions& common) override {
    if (!options_.steps.empty() && options_.stepsFrom) {
      return "--step and --template cannot be combined: give the steps one way";
    }
    const bool anyOwn =
        !steps_.empty() || template_ || sparge_ ||
        std::any_of(options_.fields.begin(), options_.fields.end(),
                    [](const std::optional<std::string>& text) { return text.has_value(); });
    if (common.mode == RunMode::kBatch && (anyOwn || common.AnyVolumeGiven())) {
      return "--batch takes its texts from standard input, not from options";
    }
    return {};
  }

 private:
  MashOptions& options_;
  std::optional<std::string> sparge_, template_;
  std::vector<std::string> steps_;
};

// A decoction's "boil=MINUTES" and "grain=PERCENT", each at most once, separated by blanks.
bool ReadDecoctionWords(std::string_view words, mash::StepInput& step, std::string* error) {
  bool boil = false, grain = false;
  while (!words.empty()) {
    const std::size_t start = words.find_first_not_of(' ');
    if (start == words.npos) break;
    words.remove_prefix(start);
    const std::string_view word = words.substr(0, words.find(' '));
    words.remove_prefix(word.size());
    const std::size_t equals = word.find('=');
    const std::string_view key = word.substr(0, equals);
    const std::string_view value = equals == word.npos ? "" : word.substr(equals + 1);
    if (step.kind != mash::StepKind::kDecoction) {
      *error = "--step takes " + Quoted(word) + " only after the kind decoction";
      return false;
    }
    if (equals != word.npos && key == "boil" && !boil) {
      step.boilMinutes.assign(value);
      boil = true;
    } else if (equals != word.npos && key == "grain" && !grain) {
      step.grainShare.assign(value);
      grain = true;
    } else {
      *error =
          "--step's decoction takes boil=MINUTES and grain=PERCENT, each once, not " + Quoted(word);
      return false;
    }
  }
  return true;
}

}  // namespace

bool ReadStepText(std::string_view text, mash::StepInput& into, std::string* error) {
  const std::size_t minutes = text.rfind(':');
  const std::size_t temp =
      minutes == 0 || minutes == text.npos ? text.npos : text.rfind(':', minutes - 1);
  const std::size_t kind = temp == 0 || temp == text.npos ? text.npos : text.rfind(':', temp - 1);
  if (kind == text.npos) {
    *error = "--step takes " + std::string(Info(mash::StepsOption::kStep).form) + ", not " +
             Quoted(text);
    return false;
  }
  std::string_view kindText = text.substr(kind + 1, temp - kind - 1);
  const std::size_t blank = kindText.find(' ');
  const std::string_view kindName = kindText.substr(0, blank);
  const std::optional<mash::StepKind> parsed = mash::ParseStepKind(kindName);
  if (!parsed) {
    *error = "--step kind is infusion, direct or decoction, not " + Quoted(kindName);
    return false;
  }
  into.name.assign(text.substr(0, kind));
  into.kind = *parsed;
  into.target.assign(text.substr(temp + 1, minutes - temp - 1));
  into.restMinutes.assign(text.substr(minutes + 1));
  into.boilMinutes.clear();
  into.grainShare.clear();
  kindText.remove_prefix(blank == kindText.npos ? kindText.size() : blank);
  return ReadDecoctionWords(kindText, into, error);
}

std::optional<mash::StepInput> ParseStepText(std::string_view text, std::string* error) {
  mash::StepInput step;
  if (!ReadStepText(text, step, error)) return std::nullopt;
  return step;
}

std::unique_ptr<SubcommandLine> MashCommandLine(MashOptions& into) {
  return std::make_unique<MashLine>(into);
}

}  // namespace hopvale::cli
