// The factors between an ion's mg/L and its mEq/L or its amount as CaCO3, all from the molar
// masses: each is one rounded Extended80 division of exact integers.
#pragma once

#include "calc/extended80.h"
#include "chemistry/ions.h"

namespace hopvale::chemistry {

// mEq per mg: charge / M(ion) (M in mg/mmol).
Extended80 MeqPerMg(Ion ion);

// mg of CaCO3 per mEq: M(CaCO3) / 2 (50.0435).
Extended80 CaCO3PerMeq();

// mg/L of bicarbonate per mg/L of alkalinity as CaCO3: 2 x M(HCO3) / M(CaCO3) (1.2193).
Extended80 BicarbonatePerAlkalinity();

// mg/L of bicarbonate that leave with one mg/L of calcium as chalk precipitates (Ca + 2 HCO3 ->
// CaCO3 + CO2 + H2O): 2 x M(HCO3) / M(Ca) (3.0449).
Extended80 BicarbonatePerCalcium();

// The bicarbonate boiling leaves, mg/L: the practical floor of decarbonation by boiling, 80 mg/L
// (M. Brungard, "Decarbonation by Boiling", Bru'n Water, 2011).
Extended80 BoiledBicarbonateFloor();

// Kolbach's divisors of calcium and magnesium in the residual alkalinity: 3.5 and 7.
Extended80 KolbachCalcium();
Extended80 KolbachMagnesium();

// Calcium carbonate's solubility in water without CO2, mg/L (0.013 g/L at 25 °C): chalk beyond
// this does not all dissolve in the water.
Extended80 ChalkSolubility();

}  // namespace hopvale::chemistry
