// The carbonate system of a water at a known pH: how much of its alkalinity an acid must take to
// bring it to another pH, and the pH an amount of acid leaves. Closed to the air (the CO2 an acid
// frees stays dissolved, as in a sparge water heated in a kettle), at 25 °C, without activity
// corrections: pK1 6.352 and pK2 10.329 of carbonic acid (L. N. Plummer and E. Busenberg,
// *Geochimica et Cosmochimica Acta* 46 (1982) 1011-1040), pKw 14. Every step is a rounded
// Extended80 operation in the order written, so the figures are the same on every platform.
#pragma once

#include "calc/extended80.h"

namespace hopvale::chemistry {

// 10^x for -20 <= x <= 20: x = n + f, n the nearest integer and |f| <= 1/2; 10^f =
// exp(f x ln 10) by its Taylor series, summed term by term from the first until a term no longer
// changes the sum (at most 40 terms); then scaled by 10^n through the shared power-of-ten tables.
Extended80 PowerOfTen(Extended80 x);

// The alkalinity, mEq/L, of a water holding totalCarbonate mmol/L of carbonate at pH ph:
// C x (a1 + 2 a2) + Kw / H - H, with H = 10^-pH mol/L (x 1000 for mmol/L), a1 = K1 H / D,
// a2 = K1 K2 / D, D = H^2 + K1 H + K1 K2.
Extended80 CarbonateAlkalinity(Extended80 totalCarbonate, Extended80 ph);

// The total carbonate, mmol/L, of a water of `alkalinity` mEq/L at pH ph: the inverse of the
// above, (alkalinity - Kw / H + H) / (a1 + 2 a2).
Extended80 TotalCarbonate(Extended80 alkalinity, Extended80 ph);

// The pH, within 0..14, at which a water of totalCarbonate mmol/L has `alkalinity` mEq/L: the
// alkalinity rises with the pH, so 64 halvings of 0..14 find it (0 or 14 when it lies beyond).
Extended80 PhAtAlkalinity(Extended80 totalCarbonate, Extended80 alkalinity);

}  // namespace hopvale::chemistry
