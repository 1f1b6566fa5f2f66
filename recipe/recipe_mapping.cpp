/*
 * Turns one file record into the texts of Hopvale's input fields, with notes on what was taken,
 * converted or left out. ToHopvale runs a single Mapper, whose Run first copies the plain figures
 * and then works out those that depend on others: later steps read what earlier ones put in out_,
 * falling back to the window's current text. The mapping itself leaves the current inputs as they
 * are; the Apply overloads then copy over just the fields that were filled, so an empty optional
 * means the current value stays. SummaryText lists the notes by kind.
 */
#include "recipe/recipe_mapping.h"

#include <cmath>

#include "base/ascii_case.h"
#include "base/exception.h"
#include "calc/decimal_mark.h"
#include "calc/extended80_double.h"
#include "calc/number_text.h"
#include "calc/rounded_text.h"
#include "calc/unit_conversion.h"
#include "chemistry/acids.h"
#include "chemistry/salts.h"
#include "recipe/recipe_fields.h"

namespace hopvale::recipe {
namespace {

using chemistry::Acid;
using chemistry::MaltKind;
using chemistry::Salt;
using mash::MashField;

// What Hopvale's exports write in place of a grist when the chemistry has none: the main
// window's grain bill as one malt, read back as the grain bill alone.
constexpr std::string_view kGrainBillStandIn = "Grain bill";

// What an ounce of tun is in kilograms, and the plausible bound of a tun weighed in kilograms.
constexpr double kOuncesPerKilogram = 35.27396195;
constexpr double kHeaviestTunKilograms = 50;

// The file's figure as a note quotes it: the '.' of the file becomes the DecimalMark in use, so
// the note reads like the fields beside it, and an amount whose unit has no label is shown without
// a trailing blank.
std::string Shown(const Amount& amount) {
  std::string number = amount.number;
  for (char& c : number) {
    if (c == '.') c = DecimalMark();
  }
  const std::string_view unit = UnitLabel(amount.unit);
  return unit.empty() ? number : number + " " + std::string(unit);
}

std::string ShownIn(const std::string& text, Quantity quantity, UnitSystem units) {
  const std::string_view unit = UnitLabel(FieldUnit(quantity, units));
  return unit.empty() ? text : text + " " + std::string(unit);
}

// For the texts of fields, which may not hold a number. TextToNumber reports a text it cannot read
// by throwing, and that becomes an empty result here, so callers test for a missing number instead
// of catching.
std::optional<double> NumberOf(std::string_view text) {
  try {
    return Extended80ToDouble(TextToNumber(text));
  } catch (const Exception&) {
    return std::nullopt;
  }
}

// Empty for three reasons alike: the record has no amount, its number does not read, or its unit
// does not convert to the one asked for. A caller that must tell these apart has to look at the
// amount itself.
std::optional<double> ValueIn(const std::optional<Amount>& amount, Unit unit) {
  if (!amount) return std::nullopt;
  const std::optional<Extended80> value = ReadNumber(amount->number);
  if (!value) return std::nullopt;
  const std::optional<Extended80> converted = Convert(*value, amount->unit, unit);
  if (!converted) return std::nullopt;
  return Extended80ToDouble(*converted);
}

// The decimals after the DecimalMark of a field's text.
int DecimalsOf(std::string_view number) {
  const std::size_t point = number.find(DecimalMark());
  return point == std::string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// A figure worked out from the file's: to the field's decimals, and with at least as many as the
// field's text had before (the brewer's way of writing it), so that a "10.0" gallon batch read
// back from a file is "10.0" again, while 15.21 L stays 15.21. The file's own decimals count only
// where the field held no number to follow.
std::string Worked(double value, Quantity quantity, std::string_view before, int fileDecimals) {
  std::string text = RoundedText(DoubleToExtended80(value), FieldDecimals(quantity));
  // A previous text with an exponent counts as having no decimals, since the characters after its
  // mark include the exponent and are not all digits.
  const int beforeDecimals =
      before.find_first_of("eE") != std::string_view::npos ? 0 : DecimalsOf(before);
  const int wanted =
      std::min(before.empty() ? fileDecimals : beforeDecimals, FieldDecimals(quantity));
  const char mark = DecimalMark();
  std::size_t point = text.find(mark);
  int have = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
  // Zeros are only added, so no digit of the rounded figure is lost: with two decimals wanted, 5
  // becomes 5. and then 5.00, while 5.25 stays. A text with an exponent is left alone, as zeros at
  // its end would change the exponent.
  if (have < wanted && text.find_first_of("eE") == std::string::npos) {
    if (point == std::string::npos) text += mark;
    text.append(static_cast<std::size_t>(wanted - have), '0');
  }
  return text;
}

// The decimals of a file's number, written with '.'.
int FileDecimals(std::string_view number) {
  if (number.find_first_of("eE") != std::string_view::npos) return 0;
  const std::size_t point = number.find('.');
  return point == std::string_view::npos ? 0 : static_cast<int>(number.size() - point - 1);
}

// Serves one import: the record, the current texts and the chemistry are held by reference and
// must outlive it, and Run moves the result out, so a Mapper is run once and dropped.
class Mapper {
 public:
  Mapper(const Record& record, UnitSystem units, const VolumesTexts& current,
         const chemistry::ChemistryInputs& chemistry)
      : record_(record), units_(units), current_(current), chemistry_(chemistry) {}

  Imported Run() {
    for (const SlotRow& row : kSlotRows) {
      if (row.target.table == Target::Table::kNone || !record_.At(row.slot)) continue;
      switch (row.slot) {
        case Slot::kEvaporation:
        case Slot::kBatchSize:
        case Slot::kTunMass:
        case Slot::kMashTunMass:
          break;  // worked out below, once the figures they build on are in
        case Slot::kTunVolume:
          // A vessel of no capacity says nothing (BeerJSON requires one, and an export that
          // has none writes 0).
          if (const auto litres = ValueIn(record_.At(row.slot), Unit::kLitre);
              litres && *litres == 0) {
            break;
          }
          Take(row.target, *record_.At(row.slot));
          break;
        default:
          Take(row.target, *record_.At(row.slot));
      }
    }
    // The order from here on matters. BatchSize needs the losses the loop may have imported,
    // Evaporation needs the boil time and the batch just worked out, Steps divides the strike
    // water by the grain weight Grist found, and Agents writes the dilution Water settled. Moved
    // earlier, a step would quietly use the window's old figure.
    TunMass();
    Grist();
    BatchSize();
    Evaporation();
    Steps();
    Water();
    Agents();
    for (const std::string& left : record_.leftOut) Tell(Note::Kind::kLeftOut, left);
    return std::move(out_);
  }

 private:
  void Tell(Note::Kind kind, std::string text) { out_.notes.push_back({kind, std::move(text)}); }

  std::optional<std::string>& FieldOf(Target target) {
    if (target.table == Target::Table::kMash) return out_.mash[target.field];
    return out_.volumes[target.field];
  }

  // The volumes' text as it will be after the import.
  std::string VolumesText(InputField field) const {
    const std::optional<std::string>& imported = out_.volumes[Index(field)];
    return imported ? *imported : current_[Index(field)];
  }

  // A figure that fits goes into its field and is told as taken or converted, by what ToFieldText
  // reports. One that does not fit leaves the field untouched, so Apply keeps the window's text,
  // and the note quotes the file's figure.
  void Take(Target target, const Amount& amount) {
    const Quantity quantity = QuantityOf(target);
    const std::string label(LabelOf(target));
    const std::optional<FieldText> text = ToFieldText(amount, quantity, units_);
    if (!text) {
      Tell(Note::Kind::kLeftOut, label + ": " + Shown(amount) + " does not fit the field");
      return;
    }
    FieldOf(target) = text->text;
    if (text->converted) {
      Tell(Note::Kind::kConverted,
           label + ": " + Shown(amount) + " is " + ShownIn(text->text, quantity, units_));
    } else {
      Tell(Note::Kind::kTaken, label + ": " + ShownIn(text->text, quantity, units_));
    }
  }

  void Put(InputField field, std::string text) { out_.volumes[Index(field)] = std::move(text); }

  // BeerXML keeps the tun's weight twice, and BeerSmith writes the MASH's copy in ounces where
  // the standard says kilograms (158.72 for a 4.4996 kg tun).
  void TunMass() {
    const Target target = Target::Mash(MashField::kTunMass);
    const std::optional<Amount>& equipment = record_.At(Slot::kTunMass);
    const std::optional<Amount>& mash = record_.At(Slot::kMashTunMass);
    const std::optional<double> mashKg = ValueIn(mash, Unit::kKilogram);
    // The equipment's weight wins whenever it is there; the mash's copy is then only compared, not
    // imported. The match allows one part in a thousand, as rounded figures do not multiply out
    // exactly: 4.4996 x 35.27396195 is 158.7187, well within 0.159 of 158.72.
    if (equipment) {
      Take(target, *equipment);
      const std::optional<double> kg = ValueIn(equipment, Unit::kKilogram);
      if (mashKg && kg && std::fabs(*mashKg - *kg * kOuncesPerKilogram) <= 0.001 * *mashKg) {
        Tell(Note::Kind::kConverted, "Tun mass: the mash's TUN_WEIGHT " + mash->number +
                                         " is the equipment's tun weight in ounces, not kg");
      }
      return;
    }
    if (!mash || !mashKg) return;
    // With no equipment weight to compare, size alone decides: a mash figure of 158.72 kg is over
    // 50 and is read as 158.72 oz, about 4.5 kg, while 50 or less is kept as kilograms. A figure
    // the file gives in another unit is not reinterpreted.
    if (mash->unit == Unit::kKilogram && *mashKg > kHeaviestTunKilograms) {
      Amount ounces{mash->number, Unit::kOunce};
      const std::optional<FieldText> text = ToFieldText(ounces, Quantity::kMass, units_);
      if (!text) return;
      FieldOf(target) = text->text;
      Tell(Note::Kind::kConverted, "Tun mass: TUN_WEIGHT " + mash->number +
                                       " can only be ounces (no tun weighs that many kg): " +
                                       ShownIn(text->text, Quantity::kMass, units_));
      return;
    }
    Take(target, *mash);
  }

  // The file's batch is the volume into the fermenter; Hopvale's is what is packaged, the
  // fermenter's and the keg's losses taken off.
  void BatchSize() {
    const std::optional<Amount>& batch = record_.At(Slot::kBatchSize);
    if (!batch) return;
    const Quantity quantity = Info(InputField::kBatchSize).quantity;
    const Unit unit = FieldUnit(quantity, units_);
    // The batch is brought to the field's unit first, as the subtraction below is done in it. The
    // losses come from VolumesText, so ones imported by the loop are preferred to the window's.
    const std::optional<double> into = ValueIn(batch, unit);
    const std::optional<double> ferm = NumberOf(VolumesText(InputField::kFermLoss));
    const std::optional<double> keg = NumberOf(VolumesText(InputField::kKegLoss));
    const std::string label(Info(InputField::kBatchSize).label);
    if (!into || !ferm || !keg) {
      Tell(Note::Kind::kLeftOut,
           label + ": " + Shown(*batch) + " (the fermenter's or the keg's loss is not a number)");
      return;
    }
    if (*ferm == 0 && *keg == 0) {
      Take(Target::Volumes(InputField::kBatchSize), *batch);
      Tell(Note::Kind::kConverted, label +
                                       ": the file's batch is the volume into the fermenter, "
                                       "with no fermenter or keg loss the same as Hopvale's");
      return;
    }
    // The losses are quarts against gallons in the US view, litres in the metric one.
    const double losses = units_ == UnitSystem::kUs ? (*ferm + *keg) / 4 : *ferm + *keg;
    // In the US view 5.5 gallons with losses of 1 and 1 quarts gives 5.5 - 2 / 4 = 5 packaged. The
    // file's decimals are passed on only when its unit is the field's, since after a conversion
    // they say nothing about the new figure.
    const std::string text =
        Worked(*into - losses, quantity, current_[Index(InputField::kBatchSize)],
               batch->unit == unit ? FileDecimals(batch->number) : 0);
    Put(InputField::kBatchSize, text);
    Tell(Note::Kind::kConverted, label + ": " + Shown(*batch) + " into the fermenter, less the " +
                                     std::string(Info(InputField::kFermLoss).label) + " and the " +
                                     std::string(Info(InputField::kKegLoss).label) + ": " +
                                     ShownIn(text, quantity, units_) + " packaged");
  }

  // Hopvale's evaporation is a percentage of the volume after shrinkage, per hour. BeerXML's is
  // a percentage of the pre-boil volume (as BeerSmith and Brewtarget write it), BeerJSON's a
  // volume boiled off per hour.
  void Evaporation() {
    const std::optional<Amount>& rate = record_.At(Slot::kEvaporation);
    if (!rate) return;
    const std::string label(Info(InputField::kEvapRate).label);
    const std::optional<double> hours = NumberOf(VolumesText(InputField::kBoilTime));
    // The hours come from the import if it has them, else from the window. Zero or less is refused
    // as well as unreadable text, since there is then no boil to spread the loss over.
    if (!hours || *hours <= 0) {
      Tell(Note::Kind::kLeftOut, label + ": " + Shown(*rate) + " (no boil time to figure it over)");
      return;
    }
    double percent = 0;
    std::string how;
    if (rate->unit == Unit::kPercent) {
      const double r = *ValueIn(rate, Unit::kPercent) / 100;
      // A share that boils off everything within the time would make the divisor below zero or
      // negative, so this test must stay ahead of the division.
      if (r * *hours >= 1 || r < 0) {
        Tell(Note::Kind::kLeftOut, label + ": " + Shown(*rate) + " boils the kettle dry");
        return;
      }
      // The rate is re-based from the pre-boil volume to what is left after the boil: 10 % over
      // 1.5 hours leaves 0.85 of the volume, so 100 x 0.1 / 0.85 gives 11.76 %.
      percent = 100 * r / (1 - r * *hours);
      how = " of the pre-boil volume per hour";
    } else {
      const std::optional<double> litres = ValueIn(rate, Unit::kLitre);
      if (!litres) {
        Tell(Note::Kind::kLeftOut, label + ": " + Shown(*rate) + " is not a rate");
        return;
      }
      const std::optional<double> afterShrinkage = AfterShrinkageLitres(*litres, *hours);
      if (!afterShrinkage || *afterShrinkage <= 0) {
        Tell(Note::Kind::kLeftOut,
             label + ": " + Shown(*rate) + " per hour (no volume to set it against)");
        return;
      }
      percent = 100 * *litres / *afterShrinkage;
      how = " per hour";
    }
    const std::string text = RoundedText(DoubleToExtended80(percent), 2);
    Put(InputField::kEvapRate, text);
    Tell(Note::Kind::kConverted, label + ": " + Shown(*rate) + how + " is " + text +
                                     " %/hr of the volume after shrinkage, over " +
                                     RoundedText(DoubleToExtended80(*hours), 2) + " hrs.");
  }

  // The volume the boil-off is a share of: the file's pre-boil volume less the boil-off, or,
  // where the file gives none, Hopvale's own After Shrinkage from the batch and the losses.
  std::optional<double> AfterShrinkageLitres(double litresPerHour, double hours) const {
    if (const std::optional<double> preBoil =
            ValueIn(record_.At(Slot::kPreBoilSize), Unit::kLitre)) {
      return *preBoil - litresPerHour * hours;
    }
    // The batch here must be the packaged one that BatchSize left, since the fermenter's and the
    // keg's losses are added back to it; the volume into the fermenter would count them twice. One
    // text that is not a number leaves no volume.
    const auto value = [&](InputField field) { return NumberOf(VolumesText(field)); };
    const auto batch = value(InputField::kBatchSize);
    const auto keg = value(InputField::kKegLoss);
    const auto ferm = value(InputField::kFermLoss);
    const auto boiler = value(InputField::kBoilerLoss);
    if (!batch || !keg || !ferm || !boiler) return std::nullopt;
    // The factor 1.04 adds the 4 % shrinkage: 20 L packaged with losses of 1, 1 and 2 L gives 24 x
    // 1.04 = 24.96 L. In the US view the gallons are first made quarts, to match the losses, and
    // the sum is turned into litres: 5 gallons with the same losses in quarts give 24.96 quarts,
    // about 23.62 L.
    if (units_ == UnitSystem::kMetric) return (*batch + *keg + *ferm + *boiler) * 1.04;
    return (*batch * 4 + *keg + *ferm + *boiler) * 1.04 * 0.946352946;
  }

  std::optional<double> grainKg_;

  void Grist() {
    if (!record_.hasGrist) return;
    std::vector<chemistry::MaltInput> grist;
    double kg = 0;
    int gristDecimals = 0;
    std::vector<std::string> notMashed;
    const bool standIn = record_.malts.size() == 1 && record_.malts[0].name == kGrainBillStandIn;
    for (const RecordMalt& malt : record_.malts) {
      const bool grain = malt.type == "grain" || malt.type == "adjunct";
      if (!grain || !malt.mashed) {
        notMashed.push_back(malt.name);
        continue;
      }
      const std::optional<double> weight = ValueIn(malt.amount, Unit::kKilogram);
      if (!weight) {
        Tell(Note::Kind::kLeftOut, malt.name + ": no weight");
        continue;
      }
      kg += *weight;
      if (malt.amount->unit == FieldUnit(Quantity::kMass, units_)) {
        gristDecimals = std::max(gristDecimals, FileDecimals(malt.amount->number));
      }
      if (standIn) break;
      chemistry::MaltInput input;
      input.weight = ToFieldText(*malt.amount, Quantity::kMass, units_)->text;
      input.kind = KindOf(malt);
      if (malt.colour && malt.colour->unit == Unit::kEbc) {
        // The EBC figure is passed under the Lovibond label so that it is not turned into another
        // scale, and colourUnit records what it really is. The two settings belong together:
        // either alone would misstate the colour.
        input.colour =
            ToFieldText(Amount{malt.colour->number, Unit::kLovibond}, Quantity::kColour, units_)
                ->text;
        input.colourUnit = chemistry::ColourUnit::kEbc;
      } else if (malt.colour) {
        input.colour = ToFieldText(*malt.colour, Quantity::kColour, units_)->text;
      }
      grist.push_back(std::move(input));
    }
    if (!notMashed.empty()) {
      std::string names;
      for (const std::string& name : notMashed) names += (names.empty() ? "" : ", ") + name;
      Tell(Note::Kind::kLeftOut, "not in the mash: " + names);
    }
    if (kg <= 0) return;
    grainKg_ = kg;
    const Quantity quantity = Info(InputField::kGrainBill).quantity;
    const Unit unit = FieldUnit(quantity, units_);
    const double inUnit =
        Extended80ToDouble(*Convert(DoubleToExtended80(kg), Unit::kKilogram, unit));
    const std::string text =
        standIn && record_.malts[0].amount && record_.malts[0].amount->unit == unit
            ? ToFieldText(*record_.malts[0].amount, quantity, units_)->text
            : Worked(inUnit, quantity, current_[Index(InputField::kGrainBill)], gristDecimals);
    Put(InputField::kGrainBill, text);
    Tell(Note::Kind::kConverted, std::string(Info(InputField::kGrainBill).label) + ": " +
                                     ShownIn(text, quantity, units_) + ", the mashed grains' sum");
    if (standIn) return;
    Tell(Note::Kind::kTaken, "Grist: " + std::to_string(grist.size()) + " malts, their kinds " +
                                 "from the file's grain groups and names");
    out_.grist = std::move(grist);
  }

  // The first match wins, so the order is the rule. ACID in the name outranks the file's group; a
  // group that is given then settles the kind, with any but caramel and roasted counting as base;
  // the name's other words are looked at only when there is no group. A malt without a group
  // called Crystal 60 is kCrystal, and one with nothing to go by is kBase.
  static MaltKind KindOf(const RecordMalt& malt) {
    const std::string name = FoldedAscii(malt.name);
    const auto has = [&](std::string_view word) { return name.find(word) != std::string::npos; };
    if (has("ACID")) return MaltKind::kAcidulated;
    if (malt.group == "caramel") return MaltKind::kCrystal;
    if (malt.group == "roasted") return MaltKind::kRoasted;
    if (!malt.group.empty()) return MaltKind::kBase;
    if (has("CRYSTAL") || has("CARAMEL") || has("CARA")) return MaltKind::kCrystal;
    if (has("ROAST") || has("BLACK") || has("CHOCOLATE") || has("CARAFA"))
      return MaltKind::kRoasted;
    return MaltKind::kBase;
  }

  void Steps() {
    if (!record_.hasSteps) return;
    std::vector<mash::StepInput> steps;
    std::vector<std::string> leftOut;
    std::vector<std::string> sparges;
    // Points into record_.steps, which does not change during the import, and is set exactly when
    // the first step is kept, so it may be used once steps is known not to be empty.
    const RecordStep* doughIn = nullptr;
    for (const RecordStep& step : record_.steps) {
      if (step.type == StepType::kSparge) {
        // Its temperature is the sparge target; its water the sparge water, which the main
        // window works out itself.
        sparges.push_back(step.name + " (" + step.typeName + ")");
        continue;
      }
      if (step.type == StepType::kOther || steps.size() == mash::kMaxSteps) {
        leftOut.push_back(step.name + " (" + step.typeName + ")");
        continue;
      }
      mash::StepInput input;
      input.name = step.name;
      input.kind = step.type == StepType::kDecoction     ? mash::StepKind::kDecoction
                   : step.type == StepType::kTemperature ? mash::StepKind::kDirectHeat
                                                         : mash::StepKind::kInfusion;
      if (step.time) {
        if (const auto rest = ToFieldText(*step.time, Quantity::kMinutes, units_)) {
          input.restMinutes = rest->text;
        }
      }
      if (steps.empty()) {
        // The dough-in: the strike water brings the mash to the Infusion Temp, which the
        // first step's target follows.
        doughIn = &step;
        // Overrides the kind chosen above, whatever the file calls this step. Its temperature goes
        // to the Infusion Temp field rather than to input.target, which stays as StepInput makes
        // it.
        input.kind = mash::StepKind::kInfusion;
        if (step.temperature) Take(Target::Volumes(InputField::kInfusionTemp), *step.temperature);
      } else if (step.temperature) {
        if (const auto target = ToFieldText(*step.temperature, Quantity::kTemperature, units_)) {
          input.target = target->text;
        }
      }
      steps.push_back(std::move(input));
    }
    for (const std::string& sparge : sparges) {
      Tell(Note::Kind::kConverted, "mash step " + sparge +
                                       " is the sparge, not a step of the mash: its temperature "
                                       "the sparge target, its water the main window's Sparge "
                                       "Water");
    }
    if (steps.empty()) return;
    std::string names;
    for (const mash::StepInput& step : steps) names += (names.empty() ? "" : ", ") + step.name;
    Tell(Note::Kind::kTaken, "Mash Schedule: " + std::to_string(steps.size()) +
                                 (steps.size() == 1 ? " step (" : " steps (") + names +
                                 "), the first the dough-in at the Infusion Temp");
    if (doughIn->type != StepType::kInfusion) {
      Tell(Note::Kind::kConverted, "the first step, " + doughIn->name + " (" + doughIn->typeName +
                                       "), is Hopvale's dough-in, an infusion");
    }
    for (const std::string& left : leftOut) Tell(Note::Kind::kLeftOut, "mash step " + left);
    Thickness(*doughIn);
    out_.steps = std::move(steps);
  }

  void Thickness(const RecordStep& doughIn) {
    const std::optional<double> litres = ValueIn(doughIn.infusion, Unit::kLitre);
    if (!litres || *litres <= 0) return;
    // The file's own grain goes first; failing that, the grain bill's text is converted to
    // kilograms, so a file with mash steps but no malts can still give a thickness.
    std::optional<double> kg = grainKg_;
    if (!kg) {
      const Unit unit = FieldUnit(Quantity::kMass, units_);
      const std::optional<double> bill = NumberOf(VolumesText(InputField::kGrainBill));
      if (!bill) return;
      kg = Extended80ToDouble(*Convert(DoubleToExtended80(*bill), unit, Unit::kKilogram));
    }
    if (*kg <= 0) return;
    // 15 L on 5 kg is 3 L/kg, or about 1.44 quarts per pound in the US view. A weight of zero has
    // been turned away above, before the division.
    Extended80 ratio = DoubleToExtended80(*litres / *kg);
    if (units_ == UnitSystem::kUs) ratio = MetricToUs(Measure::kQuartsPerPound, ratio);
    const Quantity quantity = Info(InputField::kThickness).quantity;
    const std::string text = RoundedText(ratio, FieldDecimals(quantity));
    Put(InputField::kThickness, text);
    Tell(Note::Kind::kConverted, std::string(Info(InputField::kThickness).label) + ": " +
                                     Shown(*doughIn.infusion) +
                                     " of strike water over the grain: " + text + " " +
                                     std::string(Info(InputField::kThickness).unit.In(units_)));
  }

  // Distilled or RO water: every ion the file gives is 0 (and it gives one at least).
  static bool Pure(const RecordWater& water) {
    bool given = false;
    for (const std::optional<Amount>& ion : water.ions) {
      if (!ion) continue;
      const std::optional<Extended80> value = ReadNumber(ion->number);
      // An ion that cannot be read counts against purity as a mineral would, and a water with no
      // ions given is not pure either: missing figures are not taken for zeros.
      if (!value || *value != Extended80{}) return false;
      given = true;
    }
    return given;
  }

  // The waters' volumes give the dilution, the share of distilled or RO water in the whole,
  // where the file gives a volume for each: for the mash and the sparge water alike, as the
  // formats hold one list of waters for the brew.
  void Dilution() {
    double pure = 0;
    double all = 0;
    std::vector<std::string> unmeasured;
    for (const RecordWater& water : record_.waters) {
      const std::optional<double> litres = ValueIn(water.amount, Unit::kLitre);
      if (!litres || *litres <= 0) {
        unmeasured.push_back(water.name);
        continue;
      }
      all += *litres;
      if (Pure(water)) pure += *litres;
    }
    if (all <= 0) return;  // no volumes at all: the file does not speak of dilution
    // One water without a volume spoils the share, since the whole is then unknown; dilution_
    // stays empty and Agents leaves the dilution alone.
    if (!unmeasured.empty()) {
      for (const std::string& name : unmeasured) {
        Tell(Note::Kind::kLeftOut,
             "the dilution: water " + name + " has no volume (the window's dilution kept)");
      }
      return;
    }
    // 15 L of tap water with 5 L of distilled give 5 / 20 x 100 = 25 %. With no pure water among
    // them the share is 0, which is still stored and so replaces the window's dilution.
    const std::string share =
        RoundedText(DoubleToExtended80(pure / all * 100), FieldDecimals(Quantity::kPercent));
    dilution_ = share;
    std::string volumes;
    for (const RecordWater& water : record_.waters) {
      volumes += (volumes.empty() ? "" : ", ") + water.name + " " + Shown(*water.amount);
    }
    Tell(Note::Kind::kConverted, "dilution: " + share +
                                     " % distilled or RO water in the mash and the sparge water (" +
                                     volumes + ")");
  }

  void Water() {
    if (record_.waters.empty()) return;
    Dilution();
    // The source is the first water with minerals in it; the distilled or RO ones dilute it.
    std::size_t source = 0;
    while (source + 1 < record_.waters.size() && Pure(record_.waters[source])) ++source;
    // The search stops one short of the end, so a list of pure waters alone yields its last one
    // and the index stays valid. With RO water first and tap water second, the second is the
    // source.
    const RecordWater& water = record_.waters[source];
    chemistry::ByIon<std::string> ions;
    for (std::size_t i = 0; i < chemistry::kIonCount; ++i) {
      const std::optional<Amount>& ion = water.ions[i];
      const auto text = ion ? ToFieldText(*ion, Quantity::kConcentration, units_) : std::nullopt;
      // The source is replaced as a whole, so an ion without a usable figure becomes 0 rather than
      // keeping the window's, which belongs to another water.
      ions[i] = text ? text->text : "0";
      if (!text) {
        Tell(Note::Kind::kConverted,
             std::string(chemistry::kIons[i].name) + ": not in the file, taken as 0 mg/L");
      }
    }
    out_.source = ions;
    Tell(Note::Kind::kTaken, "Water: " + water.name + " (Ca " + ions[0] + ", Mg " + ions[1] +
                                 ", Na " + ions[2] + ", SO4 " + ions[3] + ", Cl " + ions[4] +
                                 ", HCO3 " + ions[5] + " mg/L)");
    if (chemistry_.alkalinityForm == chemistry::AlkalinityForm::kAsCalciumCarbonate) {
      Tell(Note::Kind::kConverted,
           "the water's alkalinity is given as bicarbonate, as the file has it");
    }
    for (std::size_t i = 0; i < record_.waters.size(); ++i) {
      if (i == source || (dilution_ && Pure(record_.waters[i]))) continue;
      Tell(Note::Kind::kLeftOut,
           "water " + record_.waters[i].name + " (Hopvale takes one source water)");
    }
  }

  void Agents() {
    if (record_.agents.empty()) {
      if (dilution_) {
        out_.additions = chemistry_.additions;
        for (chemistry::WaterAdditions& water : *out_.additions) water.dilution = *dilution_;
      }
      return;
    }
    std::array<chemistry::WaterAdditions, 2> additions = chemistry_.additions;
    // The file's doses replace the window's instead of adding to them, so all are set to 0 first;
    // the other settings of each water, its dilution among them, are carried over from the window.
    for (chemistry::WaterAdditions& water : additions) {
      water.saltGrams.fill("0");
      water.acidMl.fill("0");
    }
    bool unsaid = false;
    bool acids = false;
    for (const RecordAgent& agent : record_.agents) {
      const AgentMatch match = MatchAgent(agent.name);
      if (match.kind == AgentMatch::Kind::kNone) {
        Tell(Note::Kind::kLeftOut, agent.name + " (a water agent Hopvale does not know)");
        continue;
      }
      if (agent.vessel == Vessel::kElsewhere) {
        Tell(Note::Kind::kLeftOut, agent.name + " added " +
                                       (agent.use.empty() ? "elsewhere" : "in " + agent.use) +
                                       " (Hopvale treats the mash and the sparge water)");
        continue;
      }
      const bool salt = match.kind == AgentMatch::Kind::kSalt;
      const Quantity quantity = salt ? Quantity::kGrams : Quantity::kMillilitres;
      const auto text = agent.amount ? ToFieldText(*agent.amount, quantity, units_) : std::nullopt;
      if (!text) {
        Tell(Note::Kind::kLeftOut, agent.name + ": " +
                                       (agent.amount ? Shown(*agent.amount) : "no amount") +
                                       (salt ? " is not a weight" : " is not a volume"));
        continue;
      }
      const std::size_t water = agent.vessel == Vessel::kSparge ? 1 : 0;
      std::string& into =
          salt ? additions[water].saltGrams[match.index] : additions[water].acidMl[match.index];
      const std::optional<double> before = NumberOf(into);
      const std::optional<double> adding = NumberOf(text->text);
      // An agent listed more than once for one water is summed: 2 g and then 1.5 g give 3.5. A
      // first dose is stored as its field text, without being rounded again.
      into = before && adding && *before != 0
                 ? RoundedText(DoubleToExtended80(*before + *adding), FieldDecimals(quantity))
                 : text->text;
      unsaid = unsaid || !agent.vesselSaid;
      // Strength stands on the left of the || because it also stores the strength; the other way
      // round it would be skipped once acids is true.
      if (!salt) acids = Strength(agent, match) || acids;
      Tell(text->converted ? Note::Kind::kConverted : Note::Kind::kTaken,
           std::string(AgentName(match)) + ": " +
               (agent.amount ? Shown(*agent.amount) + " is " : "") + text->text +
               (salt ? " g" : " mL") + " into the " + (water == 1 ? "sparge" : "mash") + " water");
    }
    if (unsaid) {
      Tell(Note::Kind::kConverted,
           "the file cannot say which water an agent goes into: taken into the mash water");
    }
    if (acids) {
      Tell(Note::Kind::kLeftOut, "the acids' strength (not in the file): kept at " +
                                     chemistry_.acidStrength[0] + " % lactic, " +
                                     chemistry_.acidStrength[1] + " % phosphoric");
    }
    if (dilution_) {
      for (chemistry::WaterAdditions& water : additions) water.dilution = *dilution_;
    }
    out_.additions = additions;
  }

  // The strength the acid's name states ("Lactic Acid 80%") into the acid's field; true when
  // the name states none, so the window's stays. A second, different strength of one acid
  // cannot be held beside the first: told, and its mL counted at the first.
  bool Strength(const RecordAgent& agent, AgentMatch match) {
    const std::string_view stated = StatedStrength(agent.name);
    const auto text = stated.empty() ? std::nullopt
                                     : ToFieldText(Amount{std::string(stated), Unit::kPercent},
                                                   Quantity::kPercent, units_);
    if (!text) return true;
    // Empty until a name has stated a strength for this acid, so the first one stated wins and the
    // same strength stated again brings no second note.
    std::optional<std::string>& strength = out_.acidStrength[match.index];
    if (strength && *strength != text->text) {
      Tell(Note::Kind::kConverted, agent.name + ": one strength of " +
                                       std::string(AgentName(match)) + " is held, " + *strength +
                                       " %: its mL counted at that");
      return false;
    }
    if (!strength) {
      Tell(Note::Kind::kTaken, std::string(AgentName(match)) + " strength: " + text->text +
                                   " %, as the name " + agent.name + " says");
    }
    strength = text->text;
    return false;
  }

  const Record& record_;
  UnitSystem units_;
  const VolumesTexts& current_;
  const chemistry::ChemistryInputs& chemistry_;
  std::optional<std::string> dilution_;  // of both waters, from the file's volumes
  Imported out_;
};

}  // namespace

Imported ToHopvale(const Record& record, UnitSystem units, const VolumesTexts& current,
                   const chemistry::ChemistryInputs& currentChemistry) {
  Imported imported = Mapper(record, units, current, currentChemistry).Run();
  if (record.kind == RecordKind::kRecipe || record.kind == RecordKind::kEquipment) {
    imported.notes.push_back({Note::Kind::kLeftOut,
                              "shrinkage: neither format has it (Hopvale's is 4 % of the volume "
                              "after the boiler loss)"});
  }
  return imported;
}

// Both arrays are indexed by field in the same order. Fields the import left empty keep their
// text, so applying a partial record, such as water alone, does not clear the rest.
void Apply(const Imported& imported, VolumesTexts& volumes) {
  for (std::size_t i = 0; i < volumes.size(); ++i) {
    if (imported.volumes[i]) volumes[i] = *imported.volumes[i];
  }
}

void Apply(const Imported& imported, mash::MashInputs& mash) {
  for (std::size_t i = 0; i < mash.texts.size(); ++i) {
    if (imported.mash[i]) mash.texts[i] = *imported.mash[i];
  }
  // The schedule is replaced as a whole, not merged step by step. Its first step is the dough-in,
  // whose temperature travels in the Infusion Temp, so the volumes of the same import have to be
  // applied as well.
  if (imported.steps) mash.steps = *imported.steps;
}

void Apply(const Imported& imported, chemistry::ChemistryInputs& chemistry) {
  if (imported.source) {
    chemistry.source = *imported.source;
    // Goes with the source: its alkalinity figure is bicarbonate, and under the calcium carbonate
    // form the same number would mean a different alkalinity.
    chemistry.alkalinityForm = chemistry::AlkalinityForm::kBicarbonate;
  }
  if (imported.additions) chemistry.additions = *imported.additions;
  for (std::size_t a = 0; a < chemistry.acidStrength.size(); ++a) {
    if (imported.acidStrength[a]) chemistry.acidStrength[a] = *imported.acidStrength[a];
  }
  if (imported.grist) chemistry.grist = *imported.grist;
}

std::string SummaryText(const Imported& imported) {
  std::string text;
  // One pass for each kind gives the sections a fixed order, while notes of a kind keep the order
  // they were told in. A kind without notes gets no heading, and no notes at all give an empty
  // text.
  for (Note::Kind kind : {Note::Kind::kTaken, Note::Kind::kConverted, Note::Kind::kLeftOut}) {
    bool first = true;
    for (const Note& note : imported.notes) {
      if (note.kind != kind) continue;
      if (first) {
        text += kind == Note::Kind::kTaken       ? "Taken:\n"
                : kind == Note::Kind::kConverted ? "Converted:\n"
                                                 : "Left out:\n";
        first = false;
      }
      text += "  " + note.text + "\n";
    }
  }
  return text;
}

}  // namespace hopvale::recipe
