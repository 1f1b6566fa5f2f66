#include "mash/mash_schedule.h"

#include <algorithm>
#include <utility>

#include "calc/errors.h"
#include "calc/known.h"
#include "calc/number_text.h"
#include "calc/real6.h"
#include "calc/rounded_text.h"
#include "calc/unit_conversion.h"
#include "mash/heat_balance.h"
#include "mash/mash_words.h"

namespace hopvale::mash {

namespace {

void Clear(StepResult& result) {
  for (ShownValue& value : result.values) ClearShown(value);
  result.overCapacity = false;
  result.messages.clear();
}

bool IsZero(Extended80 v) {
  return Extended80IsZero(v);
}

// a <= b, both finite.
bool AtMost(Extended80 a, Extended80 b) {
  return Extended80LessEqual(a, b);
}

bool Equal(Extended80 a, Extended80 b) {
  return AtMost(a, b) && AtMost(b, a);
}

// The most batches a sparge is split into: beyond it each batch is too small to stir the bed.
constexpr std::uint64_t kMostSpargeBatches = 10;
constexpr Extended80 kHundred = Extended80FromUint64(100);

MashMessage Message(Severity severity, Subject subject, std::string text) {
  return {severity, {subject, MashField::kTunMass}, std::move(text)};
}

MashMessage FieldMessage(Severity severity, MashField field, std::string text) {
  return {severity, {Subject::kField, field}, std::move(text)};
}

// The results that lack something upstream, gathered for one "Needs ..." message.
class Needs {
 public:
  // Whether every quantity is known; the missing ones are noted.
  bool Have(std::initializer_list<const Known*> quantities) {
    bool all = true;
    for (const Known* quantity : quantities) {
      if (*quantity) continue;
      all = false;
      std::vector<std::string>& needs = quantity->upstream ? water_ : own_;
      if (std::find(needs.begin(), needs.end(), quantity->need) == needs.end()) {
        needs.push_back(quantity->need);
      }
    }
    return all;
  }
  void Tell(std::vector<MashMessage>& messages) const {
    if (own_.empty() && water_.empty()) return;
    messages.push_back(Message(Severity::kFault, Subject::kStep, words::Needs(own_, water_)));
  }

 private:
  std::vector<std::string> own_;
  std::vector<std::string> water_;  // the water calculation's, by label
};

// One computation of the schedule: reads every text once, then the steps in order, the sparge
// and the calibration.
class Run {
 public:
  Run(const MashInputs& inputs, const HeldQuantities& water, UnitSystem units, ShownTexts texts,
      MashSchedule& out)
      : inputs_(inputs), water_(water), units_(units), texts_(texts), out_(out) {}

  void Compute() {
    ReadWater();
    ReadFields();
    const std::size_t count = std::min(inputs_.steps.size(), kMaxSteps);
    if (inputs_.steps.empty()) {
      out_.messages.push_back(Message(Severity::kFault, Subject::kStep,
                                      "The schedule has no step: it needs at least the dough-in."));
    } else if (inputs_.steps.size() > kMaxSteps) {
      const std::string most = std::to_string(kMaxSteps);
      out_.messages.push_back(Message(Severity::kFault, Subject::kStep,
                                      "A schedule holds at most " + most +
                                          " steps: the steps after the " + most +
                                          "th are left out."));
    }
    out_.steps.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
      StepResult& result = out_.steps[k];
      if (!Backstop(result.messages, [&] { Step(k, inputs_.steps[k], result); })) {
        prevTarget_ = prevEnd_ = prevWater_ = prevThickness_ = Known::Lacking(words::StepName(k));
      }
    }
    Backstop(out_.sparge.messages, [this] { Sparge(); });
    Backstop(out_.calibration.messages, [this] { Calibrate(); });
  }

 private:
  // Runs part; a failure that escaped it is told among messages. Every arithmetic fault is
  // caught where it arises; this keeps the promise that none leaves the computation should one
  // be missed. Whether part ran to its end.
  template <typename Part>
  static bool Backstop(std::vector<MashMessage>& messages, Part part) {
    try {
      part();
      return true;
    } catch (const Exception& failure) {
      messages.push_back(Message(Severity::kFault, Subject::kStep, failure.Message() + "."));
    }
    return false;
  }

  // Text -> Extended80 -> US quantity -> Real6, as the water calculation reads its inputs. A
  // text that is not a number or too large gives a fault message and nothing held.
  Known Read(std::string_view text, Quantity quantity, std::string_view label,
             std::string_view need, std::vector<MashMessage>& messages, const MashMessage& about) {
    try {
      const Extended80 read = TextToNumber(text);
      const Extended80 us =
          units_ == UnitSystem::kMetric ? MetricToUs(MeasureOf(quantity), read) : read;
      return Known::Of(Extended80ThroughReal6(us));
    } catch (const EConvertError&) {
      messages.push_back({Severity::kFault, about.about, words::NotANumber(label, text)});
    } catch (const EMathError&) {
      messages.push_back({Severity::kFault, about.about, words::TooLarge(label, text)});
    }
    return Known::Lacking(std::string(need));
  }

  // Holds formula() as Real6 and shows it; on an arithmetic fault, the fault's words about
  // `what` and nothing held or shown, lacking what `need` and `needOf` say together (the words
  // are only put together then: a row computed whole builds none).
  template <typename Formula>
  Known Hold(ShownValue& shown, Quantity quantity, std::string_view what, std::string_view need,
             std::vector<MashMessage>& messages, Formula formula, std::string_view needOf = {}) {
    try {
      const Extended80 held = Extended80ThroughReal6(formula());
      Shown(shown, held, quantity);
      return Known::Of(held);
    } catch (const EMathError& fault) {
      ClearShown(shown);
      messages.push_back(Message(Severity::kFault, Subject::kStep, words::MathFault(what, fault)));
    }
    return Known::Lacking(std::string(need).append(needOf));
  }

  void Shown(ShownValue& shown, Extended80 held, Quantity quantity) {
    ShowInto(shown, held, quantity, units_, texts_);
  }

  // A value that stays from the step before (the water and thickness of a step that adds none):
  // its shown texts are copied, not written again, when that step shows the same value.
  void Carried(std::size_t k, StepColumn column, Extended80 held, Quantity quantity,
               StepResult& result) {
    const ShownValue& before = out_.steps[k - 1].Of(column);
    if (before.value == held) {
      result.Of(column) = before;
    } else {
      Shown(result.Of(column), held, quantity);
    }
  }

  // A temperature of the schedule's fields, shown beside every step that uses it: written once.
  void ShowOnce(ShownValue& shown, std::optional<ShownValue>& once, Extended80 held) {
    if (!once) Shown(once.emplace(), held, Quantity::kTemperature);
    shown = *once;
  }

  // Shows a quantity held elsewhere (the water calculation's, a step's before).
  void ShowKnown(ShownValue& shown, const Known& quantity, Quantity kind) {
    if (quantity) Shown(shown, *quantity, kind);
  }

  Known FromWater(std::optional<Extended80> held, std::string_view label) {
    if (held) return Known::Of(*held);
    return Known::Lacking(std::string(label), true);
  }

  void ReadWater() {
    grainBill_ = FromWater(water_.Of(InputField::kGrainBill), Info(InputField::kGrainBill).label);
    thickness_ = FromWater(water_.Of(InputField::kThickness), Info(InputField::kThickness).label);
    grainTemp_ = FromWater(water_.Of(InputField::kGrainTemp), Info(InputField::kGrainTemp).label);
    infusionTemp_ =
        FromWater(water_.Of(InputField::kInfusionTemp), Info(InputField::kInfusionTemp).label);
    mashWater_ = FromWater(water_.Of(ResultField::kMashWater), Info(ResultField::kMashWater).label);
    totalWater_ =
        FromWater(water_.Of(ResultField::kTotalWaterGal), Info(ResultField::kTotalWaterGal).label);
    grainLoss_ = FromWater(water_.Of(ResultField::kGrainLoss), Info(ResultField::kGrainLoss).label);

    std::vector<std::string> missing;
    auto note = [&](const Known& quantity, std::string_view label) {
      if (!quantity) missing.emplace_back(label);
    };
    note(grainBill_, Info(InputField::kGrainBill).label);
    note(thickness_, Info(InputField::kThickness).label);
    note(infusionTemp_, Info(InputField::kInfusionTemp).label);
    note(grainTemp_, Info(InputField::kGrainTemp).label);
    note(grainLoss_, Info(ResultField::kGrainLoss).label);
    note(totalWater_, Info(ResultField::kTotalWaterGal).label);
    note(mashWater_, Info(ResultField::kMashWater).label);
    if (missing.empty()) return;
    out_.messages.push_back(
        Message(Severity::kFault, Subject::kWater,
                "The water calculation stopped before " + words::List(missing) +
                    ": fix its inputs; the results that need them stay empty."));
  }

  Known ReadField(MashField field) {
    const FieldRow& info = Info(field);
    return Read(inputs_.Text(field), info.quantity, info.label, Noun(info), out_.messages,
                FieldMessage(Severity::kFault, field, {}));
  }

  // A field whose empty text means something: nullopt for the empty text.
  std::optional<Known> ReadOptionalField(MashField field) {
    if (inputs_.Text(field).empty()) return std::nullopt;
    return ReadField(field);
  }

  void ReadFields() {
    const Known tunMass = ReadField(MashField::kTunMass);
    tunMass_ = tunMass;
    const Known specificHeat = ReadField(MashField::kTunSpecificHeat);
    if (tunMass && specificHeat) {
      try {
        tunHeat_ = Known::Of(TunHeat(*tunMass, *specificHeat));
      } catch (const EMathError& fault) {
        out_.messages.push_back(Message(Severity::kFault, Subject::kField,
                                        words::MathFault("The tun's heat capacity", fault)));
      }
    }
    if (!tunHeat_) tunHeat_ = Known::Lacking("the tun's heat capacity");
    tunTemp_ = ReadOptionalField(MashField::kTunTemp).value_or(grainTemp_);
    infusionWaterTemp_ = ReadField(MashField::kInfusionWaterTemp);
    boilTemp_ = ReadField(MashField::kDecoctionBoilTemp);
    spargeTemp_ = ReadField(MashField::kSpargeTemp);
    capacity_ = ReadOptionalField(MashField::kTunCapacity);
    reached_ = ReadOptionalField(MashField::kDoughInReached);
    boilingTemp_ = ReadField(MashField::kBoilingTemp);
    strikeUsed_ = ReadOptionalField(MashField::kStrikeUsed);
    ReadEarlierCalibrations();
    ReadSpargeBatches();
    ReadHeatLoss();
  }

  // A loss of 0 or more degrees an hour; a fault on the field below 0 (a tun does not warm).
  void ReadHeatLoss() {
    heatLoss_ = ReadField(MashField::kTunHeatLoss);
    if (!heatLoss_ || AtMost(Extended80{}, *heatLoss_)) return;
    const FieldRow& info = Info(MashField::kTunHeatLoss);
    out_.messages.push_back(FieldMessage(Severity::kFault, MashField::kTunHeatLoss,
                                         std::string(info.label) + ": " +
                                             words::Quoted(inputs_.Text(MashField::kTunHeatLoss)) +
                                             " is below 0: a tun only loses heat."));
    heatLoss_ = Known::Lacking(std::string(Noun(info)));
  }

  // The blank-separated readings; a text among them that is not a number is a fault on the
  // field, and the calibration then takes none of them (a mean of some would mislead).
  void ReadEarlierCalibrations() {
    const std::string& text = inputs_.Text(MashField::kEarlierCalibrations);
    const FieldRow& info = Info(MashField::kEarlierCalibrations);
    std::size_t at = 0;
    while (at < text.size()) {
      const std::size_t start = text.find_first_not_of(' ', at);
      if (start == std::string::npos) break;
      const std::size_t end = std::min(text.find(' ', start), text.size());
      const Known reading =
          Read(std::string_view(text).substr(start, end - start), info.quantity, info.label, {},
               out_.messages, FieldMessage(Severity::kFault, MashField::kEarlierCalibrations, {}));
      if (!reading) {
        earlierOk_ = false;
        earlier_.clear();
        return;
      }
      earlier_.push_back(*reading);
      at = end;
    }
  }

  void ReadSpargeBatches() {
    const Known count = ReadField(MashField::kSpargeBatches);
    if (!count) {
      spargeBatches_ = Known::Lacking(std::string(Noun(Info(MashField::kSpargeBatches))));
      return;
    }
    const bool whole = Equal(Extended80RoundToInt(*count), *count);
    if (whole && AtMost(Extended80FromUint64(1), *count) &&
        AtMost(*count, Extended80FromUint64(kMostSpargeBatches))) {
      spargeBatches_ = count;
      return;
    }
    spargeBatches_ = Known::Lacking(std::string(Noun(Info(MashField::kSpargeBatches))));
    out_.messages.push_back(FieldMessage(
        Severity::kFault, MashField::kSpargeBatches,
        std::string(Info(MashField::kSpargeBatches).label) + ": " +
            words::Quoted(inputs_.Text(MashField::kSpargeBatches)) +
            " is not a whole number from 1 to " + std::to_string(kMostSpargeBatches) + "."));
  }

  // Whether water at `hot` can be had: at most the brewer's boil. A fault in the given words when
  // not; nothing to check while the boil or the figure is unknown (their lack is told elsewhere).
  bool BelowBoil(const Known& hot, std::string_view what, std::string_view remedy,
                 std::vector<MashMessage>& messages) {
    if (!hot || !boilingTemp_ || AtMost(*hot, *boilingTemp_)) return true;
    messages.push_back(Message(
        Severity::kFault, Subject::kStep,
        std::string(what) + ", " + words::Figure(*hot, Quantity::kTemperature, units_) +
            ", is above the boil, " + words::Figure(*boilingTemp_, Quantity::kTemperature, units_) +
            ": " + std::string(remedy)));
    return false;
  }

  void Step(std::size_t k, const StepInput& in, StepResult& result) {
    Clear(result);
    std::vector<MashMessage>& messages = result.messages;
    Needs needs;
    const std::string name = words::StepName(k);

    Known target;
    if (k == 0 && in.target.empty()) {
      target = infusionTemp_;
      needs.Have({&target});
    } else {
      target = Read(in.target, Quantity::kTemperature, "Target", {}, messages,
                    Message(Severity::kFault, Subject::kTarget, {}));
    }
    ShowKnown(result.Of(StepColumn::kTarget), target, Quantity::kTemperature);
    Known rest;
    if (!in.restMinutes.empty()) {
      rest = Read(in.restMinutes, Quantity::kMinutes, "Rest", {}, messages,
                  Message(Severity::kFault, Subject::kRest, {}));
      ShowKnown(result.Of(StepColumn::kRest), rest, Quantity::kMinutes);
    }

    // Lacking until a kind's balance gives them; their needs are written at the end, only if so.
    Known water;
    Known thickness;
    if (k == 0) {
      DoughIn(in, target, result, needs, water, thickness);
    } else if (in.kind == StepKind::kInfusion) {
      Infusion(name, target, result, needs, water, thickness);
    } else {
      if (in.kind == StepKind::kDecoction) Decoction(in, target, result, needs);
      if (in.kind == StepKind::kDirectHeat) Warms(target, messages);
      // Direct heat and a decoction add no water: the mash keeps what it held.
      if (needs.Have({&prevWater_})) {
        water = Known::Of(*prevWater_);
        Carried(k, StepColumn::kWaterAfter, *water, Quantity::kVolume, result);
      }
      if (needs.Have({&prevThickness_})) {
        thickness = Known::Of(*prevThickness_);
        Carried(k, StepColumn::kThicknessAfter, *thickness, Quantity::kThickness, result);
      }
    }
    MashVolumeAfter(name, water, result, needs);
    needs.Tell(messages);

    if (!water && water.need.empty()) water.need = "the water after " + name;
    if (!thickness && thickness.need.empty()) thickness.need = "the thickness after " + name;
    // A mash whose water is not known has no thickness for the same reason: one need, told once.
    if (!water && !thickness) thickness.need = water.need;
    prevTarget_ = target ? Known::Of(*target) : Known::Lacking("the target of " + name);
    prevWater_ = std::move(water);
    prevThickness_ = std::move(thickness);
    RestEnd(name, !in.restMinutes.empty(), rest, result);
  }

  // Where the next step starts from: the target, less what the tun lost over the rest. Without a
  // loss or a rest, the target itself (no arithmetic: a schedule without a loss is as it always
  // was, bit for bit). Lacking when a loss is to be taken from a rest or a loss that is not known.
  void RestEnd(const std::string& name, bool restTyped, const Known& rest, StepResult& result) {
    prevEnd_ = prevTarget_;
    if (!restTyped || !prevTarget_ || (heatLoss_ && IsZero(*heatLoss_))) return;
    if (!heatLoss_ || !rest) {
      prevEnd_ = Known::Lacking(!heatLoss_ ? heatLoss_.need : "the rest of " + name);
      return;
    }
    prevEnd_ = Hold(
        result.Of(StepColumn::kRestEnd), Quantity::kTemperature,
        "The temperature at the end of the rest", "the end of the rest of ", result.messages,
        [&] { return RestEndTemperature(*prevTarget_, *heatLoss_, *rest); }, name);
  }

  void DoughIn(const StepInput& in, const Known& target, StepResult& result, Needs& needs,
               Known& water, Known& thickness) {
    // The dough-in's water is the water calculation's Mash Water, at its thickness.
    if (needs.Have({&mashWater_})) {
      water = mashWater_;
      ShowKnown(result.Of(StepColumn::kAddedWater), water, Quantity::kVolume);
      result.Of(StepColumn::kWaterAfter) = result.Of(StepColumn::kAddedWater);  // the same water
    }
    if (thickness_) {
      thickness = thickness_;
      ShowKnown(result.Of(StepColumn::kThicknessAfter), thickness, Quantity::kThickness);
    }
    strike_ = Known{};  // lacking; Reading says what (the words cost a row computed whole)
    if (in.kind != StepKind::kInfusion) {
      result.messages.push_back(
          Message(Severity::kFault, Subject::kKind,
                  "The first step is the dough-in: it is an infusion of the mash water."));
      return;
    }
    if (!target || !needs.Have({&grainBill_, &grainTemp_, &tunHeat_, &tunTemp_}) || !water) {
      return;
    }
    if (IsZero(*water)) {
      result.messages.push_back(
          Message(Severity::kFault, Subject::kStep,
                  "There is no mash water to strike with: the grain bill or the thickness is 0."));
      return;
    }
    strike_ = Hold(
        result.Of(StepColumn::kStrikeTemp), Quantity::kTemperature, "The strike temperature",
        "the strike temperature of the dough-in", result.messages, [&] {
          return StrikeTemperature(*water, *grainBill_, *tunHeat_, *target, *grainTemp_, *tunTemp_);
        });
    if (!BelowBoil(strike_, "The strike water",
                   "mash thinner, or warm the grain or the tun, for a cooler strike.",
                   result.messages)) {
      ClearShown(result.Of(StepColumn::kStrikeTemp));
      strike_ = Known::Lacking("a strike temperature below the boil");
    }
  }

  // A direct-heat step warms the mash or holds it; a fault on the step when its target is below
  // the step before's.
  void Warms(const Known& target, std::vector<MashMessage>& messages) {
    if (!target || !prevTarget_ || AtMost(*prevTarget_, *target)) return;
    messages.push_back(Message(Severity::kFault, Subject::kTarget,
                               "The target, " +
                                   words::Figure(*target, Quantity::kTemperature, units_) +
                                   ", is below the previous step's " +
                                   words::Figure(*prevTarget_, Quantity::kTemperature, units_) +
                                   ": direct heat only warms the mash or holds it."));
  }

  // Whether the step's target rises above the previous one, as infusions and decoctions need;
  // a fault on the step when it does not.
  bool Rises(const Known& target, std::vector<MashMessage>& messages) {
    if (!target || !prevTarget_) return true;  // nothing to compare: the lack is told elsewhere
    if (!AtMost(*target, *prevTarget_)) return true;
    messages.push_back(Message(Severity::kFault, Subject::kTarget,
                               "The target, " +
                                   words::Figure(*target, Quantity::kTemperature, units_) +
                                   ", is not above the previous step's " +
                                   words::Figure(*prevTarget_, Quantity::kTemperature, units_) +
                                   ": an infusion or a decoction only heats the mash."));
    return false;
  }

  // Whether `hot` is hotter than the step's target; a fault in the given words when not.
  bool Hotter(const Known& hot, const Known& target, std::string_view what,
              std::vector<MashMessage>& messages) {
    if (!hot || !target || !AtMost(*hot, *target)) return true;
    messages.push_back(Message(Severity::kFault, Subject::kStep,
                               std::string(what) + ", " +
                                   words::Figure(*hot, Quantity::kTemperature, units_) +
                                   ", is not hotter than the target, " +
                                   words::Figure(*target, Quantity::kTemperature, units_) + "."));
    return false;
  }

  void Infusion(const std::string& name, const Known& target, StepResult& result, Needs& needs,
                Known& water, Known& thickness) {
    std::vector<MashMessage>& messages = result.messages;
    const bool rises = Rises(target, messages);
    const bool hotter = Hotter(infusionWaterTemp_, target, "The infusion water", messages);
    if (!BelowBoil(infusionWaterTemp_, "The infusion water", "no water is hotter than the boil.",
                   messages)) {
      return;
    }
    const bool known =
        needs.Have({&prevEnd_, &prevWater_, &infusionWaterTemp_, &grainBill_, &tunHeat_}) && target;
    if (!known || !rises || !hotter) return;
    const Known added = Hold(
        result.Of(StepColumn::kAddedWater), Quantity::kVolume, "The water to add",
        "the water added at ", messages,
        [&] {
          return InfusionWater(*prevWater_, *grainBill_, *tunHeat_, *prevEnd_, *target,
                               *infusionWaterTemp_);
        },
        name);
    if (!added) return;
    // The water to add, and beside it how hot it must be.
    ShowOnce(result.Of(StepColumn::kAddedTemp), infusionWaterShown_, *infusionWaterTemp_);
    water = Hold(
        result.Of(StepColumn::kWaterAfter), Quantity::kVolume, "The water in the mash",
        "the water after ", messages, [&] { return *prevWater_ + *added; }, name);
    if (!water) return;
    if (IsZero(*grainBill_)) {
      messages.push_back(
          Message(Severity::kFault, Subject::kStep, "The thickness needs a grain bill above 0."));
      return;
    }
    thickness = Hold(
        result.Of(StepColumn::kThicknessAfter), Quantity::kThickness, "The thickness",
        "the thickness after ", messages, [&] { return Thickness(*water, *grainBill_); }, name);
  }

  void Decoction(const StepInput& in, const Known& target, StepResult& result, Needs& needs) {
    std::vector<MashMessage>& messages = result.messages;
    if (!in.boilMinutes.empty()) {
      const Known boil = Read(in.boilMinutes, Quantity::kMinutes, Info(StepField::kBoil).label, {},
                              messages, Message(Severity::kFault, Subject::kStep, {}));
      ShowKnown(result.Of(StepColumn::kBoil), boil, Quantity::kMinutes);
    }
    std::optional<Known> share;
    if (!in.grainShare.empty()) share = GrainShare(in.grainShare, messages);
    const bool rises = Rises(target, messages);
    const bool hotter = Hotter(boilTemp_, target, "The boiling decoction", messages);
    if (!needs.Have({&prevEnd_, &boilTemp_}) || !target || !rises || !hotter) return;
    const Known fraction = Hold(result.Of(StepColumn::kDecoctionFraction), Quantity::kFraction,
                                "The share of the mash to pull", {}, messages,
                                [&] { return DecoctionFraction(*prevEnd_, *target, *boilTemp_); });
    if (!fraction) return;
    ShowOnce(result.Of(StepColumn::kAddedTemp), boilShown_, *boilTemp_);
    if (!needs.Have({&prevWater_, &grainBill_})) return;
    if (!share) {
      Hold(result.Of(StepColumn::kDecoctionVolume), Quantity::kVolume, "The volume to pull", {},
           messages, [&] { return DecoctionVolume(*fraction, *prevWater_, *grainBill_); });
      return;
    }
    if (!*share) return;
    ThickPull(*fraction, **share, result);
  }

  // The typed grain share of a pull, in percent, as the share (0 to 1) ThickDecoction takes;
  // lacking, with a fault, outside 0 to 100 %.
  Known GrainShare(const std::string& text, std::vector<MashMessage>& messages) {
    const FieldRow& info = Info(StepField::kGrainShare);
    const Known percent = Read(text, info.quantity, info.label, Noun(info), messages,
                               Message(Severity::kFault, Subject::kStep, {}));
    if (!percent) return percent;
    if (!AtMost(Extended80{}, *percent) || !AtMost(*percent, kHundred)) {
      messages.push_back(Message(Severity::kFault, Subject::kStep,
                                 std::string(info.label) + ": " + words::Quoted(text) +
                                     " is not a share from 0 to 100 %."));
      return Known::Lacking(std::string(Noun(info)));
    }
    return Known::Of(*percent / kHundred);
  }

  void ThickPull(Extended80 fraction, Extended80 share, StepResult& result) {
    std::vector<MashMessage>& messages = result.messages;
    mash::ThickPull pull;
    try {
      pull = ThickDecoction(fraction, share, *prevWater_, *grainBill_);
      pull.grain = Extended80ThroughReal6(pull.grain);
      pull.water = Extended80ThroughReal6(pull.water);
      pull.volume = Extended80ThroughReal6(pull.volume);
    } catch (const EMathError& fault) {
      messages.push_back(
          Message(Severity::kFault, Subject::kStep, words::MathFault("The volume to pull", fault)));
      return;
    }
    if (!AtMost(pull.grain, *grainBill_)) {
      messages.push_back(Message(Severity::kFault, Subject::kStep,
                                 "The pull would take " +
                                     words::Figure(pull.grain, Quantity::kMass, units_) +
                                     " of grain, more than the mash's " +
                                     words::Figure(*grainBill_, Quantity::kMass, units_) +
                                     ": pull a thinner part, or boil it twice."));
      return;
    }
    if (!AtMost(pull.water, *prevWater_)) {
      messages.push_back(Message(Severity::kFault, Subject::kStep,
                                 "The pull would take " +
                                     words::Figure(pull.water, Quantity::kVolume, units_) +
                                     " of water, more than the mash's " +
                                     words::Figure(*prevWater_, Quantity::kVolume, units_) +
                                     ": pull a thicker part, or boil it twice."));
      return;
    }
    Shown(result.Of(StepColumn::kDecoctionVolume), pull.volume, Quantity::kVolume);
    Shown(result.Of(StepColumn::kPulledGrain), pull.grain, Quantity::kMass);
  }

  void MashVolumeAfter(const std::string& name, const Known& water, StepResult& result,
                       Needs& needs) {
    if (!water || !needs.Have({&grainBill_})) return;
    const Known volume =
        Hold(result.Of(StepColumn::kMashVolume), Quantity::kVolume, "The mash volume", {},
             result.messages, [&] { return MashVolume(*water, *grainBill_); });
    if (!volume || !capacity_ || !*capacity_ || AtMost(*volume, **capacity_)) return;
    result.overCapacity = true;
    Hold(result.Of(StepColumn::kOverCapacity), Quantity::kVolume, "The mash beyond the tun", {},
         result.messages, [&] { return *volume - **capacity_; });
    result.messages.push_back(Message(
        Severity::kWarning, Subject::kStep,
        "The mash, " + words::Figure(*volume, Quantity::kVolume, units_) +
            ", is more than the tun holds, " +
            words::Figure(**capacity_, Quantity::kVolume, units_) + ", after " + name + "."));
  }

  void Sparge() {
    SpargeResult& sparge = out_.sparge;
    Needs needs;
    const Known lastWater = out_.steps.empty() ? Known::Lacking("a dough-in step") : prevWater_;
    if (!needs.Have({&totalWater_, &lastWater})) return needs.Tell(sparge.messages);
    const Known left = Hold(sparge.water, Quantity::kVolume, "The sparge water", {},
                            sparge.messages, [&] { return SpargeWater(*totalWater_, *lastWater); });
    if (!left) return;
    if (!AtMost(Extended80{}, *left)) {
      sparge.messages.push_back(Message(
          Severity::kFault, Subject::kStep,
          "The steps use " + words::Figure(Extended80Negate(*left), Quantity::kVolume, units_) +
              " more than the total water."));
      return;
    }
    if (inputs_.spargeKind == SpargeKind::kFly) {
      if (needs.Have({&spargeTemp_}) &&
          BelowBoil(spargeTemp_, "The sparge target", "no water is hotter than the boil.",
                    sparge.messages)) {
        Shown(sparge.temperature, *spargeTemp_, Quantity::kTemperature);
      }
      return needs.Tell(sparge.messages);
    }
    if (IsZero(*left)) {
      sparge.messages.push_back(
          Message(Severity::kFault, Subject::kStep, "No water is left for a batch sparge."));
      return;
    }
    // The mash as the last rest left it.
    const Known lastTarget = out_.steps.empty() ? Known::Lacking("a dough-in step") : prevEnd_;
    if (!needs.Have(
            {&grainBill_, &grainLoss_, &tunHeat_, &spargeTemp_, &lastTarget, &spargeBatches_})) {
      return needs.Tell(sparge.messages);
    }
    // One batch takes the whole water: S ÷ 1 is S, so the single batch is the landed balance.
    const bool split = !Equal(*spargeBatches_, Extended80FromUint64(1));
    sparge.batches = Extended80ToUint64(*spargeBatches_);
    Known each = Known::Of(*left);
    if (split) {
      each = Hold(sparge.batchWater, Quantity::kVolume, "The water of each batch", {},
                  sparge.messages, [&] { return SpargeBatchWater(*left, *spargeBatches_); });
      if (!each) return;
    }
    const Known first = Hold(sparge.temperature, Quantity::kTemperature,
                             "The sparge water's temperature", {}, sparge.messages, [&] {
                               return BatchSpargeTemperature(*each, *grainBill_, *grainLoss_,
                                                             *tunHeat_, *spargeTemp_, *lastTarget);
                             });
    if (!BelowBoil(first, split ? "The first batch's water" : "The sparge water",
                   split ? "sparge in more batches, or mash out hotter."
                         : "sparge in two or more batches, or mash out hotter.",
                   sparge.messages)) {
      ClearShown(sparge.temperature);
      ClearShown(sparge.batchWater);
      return;
    }
    if (!split || !first) return;
    if (BelowBoil(spargeTemp_, "The sparge target", "no water is hotter than the boil.",
                  sparge.messages)) {
      Shown(sparge.laterTemperature, *spargeTemp_, Quantity::kTemperature);
    }
  }

  void Calibrate() {
    TunCalibration& calibration = out_.calibration;
    const bool reading = reached_.has_value();
    Known tunHeat = Known::Lacking("a calibration");
    if (reading) {
      tunHeat = Reading(calibration);
      if (!tunHeat) return;
    }
    if (!earlierOk_) return;  // the field's fault is told among the schedule's messages
    std::vector<Extended80> readings = earlier_;
    if (tunHeat) readings.push_back(*tunHeat);
    if (readings.size() > kKeptCalibrations) {
      readings.erase(readings.begin(), readings.end() - kKeptCalibrations);
    }
    if (readings.empty()) return;
    calibration.readings = readings.size();
    const Known mean =
        Hold(calibration.mean, Quantity::kMass, "The mean of the calibrations", {},
             calibration.messages, [&] { return MeanOf(readings.data(), readings.size()); });
    if (readings.size() > 1) {
      Hold(calibration.spread, Quantity::kMass, "The spread of the calibrations", {},
           calibration.messages, [&] { return SpreadOf(readings.data(), readings.size()); });
    }
    if (!tunHeat || !mean) return;
    try {
      calibration.keep = Keep(*mean, readings);
    } catch (const EMathError& fault) {
      calibration.messages.push_back(
          Message(Severity::kFault, Subject::kStep, words::MathFault("The tun's figures", fault)));
      return;
    }
    const std::string figure = words::Figure(*tunHeat, Quantity::kMass, units_);
    std::string note = "The tun took up as much heat as " + figure + " of water would.";
    if (readings.size() > 1) {
      note += " With the earlier calibrations, " + std::to_string(readings.size()) +
              " in all: " + words::Figure(*mean, Quantity::kMass, units_) + " on average, " +
              words::Figure(*calibration.spread.value, Quantity::kMass, units_) +
              " from the lowest to the highest.";
    }
    calibration.messages.push_back(
        FieldMessage(Severity::kNote, MashField::kDoughInReached, std::move(note)));
  }

  // The tun's heat capacity that this dough-in shows, held and shown; lacking, with the words
  // why, when it cannot be had or is below 0.
  Known Reading(TunCalibration& calibration) {
    const Known& reached = *reached_;
    Known strike = strikeUsed_ ? *strikeUsed_ : strike_;
    if (!strike && strike.need.empty()) strike.need = "the strike temperature of the dough-in";
    Needs needs;
    if (!reached || !needs.Have({&strike, &mashWater_, &grainBill_, &grainTemp_, &tunTemp_})) {
      if (!strike && strikeUsed_) return Known::Lacking("a strike");  // told as the field's
      needs.Tell(calibration.messages);
      return Known::Lacking("a calibration");
    }
    if (Equal(*reached, *tunTemp_)) {
      calibration.messages.push_back(FieldMessage(
          Severity::kFault, MashField::kDoughInReached,
          "The mash reached the tun's start temperature: that tells nothing about the tun."));
      return Known::Lacking("a calibration");
    }
    if (!BelowBoil(strike, "The strike water used", "no water is hotter than the boil.",
                   calibration.messages)) {
      return Known::Lacking("a calibration");
    }
    const Known tunHeat = Hold(calibration.tunHeat, Quantity::kMass, "The tun's heat capacity", {},
                               calibration.messages, [&] {
                                 return TunHeatFromDoughIn(*mashWater_, *grainBill_, *strike,
                                                           *reached, *grainTemp_, *tunTemp_);
                               });
    if (!tunHeat) return tunHeat;
    if (!AtMost(Extended80{}, *tunHeat)) {
      calibration.messages.push_back(FieldMessage(
          Severity::kWarning, MashField::kDoughInReached,
          "The mash came out hotter than the water and grain alone could make it (the tun "
          "would be " +
              words::Figure(*tunHeat, Quantity::kMass, units_) +
              " of water): check the thermometer and the grain temperature."));
      return Known::Lacking("a calibration");
    }
    return tunHeat;
  }

  // The tun mass stays and the specific heat follows when the mass is above 0; else the mass
  // becomes the heat capacity itself, with a specific heat of 1 (water). The brew-day texts are
  // rounded as the figures are shown (a specific heat to 0.001, a mass to 0.01 of the unit): a
  // digit more than a thermometer reads moves the next strike by nothing.
  TunKeep Keep(Extended80 tunHeat, const std::vector<Extended80>& readings) {
    TunKeep keep;
    if (tunMass_ && !AtMost(*tunMass_, Extended80{})) {
      const Extended80 specificHeat = Extended80ThroughReal6(tunHeat / *tunMass_);
      keep.tunMass = keep.tunMassFull = inputs_.Text(MashField::kTunMass);
      keep.tunSpecificHeatFull = NumberToText(specificHeat);
      keep.tunSpecificHeat = RoundedText(specificHeat, BrewDayDecimals(Quantity::kSpecificHeat));
    } else {
      const Extended80 mass = ViewValue(tunHeat, Quantity::kMass, units_);
      keep.tunMassFull = NumberToText(mass);
      keep.tunMass = RoundedText(mass, BrewDayDecimals(Quantity::kMass));
      keep.tunSpecificHeat = keep.tunSpecificHeatFull = "1";
    }
    for (const Extended80 reading : readings) {
      if (!keep.calibrations.empty()) keep.calibrations += ' ';
      keep.calibrations += RoundedText(ViewValue(reading, Quantity::kMass, units_),
                                       BrewDayDecimals(Quantity::kMass));
    }
    return keep;
  }

  const MashInputs& inputs_;
  const HeldQuantities& water_;
  UnitSystem units_;
  ShownTexts texts_;
  MashSchedule& out_;

  // From the water calculation.
  Known grainBill_, thickness_, grainTemp_, infusionTemp_, mashWater_, totalWater_, grainLoss_;
  // The schedule's fields.
  Known tunMass_, tunHeat_, tunTemp_, infusionWaterTemp_, boilTemp_, spargeTemp_;
  Known boilingTemp_, spargeBatches_, heatLoss_;
  std::optional<Known> capacity_, reached_, strikeUsed_;  // nullopt: the empty text
  std::vector<Extended80> earlier_;  // the earlier calibrations, oldest first, US
  // The infusion water's and the decoction boil's temperatures, shown: written at first use.
  std::optional<ShownValue> infusionWaterShown_, boilShown_;
  bool earlierOk_ = true;  // every text among them a number
  // Carried from step to step.
  Known prevTarget_ = Known::Lacking("a step before");
  Known prevEnd_ = Known::Lacking("a step before");  // the mash at the end of its rest
  Known prevWater_ = Known::Lacking("a step before");
  Known prevThickness_ = Known::Lacking("a step before");
  Known strike_;  // lacking until the dough-in's strike is held
};

// The steps are kept, not destroyed: each is cleared in place as it is computed, so that a
// schedule computed again reuses its strings.
void Reset(MashSchedule& out, UnitSystem units) {
  out.units = units;
  SpargeResult& sparge = out.sparge;
  for (ShownValue* shown :
       {&sparge.water, &sparge.temperature, &sparge.batchWater, &sparge.laterTemperature}) {
    ClearShown(*shown);
  }
  sparge.batches = 1;
  sparge.messages.clear();
  TunCalibration& calibration = out.calibration;
  for (ShownValue* shown : {&calibration.tunHeat, &calibration.mean, &calibration.spread}) {
    ClearShown(*shown);
  }
  calibration.readings = 0;
  calibration.keep.reset();
  calibration.messages.clear();
  out.messages.clear();
}

bool AnyFault(const std::vector<MashMessage>& messages) {
  return std::any_of(messages.begin(), messages.end(),
                     [](const MashMessage& m) { return m.severity == Severity::kFault; });
}

}  // namespace

bool MashSchedule::HasFault() const {
  return AnyFault(messages) || AnyFault(sparge.messages) || AnyFault(calibration.messages) ||
         std::any_of(steps.begin(), steps.end(),
                     [](const StepResult& step) { return AnyFault(step.messages); });
}

void ComputeMashSchedule(const MashInputs& inputs, const HeldQuantities& water, UnitSystem units,
                         MashSchedule& out, ShownTexts texts) {
  Reset(out, units);
  Run(inputs, water, units, texts, out).Compute();
}

MashSchedule ComputeMashSchedule(const MashInputs& inputs, const HeldQuantities& water,
                                 UnitSystem units) {
  MashSchedule out;
  ComputeMashSchedule(inputs, water, units, out);
  return out;
}

void KeepTunCalibration(MashInputs& inputs, const TunCalibration& calibration) {
  if (!calibration.keep) return;
  inputs.Text(MashField::kTunMass) = calibration.keep->tunMass;
  inputs.Text(MashField::kTunSpecificHeat) = calibration.keep->tunSpecificHeat;
  inputs.Text(MashField::kEarlierCalibrations) = calibration.keep->calibrations;
  inputs.Text(MashField::kDoughInReached).clear();
  inputs.Text(MashField::kStrikeUsed).clear();
}

}  // namespace hopvale::mash
