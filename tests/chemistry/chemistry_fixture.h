// A brew the chemistry tests start from: a moderate tap water, ten pounds of pale malt, the
// main window's volumes given directly as the US gallons its run would hold.
#pragma once

#include "calc/number_text.h"
#include "chemistry/chemistry_results.h"

namespace hopvale::chemistry::test {

inline ChemistryInputs TapWaterBrew() {
  ChemistryInputs in;
  in.source = {"50", "10", "15", "40", "30", "120"};
  in.grist = {{"10", "2", ColourUnit::kLovibond, MaltKind::kBase, {}, {}}};
  return in;
}

inline MainQuantities FourAndFourGallons() {
  MainQuantities main;
  main.mashWaterGallons = Extended80FromUint64(4);
  main.spargeWaterGallons = Extended80FromUint64(4);
  main.grainBillPounds = Extended80FromUint64(10);
  return main;
}

inline FieldRef Salt(Water water, chemistry::Salt salt) {
  return {FieldKind::kSaltGrams, water, static_cast<std::uint16_t>(salt)};
}

}  // namespace hopvale::chemistry::test
