#include "cli/mash_command_line.h"

#include <algorithm>

#include "cli/command_line.h"

namespace hopvale::cli {

namespace {

using mash::kMashFields;
using mash::kMaxSteps;

constexpr std::string_view kStep = "step";
constexpr std::string_view kTemplate = "template";
constexpr std::string_view kSparge = "sparge";
constexpr std::string_view kUnits = "units";
constexpr std::string_view kDecimalMark = "decimal-mark";
constexpr std::array<std::string_view, 4> kFlags{"help", "version", "tsv", "batch"};

std::string Quoted(std::string_view text) {
  return std::string("'").append(text).append("'");
}

std::string Dashed(std::string_view name) {
  return std::string("--").append(name);
}

// Where an option's value goes.
struct Slot {
  std::optional<std::string>* text = nullptr;  // a single text option
  bool step = false;
};

bool HoldsLineBreakOrTab(std::string_view text) {
  return text.find_first_of("\t\r\n") != std::string_view::npos;
}

std::string TemplateNames() {
  std::string names;
  for (const mash::TemplateInfo& info : mash::kMashTemplates) {
    if (!names.empty()) names += ", ";
    names += info.name;
  }
  return names;
}

class Parser {
 public:
  explicit Parser(std::span<const std::string_view> args) : args_(args) {}

  ParsedMashCommandLine Parse() {
    for (std::size_t at = 0; at < args_.size() && error_.empty(); ++at) Argument(at);
    if (error_.empty()) Check();
    ParsedMashCommandLine parsed;
    parsed.error = error_;
    if (error_.empty()) parsed.options = std::move(options_);
    return parsed;
  }

 private:
  void Fail(std::string message) {
    if (error_.empty()) error_ = std::move(message);
  }

  // The option a name stands for: a text slot, --step, or nothing.
  std::optional<Slot> ValueOption(std::string_view name) {
    for (std::size_t i = 0; i < kInputFields.size(); ++i) {
      if (kInputFields[i].key == name) return Slot{&options_.water[i]};
    }
    for (std::size_t i = 0; i < kMashFields.size(); ++i) {
      if (kMashFields[i].cliOption == name) return Slot{&options_.fields[i]};
    }
    if (name == kStep) return Slot{nullptr, true};
    if (name == kTemplate) return Slot{&templateText_};
    if (name == kSparge) return Slot{&spargeText_};
    if (name == kUnits) return Slot{&unitsText_};
    if (name == kDecimalMark) return Slot{&decimalMarkText_};
    return std::nullopt;
  }

  void Argument(std::size_t& at) {
    const std::string_view arg = args_[at];
    if (arg.size() <= 2 || arg.substr(0, 2) != "--") {
      return Fail("unexpected argument " + Quoted(arg) + " (texts are given as --name=TEXT)");
    }
    const std::size_t eq = arg.find('=');
    const std::string_view name = arg.substr(2, eq == std::string_view::npos ? arg.npos : eq - 2);
    if (std::find(kFlags.begin(), kFlags.end(), name) != kFlags.end()) {
      if (eq != std::string_view::npos) return Fail("option " + Dashed(name) + " takes no value");
      return Flag(name);
    }
    const std::optional<Slot> slot = ValueOption(name);
    if (!slot) return Fail("unknown option " + Quoted(arg.substr(0, eq)));
    std::string_view value;
    if (eq != std::string_view::npos) {
      value = arg.substr(eq + 1);
    } else if (at + 1 < args_.size()) {
      value = args_[++at];
    } else {
      return Fail("option " + Dashed(name) + " needs a value: " + Dashed(name) + "=TEXT");
    }
    if (slot->step) return Step(value);
    if (slot->text->has_value()) return Fail("option " + Dashed(name) + " given twice");
    *slot->text = std::string(value);
    anyInput_ = anyInput_ || (name != kUnits && name != kDecimalMark);
  }

  void Flag(std::string_view name) {
    bool& given = name == "help"      ? help_
                  : name == "version" ? version_
                  : name == "tsv"     ? tsv_
                                      : batch_;
    if (given) return Fail("option " + Dashed(name) + " given twice");
    given = true;
    if ((name == "help" || name == "version") && !first_) first_ = name;
  }

  void Step(std::string_view value) {
    anyInput_ = true;
    if (options_.steps.size() == kMaxSteps) {
      return Fail("at most " + std::to_string(kMaxSteps) + " --step options");
    }
    std::string why;
    const std::optional<mash::StepInput> step = ParseStepText(value, &why);
    if (!step) return Fail(why);
    options_.steps.push_back(*step);
  }

  void Check() {
    if (templateText_) {
      options_.stepsFrom = mash::ParseMashTemplate(*templateText_);
      if (!options_.stepsFrom) {
        return Fail("--template takes one of " + TemplateNames() + ", not " +
                    Quoted(*templateText_));
      }
    }
    if (spargeText_) {
      options_.sparge = mash::ParseSpargeKind(*spargeText_);
      if (!options_.sparge)
        return Fail("--sparge takes 'batch' or 'fly', not " + Quoted(*spargeText_));
    }
    if (unitsText_) {
      const std::optional<UnitSystem> units = ParseUnitSystem(*unitsText_);
      if (!units) return Fail("--units takes 'us' or 'metric', not " + Quoted(*unitsText_));
      options_.units = *units;
    }
    if (decimalMarkText_) {
      const std::string& mark = *decimalMarkText_;
      if (mark.size() != 1) {
        return Fail("--decimal-mark takes exactly one byte, not " + Quoted(mark));
      }
      if (!IsAcceptableDecimalMark(mark[0]) || mark[0] == ':') {
        return Fail("--decimal-mark cannot be " + Quoted(mark) +
                    " (a digit, sign, exponent letter, blank, control character, or the ':' "
                    "that --step uses)");
      }
      options_.decimalMark = mark[0];
    }
    if (first_) {
      options_.mode = first_ == "help" ? MashRunMode::kHelp : MashRunMode::kVersion;
      return;
    }
    if (!options_.steps.empty() && options_.stepsFrom) {
      return Fail("--step and --template cannot be combined: give the steps one way");
    }
    if (batch_ && tsv_)
      return Fail("--batch cannot be combined with --tsv (its rows are TSV already)");
    if (batch_ && anyInput_) {
      return Fail("--batch takes its texts from standard input, not from options");
    }
    if (tsv_) {
      for (const std::optional<std::string>& text : options_.water) {
        if (text && HoldsLineBreakOrTab(*text))
          return Fail("with --tsv no text can hold a TAB, CR or LF");
      }
      for (const std::optional<std::string>& text : options_.fields) {
        if (text && HoldsLineBreakOrTab(*text))
          return Fail("with --tsv no text can hold a TAB, CR or LF");
      }
      for (const mash::StepInput& step : options_.steps) {
        if (HoldsLineBreakOrTab(step.name + step.target + step.restMinutes)) {
          return Fail("with --tsv no text can hold a TAB, CR or LF");
        }
      }
    }
    options_.mode = batch_ ? MashRunMode::kBatch : tsv_ ? MashRunMode::kTsv : MashRunMode::kTable;
  }

  std::span<const std::string_view> args_;
  MashCliOptions options_;
  std::string error_;
  std::optional<std::string> templateText_, spargeText_, unitsText_, decimalMarkText_;
  bool help_ = false, version_ = false, tsv_ = false, batch_ = false, anyInput_ = false;
  std::optional<std::string_view> first_;  // "help" or "version", whichever came first
};

}  // namespace

std::optional<mash::StepInput> ParseStepText(std::string_view text, std::string* error) {
  const std::size_t minutes = text.rfind(':');
  const std::size_t temp =
      minutes == 0 || minutes == text.npos ? text.npos : text.rfind(':', minutes - 1);
  const std::size_t kind = temp == 0 || temp == text.npos ? text.npos : text.rfind(':', temp - 1);
  if (kind == text.npos) {
    *error = "--step takes NAME:KIND:TEMP:MINUTES, not " + Quoted(text);
    return std::nullopt;
  }
  const std::string_view kindName = text.substr(kind + 1, temp - kind - 1);
  const std::optional<mash::StepKind> parsed = mash::ParseStepKind(kindName);
  if (!parsed) {
    *error = "--step kind is infusion, direct or decoction, not " + Quoted(kindName);
    return std::nullopt;
  }
  return mash::StepInput{std::string(text.substr(0, kind)), *parsed,
                         std::string(text.substr(temp + 1, minutes - temp - 1)),
                         std::string(text.substr(minutes + 1))};
}

ParsedMashCommandLine ParseMashCommandLine(std::span<const std::string_view> args) {
  return Parser(args).Parse();
}

}  // namespace hopvale::cli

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
  for (const mash::MashFieldInfo& field : mash::kMashFields) {
    std::string right(field.label);
    const std::string_view unit = mash::UnitOf(field.quantity, units);
    if (!unit.empty()) right.append(" (").append(unit).append(")");
    const std::string_view initial = mash::InitialTextIn(units, field);
    right.append(" [").append(initial.empty() ? "empty" : initial).append("]");
    line(std::string("  --").append(field.cliOption).append("=TEXT"), right);
  }
  line("  --sparge=batch|fly", "Sparge kind [batch]");
  text +=
      "An empty tun start temperature is the grain temperature; an empty tun\n"
      "capacity is not checked; an empty dough-in reached gives no calibration.\n"
      "\n"
      "Steps (STEPS), the first one the dough-in:\n"
      "  --step=NAME:KIND:TEMP:MINUTES\n"
      "                              one step; repeat it for up to 10 steps in order.\n"
      "                              KIND: infusion, direct (direct heat), decoction.\n"
      "                              The first step's empty TEMP follows the\n"
      "                              Infusion Temp; an empty MINUTES gives no rest.\n"
      "  --template=NAME             the steps of a template:\n";
  for (const mash::TemplateInfo& info : mash::kMashTemplates) {
    std::string name(info.name);
    name.resize(18, ' ');
    text += "                                " + name + std::string(info.label) + "\n";
  }
  text +=
      "Without either, single-infusion: one step whose strike is the water\n"
      "calculation's Strike Temp.\n"
      "\n"
      "Other options: --units, --decimal-mark, --tsv, --batch, --help and --version\n"
      "as for hopvale-calc; the decimal mark cannot be ':'.\n"
      "\n"
      "Output:\n"
      "  Table: a line per step with the brew-day figures (temperatures to 0.1\n"
      "  degree, volumes to 0.01, shares to 0.1 %), then the messages, the sparge\n"
      "  and the tun calibration.\n"
      "  --tsv: \"KEY<TAB>full text<TAB>brew-day text\" per result (step.1.strike-temp,\n"
      "  sparge.water, ...), \"KEY<TAB>message\" per message (step.2.fault, ...).\n"
      "\n"
      "Batch (--batch): each line holds, separated by TAB, the eleven water inputs,\n"
      "the eight schedule texts in the order above, the sparge kind, then one to ten\n"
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
