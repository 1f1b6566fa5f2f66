#include "mash/heat_balance.h"

#include "calc/real6.h"
#include "calc/water_constants.h"

namespace hopvale::mash {

namespace {
const Extended80 kWaterHeatPerGallon = Real6ToExtended80(kWaterFactor);
constexpr Extended80 kFour = Extended80FromUint64(4);
constexpr Extended80 kOne = Extended80FromUint64(1);
constexpr Extended80 kMinutesPerHour = Extended80FromUint64(60);
}  // namespace

Extended80 GrainHeat(Extended80 grainBill) {
  return grainBill * kGrainHeatPerPound;
}

Extended80 WaterHeat(Extended80 gallons) {
  return gallons * kWaterHeatPerGallon;
}

Extended80 TunHeat(Extended80 tunMass, Extended80 tunSpecificHeat) {
  return tunMass * tunSpecificHeat;
}

// Each heat capacity appears twice in some formulas; both copies are the same rounded product of
// the same operands, so each is computed once.
Extended80 StrikeTemperature(Extended80 mashWater, Extended80 grainBill, Extended80 tunHeat,
                             Extended80 target, Extended80 grainTemp, Extended80 tunTemp) {
  const Extended80 mashHeat = WaterHeat(mashWater);
  const Extended80 grainHeat = GrainHeat(grainBill);
  const Extended80 numerator =
      ((mashHeat + grainHeat) + tunHeat) * target - grainTemp * grainHeat - tunTemp * tunHeat;
  return numerator / mashHeat;
}

Extended80 InfusionWater(Extended80 waterBefore, Extended80 grainBill, Extended80 tunHeat,
                         Extended80 from, Extended80 to, Extended80 waterTemp) {
  const Extended80 heatBefore = (GrainHeat(grainBill) + WaterHeat(waterBefore)) + tunHeat;
  return ((to - from) * heatBefore) / WaterHeat(waterTemp - to);
}

Extended80 DecoctionFraction(Extended80 from, Extended80 to, Extended80 boilTemp) {
  return (to - from) / (boilTemp - from);
}

ThickPull ThickDecoction(Extended80 fraction, Extended80 grainShare, Extended80 waterBefore,
                         Extended80 grainBill) {
  const Extended80 pullHeat = fraction * (GrainHeat(grainBill) + WaterHeat(waterBefore));
  const Extended80 waterShare = kOne - grainShare;
  const Extended80 mass = pullHeat / (grainShare * kGrainHeatPerPound + waterShare);
  ThickPull pull;
  pull.grain = grainShare * mass;
  pull.water = (waterShare * mass) / kWaterHeatPerGallon;
  pull.volume = pull.grain * kGrainVolumePerPound + pull.water;
  return pull;
}

Extended80 RestEndTemperature(Extended80 target, Extended80 lossPerHour, Extended80 minutes) {
  return target - lossPerHour * (minutes / kMinutesPerHour);
}

Extended80 MashVolume(Extended80 water, Extended80 grainBill) {
  return water + grainBill * kGrainVolumePerPound;
}

Extended80 DecoctionVolume(Extended80 fraction, Extended80 waterBefore, Extended80 grainBill) {
  return fraction * MashVolume(waterBefore, grainBill);
}

Extended80 Thickness(Extended80 water, Extended80 grainBill) {
  return (water * kQuartsPerGallon) / grainBill;
}

Extended80 SpargeWater(Extended80 totalWater, Extended80 waterInMash) {
  return totalWater - waterInMash;
}

Extended80 BatchSpargeTemperature(Extended80 spargeWater, Extended80 grainBill,
                                  Extended80 grainLossQuarts, Extended80 tunHeat, Extended80 target,
                                  Extended80 mashTemp) {
  const Extended80 spargeHeat = WaterHeat(spargeWater);
  const Extended80 grainHeat = GrainHeat(grainBill);
  const Extended80 heldWaterHeat = WaterHeat(grainLossQuarts / kFour);
  const Extended80 numerator = ((spargeHeat + grainHeat) + heldWaterHeat + tunHeat) * target -
                               ((grainHeat + heldWaterHeat) + tunHeat) * mashTemp;
  return numerator / spargeHeat;
}

Extended80 SpargeBatchWater(Extended80 spargeWater, Extended80 batches) {
  return spargeWater / batches;
}

Extended80 TunHeatFromDoughIn(Extended80 mashWater, Extended80 grainBill, Extended80 strike,
                              Extended80 reached, Extended80 grainTemp, Extended80 tunTemp) {
  const Extended80 mashHeat = WaterHeat(mashWater);
  const Extended80 grainHeat = GrainHeat(grainBill);
  const Extended80 grainAlone = (mashHeat + grainHeat) * reached - grainTemp * grainHeat;
  return (mashHeat * strike - grainAlone) / (reached - tunTemp);
}

Extended80 MeanOf(const Extended80* readings, std::size_t n) {
  Extended80 sum = readings[0];
  for (std::size_t i = 1; i < n; ++i) sum = sum + readings[i];
  return sum / Extended80FromUint64(n);
}

Extended80 SpreadOf(const Extended80* readings, std::size_t n) {
  Extended80 low = readings[0];
  Extended80 high = readings[0];
  for (std::size_t i = 1; i < n; ++i) {
    if (Extended80LessEqual(readings[i], low)) low = readings[i];
    if (Extended80LessEqual(high, readings[i])) high = readings[i];
  }
  return high - low;
}

}  // namespace hopvale::mash
