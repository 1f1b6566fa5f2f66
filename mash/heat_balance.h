// The heat balances and volumes of the mash schedule, in the US quantities of the water
// calculation: gallons, pounds, degrees Fahrenheit, and heat capacities in the units of its
// StrikeTemp (a gallon of water 8.31, a pound of grain 0.4, a tun its mass times its specific
// heat). Each function is its formula with the grouping written beside it, each operation one
// rounded Extended80 operation, left to right. Nothing here is stored as Real6: the callers hold
// what they show. Faults: those of the arithmetic at the faulting operation (EZeroDivide,
// EInvalidOp, EOverflow).
#pragma once

#include <cstddef>

#include "calc/extended80.h"

namespace hopvale::mash {

// 0.08 gallon per pound: the volume a pound of grain adds to the mash. The Extended80 nearest
// to 0.08 (a test checks it against the exact value).
inline constexpr Extended80 kGrainVolumePerPound{0x3FFB, 0xA3D70A3D70A3D70A};

// GrainBill × 0.4.
Extended80 GrainHeat(Extended80 grainBill);

// gallons × WaterFactor (the Real6 8.31).
Extended80 WaterHeat(Extended80 gallons);

// TunMass × TunSpecificHeat.
Extended80 TunHeat(Extended80 tunMass, Extended80 tunSpecificHeat);

// The dough-in's strike water, W1 gallons brought with grain at grainTemp and a tun at tunTemp
// to target: MashHeat = W1 × 8.31, GrainHeat = GrainBill × 0.4;
// ((MashHeat + GrainHeat) + TunHeat) × target − grainTemp × GrainHeat − tunTemp × TunHeat, then
// ÷ MashHeat. With tunHeat zero, the water calculation's StrikeTemp bit for bit.
Extended80 StrikeTemperature(Extended80 mashWater, Extended80 grainBill, Extended80 tunHeat,
                             Extended80 target, Extended80 grainTemp, Extended80 tunTemp);

// The gallons of water at waterTemp that take the mash from `from` to `to`:
// H = (GrainHeat + waterBefore × 8.31) + TunHeat; ((to − from) × H) ÷ ((waterTemp − to) × 8.31).
Extended80 InfusionWater(Extended80 waterBefore, Extended80 grainBill, Extended80 tunHeat,
                         Extended80 from, Extended80 to, Extended80 waterTemp);

// The share of the mash to pull and boil: (to − from) ÷ (boilTemp − from).
Extended80 DecoctionFraction(Extended80 from, Extended80 to, Extended80 boilTemp);

// A thick decoction: the pull, holding the share w (0 to 1) of grain by mass, that carries the
// heat of f of the mash (grain and water, the tun left out as in DecoctionFraction):
//   P = f × (GrainHeat + waterBefore × 8.31)      the pull's heat capacity
//   M = P ÷ ((w × 0.4) + (1 − w))                 its mass, in pounds
//   grain = w × M                                  pounds of grain
//   water = ((1 − w) × M) ÷ 8.31                   gallons of water (8.31 lb a gallon)
//   volume = (grain × 0.08) + water
// At the mash's own share, GrainBill ÷ (GrainBill + waterBefore × 8.31), this is
// DecoctionVolume (in exact arithmetic).
struct ThickPull {
  Extended80 grain;   // pounds
  Extended80 water;   // gallons
  Extended80 volume;  // gallons
};
ThickPull ThickDecoction(Extended80 fraction, Extended80 grainShare, Extended80 waterBefore,
                         Extended80 grainBill);

// The mash's temperature at the end of a rest of `minutes` at `target`, the tun losing
// lossPerHour degrees an hour: target − (lossPerHour × (minutes ÷ 60)). The next step starts from
// it. A loss of 0 is never put through it (the schedule takes the target itself).
Extended80 RestEndTemperature(Extended80 target, Extended80 lossPerHour, Extended80 minutes);

// The mash's volume in gallons: water + (GrainBill × 0.08).
Extended80 MashVolume(Extended80 water, Extended80 grainBill);

// The gallons pulled for a decoction: fraction × (waterBefore + (GrainBill × 0.08)).
Extended80 DecoctionVolume(Extended80 fraction, Extended80 waterBefore, Extended80 grainBill);

// Quarts per pound: (water × 4) ÷ GrainBill.
Extended80 Thickness(Extended80 water, Extended80 grainBill);

// The water left for the sparge: TotalWater − waterInMash.
Extended80 SpargeWater(Extended80 totalWater, Extended80 waterInMash);

// The batch sparge water's temperature, so that it, the grain, the water the grain holds and the
// tun settle at target from mashTemp. GrainLoss comes in quarts, as the water calculation holds
// it: GL = grainLossQuarts ÷ 4 (exact), S = spargeWater;
// (((S × 8.31 + GrainHeat) + GL × 8.31) + TunHeat) × target
//   − ((GrainHeat + GL × 8.31) + TunHeat) × mashTemp, then ÷ (S × 8.31).
Extended80 BatchSpargeTemperature(Extended80 spargeWater, Extended80 grainBill,
                                  Extended80 grainLossQuarts, Extended80 tunHeat, Extended80 target,
                                  Extended80 mashTemp);

// A batch sparge in `batches` equal batches: each batch's water, spargeWater ÷ batches. The first
// batch's temperature is BatchSpargeTemperature of that water; the later ones find the grain,
// its water and the tun at the target already, so their water is at the target itself.
Extended80 SpargeBatchWater(Extended80 spargeWater, Extended80 batches);

// The tun's heat capacity that the dough-in shows, the mash having reached `reached` from strike
// water at `strike`: MashHeat = W1 × 8.31, GrainHeat = GrainBill × 0.4;
// (MashHeat × strike − ((MashHeat + GrainHeat) × reached − grainTemp × GrainHeat)) ÷
// (reached − tunTemp). The StrikeTemperature balance solved for TunHeat.
Extended80 TunHeatFromDoughIn(Extended80 mashWater, Extended80 grainBill, Extended80 strike,
                              Extended80 reached, Extended80 grainTemp, Extended80 tunTemp);

// The mean of n readings: ((r1 + r2) + ...) ÷ n, summed in the order given. n > 0.
Extended80 MeanOf(const Extended80* readings, std::size_t n);

// The spread of n readings: the largest less the smallest. n > 0.
Extended80 SpreadOf(const Extended80* readings, std::size_t n);

}  // namespace hopvale::mash
