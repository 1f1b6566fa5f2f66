/*
 * Maps a field reference to the string that holds its typed text, and fills a fresh set of inputs
 * with defaults through that same mapping. Both public lookups share one template, so the readable
 * and the writable version cannot disagree about where a text lives. A null result means that the
 * reference has no typed text.
 */
#include "chemistry/chemistry_fields.h"

namespace hopvale::chemistry {

namespace {

// Inputs and Text are const together or not at all, which lets one switch serve both overloads.
template <typename Inputs, typename Text>
Text* Locate(Inputs& inputs, FieldRef ref) {
  const std::size_t water = static_cast<std::size_t>(ref.water);
  // The water is checked for every kind, even those that ignore it such as kTargetPh, because
  // additions is indexed before the switch.
  if (water >= inputs.additions.size()) return nullptr;
  auto& additions = inputs.additions[water];
  switch (ref.kind) {
    case FieldKind::kSourceIon:
      return ref.index < inputs.source.size() ? &inputs.source[ref.index] : nullptr;
    case FieldKind::kDilution:
      return &additions.dilution;
    case FieldKind::kSaltGrams:
      return ref.index < additions.saltGrams.size() ? &additions.saltGrams[ref.index] : nullptr;
    case FieldKind::kAcidMl:
      return ref.index < additions.acidMl.size() ? &additions.acidMl[ref.index] : nullptr;
    case FieldKind::kAcidStrength:
      return ref.index < inputs.acidStrength.size() ? &inputs.acidStrength[ref.index] : nullptr;
    case FieldKind::kAcidMaltContent:
      return &inputs.acidMaltContent;
    case FieldKind::kMaltWeight:
      return ref.index < inputs.grist.size() ? &inputs.grist[ref.index].weight : nullptr;
    case FieldKind::kMaltColour:
      return ref.index < inputs.grist.size() ? &inputs.grist[ref.index].colour : nullptr;
    case FieldKind::kMaltDistilledPh:
      return ref.index < inputs.grist.size() ? &inputs.grist[ref.index].distilledPh : nullptr;
    case FieldKind::kTargetPh:
      return &inputs.targetPh;
    case FieldKind::kKettleSaltGrams:
      return ref.index < inputs.kettleSaltGrams.size() ? &inputs.kettleSaltGrams[ref.index]
                                                       : nullptr;
    case FieldKind::kSourcePh:
      return &inputs.sourcePh;
    case FieldKind::kSpargeTargetPh:
      return &inputs.spargeTargetPh;
    case FieldKind::kSecondIon:
      return ref.index < inputs.secondSource.size() ? &inputs.secondSource[ref.index] : nullptr;
    // These kinds are listed rather than caught by a default label, so a compiler that warns on
    // unhandled enumerators can point out a new kind.
    case FieldKind::kSourceReport:
    case FieldKind::kGrist:
    case FieldKind::kMashWater:
    case FieldKind::kSpargeWater:
    case FieldKind::kTargetIon:
    case FieldKind::kWaterIon:
    case FieldKind::kBeerIon:
      break;
  }
  return nullptr;
}

}  // namespace

std::string* TextOf(ChemistryInputs& inputs, FieldRef ref) {
  return Locate<ChemistryInputs, std::string>(inputs, ref);
}

const std::string* TextOf(const ChemistryInputs& inputs, FieldRef ref) {
  return Locate<const ChemistryInputs, const std::string>(inputs, ref);
}

ChemistryInputs DefaultChemistryInputs() {
  ChemistryInputs inputs;
  // Each ref in both tables must name a typed text, since the pointer is used unchecked. Asking
  // for US defaults is enough: Text stores the same default for both systems.
  for (const ChemistryText& text : kChemistryTexts) {
    *TextOf(inputs, text.ref) = DefaultText(text.row, UnitSystem::kUs);
  }
  for (const ChemistryText& text : kChemistryLaterTexts) {
    *TextOf(inputs, text.ref) = DefaultText(text.row, UnitSystem::kUs);
  }
  return inputs;
}

}  // namespace hopvale::chemistry
