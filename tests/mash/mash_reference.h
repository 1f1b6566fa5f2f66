// A slow reference for the mash schedule in exact arithmetic, on the machinery of
// tests/calc/metric_reference.h: every value an exact binary fraction, every operation done
// exactly and rounded once by the format's rule. It follows the written formulas, groupings and
// rules of what a fault empties without using the library's Extended80, Real6, number-text or
// schedule code. It answers which results a schedule shows, their held values and texts, and on
// which steps a fault or a warning is told; the words themselves are the library's.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/units.h"
#include "mash/mash_fields.h"
#include "mash/mash_schedule.h"
#include "tests/calc/metric_reference.h"

namespace hopvale::mash_reference {

using mash::Quantity;
using mash::SpargeKind;
using mash::StepKind;
using metric_reference::Add;
using metric_reference::Div;
using metric_reference::Failure;
using metric_reference::Int;
using metric_reference::Mul;
using metric_reference::Num;
using metric_reference::Sub;
using Value = std::optional<Num>;

// The water calculation's held quantities, exactly.
struct Water {
  Value grainBill, thickness, grainTemp, infusionTemp, mashWater, totalWater, grainLoss;
};

inline Num FromBits(Extended80 x) {
  if (Extended80IsZero(x)) return {};
  return {Extended80Sign(x), exact::BigUint(x.significand),
          int{Extended80Exponent(x)} - kExtended80Bias - 63};
}

// The reference's value as an Extended80 (normal or zero).
inline Extended80 Bits(const Num& x) {
  if (x.IsZero()) return {};
  const unsigned length = x.m.BitLength();
  return PackExtended80(x.negative,
                        static_cast<std::uint16_t>(metric_reference::Top(x) + kExtended80Bias),
                        x.m.Bits(0, 64) << (64 - length));
}

inline bool LessEqual(const Num& a, const Num& b) {
  const Num d = metric_reference::ExactSum(a, metric_reference::Negated(b));
  return d.IsZero() || d.negative;
}

struct StepOut {
  std::array<Value, mash::kStepColumns.size()> values;
  bool fault = false;
  bool warning = false;
};

struct Out {
  std::vector<StepOut> steps;
  Value spargeWater, spargeTemp, batchWater, laterTemp;
  bool spargeFault = false;
  Value tunHeat;
  bool calibrationFault = false, calibrationWarning = false;
  // The tun mass and specific heat texts, every digit.
  std::optional<std::pair<std::string, std::string>> keep;
  bool scheduleFault = false;
};

// The view of a held value: percent for a fraction, the metric conversion in that system.
inline Num View(const Num& held, Quantity quantity, UnitSystem units) {
  if (quantity == Quantity::kFraction) return Mul(held, Int(100));
  if (units == UnitSystem::kUs) return held;
  return metric_reference::ToMetric(mash::MeasureOf(quantity), held);
}

// A value rounded to `decimals` places the slow way: times ten per place, each product rounded,
// then to the nearest integer (ties to even), written with '.', trailing zeros dropped.
inline std::string Rounded(const Num& v, int decimals) {
  auto magnitudeBits = [](const Num& x) { return x.IsZero() ? -100000 : metric_reference::Top(x); };
  if (magnitudeBits(v) >= 56) return metric_reference::Text(v);
  Num scaled = v;
  for (int i = 0; i < decimals; ++i) scaled = Mul(scaled, Int(10));
  if (magnitudeBits(scaled) >= 63) return metric_reference::Text(v);
  Num magnitude = scaled;
  magnitude.negative = false;
  std::string digits = std::to_string(metric_reference::NearestInteger(magnitude));
  if (decimals > 0) {
    const auto places = static_cast<std::size_t>(decimals);
    if (digits.size() <= places) digits.insert(0, places + 1 - digits.size(), '0');
    digits.insert(digits.size() - places, ".");
    while (digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  if (scaled.negative && digits != "0") digits.insert(0, "-");
  return digits;
}

// The formulas with their groupings, each operation exact and rounded once (64 bits, to
// nearest, ties to even), failing where the arithmetic fails.
inline Num WaterHeatOf(const Num& gallons) {
  return Mul(gallons, metric_reference::Quotient(Int(831), Int(100), 40, true));  // Real6 8.31
}
inline Num GrainHeatOf(const Num& grainBill) {
  return Mul(grainBill, metric_reference::Decimal(4, 10));
}
inline Num TunHeatOf(const Num& mass, const Num& specificHeat) {
  return Mul(mass, specificHeat);
}
inline Num Strike(const Num& mashWater, const Num& grainBill, const Num& tunHeat, const Num& target,
                  const Num& grainTemp, const Num& tunTemp) {
  const Num mashHeat = WaterHeatOf(mashWater), grainHeat = GrainHeatOf(grainBill);
  const Num numerator =
      Sub(Sub(Mul(Add(Add(mashHeat, grainHeat), tunHeat), target), Mul(grainTemp, grainHeat)),
          Mul(tunTemp, tunHeat));
  return Div(numerator, mashHeat);
}
inline Num Infusion(const Num& waterBefore, const Num& grainBill, const Num& tunHeat,
                    const Num& from, const Num& to, const Num& waterTemp) {
  const Num heat = Add(Add(GrainHeatOf(grainBill), WaterHeatOf(waterBefore)), tunHeat);
  return Div(Mul(Sub(to, from), heat), WaterHeatOf(Sub(waterTemp, to)));
}
inline Num Fraction(const Num& from, const Num& to, const Num& boilTemp) {
  return Div(Sub(to, from), Sub(boilTemp, from));
}
inline Num RestEnd(const Num& target, const Num& lossPerHour, const Num& minutes) {
  return Sub(target, Mul(lossPerHour, Div(minutes, Int(60))));
}
inline Num MashVolumeOf(const Num& water, const Num& grainBill) {
  return Add(water, Mul(grainBill, metric_reference::Decimal(8, 100)));
}
inline Num Pulled(const Num& fraction, const Num& waterBefore, const Num& grainBill) {
  return Mul(fraction, MashVolumeOf(waterBefore, grainBill));
}
inline Num ThicknessOf(const Num& water, const Num& grainBill) {
  return Div(Mul(water, Int(4)), grainBill);
}
inline Num SpargeWaterOf(const Num& total, const Num& water) {
  return Sub(total, water);
}
inline Num ThickPullGrain(const Num& fraction, const Num& share, const Num& waterBefore,
                          const Num& grainBill, Num* water) {
  const Num pullHeat = Mul(fraction, Add(GrainHeatOf(grainBill), WaterHeatOf(waterBefore)));
  const Num waterShare = Sub(Int(1), share);
  const Num mass = Div(pullHeat, Add(Mul(share, metric_reference::Decimal(4, 10)), waterShare));
  *water = Div(Mul(waterShare, mass), metric_reference::Quotient(Int(831), Int(100), 40, true));
  return Mul(share, mass);
}
inline Num BatchSparge(const Num& spargeWater, const Num& grainBill, const Num& grainLossQuarts,
                       const Num& tunHeat, const Num& target, const Num& mashTemp) {
  const Num spargeHeat = WaterHeatOf(spargeWater), grainHeat = GrainHeatOf(grainBill);
  const Num heldWater = WaterHeatOf(Div(grainLossQuarts, Int(4)));
  const Num numerator = Sub(Mul(Add(Add(Add(spargeHeat, grainHeat), heldWater), tunHeat), target),
                            Mul(Add(Add(grainHeat, heldWater), tunHeat), mashTemp));
  return Div(numerator, spargeHeat);
}
inline Num TunFromDoughIn(const Num& mashWater, const Num& grainBill, const Num& strike,
                          const Num& reached, const Num& grainTemp, const Num& tunTemp) {
  const Num mashHeat = WaterHeatOf(mashWater), grainHeat = GrainHeatOf(grainBill);
  const Num grainAlone = Sub(Mul(Add(mashHeat, grainHeat), reached), Mul(grainTemp, grainHeat));
  return Div(Sub(Mul(mashHeat, strike), grainAlone), Sub(reached, tunTemp));
}

class Schedule {
 public:
  Schedule(const mash::MashInputs& inputs, const Water& water, UnitSystem units)
      : in_(inputs), w_(water), units_(units) {}

  Out Run() {
    Fields();
    if (!w_.grainBill || !w_.thickness || !w_.grainTemp || !w_.infusionTemp || !w_.mashWater ||
        !w_.totalWater || !w_.grainLoss || in_.steps.empty() ||
        in_.steps.size() > mash::kMaxSteps) {
      out_.scheduleFault = true;
    }
    for (std::size_t k = 0; k < std::min(in_.steps.size(), mash::kMaxSteps); ++k) Step(k);
    Sparge();
    Calibrate();
    return out_;
  }

 private:
  Value Read(const std::string& text, Quantity quantity) {
    try {
      const Num read = metric_reference::Read(text);
      const Num us = units_ == UnitSystem::kMetric
                         ? metric_reference::ToUs(mash::MeasureOf(quantity), read)
                         : read;
      return metric_reference::Real6(us);
    } catch (const Failure&) {
      return std::nullopt;
    }
  }

  Value Field(mash::MashField field) {
    const Value v = Read(in_.Text(field), mash::Info(field).quantity);
    if (!v) out_.scheduleFault = true;
    return v;
  }

  void Fields() {
    tunMass_ = Field(mash::MashField::kTunMass);
    const Value specificHeat = Field(mash::MashField::kTunSpecificHeat);
    if (tunMass_ && specificHeat) tunHeat_ = TunHeatOf(*tunMass_, *specificHeat);
    tunTemp_ = in_.Text(mash::MashField::kTunTemp).empty() ? w_.grainTemp
                                                           : Field(mash::MashField::kTunTemp);
    waterTemp_ = Field(mash::MashField::kInfusionWaterTemp);
    boilTemp_ = Field(mash::MashField::kDecoctionBoilTemp);
    spargeTemp_ = Field(mash::MashField::kSpargeTemp);
    hasCapacity_ = !in_.Text(mash::MashField::kTunCapacity).empty();
    if (hasCapacity_) capacity_ = Field(mash::MashField::kTunCapacity);
    hasReached_ = !in_.Text(mash::MashField::kDoughInReached).empty();
    if (hasReached_) reached_ = Field(mash::MashField::kDoughInReached);
    boiling_ = Field(mash::MashField::kBoilingTemp);
    const std::string& earlier = in_.Text(mash::MashField::kEarlierCalibrations);
    for (std::size_t at = 0; at < earlier.size();) {
      const std::size_t end = std::min(earlier.find(' ', at), earlier.size());
      if (end > at && !Read(earlier.substr(at, end - at), Quantity::kMass))
        out_.scheduleFault = true;
      at = end + 1;
    }
    const Value batches = Field(mash::MashField::kSpargeBatches);
    if (batches && LessEqual(Int(1), *batches) && LessEqual(*batches, Int(10)) &&
        metric_reference::NearestInteger(*batches) >= 1 &&
        LessEqual(Int(metric_reference::NearestInteger(*batches)), *batches) &&
        LessEqual(*batches, Int(metric_reference::NearestInteger(*batches)))) {
      batches_ = batches;
    } else {
      out_.scheduleFault = true;
    }
    heatLoss_ = Field(mash::MashField::kTunHeatLoss);
    if (heatLoss_ && heatLoss_->negative && !heatLoss_->IsZero()) {
      heatLoss_.reset();
      out_.scheduleFault = true;
    }
  }

  // Water above the boil cannot be had: a fault.
  bool BelowBoil(const Value& hot, bool& fault) {
    if (!hot || !boiling_ || LessEqual(*hot, *boiling_)) return true;
    fault = true;
    return false;
  }

  // Rounds a formula's value into a Real6; on any failure a fault and nothing.
  template <typename Formula>
  Value Hold(bool& fault, Formula formula) {
    try {
      return metric_reference::Real6(formula());
    } catch (const Failure&) {
      fault = true;
      return std::nullopt;
    }
  }

  static bool All(bool& fault, std::initializer_list<const Value*> values) {
    bool all = true;
    for (const Value* v : values) all = all && v->has_value();
    if (!all) fault = true;
    return all;
  }

  void Step(std::size_t k) {
    const mash::StepInput& s = in_.steps[k];
    StepOut o;
    bool& fault = o.fault;
    auto set = [&](mash::StepColumn c, const Value& v) { o.values[mash::Index(c)] = v; };
    using C = mash::StepColumn;

    Value target;
    if (k == 0 && s.target.empty()) {
      target = w_.infusionTemp;
    } else {
      target = Read(s.target, Quantity::kTemperature);
    }
    if (!target) fault = true;
    set(C::kTarget, target);
    Value rest;
    if (!s.restMinutes.empty()) {
      rest = Read(s.restMinutes, Quantity::kMinutes);
      if (!rest) fault = true;
      set(C::kRest, rest);
    }

    Value water, thickness;
    const Value& G = w_.grainBill;
    if (k == 0) {
      if (All(fault, {&w_.mashWater})) {
        water = w_.mashWater;
        set(C::kAddedWater, water);
        set(C::kWaterAfter, water);
      }
      if (w_.thickness) {
        thickness = w_.thickness;
        set(C::kThicknessAfter, thickness);
      }
      if (s.kind != StepKind::kInfusion) {
        fault = true;
      } else if (target && All(fault, {&G, &w_.grainTemp, &tunHeat_, &tunTemp_}) && water) {
        if (water->IsZero()) {
          fault = true;
        } else {
          strike_ = Hold(fault, [&] {
            return Strike(*water, *G, *tunHeat_, *target, *w_.grainTemp, *tunTemp_);
          });
          if (!BelowBoil(strike_, fault)) strike_.reset();
          set(C::kStrikeTemp, strike_);
        }
      }
    } else if (s.kind == StepKind::kInfusion) {
      const bool rises = Rises(target, fault);
      const bool hotter = Hotter(waterTemp_, target, fault);
      const bool boils = BelowBoil(waterTemp_, fault);
      const bool known = boils && All(fault, {&prevEnd_, &prevWater_, &waterTemp_, &G, &tunHeat_});
      if (known && target && rises && hotter) {
        const Value added = Hold(fault, [&] {
          return Infusion(*prevWater_, *G, *tunHeat_, *prevEnd_, *target, *waterTemp_);
        });
        set(C::kAddedWater, added);
        if (added) set(C::kAddedTemp, waterTemp_);
        if (added) {
          water = Hold(fault, [&] { return Add(*prevWater_, *added); });
          set(C::kWaterAfter, water);
        }
        if (water) {
          if (G->IsZero()) {
            fault = true;
          } else {
            thickness = Hold(fault, [&] { return ThicknessOf(*water, *G); });
            set(C::kThicknessAfter, thickness);
          }
        }
      }
    } else {
      if (s.kind == StepKind::kDecoction) {
        if (!s.boilMinutes.empty()) {
          const Value boil = Read(s.boilMinutes, Quantity::kMinutes);
          if (!boil) fault = true;
          set(C::kBoil, boil);
        }
        Value share;
        if (!s.grainShare.empty()) {
          share = Read(s.grainShare, Quantity::kPercent);
          if (!share || !LessEqual(Num{}, *share) || !LessEqual(*share, Int(100))) {
            fault = true;
            share.reset();
          } else {
            share = Div(*share, Int(100));
          }
        }
        const bool rises = Rises(target, fault);
        const bool hotter = Hotter(boilTemp_, target, fault);
        if (All(fault, {&prevEnd_, &boilTemp_}) && target && rises && hotter) {
          const Value f = Hold(fault, [&] { return Fraction(*prevEnd_, *target, *boilTemp_); });
          set(C::kDecoctionFraction, f);
          if (f) set(C::kAddedTemp, boilTemp_);
          if (f && All(fault, {&prevWater_, &G})) {
            if (s.grainShare.empty()) {
              set(C::kDecoctionVolume, Hold(fault, [&] { return Pulled(*f, *prevWater_, *G); }));
            } else if (share) {
              Value grain, water, volume;
              try {
                Num pulledWater;
                const Num pulledGrain = ThickPullGrain(*f, *share, *prevWater_, *G, &pulledWater);
                volume = metric_reference::Real6(
                    Add(Mul(pulledGrain, metric_reference::Decimal(8, 100)), pulledWater));
                grain = metric_reference::Real6(pulledGrain);
                water = metric_reference::Real6(pulledWater);
              } catch (const Failure&) {
                fault = true;
              }
              if (grain && water && volume) {
                if (!LessEqual(*grain, *G) || !LessEqual(*water, *prevWater_)) {
                  fault = true;
                } else {
                  set(C::kDecoctionVolume, volume);
                  set(C::kPulledGrain, grain);
                }
              }
            }
          }
        }
      }
      if (s.kind == StepKind::kDirectHeat && target && prevTarget_ &&
          !LessEqual(*prevTarget_, *target)) {
        fault = true;
      }
      if (All(fault, {&prevWater_})) {
        water = prevWater_;
        set(C::kWaterAfter, water);
      }
      if (All(fault, {&prevThickness_})) {
        thickness = prevThickness_;
        set(C::kThicknessAfter, thickness);
      }
    }
    if (water && All(fault, {&G})) {
      const Value volume = Hold(fault, [&] { return MashVolumeOf(*water, *G); });
      set(C::kMashVolume, volume);
      if (volume && hasCapacity_ && capacity_ && !LessEqual(*volume, *capacity_)) {
        o.warning = true;
        set(C::kOverCapacity, Hold(fault, [&] { return Sub(*volume, *capacity_); }));
      }
    }
    prevTarget_ = target;
    prevWater_ = water;
    prevThickness_ = thickness;
    // The next step starts where the rest ends: the target itself without a loss or a rest.
    prevEnd_ = target;
    if (!s.restMinutes.empty() && target && !(heatLoss_ && heatLoss_->IsZero())) {
      prevEnd_.reset();
      if (heatLoss_ && rest) {
        prevEnd_ = Hold(fault, [&] { return RestEnd(*target, *heatLoss_, *rest); });
        set(C::kRestEnd, prevEnd_);
      }
    }
    out_.steps.push_back(o);
  }

  bool Rises(const Value& target, bool& fault) {
    if (!target || !prevTarget_ || !LessEqual(*target, *prevTarget_)) return true;
    fault = true;
    return false;
  }

  static bool Hotter(const Value& hot, const Value& target, bool& fault) {
    if (!hot || !target || !LessEqual(*hot, *target)) return true;
    fault = true;
    return false;
  }

  void Sparge() {
    bool& fault = out_.spargeFault;
    const Value lastWater = out_.steps.empty() ? std::nullopt : prevWater_;
    if (!All(fault, {&w_.totalWater, &lastWater})) return;
    out_.spargeWater = Hold(fault, [&] { return SpargeWaterOf(*w_.totalWater, *lastWater); });
    if (!out_.spargeWater) return;
    const Num& left = *out_.spargeWater;
    if (left.negative && !left.IsZero()) {
      fault = true;
    } else if (in_.spargeKind == SpargeKind::kFly) {
      if (All(fault, {&spargeTemp_}) && BelowBoil(spargeTemp_, fault))
        out_.spargeTemp = spargeTemp_;
    } else if (left.IsZero()) {
      fault = true;
    } else if (All(fault,
                   {&w_.grainBill, &w_.grainLoss, &tunHeat_, &spargeTemp_, &prevEnd_, &batches_})) {
      const bool split = !LessEqual(*batches_, Int(1));
      const Value each = split ? Hold(fault, [&] { return Div(left, *batches_); }) : Value(left);
      if (split) out_.batchWater = each;
      if (each) {
        out_.spargeTemp = Hold(fault, [&] {
          return BatchSparge(*each, *w_.grainBill, *w_.grainLoss, *tunHeat_, *spargeTemp_,
                             *prevEnd_);
        });
      }
      if (!BelowBoil(out_.spargeTemp, fault)) {
        out_.spargeTemp.reset();
        out_.batchWater.reset();
      } else if (split && out_.spargeTemp && BelowBoil(spargeTemp_, fault)) {
        out_.laterTemp = spargeTemp_;
      }
    }
  }

  void Calibrate() {
    if (!hasReached_ || !reached_) return;
    bool& fault = out_.calibrationFault;
    if (!All(fault, {&strike_, &w_.mashWater, &w_.grainBill, &w_.grainTemp, &tunTemp_})) return;
    // (the strike used, when typed, the earlier calibrations: tests of their own)
    if (LessEqual(*reached_, *tunTemp_) && LessEqual(*tunTemp_, *reached_)) {
      fault = true;
      return;
    }
    out_.tunHeat = Hold(fault, [&] {
      return TunFromDoughIn(*w_.mashWater, *w_.grainBill, *strike_, *reached_, *w_.grainTemp,
                            *tunTemp_);
    });
    if (!out_.tunHeat) return;
    if (out_.tunHeat->negative && !out_.tunHeat->IsZero()) {
      out_.calibrationWarning = true;
      return;
    }
    if (tunMass_ && !LessEqual(*tunMass_, Num{})) {
      const Value specificHeat = Hold(fault, [&] { return Div(*out_.tunHeat, *tunMass_); });
      if (specificHeat) {
        out_.keep = {in_.Text(mash::MashField::kTunMass), metric_reference::Text(*specificHeat)};
      }
    } else {
      out_.keep = {metric_reference::Text(View(*out_.tunHeat, Quantity::kMass, units_)), "1"};
    }
  }

  const mash::MashInputs& in_;
  const Water& w_;
  UnitSystem units_;
  Out out_;

  Value tunMass_, tunHeat_, tunTemp_, waterTemp_, boilTemp_, spargeTemp_, capacity_, reached_;
  Value boiling_, batches_;
  bool hasCapacity_ = false, hasReached_ = false;
  Value heatLoss_;
  Value prevTarget_, prevEnd_, prevWater_, prevThickness_, strike_;
};

}  // namespace hopvale::mash_reference
