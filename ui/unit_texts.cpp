#include "ui/unit_texts.h"

#include <algorithm>

#include "base/exception.h"
#include "calc/decimal_mark.h"
#include "calc/number_text.h"
#include "calc/unit_conversion.h"

namespace hopvale {

namespace {

// A kept text in the mark of now: a number written in the mark it was kept in gets the current
// one; any other text (not a number then, or one the swap would not make a number) stays as the
// brewer left it.
std::string InMarkOfNow(const std::string& text, char kept) {
  const char now = DecimalMark();
  if (kept == now || text.find(kept) == std::string::npos || text.find(now) != std::string::npos) {
    return text;
  }
  std::string swapped = text;
  std::replace(swapped.begin(), swapped.end(), kept, now);
  try {
    TextToNumber(swapped);
  } catch (const Exception&) {
    return text;
  }
  return swapped;
}

}  // namespace

void UnitTexts::Start(UnitSystem shown, const Texts& shownTexts, const Texts& other,
                      const Known& known) {
  shown_ = shown;
  entered_ = shownTexts;
  other_ = other;
  otherMark_ = DecimalMark();
  known_ = known;
}

UnitTexts::Texts UnitTexts::TextsIn(UnitSystem system, const Texts& shownNow) const {
  if (system == shown_) return shownNow;
  Texts texts;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    const bool unedited = known_[i] && shownNow[i] == entered_[i];
    texts[i] = unedited ? InMarkOfNow(other_[i], otherMark_)
                        : ConvertInputText(InputFieldAt(i), shownNow[i], shown_, system);
  }
  return texts;
}

UnitTexts::Texts UnitTexts::SwitchTo(UnitSystem to, const Texts& shownNow) {
  if (to == shown_) return shownNow;
  Texts shown = TextsIn(to, shownNow);
  other_ = shownNow;
  otherMark_ = DecimalMark();
  known_.fill(true);
  entered_ = shown;
  shown_ = to;
  return shown;
}

}  // namespace hopvale
