#include "ui/unit_texts.h"

#include "calc/unit_conversion.h"

namespace hopvale {

void UnitTexts::Start(UnitSystem shown, const Texts& shownTexts, const Texts& other,
                      const Known& known) {
  shown_ = shown;
  entered_ = shownTexts;
  other_ = other;
  known_ = known;
}

UnitTexts::Texts UnitTexts::TextsIn(UnitSystem system, const Texts& shownNow) const {
  if (system == shown_) return shownNow;
  Texts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const bool unedited = known_[i] && shownNow[i] == entered_[i];
    texts[i] =
        unedited ? other_[i] : ConvertInputText(InputFieldAt(i), shownNow[i], shown_, system);
  }
  return texts;
}

UnitTexts::Texts UnitTexts::SwitchTo(UnitSystem to, const Texts& shownNow) {
  if (to == shown_) return shownNow;
  Texts shown = TextsIn(to, shownNow);
  other_ = shownNow;
  known_.fill(true);
  entered_ = shown;
  shown_ = to;
  return shown;
}

}  // namespace hopvale
