// ComputeChemistry: reads every input, then computes the results in the documented order. Each
// value is held as a Known: an input that cannot be used lacks, with its field's name, and so does
// every result that needs it, while the others are computed as usual.
#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "calc/errors.h"
#include "calc/known.h"
#include "calc/number_text.h"
#include "calc/rounded_text.h"
#include "calc/unit_conversion.h"
#include "chemistry/carbonate.h"
#include "chemistry/chemistry_results.h"
#include "chemistry/result_rows.h"
#include "chemistry/usual_ranges.h"
#include "chemistry/water_factors.h"

namespace hopvale::chemistry {

namespace {

constexpr Extended80 Exact(std::uint64_t v) {
  return Extended80FromUint64(v);
}
const Extended80 kZero{};

bool Less(Extended80 a, Extended80 b) {
  return !Extended80LessEqual(b, a);
}

// The brew-day text of a value: every digit where the rounding cannot be written.
std::string BrewDayText(Extended80 v, int decimals) {
  try {
    return RoundedText(v, decimals);
  } catch (const EMathError&) {
    return NumberToText(v);
  }
}

// Brew-day decimals.
constexpr int kMgPerLitre = 0;
constexpr int kRatio = 2;
constexpr int kMeq = 2;
constexpr int kPercentDecimals = 1;
constexpr int kPh = 2;
constexpr int kMl = 1;
constexpr int kWeight = 2;

enum class Range { kAmount, kPercent, kPh, kColour };

class Run {
 public:
  Run(const ChemistryInputs& in, const MainQuantities& main, ChemistryScope scope,
      ChemistryResults& out)
      : in_(in), main_(main), scope_(scope), out_(out) {}

  void Compute();

 private:
  void Message(FieldRef field, Severity severity, std::string text) {
    out_.messages.push_back({severity, field, std::move(text)});
  }

  // A typed number, checked against its range; empty with a message on its field otherwise.
  Known Read(FieldRef field, std::string_view text, Range range) {
    // Most of a brew's texts are "0" (the salts and acids not used): +0, in every range, without
    // the parse.
    if (text == "0") return Known::Of(kZero);
    Extended80 v;
    try {
      v = TextToNumber(text);
    } catch (const EConvertError& failure) {
      Message(field, Severity::kFault, std::string(failure.Message()));
      return Known::Lacking(FieldName(field));
    }
    if (range == Range::kPercent && (Less(v, kZero) || Less(Exact(100), v))) {
      Message(field, Severity::kFault, "Must be between 0 and 100 %");
      return Known::Lacking(FieldName(field));
    }
    if (range == Range::kPh && (Less(v, kZero) || Less(Exact(14), v))) {
      Message(field, Severity::kFault, "A pH must be between 0 and 14");
      return Known::Lacking(FieldName(field));
    }
    if ((range == Range::kAmount || range == Range::kColour) && Less(v, kZero)) {
      Message(
          field, Severity::kFault,
          range == Range::kColour ? "A colour cannot be negative" : "An amount cannot be negative");
      return Known::Lacking(FieldName(field));
    }
    return Known::Of(v);
  }

  Known Volume(const std::optional<Extended80>& gallons, FieldKind kind, std::string_view name);
  void ReadInputs();
  void ComputeWater(Water water);
  void ComputeKettle();
  void ComputeBeer();
  void ComputeSparge();
  void ComputeAcidMaltForTarget();
  // A warning in out_.ranges for each of the ions outside its usual range.
  void CheckRanges(const ByIon<Known>& ions, FieldKind kind, Water water);
  // Returns the water's residual alkalinity, mEq/L.
  Known ComputeDerived(const ByIon<Known>& ions, const Known& acidMeqPerLitre, WaterProfile& out);
  void ComputeSourceBalance();
  void ComputeGrist();
  void ComputePh();

  // A result's figure: its value, every digit, and (unless only the batch's columns are wanted)
  // its brew-day text. Written into the figure in place, so that a results object used again (a
  // batch's rows) keeps its texts' storage rather than making new strings for every figure.
  void SetFigure(ShownValue& figure, const Known& v, int decimals) const {
    if (!v) {
      figure.value.reset();
      figure.full.clear();
      figure.brewDay.clear();
      return;
    }
    figure.value = v.value;
    char digits[kNumberTextCapacity];
    figure.full.assign(digits, WriteNumberText(*v, digits));
    if (scope_ == ChemistryScope::kEverything) {
      figure.brewDay = BrewDayText(*v, decimals);
    } else {
      figure.brewDay.clear();
    }
  }

  const ChemistryInputs& in_;
  const MainQuantities& main_;
  ChemistryScope scope_;
  ChemistryResults& out_;

  // Inputs as read.
  ByIon<Known> source_, second_;
  std::array<Known, 2> dilution_;
  std::array<BySalt<Known>, 2> grams_;
  std::array<std::array<Known, 2>, 2> acidMl_;
  std::array<Known, 2> strength_;
  Known acidMaltContent_;
  std::vector<Known> maltWeight_, maltColour_, maltDistilledPh_;
  Known targetPh_;
  std::array<Known, 2> litres_;
  // Intermediate values.
  std::array<ByIon<Known>, 2> water_;
  ByIon<Known> kettle_;
  BySalt<Known> kettleGrams_;
  Known sourcePh_, spargeTargetPh_;
  std::array<Known, 2> acidMeq_;  // acid mEq added to each water (acid malt apart)
  std::array<Known, 2> mmolPerMl_;
  Known gristKg_, gristPhValue_, acidMaltMeq_;
  // The mashed malts but the acid malt, for the acid malt the target needs in its place.
  Known otherKg_ = Known::Of(kZero), otherPhWeighted_ = Known::Of(kZero), gristAcidity_;
  Known acidMaltPh_;                     // the first acid malt's start pH; empty: none in the grist
  Known acidMaltKg_ = Known::Of(kZero);  // the acid malt in the mash
  Known mashResidual_;                   // the mash water's residual alkalinity, mEq/L
  bool specialty_ = false;               // a crystal/caramel or roasted malt weighs in the grist
};

Known Run::Volume(const std::optional<Extended80>& gallons, FieldKind kind, std::string_view name) {
  const FieldRef field{kind};
  if (!gallons) {
    Message(field, Severity::kFault, std::string(name) + " is not available from the main window");
    return Known::Lacking(FieldName(field), true);
  }
  const Known litres =
      Lift([](Extended80 g) { return UsToMetric(Measure::kGallons, g); }, Known::Of(*gallons));
  if (litres && Less(*litres, kZero)) {
    Message(field, Severity::kFault, std::string(name) + " is negative in the main window");
    return Known::Lacking(FieldName(field), true);
  }
  return litres;
}

void Run::ReadInputs() {
  for (const IonInfo& ion : kIons) {
    source_[Index(ion.ion)] =
        Read({FieldKind::kSourceIon, Water::kMash, static_cast<std::uint16_t>(ion.ion)},
             in_.source[Index(ion.ion)], Range::kAmount);
  }
  for (const IonInfo& ion : kIons) {
    second_[Index(ion.ion)] =
        Read({FieldKind::kSecondIon, Water::kMash, static_cast<std::uint16_t>(ion.ion)},
             in_.secondSource[Index(ion.ion)], Range::kAmount);
  }
  for (std::size_t a = 0; a < 2; ++a) {
    strength_[a] = Read({FieldKind::kAcidStrength, Water::kMash, static_cast<std::uint16_t>(a)},
                        in_.acidStrength[a], Range::kPercent);
    // Each water, the pH and the sparge ask for it: one density interpolation for them all.
    mmolPerMl_[a] =
        Lift([a](Extended80 s) { return AcidMmolPerMl(static_cast<Acid>(a), s); }, strength_[a]);
  }
  for (std::size_t w = 0; w < 2; ++w) {
    const auto water = static_cast<Water>(w);
    const WaterAdditions& add = in_.additions[w];
    dilution_[w] = Read({FieldKind::kDilution, water}, add.dilution, Range::kPercent);
    for (std::size_t s = 0; s < kSaltCount; ++s) {
      grams_[w][s] = Read({FieldKind::kSaltGrams, water, static_cast<std::uint16_t>(s)},
                          add.saltGrams[s], Range::kAmount);
    }
    for (std::size_t a = 0; a < 2; ++a) {
      acidMl_[w][a] = Read({FieldKind::kAcidMl, water, static_cast<std::uint16_t>(a)},
                           add.acidMl[a], Range::kAmount);
    }
  }
  acidMaltContent_ = Read({FieldKind::kAcidMaltContent}, in_.acidMaltContent, Range::kPercent);
  maltWeight_.reserve(in_.grist.size());
  maltColour_.reserve(in_.grist.size());
  maltDistilledPh_.reserve(in_.grist.size());
  for (std::size_t m = 0; m < in_.grist.size(); ++m) {
    const auto index = static_cast<std::uint16_t>(m);
    maltWeight_.push_back(
        Read({FieldKind::kMaltWeight, Water::kMash, index}, in_.grist[m].weight, Range::kAmount));
    maltColour_.push_back(
        Read({FieldKind::kMaltColour, Water::kMash, index}, in_.grist[m].colour, Range::kColour));
    // An empty measured pH is no measurement: the malt's line stands in for it.
    maltDistilledPh_.push_back(in_.grist[m].distilledPh.empty()
                                   ? Known{}
                                   : Read({FieldKind::kMaltDistilledPh, Water::kMash, index},
                                          in_.grist[m].distilledPh, Range::kPh));
  }
  targetPh_ = Read({FieldKind::kTargetPh}, in_.targetPh, Range::kPh);
  for (std::size_t s = 0; s < kSaltCount; ++s) {
    kettleGrams_[s] =
        Read({FieldKind::kKettleSaltGrams, Water::kMash, static_cast<std::uint16_t>(s)},
             in_.kettleSaltGrams[s], Range::kAmount);
  }
  // An empty source pH is a report without one: what needs it stays empty, with no fault.
  static const std::string noSourcePh = FieldName({FieldKind::kSourcePh});
  sourcePh_ = in_.sourcePh.empty() ? Known::Lacking(noSourcePh)
                                   : Read({FieldKind::kSourcePh}, in_.sourcePh, Range::kPh);
  // Boiling drives the CO2 off and changes the pH the report gives: the sparge pH, built on it,
  // would be the unboiled water's.
  if (sourcePh_ && in_.treatment != SourceTreatment::kNone) {
    sourcePh_ = Known::Lacking("a source pH of the water as it is before boiling only");
  }
  spargeTargetPh_ = Read({FieldKind::kSpargeTargetPh}, in_.spargeTargetPh, Range::kPh);
  litres_[0] = Volume(main_.mashWaterGallons, FieldKind::kMashWater, "Mash Water");
  litres_[1] = Volume(main_.spargeWaterGallons, FieldKind::kSpargeWater, "Sparge Water");
}

// Step 1 of a water: the source report with bicarbonate in mg/L.
ByIon<Known> SourceWithBicarbonate(const ByIon<Known>& source, AlkalinityForm form) {
  ByIon<Known> report = source;
  if (form == AlkalinityForm::kAsCalciumCarbonate) {
    report[Index(Ion::kBicarbonate)] =
        Lift([](Extended80 alk) { return alk * BicarbonatePerAlkalinity(); },
             source[Index(Ion::kBicarbonate)]);
  }
  return report;
}

// The source after its treatment. Boiled: bicarbonate above the floor leaves with calcium as chalk,
// one Ca for two HCO3, as far as the calcium goes (removed = min(HCO3 - floor, Ca x f), f =
// BicarbonatePerCalcium(); HCO3 the floor, Ca - removed / f; or, where the calcium runs out
// first, HCO3 - Ca x f and Ca 0);
// magnesium stays, its carbonate being far more soluble.
ByIon<Known> Treated(ByIon<Known> report, SourceTreatment treatment) {
  if (treatment == SourceTreatment::kNone) return report;
  Known& ca = report[Index(Ion::kCalcium)];
  Known& hco3 = report[Index(Ion::kBicarbonate)];
  if (!ca || !hco3) {
    const Known lacking = !ca ? ca : hco3;
    ca = hco3 = lacking;
    return report;
  }
  if (!Less(BoiledBicarbonateFloor(), *hco3)) return report;
  const Extended80 above = *hco3 - BoiledBicarbonateFloor();
  const Extended80 byCalcium = *ca * BicarbonatePerCalcium();
  if (Less(above, byCalcium)) {
    hco3 = Known::Of(BoiledBicarbonateFloor());
    ca = Known::Of(*ca - above / BicarbonatePerCalcium());
  } else {
    hco3 = Known::Of(*hco3 - byCalcium);
    ca = Known::Of(kZero);
  }
  return report;
}

void Run::ComputeWater(Water water) {
  const std::size_t w = static_cast<std::size_t>(water);
  const ByIon<Known> report =
      Treated(SourceWithBicarbonate(source_, in_.alkalinityForm), in_.treatment);
  // What the second water leaves of the source, (100 - share) / 100, and its own part, share /
  // 100.
  const Known keep =
      Lift([](Extended80 share) { return (Exact(100) - share) / Exact(100); }, dilution_[w]);
  const Known part = Lift([](Extended80 share) { return share / Exact(100); }, dilution_[w]);
  const Known& litres = litres_[w];
  const bool noWater = litres && Extended80IsZero(*litres);
  for (std::size_t i = 0; i < kIonCount; ++i) {
    const auto ion = static_cast<Ion>(i);
    // The mg that the salts carrying this ion add, in table order.
    Known added = Known::Of(kZero);
    bool first = true;
    for (const SaltInfo& salt : kSalts) {
      if (salt.ions[i] == 0) continue;
      const Known& grams = grams_[w][Index(salt.salt)];
      // No salt adds nothing: 0 x f is +0, and a sum's +0 term leaves it as it was, bit for bit.
      if (grams && Extended80IsZero(*grams)) continue;
      const Known mg = Lift([&](Extended80 g) { return g * IonMgPerGram(salt.salt, ion); }, grams);
      added = first ? mg : Lift([](Extended80 a, Extended80 b) { return a + b; }, added, mg);
      first = false;
    }
    if (noWater) {
      water_[w][i] = Known::Lacking(
          FieldName({w == 0 ? FieldKind::kMashWater : FieldKind::kSpargeWater}) + " above 0 L",
          true);
      continue;
    }
    // The second water's ion adds second x part; an ion it lacks (distilled or RO water) adds
    // nothing, so that the blend with it is the dilution as it always was, bit for bit, and a
    // water that takes none of it does not need its report.
    const Known& second = second_[i];
    const Known blended =
        ((second && Extended80IsZero(*second)) || (part && Extended80IsZero(*part)))
            ? Lift([](Extended80 source, Extended80 k) { return source * k; }, report[i], keep)
            : Lift([](Extended80 source, Extended80 k, Extended80 s,
                      Extended80 p) { return source * k + s * p; },
                   report[i], keep, second, part);
    water_[w][i] = Lift([](Extended80 b, Extended80 mg, Extended80 v) { return b + mg / v; },
                        blended, added, litres);
  }
  if (noWater) {
    for (std::size_t s = 0; s < kSaltCount; ++s) {
      if (grams_[w][s] && !Extended80IsZero(*grams_[w][s])) {
        Message({FieldKind::kSaltGrams, water, static_cast<std::uint16_t>(s)}, Severity::kFault,
                "There is no water to dissolve it in");
      }
    }
  }
  // Chalk does not dissolve in water without CO2 beyond its solubility.
  const Known& chalk = grams_[w][Index(Salt::kChalk)];
  const Known chalkMgPerLitre =
      Lift([](Extended80 g, Extended80 v) { return g * Exact(1000) / v; }, chalk, litres);
  if (chalkMgPerLitre && Less(ChalkSolubility(), *chalkMgPerLitre)) {
    Message({FieldKind::kSaltGrams, water, static_cast<std::uint16_t>(Salt::kChalk)},
            Severity::kWarning,
            "Chalk beyond " + NumberToText(ChalkSolubility()) +
                " mg/L does not dissolve without CO2: it will not all dissolve");
  }
  // The water's liquid acids, mmol (= mEq): mL x mmol per mL at the acid's strength.
  Known acid = Known::Of(kZero);
  for (std::size_t a = 0; a < 2; ++a) {
    const Known& ml = acidMl_[w][a];
    Known mmol;
    if (ml && Extended80IsZero(*ml)) {
      mmol = Known::Of(kZero);  // no acid needs no strength
    } else {
      mmol = Lift([](Extended80 amount, Extended80 perMl) { return amount * perMl; }, ml,
                  mmolPerMl_[a]);
    }
    acid = Lift([](Extended80 x, Extended80 y) { return x + y; }, acid, mmol);
  }
  acidMeq_[w] = acid;
  const Known acidPerLitre =
      noWater ? water_[w][0] : Lift([](Extended80 x, Extended80 v) { return x / v; }, acid, litres);
  const Known residual = ComputeDerived(water_[w], acidPerLitre, w == 0 ? out_.mash : out_.sparge);
  if (w == 0) mashResidual_ = residual;
}

void Run::ComputeKettle() {
  ByIon<Known> kettle;
  const Known& vm = litres_[0];
  const Known& vs = litres_[1];
  const bool noSparge = vs && Extended80IsZero(*vs);
  for (std::size_t i = 0; i < kIonCount; ++i) {
    kettle[i] = noSparge ? water_[0][i]
                         : Lift([](Extended80 cm, Extended80 m, Extended80 cs,
                                   Extended80 s) { return (cm * m + cs * s) / (m + s); },
                                water_[0][i], vm, water_[1][i], vs);
  }
  const Known acid =
      Lift([](Extended80 m, Extended80 s, Extended80 a, Extended80 b) { return (m + s) / (a + b); },
           acidMeq_[0], acidMeq_[1], vm, vs);
  ComputeDerived(kettle, acid, out_.kettle);
  kettle_ = kettle;
}

void Run::ComputeBeer() {
  const auto litres = [](const std::optional<Extended80>& quarts) {
    return quarts ? Known::Of(UsToMetric(Measure::kQuarts, *quarts))
                  : Known::Lacking("the main window's boil volumes", true);
  };
  const Known into = litres(main_.boilStartQuarts);
  const Known after = litres(main_.knockOutQuarts);
  const bool noBeer = after && !Less(kZero, *after);
  ByIon<Known> beer;
  for (std::size_t i = 0; i < kIonCount; ++i) {
    const auto ion = static_cast<Ion>(i);
    // The kettle salts' mg of this ion, in table order, as for a water.
    Known added = Known::Of(kZero);
    for (const SaltInfo& salt : kSalts) {
      if (salt.ions[i] == 0) continue;
      added = Lift([&](Extended80 a, Extended80 g) { return a + g * IonMgPerGram(salt.salt, ion); },
                   added, kettleGrams_[Index(salt.salt)]);
    }
    beer[i] = noBeer ? Known::Lacking("a volume after the boil above 0", true)
                     : Lift([](Extended80 kettle, Extended80 in, Extended80 out,
                               Extended80 mg) { return kettle * in / out + mg / out; },
                            kettle_[i], into, after, added);
  }
  ComputeDerived(beer, Known::Of(kZero), out_.beer);
  CheckRanges(beer, FieldKind::kBeerIon, Water::kMash);
}

void Run::CheckRanges(const ByIon<Known>& ions, FieldKind kind, Water water) {
  for (std::size_t i = 0; i < kIonCount; ++i) {
    if (!ions[i]) continue;
    const UsualRange range = kUsualRanges[i];
    const bool low = Less(*ions[i], Exact(range.low));
    const bool high = Less(Exact(range.high), *ions[i]);
    if (!low && !high) continue;
    out_.ranges.push_back({Severity::kWarning,
                           {kind, water, static_cast<std::uint16_t>(i)},
                           RoundedText(*ions[i], kMgPerLitre) + " mg/L is " +
                               (low ? "below" : "above") + " the usual " +
                               std::to_string(range.low) + " to " + std::to_string(range.high) +
                               " mg/L"});
  }
}

Known Run::ComputeDerived(const ByIon<Known>& ions, const Known& acidMeqPerLitre,
                          WaterProfile& out) {
  for (std::size_t i = 0; i < kIonCount; ++i) SetFigure(out.ions[i], ions[i], kMgPerLitre);
  const Known& ca = ions[Index(Ion::kCalcium)];
  const Known& mg = ions[Index(Ion::kMagnesium)];
  const Known& so4 = ions[Index(Ion::kSulfate)];
  const Known& cl = ions[Index(Ion::kChloride)];
  const Known& hco3 = ions[Index(Ion::kBicarbonate)];
  const Known caMeq = Lift([](Extended80 c) { return c * MeqPerMg(Ion::kCalcium); }, ca);
  const Known mgMeq = Lift([](Extended80 m) { return m * MeqPerMg(Ion::kMagnesium); }, mg);
  const Known alkMeq = Lift([](Extended80 h) { return h * MeqPerMg(Ion::kBicarbonate); }, hco3);
  SetFigure(out.sulfateToChloride,
            (cl && Extended80IsZero(*cl))
                ? Known::Lacking("chloride above 0 mg/L")
                : Lift([](Extended80 s, Extended80 c) { return s / c; }, so4, cl),
            kRatio);
  SetFigure(out.hardness,
            Lift([](Extended80 c, Extended80 m) { return (c + m) * CaCO3PerMeq(); }, caMeq, mgMeq),
            kMgPerLitre);
  SetFigure(out.alkalinity, Lift([](Extended80 a) { return a * CaCO3PerMeq(); }, alkMeq),
            kMgPerLitre);
  SetFigure(out.alkalinityAfterAcids,
            Lift([](Extended80 a, Extended80 acid) { return (a - acid) * CaCO3PerMeq(); }, alkMeq,
                 acidMeqPerLitre),
            kMgPerLitre);
  const Known ra =
      Lift([](Extended80 a, Extended80 c,
              Extended80 m) { return a - (c / KolbachCalcium() + m / KolbachMagnesium()); },
           alkMeq, caMeq, mgMeq);
  SetFigure(out.residualMeq, ra, kMeq);
  SetFigure(out.residualCaCO3, Lift([](Extended80 r) { return r * CaCO3PerMeq(); }, ra),
            kMgPerLitre);
  return ra;
}

void Run::ComputeSourceBalance() {
  const ByIon<Known> report = SourceWithBicarbonate(source_, in_.alkalinityForm);
  Known cations = Known::Of(kZero), anions = Known::Of(kZero);
  for (const IonInfo& ion : kIons) {
    const Known meq =
        Lift([&](Extended80 c) { return c * MeqPerMg(ion.ion); }, report[Index(ion.ion)]);
    Known& sum = ion.cation ? cations : anions;
    sum = Lift([](Extended80 a, Extended80 b) { return a + b; }, sum, meq);
  }
  SetFigure(out_.cations, cations, kMeq);
  SetFigure(out_.anions, anions, kMeq);
  const bool empty = cations && anions && Extended80IsZero(*cations) && Extended80IsZero(*anions);
  const Known balance =
      empty ? Known::Lacking("a source report")
            : Lift([](Extended80 c, Extended80 a) { return (c - a) / (c + a) * Exact(100); },
                   cations, anions);
  SetFigure(out_.ionBalance, balance, kPercentDecimals);
  if (balance && Less(Exact(10), Extended80Abs(*balance))) {
    Message({FieldKind::kSourceReport}, Severity::kWarning,
            "Cations " + BrewDayText(*cations, kMeq) + " mEq/L and anions " +
                BrewDayText(*anions, kMeq) + " mEq/L differ by " +
                RoundedText(Extended80Abs(*balance), kPercentDecimals) +
                " %: the report is mistyped or incomplete");
  }
}

void Run::ComputeGrist() {
  if (in_.grist.empty()) {
    Message({FieldKind::kGrist}, Severity::kFault, "No grist: enter at least one malt");
    return;
  }
  const bool metric = main_.units == UnitSystem::kMetric;
  Known typed = Known::Of(kZero), kg = typed, phWeighted = typed, acidity = typed,
        acidMaltKg = typed;
  for (std::size_t m = 0; m < in_.grist.size(); ++m) {
    const MaltInput& malt = in_.grist[m];
    const Known& weight = maltWeight_[m];
    auto add = [](Extended80 a, Extended80 b) { return a + b; };
    auto addProduct = [](Extended80 s, Extended80 w, Extended80 p) { return s + w * p; };
    typed = Lift(add, typed, weight);
    // A malt steeped apart or added late weighs in the grist but not in the mash pH.
    if (malt.stage == MaltStage::kLate) continue;
    const Known weightKg = Lift(
        [metric](Extended80 w) { return metric ? w : UsToMetric(Measure::kPounds, w); }, weight);
    const bool measured = !malt.distilledPh.empty();
    const Known lovibond =
        Lift([&malt](Extended80 c) { return Lovibond(c, malt.colourUnit); }, maltColour_[m]);
    // A measured distilled-water pH already holds the malt's own acid.
    const Known ph =
        measured ? maltDistilledPh_[m]
                 : Lift([&malt](Extended80 l) { return MaltStartPh(malt.kind, l); }, lovibond);
    const Known mEqPerKg =
        measured ? Known::Of(kZero)
                 : Lift([&malt](Extended80 l) { return MaltAcidity(malt.kind, l); }, lovibond);
    kg = Lift(add, kg, weightKg);
    phWeighted = Lift(addProduct, phWeighted, weightKg, ph);
    acidity = Lift(addProduct, acidity, weightKg, mEqPerKg);
    if ((malt.kind == MaltKind::kCrystal || malt.kind == MaltKind::kRoasted) && weight &&
        !Extended80IsZero(*weight)) {
      specialty_ = true;
    }
    if (malt.kind == MaltKind::kAcidulated) {
      acidMaltKg = Lift(add, acidMaltKg, weightKg);
      if (!acidMaltPh_) acidMaltPh_ = ph;
    } else {
      otherKg_ = Lift(add, otherKg_, weightKg);
      otherPhWeighted_ = Lift(addProduct, otherPhWeighted_, weightKg, ph);
    }
  }
  gristAcidity_ = acidity;
  acidMaltKg_ = acidMaltKg;
  SetFigure(out_.gristWeight, typed, kWeight);
  if (kg && Extended80IsZero(*kg)) {
    const bool anyLate = std::any_of(in_.grist.begin(), in_.grist.end(), [](const MaltInput& m) {
      return m.stage == MaltStage::kLate;
    });
    Message({FieldKind::kGrist}, Severity::kFault,
            anyLate ? "No grist in the mash: the mashed malts' weights add up to 0"
                    : "No grist: the malt weights add up to 0");
    return;
  }
  gristKg_ = kg;
  // The grist's start pH, less the specialty malts' acid over the grist's buffer.
  gristPhValue_ = Lift([](Extended80 s, Extended80 a,
                          Extended80 w) { return s / w - a / (GristBufferCapacity() * w); },
                       phWeighted, acidity, kg);
  SetFigure(out_.gristPh, gristPhValue_, kPh);
  // Acid malt's lactic acid: kg x 1000 g, at its content.
  if (acidMaltKg && Extended80IsZero(*acidMaltKg)) {
    acidMaltMeq_ = Known::Of(kZero);
  } else {
    acidMaltMeq_ = Lift(
        [](Extended80 w, Extended80 content) { return AcidMaltMmol(w * Exact(1000), content); },
        acidMaltKg, acidMaltContent_);
  }
  // The grist against the main window's Grain Bill, in the window's units.
  if (main_.grainBillPounds && typed) {
    const Known bill =
        Lift([metric](Extended80 lb) { return metric ? UsToMetric(Measure::kPounds, lb) : lb; },
             Known::Of(*main_.grainBillPounds));
    const Known off =
        Lift([](Extended80 t, Extended80 b) { return Extended80Abs(t - b); }, typed, bill);
    const Known allowed = Lift([](Extended80 b) { return b * Exact(2) / Exact(100); }, bill);
    if (off && allowed && Less(*allowed, *off)) {
      const std::string unit = metric ? " kg" : " lb";
      Message({FieldKind::kGrist}, Severity::kWarning,
              "The grist weighs " + RoundedText(*typed, kWeight) + unit +
                  ", the main window's Grain Bill " + RoundedText(*bill, kWeight) + unit);
    }
  }
}

void Run::ComputePh() {
  const Known& litres = litres_[0];
  const Known& ra = mashResidual_;
  const Known buffer = Lift([](Extended80 w) { return GristBufferCapacity() * w; }, gristKg_);
  // The water's residual alkalinity in mEq less the mash acids, over the grist's buffer.
  const Known acids =
      Lift([](Extended80 a, Extended80 b) { return a + b; }, acidMeq_[0], acidMaltMeq_);
  const Known alkalinity = Lift([](Extended80 v, Extended80 r) { return v * r; }, litres, ra);
  SetFigure(out_.mashPh,
            Lift([](Extended80 di, Extended80 alk, Extended80 acid,
                    Extended80 b) { return di + (alk - acid) / b; },
                 gristPhValue_, alkalinity, acids, buffer),
            kPh);
  // Pale grists held within 0.2 of measured mashes; the one measured dark mash was 0.39 off, so a
  // grist with crystal or roasted malt claims 0.5 (docs/water-chemistry.md, "What the estimate
  // can and cannot tell").
  const Known error = Known::Of(Exact(specialty_ ? 5 : 2) / Exact(10));
  SetFigure(out_.mashPhError, out_.mashPh ? error : Known::Lacking("the mash pH"), kPh);
  // Each acid's figure is what to add on top of every acid typed, so that the brewer adds the
  // figure as it stands, whichever acid it is: the mEq still missing to the target over the
  // acid's mmol per mL. The acid alone in place of its typed amount (the mEq less the other
  // acids) tells whether that acid can reach the target at all.
  const Known missing = Lift([](Extended80 di, Extended80 alk, Extended80 acid, Extended80 b,
                                Extended80 target) { return alk - acid + b * (di - target); },
                             gristPhValue_, alkalinity, acids, buffer, targetPh_);
  // The mEq still missing with no acid at all: below zero, the water and grist alone are below
  // the target.
  const Known noAcid = Lift([](Extended80 m, Extended80 acid) { return m + acid; }, missing, acids);
  for (std::size_t a = 0; a < 2; ++a) {
    const Known& perMl = mmolPerMl_[a];
    const Known ownMeq =
        Lift([](Extended80 ml, Extended80 p) { return ml * p; }, acidMl_[0][a],
             (acidMl_[0][a] && Extended80IsZero(*acidMl_[0][a])) ? Known::Of(kZero) : perMl);
    const Known alone = Lift([](Extended80 m, Extended80 own) { return m + own; }, missing, ownMeq);
    if (!alone || !perMl) continue;
    if (Extended80IsZero(*perMl)) {
      Message({FieldKind::kAcidStrength, Water::kMash, static_cast<std::uint16_t>(a)},
              Severity::kFault, "An acid of strength 0 cannot reach the target pH");
      continue;
    }
    const char* name = a == 0 ? "lactic" : "phosphoric";
    if (Less(*alone, kZero)) {
      // Below the target with none of this acid: a fault only where the water and grist alone
      // are below it. Where the other acids typed take it there, the mash is the brewer's to
      // have, and this acid simply has nothing to add.
      if (noAcid && !Less(*noAcid, kZero)) {
        Message({FieldKind::kTargetPh}, Severity::kWarning,
                std::string("The acids typed take the mash below this target: no ") + name +
                    " acid to add");
        continue;
      }
      Message({FieldKind::kTargetPh}, Severity::kFault,
              std::string(a == 0 ? "Lactic" : "Phosphoric") +
                  " acid cannot reach this target: the mash is below it without that acid");
      continue;
    }
    if (Less(*missing, kZero)) {
      // More of this acid was typed than the target needs: say what it takes in all.
      const Known inAll = Lift([](Extended80 n, Extended80 p) { return n / p; }, alone, perMl);
      if (inAll) {
        Message({FieldKind::kTargetPh}, Severity::kWarning,
                "The acids typed take the mash below this target: " + RoundedText(*inAll, kMl) +
                    " mL of " + name + " acid in all, with the others as typed, reaches it");
      }
      continue;
    }
    SetFigure(out_.acidForTarget[a],
              Lift([](Extended80 n, Extended80 p) { return n / p; }, missing, perMl), kMl);
  }
}

// The acid malt to add to the grist's own that brings the mash to the target pH: in all, w kg at
// start pH pa and q mmol of lactic acid per kg makes the estimate (S + w (B pa - q)) / (B (K +
// w)), so w = (T B K - S) / (B (pa - T) - q), with K and S = B x sum kg x pH - acidity + litres x
// RA - liquid acids over the other mashed malts; the figure is w less the acid malt mashed.
void Run::ComputeAcidMaltForTarget() {
  const Known buffer = Known::Of(GristBufferCapacity());
  // An acid malt not in the grist starts on the base line at Weyermann's nominal 2.25 °L.
  const Known pa = acidMaltPh_
                       ? acidMaltPh_
                       : Known::Of(MaltStartPh(MaltKind::kAcidulated, Exact(225) / Exact(100)));
  const Known q = Lift([](Extended80 c) { return AcidMaltMmol(Exact(1000), c); }, acidMaltContent_);
  const Known alkalinity =
      Lift([](Extended80 v, Extended80 r) { return v * r; }, litres_[0], mashResidual_);
  const Known sum = Lift([](Extended80 b, Extended80 p, Extended80 acidity, Extended80 alk,
                            Extended80 acids) { return b * p - acidity + alk - acids; },
                         buffer, otherPhWeighted_, gristAcidity_, alkalinity, acidMeq_[0]);
  const Known inAll =
      Lift([](Extended80 t, Extended80 b, Extended80 k, Extended80 s, Extended80 p,
              Extended80 mmol) { return (t * b * k - s) / (b * (p - t) - mmol) * Exact(1000); },
           targetPh_, buffer, otherKg_, sum, pa, q);
  const Known grams = Lift([](Extended80 all, Extended80 kg) { return all - kg * Exact(1000); },
                           inAll, acidMaltKg_);
  if (!grams || Extended80Sign(*grams) || !gristPhValue_) return;  // acid malt only lowers the pH
  SetFigure(out_.acidMaltForTarget, grams, kMl);
}

// The sparge water's pH after its acids and the acid for its target, from the carbonate system at
// the source's pH: its alkalinity fixes its total carbonate there, which the acids do not change.
void Run::ComputeSparge() {
  const Known& litres = litres_[1];
  if (litres && Extended80IsZero(*litres)) return;  // no sparge water
  const Known alkalinity = Lift([](Extended80 h) { return h * MeqPerMg(Ion::kBicarbonate); },
                                water_[1][Index(Ion::kBicarbonate)]);
  const Known carbonate = Lift(TotalCarbonate, alkalinity, sourcePh_);
  const Known acidPerLitre =
      Lift([](Extended80 acid, Extended80 v) { return acid / v; }, acidMeq_[1], litres);
  SetFigure(out_.spargePh,
            Lift([](Extended80 c, Extended80 alk,
                    Extended80 acid) { return PhAtAlkalinity(c, alk - acid); },
                 carbonate, alkalinity, acidPerLitre),
            kPh);
  // What an acid must take, mEq: the alkalinity above the target's, over the sparge litres.
  const Known toTarget =
      Lift([](Extended80 alk, Extended80 c, Extended80 target,
              Extended80 v) { return (alk - CarbonateAlkalinity(c, target)) * v; },
           alkalinity, carbonate, spargeTargetPh_, litres);
  // As in the mash, each figure comes on top of the acids typed for the sparge.
  const Known missing =
      Lift([](Extended80 need, Extended80 acid) { return need - acid; }, toTarget, acidMeq_[1]);
  for (std::size_t a = 0; a < 2; ++a) {
    const Known& perMl = mmolPerMl_[a];
    const Known& ml = acidMl_[1][a];
    const Known own = (ml && Extended80IsZero(*ml))
                          ? Known::Of(kZero)
                          : Lift([](Extended80 m, Extended80 p) { return m * p; }, ml, perMl);
    const Known alone = Lift([](Extended80 m, Extended80 mine) { return m + mine; }, missing, own);
    if (!alone || !perMl || Extended80IsZero(*perMl)) continue;
    const char* name = a == 0 ? "lactic" : "phosphoric";
    if (Less(*alone, kZero)) {
      Message({FieldKind::kSpargeTargetPh}, Severity::kWarning,
              std::string("The sparge water is below this pH without ") + name + " acid");
      continue;
    }
    if (Less(*missing, kZero)) {
      const Known inAll = Lift([](Extended80 n, Extended80 p) { return n / p; }, alone, perMl);
      if (inAll) {
        Message({FieldKind::kSpargeTargetPh}, Severity::kWarning,
                "The acids typed take the sparge water below this pH: " + RoundedText(*inAll, kMl) +
                    " mL of " + name + " acid in all, with the others as typed, reaches it");
      }
      continue;
    }
    SetFigure(out_.spargeAcid[a],
              Lift([](Extended80 n, Extended80 p) { return n / p; }, missing, perMl), kMl);
  }
}

void Run::Compute() {
  ReadInputs();
  ComputeSourceBalance();
  ComputeWater(Water::kMash);
  ComputeWater(Water::kSparge);
  ComputeKettle();
  const bool everything = scope_ == ChemistryScope::kEverything;
  if (everything) {
    CheckRanges(water_[0], FieldKind::kWaterIon, Water::kMash);
    if (litres_[1] && Less(kZero, *litres_[1])) {
      CheckRanges(water_[1], FieldKind::kWaterIon, Water::kSparge);
    }
    ComputeBeer();
  }
  ComputeGrist();
  ComputePh();
  if (everything) {
    ComputeAcidMaltForTarget();
    ComputeSparge();
  }
}

}  // namespace

MainQuantities FromHeld(const HeldQuantities& held, UnitSystem units) {
  MainQuantities main;
  main.mashWaterGallons = held.Of(ResultField::kMashWater);
  main.spargeWaterGallons = held.Of(ResultField::kSpargeWater);
  main.grainBillPounds = held.Of(InputField::kGrainBill);
  // The main window's volumes run back from the keg: "after evaporation" is the wort the boil
  // starts with, "after boiler loss" the cooled wort at knock-out.
  main.boilStartQuarts = held.Of(ResultField::kAfterEvaporation);
  main.knockOutQuarts = held.Of(ResultField::kAfterBoiler);
  main.units = units;
  return main;
}

const FieldMessage* ChemistryResults::MessageFor(FieldRef field) const {
  for (const FieldMessage& message : messages) {
    if (message.about == field) return &message;
  }
  return nullptr;
}

bool ChemistryResults::HasFault() const {
  for (const FieldMessage& message : messages) {
    if (message.severity == Severity::kFault) return true;
  }
  return false;
}

namespace {

// Every figure of the results: those a run leaves unset (a step that returns early) must not keep
// the previous run's.
void ClearFigures(ChemistryResults& r) {
  const auto clear = [](ShownValue& figure) {
    figure.value.reset();
    figure.full.clear();
    figure.brewDay.clear();
  };
  for (WaterProfile* profile : {&r.mash, &r.sparge, &r.kettle, &r.beer}) {
    for (ShownValue& ion : profile->ions) clear(ion);
    for (ShownValue* figure :
         {&profile->sulfateToChloride, &profile->hardness, &profile->alkalinity,
          &profile->alkalinityAfterAcids, &profile->residualMeq, &profile->residualCaCO3}) {
      clear(*figure);
    }
  }
  for (ShownValue* figure : {&r.cations, &r.anions, &r.ionBalance, &r.gristWeight, &r.gristPh,
                             &r.mashPh, &r.mashPhError, &r.acidMaltForTarget, &r.spargePh}) {
    clear(*figure);
  }
  for (ShownValue& figure : r.acidForTarget) clear(figure);
  for (ShownValue& figure : r.spargeAcid) clear(figure);
  r.messages.clear();
  r.ranges.clear();
}

}  // namespace

void ComputeChemistry(const ChemistryInputs& inputs, const MainQuantities& main,
                      ChemistryScope scope, ChemistryResults& results) {
  ClearFigures(results);
  Run run(inputs, main, scope, results);
  try {
    run.Compute();
  } catch (const Exception& failure) {
    // Not reached: every step's faults are caught where they arise. Kept so that none escapes.
    results.messages.push_back(
        {Severity::kFault, {FieldKind::kSourceReport}, std::string(failure.Message())});
  }
}

ChemistryResults ComputeChemistry(const ChemistryInputs& inputs, const MainQuantities& main,
                                  ChemistryScope scope) {
  ChemistryResults results;
  ComputeChemistry(inputs, main, scope, results);
  return results;
}

}  // namespace hopvale::chemistry
