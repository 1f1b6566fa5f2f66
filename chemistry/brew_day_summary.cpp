/*
 * Turns computed chemistry results into the lines of a summary, each built by one helper. A line
 * shows its figure when the result field holds one; otherwise the pH and acid lines look through
 * the results' messages for the reason, and the ion lines say that there are no figures yet. The
 * inputs are read only for the texts to repeat beside the figures, and nothing is calculated here.
 */
#include "chemistry/brew_day_summary.h"

namespace hopvale::chemistry {

namespace {

// The first fault told on one of the fields of kind, else on any field.
std::string FaultText(const ChemistryResults& results, std::initializer_list<FieldKind> kinds) {
  const FieldMessage* any = nullptr;
  for (const FieldMessage& message : results.messages) {
    if (message.severity != Severity::kFault) continue;
    // The order of the messages decides, not the order of kinds: the first fault on one of the
    // kinds wins, whichever kind that is.
    for (FieldKind kind : kinds) {
      if (message.about.kind == kind) return message.text;
    }
    if (any == nullptr) any = &message;
  }
  return any != nullptr ? any->text : std::string("no figure yet");
}

std::string PhLine(const ChemistryInputs& inputs, const ChemistryResults& results) {
  if (!results.mashPh) {
    return "Mash pH: " +
           FaultText(results, {FieldKind::kGrist, FieldKind::kMaltWeight, FieldKind::kMaltColour});
  }
  std::string line = "Mash pH " + results.mashPh.brewDay;
  if (results.mashPhError) line += " \u00B1 " + results.mashPhError.brewDay;
  return line + " (target " + inputs.targetPh + ")";
}

std::string AcidLine(const ChemistryInputs& inputs, const ChemistryResults& results) {
  static constexpr std::array<const char*, 2> kNames{"lactic", "phosphoric"};
  std::string line;
  for (std::size_t a = 0; a < 2; ++a) {
    const ShownValue& ml = results.acidForTarget[a];
    if (!ml) continue;
    // Testing for an empty line, not for a == 0, lets phosphoric acid open the sentence when
    // lactic has no figure.
    line += line.empty() ? "For pH " + inputs.targetPh + " add " : ", or ";
    line += ml.brewDay + " mL of " + inputs.acidStrength[a] + " % " + kNames[a] + " acid";
  }
  if (!line.empty()) return line + " to the acids typed";
  // No figure: the acids typed already pass the target (a warning), or a fault stops it.
  for (const FieldMessage& message : results.messages) {
    // This search must come before FaultText, which skips warnings and would lose the explanation.
    if (message.about.kind == FieldKind::kTargetPh && message.severity == Severity::kWarning) {
      return "Acid for pH " + inputs.targetPh + ": " + message.text;
    }
  }
  return "Acid for pH " + inputs.targetPh + ": " +
         FaultText(results, {FieldKind::kTargetPh, FieldKind::kAcidStrength});
}

std::string IonsLine(const char* water, const WaterProfile& profile) {
  std::string line = std::string(water) + ":";
  bool any = false;
  for (const IonInfo& ion : kIons) {
    const ShownValue& value = profile.ions[Index(ion.ion)];
    if (!value) continue;
    line += std::string(any ? ", " : " ") + std::string(ion.symbol) + " " + value.brewDay;
    any = true;
  }
  return any ? line + " mg/L" : line + " no figures yet";
}

}  // namespace

std::vector<std::string> BrewDaySummary(const ChemistryInputs& inputs,
                                        const ChemistryResults& results,
                                        const NamedProfile* target) {
  std::vector<std::string> lines{PhLine(inputs, results), AcidLine(inputs, results),
                                 IonsLine("Mash water", results.mash),
                                 IonsLine("Sparge water", results.sparge)};
  if (target != nullptr) {
    std::string line = "Target, " + target->name + ":";
    for (const IonInfo& ion : kIons) {
      // The separator relies on calcium coming first in kIons; unlike IonsLine, no ion is skipped
      // here.
      line += std::string(ion.ion == Ion::kCalcium ? " " : ", ") + std::string(ion.symbol) + " " +
              target->ions[Index(ion.ion)];
    }
    lines.push_back(line + " mg/L");
  }
  return lines;
}

}  // namespace hopvale::chemistry
