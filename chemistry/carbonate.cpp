/*
 * Relates carbonate, alkalinity and pH in extended precision. At works out the hydrogen ions, the
 * charge per mmol of carbonate and the hydroxide for one pH; the two direct formulas use these in
 * opposite directions, and the pH search calls the forward one repeatedly. The constants are built
 * from integers, so no decimal literal passes through a double.
 */
#include "chemistry/carbonate.h"

#include "calc/extended80_double.h"
#include "calc/power_of_ten.h"

namespace hopvale::chemistry {

namespace {

constexpr Extended80 Exact(std::uint64_t v) {
  return Extended80FromUint64(v);
}

// ln 10 to 19 digits, one rounded division of exact integers.
const Extended80& Ln10() {
  static const Extended80 value = Exact(2302585092994045684) / Exact(1000000000000000000);
  return value;
}
const Extended80& PK1() {
  static const Extended80 value = Exact(6352) / Exact(1000);
  return value;
}
const Extended80& PK2() {
  static const Extended80 value = Exact(10329) / Exact(1000);
  return value;
}

bool Less(Extended80 a, Extended80 b) {
  return !Extended80LessEqual(b, a);
}

// H+ in mmol/L at pH ph, and the fractions a1 + 2 a2 and Kw / H (mmol/L) that go with it.
struct Species {
  // Held in mmol/L, while At solves the equilibrium in mol/L and multiplies by 1000 only when
  // returning.
  Extended80 h;
  Extended80 bound;  // a1 + 2 a2: the mEq of alkalinity each mmol of carbonate carries
  Extended80 hydroxide;
};

Species At(Extended80 ph) {
  const Extended80 hMol = PowerOfTen(Extended80Negate(ph));
  const Extended80 k1 = PowerOfTen(Extended80Negate(PK1()));
  const Extended80 k2 = PowerOfTen(Extended80Negate(PK2()));
  const Extended80 d = hMol * hMol + k1 * hMol + k1 * k2;
  const Extended80 bound = (k1 * hMol + Exact(2) * (k1 * k2)) / d;
  const Extended80 kw = PowerOfTen(Extended80Negate(Exact(14)));
  return {hMol * Exact(1000), bound, kw / hMol * Exact(1000)};
}

}  // namespace

Extended80 PowerOfTen(Extended80 x) {
  const Extended80 n = Extended80RoundToInt(x);
  // With the fraction at most 1/2 in size, y stays within about 1.152 of zero, so the series
  // converges quickly.
  const Extended80 y = (x - n) * Ln10();
  Extended80 sum = Exact(1), term = Exact(1);
  for (std::uint64_t k = 1; k <= 40; ++k) {
    term = term * y / Exact(k);
    const Extended80 next = sum + term;
    // Two opposite comparisons together test equality: the term was too small to change the sum.
    if (Extended80LessEqual(next, sum) && Extended80LessEqual(sum, next)) break;
    sum = next;
  }
  return ScaleByPowerOfTen(sum, static_cast<int>(Extended80ToDouble(n)));
}

Extended80 CarbonateAlkalinity(Extended80 totalCarbonate, Extended80 ph) {
  const Species s = At(ph);
  return totalCarbonate * s.bound + s.hydroxide - s.h;
}

Extended80 TotalCarbonate(Extended80 alkalinity, Extended80 ph) {
  const Species s = At(ph);
  return (alkalinity - s.hydroxide + s.h) / s.bound;
}

Extended80 PhAtAlkalinity(Extended80 totalCarbonate, Extended80 alkalinity) {
  Extended80 low = Exact(0), high = Exact(14);
  for (int i = 0; i < 64; ++i) {
    const Extended80 middle = (low + high) / Exact(2);
    // Too little alkalinity means the pH sought is higher, so the lower bound moves up.
    if (Less(CarbonateAlkalinity(totalCarbonate, middle), alkalinity)) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return (low + high) / Exact(2);
}

}  // namespace hopvale::chemistry
