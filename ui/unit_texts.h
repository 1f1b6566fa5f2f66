// The input texts of both unit systems while the window shows one of them. A switch converts
// only what the brewer edited since the last switch; every other field gets back the text it
// had in the other system, character for character, but for the decimal mark: a number kept
// while one mark held comes back in the mark of the switch (the system's settings may have
// changed it since), as a converted text would.
#pragma once

#include <array>
#include <string>

#include "calc/units.h"
#include "calc/water_fields.h"

namespace hopvale {

class UnitTexts {
 public:
  using Texts = std::array<std::string, kInputFields.size()>;  // kInputFields order
  using Known = std::array<bool, kInputFields.size()>;

  // The fields show shownTexts in shown; other[i] is field i's text in the other system where
  // known[i] (kept from an earlier run), else it is converted when first needed. Never fails.
  void Start(UnitSystem shown, const Texts& shownTexts, const Texts& other, const Known& known);

  UnitSystem Shown() const { return shown_; }

  // The texts of system for fields that now hold shownNow: shownNow itself for the shown
  // system; for the other, the kept text of each field unedited since this system was entered,
  // and ConvertInputText of the others. Throws only std::bad_alloc.
  Texts TextsIn(UnitSystem system, const Texts& shownNow) const;

  // The texts to show in system to, for fields that now hold shownNow (TextsIn); remembers
  // shownNow as the texts of the system left. Nothing changes when to is the shown system.
  Texts SwitchTo(UnitSystem to, const Texts& shownNow);

 private:
  UnitSystem shown_ = UnitSystem::kUs;
  Texts entered_;  // what the fields held when the shown system was entered
  Texts other_;
  char otherMark_ = '.';  // the DecimalMark other_ was kept in
  Known known_{};
};

}  // namespace hopvale
