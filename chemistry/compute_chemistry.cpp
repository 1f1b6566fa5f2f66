// ComputeChemistry: reads every input, then computes the results in the documented order. Each
// value is held as std::optional: an input that cannot be used is empty, and so is every result
// that needs it, while the others are computed as usual.
#include <string>
#include <string_view>
#include <utility>

#include "calc/errors.h"
#include "calc/number_text.h"
#include "calc/rounded_text.h"
#include "calc/unit_conversion.h"
#include "chemistry/chemistry_results.h"
#include "chemistry/water_factors.h"

namespace hopvale::chemistry {

namespace {

using Value = std::optional<Extended80>;

constexpr Extended80 Exact(std::uint64_t v) {
  return Extended80FromUint64(v);
}
const Extended80 kZero{};

bool Less(Extended80 a, Extended80 b) {
  return !Extended80LessEqual(b, a);
}

// f of the values when all are there and the arithmetic does not fault; else empty.
template <class F, class... A>
Value Lift(F f, const A&... a) {
  if ((!a.has_value() || ...)) return std::nullopt;
  try {
    return f(*a...);
  } catch (const EMathError&) {
    return std::nullopt;
  }
}

Figure MakeFigure(const Value& v, int decimals) {
  Figure figure;
  if (!v) return figure;
  figure.value = v;
  figure.full = NumberToText(*v);
  try {
    figure.brewDay = RoundedText(*v, decimals);
  } catch (const EMathError&) {
    figure.brewDay = figure.full;
  }
  return figure;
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
  Run(const ChemistryInputs& in, const MainQuantities& main, ChemistryResults& out)
      : in_(in), main_(main), out_(out) {}

  void Compute();

 private:
  void Message(FieldRef field, Severity severity, std::string text) {
    out_.messages.push_back({field, severity, std::move(text)});
  }

  // A typed number, checked against its range; empty with a message on its field otherwise.
  Value Read(FieldRef field, std::string_view text, Range range) {
    Extended80 v;
    try {
      v = TextToNumber(text);
    } catch (const EConvertError& failure) {
      Message(field, Severity::kFault, std::string(failure.Message()));
      return std::nullopt;
    }
    if (range == Range::kPercent && (Less(v, kZero) || Less(Exact(100), v))) {
      Message(field, Severity::kFault, "Must be between 0 and 100 %");
      return std::nullopt;
    }
    if (range == Range::kPh && (Less(v, kZero) || Less(Exact(14), v))) {
      Message(field, Severity::kFault, "A pH must be between 0 and 14");
      return std::nullopt;
    }
    if ((range == Range::kAmount || range == Range::kColour) && Less(v, kZero)) {
      Message(
          field, Severity::kFault,
          range == Range::kColour ? "A colour cannot be negative" : "An amount cannot be negative");
      return std::nullopt;
    }
    return v;
  }

  Value Volume(const std::optional<Extended80>& gallons, FieldKind kind, std::string_view name);
  void ReadInputs();
  void ComputeWater(Water water);
  void ComputeKettle();
  void ComputeDerived(const ByIon<Value>& ions, const Value& acidMeqPerLitre, WaterProfile& out);
  void ComputeSourceBalance();
  void ComputeGrist();
  void ComputePh();

  const ChemistryInputs& in_;
  const MainQuantities& main_;
  ChemistryResults& out_;

  // Inputs as read.
  ByIon<Value> source_;
  std::array<Value, 2> dilution_;
  std::array<BySalt<Value>, 2> grams_;
  std::array<std::array<Value, 2>, 2> acidMl_;
  std::array<Value, 2> strength_;
  Value acidMaltContent_;
  std::vector<Value> maltWeight_, maltColour_;
  Value targetPh_;
  std::array<Value, 2> litres_;
  // Intermediate values.
  std::array<ByIon<Value>, 2> water_;
  std::array<Value, 2> acidMeq_;  // acid mEq added to each water (acid malt apart)
  std::array<Value, 2> mmolPerMl_;
  Value gristKg_, gristPhValue_, acidMaltMeq_;
  bool specialty_ = false;  // a crystal/caramel or roasted malt weighs in the grist
};

Value Run::Volume(const std::optional<Extended80>& gallons, FieldKind kind, std::string_view name) {
  const FieldRef field{kind};
  if (!gallons) {
    Message(field, Severity::kFault, std::string(name) + " is not available from the main window");
    return std::nullopt;
  }
  const Value litres = Lift([](Extended80 g) { return UsToMetric(Measure::kGallons, g); }, gallons);
  if (litres && Less(*litres, kZero)) {
    Message(field, Severity::kFault, std::string(name) + " is negative in the main window");
    return std::nullopt;
  }
  return litres;
}

void Run::ReadInputs() {
  for (const IonInfo& ion : kIons) {
    source_[Index(ion.ion)] =
        Read({FieldKind::kSourceIon, Water::kMash, static_cast<std::uint16_t>(ion.ion)},
             in_.source[Index(ion.ion)], Range::kAmount);
  }
  for (std::size_t a = 0; a < 2; ++a) {
    strength_[a] = Read({FieldKind::kAcidStrength, Water::kMash, static_cast<std::uint16_t>(a)},
                        in_.acidStrength[a], Range::kPercent);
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
  for (std::size_t m = 0; m < in_.grist.size(); ++m) {
    const auto index = static_cast<std::uint16_t>(m);
    maltWeight_.push_back(
        Read({FieldKind::kMaltWeight, Water::kMash, index}, in_.grist[m].weight, Range::kAmount));
    maltColour_.push_back(
        Read({FieldKind::kMaltColour, Water::kMash, index}, in_.grist[m].colour, Range::kColour));
  }
  targetPh_ = Read({FieldKind::kTargetPh}, in_.targetPh, Range::kPh);
  litres_[0] = Volume(main_.mashWaterGallons, FieldKind::kMashWater, "Mash Water");
  litres_[1] = Volume(main_.spargeWaterGallons, FieldKind::kSpargeWater, "Sparge Water");
}

// Step 1 of a water: the source report with bicarbonate in mg/L.
ByIon<Value> SourceWithBicarbonate(const ByIon<Value>& source, AlkalinityForm form) {
  ByIon<Value> report = source;
  if (form == AlkalinityForm::kAsCalciumCarbonate) {
    report[Index(Ion::kBicarbonate)] =
        Lift([](Extended80 alk) { return alk * BicarbonatePerAlkalinity(); },
             source[Index(Ion::kBicarbonate)]);
  }
  return report;
}

void Run::ComputeWater(Water water) {
  const std::size_t w = static_cast<std::size_t>(water);
  const ByIon<Value> report = SourceWithBicarbonate(source_, in_.alkalinityForm);
  // What the distilled or RO water leaves of the source: (100 - share) / 100.
  const Value keep =
      Lift([](Extended80 share) { return (Exact(100) - share) / Exact(100); }, dilution_[w]);
  const Value& litres = litres_[w];
  const bool noWater = litres && Extended80IsZero(*litres);
  for (std::size_t i = 0; i < kIonCount; ++i) {
    const auto ion = static_cast<Ion>(i);
    // The mg that the salts carrying this ion add, in table order.
    Value added = kZero;
    bool first = true;
    for (const SaltInfo& salt : kSalts) {
      if (salt.ions[i] == 0) continue;
      const Value& grams = grams_[w][Index(salt.salt)];
      const Value mg = Lift([&](Extended80 g) { return g * IonMgPerGram(salt.salt, ion); }, grams);
      added = first ? mg : Lift([](Extended80 a, Extended80 b) { return a + b; }, added, mg);
      first = false;
    }
    if (noWater) {
      water_[w][i] = std::nullopt;
      continue;
    }
    water_[w][i] = Lift([](Extended80 source, Extended80 k, Extended80 mg,
                           Extended80 v) { return source * k + mg / v; },
                        report[i], keep, added, litres);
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
  const Value& chalk = grams_[w][Index(Salt::kChalk)];
  const Value chalkMgPerLitre =
      Lift([](Extended80 g, Extended80 v) { return g * Exact(1000) / v; }, chalk, litres);
  if (chalkMgPerLitre && Less(ChalkSolubility(), *chalkMgPerLitre)) {
    Message({FieldKind::kSaltGrams, water, static_cast<std::uint16_t>(Salt::kChalk)},
            Severity::kWarning,
            "Chalk beyond " + NumberToText(ChalkSolubility()) +
                " mg/L does not dissolve without CO2: it will not all dissolve");
  }
  // The water's liquid acids, mmol (= mEq): mL x mmol per mL at the acid's strength.
  Value acid = kZero;
  for (std::size_t a = 0; a < 2; ++a) {
    const Value& ml = acidMl_[w][a];
    Value mmol;
    if (ml && Extended80IsZero(*ml)) {
      mmol = kZero;  // no acid needs no strength
    } else {
      mmol = Lift(
          [a](Extended80 amount, Extended80 strength) {
            return amount * AcidMmolPerMl(static_cast<Acid>(a), strength);
          },
          ml, strength_[a]);
    }
    acid = Lift([](Extended80 x, Extended80 y) { return x + y; }, acid, mmol);
  }
  acidMeq_[w] = acid;
  const Value acidPerLitre =
      noWater ? Value{} : Lift([](Extended80 x, Extended80 v) { return x / v; }, acid, litres);
  ComputeDerived(water_[w], acidPerLitre, w == 0 ? out_.mash : out_.sparge);
}

void Run::ComputeKettle() {
  ByIon<Value> kettle;
  const Value& vm = litres_[0];
  const Value& vs = litres_[1];
  const bool noSparge = vs && Extended80IsZero(*vs);
  for (std::size_t i = 0; i < kIonCount; ++i) {
    kettle[i] = noSparge ? water_[0][i]
                         : Lift([](Extended80 cm, Extended80 m, Extended80 cs,
                                   Extended80 s) { return (cm * m + cs * s) / (m + s); },
                                water_[0][i], vm, water_[1][i], vs);
  }
  const Value acid =
      Lift([](Extended80 m, Extended80 s, Extended80 a, Extended80 b) { return (m + s) / (a + b); },
           acidMeq_[0], acidMeq_[1], vm, vs);
  ComputeDerived(kettle, acid, out_.kettle);
}

void Run::ComputeDerived(const ByIon<Value>& ions, const Value& acidMeqPerLitre,
                         WaterProfile& out) {
  for (std::size_t i = 0; i < kIonCount; ++i) out.ions[i] = MakeFigure(ions[i], kMgPerLitre);
  const Value& ca = ions[Index(Ion::kCalcium)];
  const Value& mg = ions[Index(Ion::kMagnesium)];
  const Value& so4 = ions[Index(Ion::kSulfate)];
  const Value& cl = ions[Index(Ion::kChloride)];
  const Value& hco3 = ions[Index(Ion::kBicarbonate)];
  const Value caMeq = Lift([](Extended80 c) { return c * MeqPerMg(Ion::kCalcium); }, ca);
  const Value mgMeq = Lift([](Extended80 m) { return m * MeqPerMg(Ion::kMagnesium); }, mg);
  const Value alkMeq = Lift([](Extended80 h) { return h * MeqPerMg(Ion::kBicarbonate); }, hco3);
  out.sulfateToChloride =
      MakeFigure((cl && Extended80IsZero(*cl))
                     ? Value{}
                     : Lift([](Extended80 s, Extended80 c) { return s / c; }, so4, cl),
                 kRatio);
  out.hardness = MakeFigure(
      Lift([](Extended80 c, Extended80 m) { return (c + m) * CaCO3PerMeq(); }, caMeq, mgMeq),
      kMgPerLitre);
  out.alkalinity =
      MakeFigure(Lift([](Extended80 a) { return a * CaCO3PerMeq(); }, alkMeq), kMgPerLitre);
  out.alkalinityAfterAcids =
      MakeFigure(Lift([](Extended80 a, Extended80 acid) { return (a - acid) * CaCO3PerMeq(); },
                      alkMeq, acidMeqPerLitre),
                 kMgPerLitre);
  const Value ra =
      Lift([](Extended80 a, Extended80 c,
              Extended80 m) { return a - (c / KolbachCalcium() + m / KolbachMagnesium()); },
           alkMeq, caMeq, mgMeq);
  out.residualMeq = MakeFigure(ra, kMeq);
  out.residualCaCO3 =
      MakeFigure(Lift([](Extended80 r) { return r * CaCO3PerMeq(); }, ra), kMgPerLitre);
}

void Run::ComputeSourceBalance() {
  const ByIon<Value> report = SourceWithBicarbonate(source_, in_.alkalinityForm);
  Value cations = kZero, anions = kZero;
  for (const IonInfo& ion : kIons) {
    const Value meq =
        Lift([&](Extended80 c) { return c * MeqPerMg(ion.ion); }, report[Index(ion.ion)]);
    Value& sum = ion.cation ? cations : anions;
    sum = Lift([](Extended80 a, Extended80 b) { return a + b; }, sum, meq);
  }
  out_.cations = MakeFigure(cations, kMeq);
  out_.anions = MakeFigure(anions, kMeq);
  const bool empty = cations && anions && Extended80IsZero(*cations) && Extended80IsZero(*anions);
  const Value balance =
      empty ? Value{}
            : Lift([](Extended80 c, Extended80 a) { return (c - a) / (c + a) * Exact(100); },
                   cations, anions);
  out_.ionBalance = MakeFigure(balance, kPercentDecimals);
  if (balance && Less(Exact(10), Extended80Abs(*balance))) {
    Message({FieldKind::kSourceReport}, Severity::kWarning,
            "Cations " + out_.cations.brewDay + " mEq/L and anions " + out_.anions.brewDay +
                " mEq/L differ by " + RoundedText(Extended80Abs(*balance), kPercentDecimals) +
                " %: the report is mistyped or incomplete");
  }
}

void Run::ComputeGrist() {
  if (in_.grist.empty()) {
    Message({FieldKind::kGrist}, Severity::kFault, "No grist: enter at least one malt");
    return;
  }
  const bool metric = main_.units == UnitSystem::kMetric;
  Value typed = kZero, kg = kZero, phWeighted = kZero, acidity = kZero, acidMaltKg = kZero;
  for (std::size_t m = 0; m < in_.grist.size(); ++m) {
    const MaltInput& malt = in_.grist[m];
    const Value& weight = maltWeight_[m];
    const Value weightKg = Lift(
        [metric](Extended80 w) { return metric ? w : UsToMetric(Measure::kPounds, w); }, weight);
    const Value lovibond =
        Lift([&malt](Extended80 c) { return Lovibond(c, malt.colourUnit); }, maltColour_[m]);
    const Value ph = Lift([&malt](Extended80 l) { return MaltStartPh(malt.kind, l); }, lovibond);
    const Value mEqPerKg =
        Lift([&malt](Extended80 l) { return MaltAcidity(malt.kind, l); }, lovibond);
    auto add = [](Extended80 a, Extended80 b) { return a + b; };
    auto addProduct = [](Extended80 s, Extended80 w, Extended80 p) { return s + w * p; };
    typed = Lift(add, typed, weight);
    kg = Lift(add, kg, weightKg);
    phWeighted = Lift(addProduct, phWeighted, weightKg, ph);
    acidity = Lift(addProduct, acidity, weightKg, mEqPerKg);
    if ((malt.kind == MaltKind::kCrystal || malt.kind == MaltKind::kRoasted) && weight &&
        !Extended80IsZero(*weight)) {
      specialty_ = true;
    }
    if (malt.kind == MaltKind::kAcidulated) acidMaltKg = Lift(add, acidMaltKg, weightKg);
  }
  out_.gristWeight = MakeFigure(typed, kWeight);
  if (kg && Extended80IsZero(*kg)) {
    Message({FieldKind::kGrist}, Severity::kFault, "No grist: the malt weights add up to 0");
    return;
  }
  gristKg_ = kg;
  // The grist's start pH, less the specialty malts' acid over the grist's buffer.
  gristPhValue_ = Lift([](Extended80 s, Extended80 a,
                          Extended80 w) { return s / w - a / (GristBufferCapacity() * w); },
                       phWeighted, acidity, kg);
  out_.gristPh = MakeFigure(gristPhValue_, kPh);
  // Acid malt's lactic acid: kg x 1000 g, at its content.
  if (acidMaltKg && Extended80IsZero(*acidMaltKg)) {
    acidMaltMeq_ = kZero;
  } else {
    acidMaltMeq_ = Lift(
        [](Extended80 w, Extended80 content) { return AcidMaltMmol(w * Exact(1000), content); },
        acidMaltKg, acidMaltContent_);
  }
  // The grist against the main window's Grain Bill, in the window's units.
  if (main_.grainBillPounds && typed) {
    const Value bill =
        Lift([metric](Extended80 lb) { return metric ? UsToMetric(Measure::kPounds, lb) : lb; },
             main_.grainBillPounds);
    const Value off =
        Lift([](Extended80 t, Extended80 b) { return Extended80Abs(t - b); }, typed, bill);
    const Value allowed = Lift([](Extended80 b) { return b * Exact(2) / Exact(100); }, bill);
    if (off && allowed && Less(*allowed, *off)) {
      const std::string unit = metric ? " kg" : " lb";
      Message({FieldKind::kGrist}, Severity::kWarning,
              "The grist weighs " + RoundedText(*typed, kWeight) + unit +
                  ", the main window's Grain Bill " + RoundedText(*bill, kWeight) + unit);
    }
  }
}

void Run::ComputePh() {
  const Value& litres = litres_[0];
  const Value ra = out_.mash.residualMeq.value;
  const Value buffer = Lift([](Extended80 w) { return GristBufferCapacity() * w; }, gristKg_);
  // The water's residual alkalinity in mEq less the mash acids, over the grist's buffer.
  const Value acids =
      Lift([](Extended80 a, Extended80 b) { return a + b; }, acidMeq_[0], acidMaltMeq_);
  const Value alkalinity = Lift([](Extended80 v, Extended80 r) { return v * r; }, litres, ra);
  out_.mashPh = MakeFigure(Lift([](Extended80 di, Extended80 alk, Extended80 acid,
                                   Extended80 b) { return di + (alk - acid) / b; },
                                gristPhValue_, alkalinity, acids, buffer),
                           kPh);
  // Pale grists held within 0.2 of measured mashes; the one measured dark mash was 0.39 off, so a
  // grist with crystal or roasted malt claims 0.5 (docs/water-chemistry.md, "What the estimate
  // can and cannot tell").
  const Value error = Exact(specialty_ ? 5 : 2) / Exact(10);
  out_.mashPhError = MakeFigure(out_.mashPh.value ? error : Value{}, kPh);
  // Each acid alone in place of its typed amount: the mEq that bring the mash to the target,
  // less the other acids, at the acid's mmol per mL.
  for (std::size_t a = 0; a < 2; ++a) {
    const Value perMl =
        Lift([a](Extended80 s) { return AcidMmolPerMl(static_cast<Acid>(a), s); }, strength_[a]);
    const Value ownMeq =
        Lift([](Extended80 ml, Extended80 p) { return ml * p; }, acidMl_[0][a],
             (acidMl_[0][a] && Extended80IsZero(*acidMl_[0][a])) ? Value{kZero} : perMl);
    const Value needed =
        Lift([](Extended80 di, Extended80 alk, Extended80 acid, Extended80 own, Extended80 b,
                Extended80 target) { return alk - (acid - own) + b * (di - target); },
             gristPhValue_, alkalinity, acids, ownMeq, buffer, targetPh_);
    if (!needed || !perMl) continue;
    if (Extended80IsZero(*perMl)) {
      Message({FieldKind::kAcidStrength, Water::kMash, static_cast<std::uint16_t>(a)},
              Severity::kFault, "An acid of strength 0 cannot reach the target pH");
      continue;
    }
    if (Less(*needed, kZero)) {
      Message({FieldKind::kTargetPh}, Severity::kFault,
              std::string(a == 0 ? "Lactic" : "Phosphoric") +
                  " acid cannot reach this target: the mash is below it without that acid");
      continue;
    }
    out_.acidForTarget[a] =
        MakeFigure(Lift([](Extended80 n, Extended80 p) { return n / p; }, needed, perMl), kMl);
  }
}

void Run::Compute() {
  ReadInputs();
  ComputeSourceBalance();
  ComputeWater(Water::kMash);
  ComputeWater(Water::kSparge);
  ComputeKettle();
  ComputeGrist();
  ComputePh();
}

}  // namespace

MainQuantities FromHeld(const HeldQuantities& held, UnitSystem units) {
  MainQuantities main;
  main.mashWaterGallons = held.Of(ResultField::MashWater);
  main.spargeWaterGallons = held.Of(ResultField::SpargeWater);
  main.grainBillPounds = held.Of(InputField::GrainBill);
  main.units = units;
  return main;
}

const FieldMessage* ChemistryResults::MessageFor(FieldRef field) const {
  for (const FieldMessage& message : messages) {
    if (message.field == field) return &message;
  }
  return nullptr;
}

bool ChemistryResults::HasFault() const {
  for (const FieldMessage& message : messages) {
    if (message.severity == Severity::kFault) return true;
  }
  return false;
}

ChemistryResults ComputeChemistry(const ChemistryInputs& inputs, const MainQuantities& main) {
  ChemistryResults results;
  Run run(inputs, main, results);
  try {
    run.Compute();
  } catch (const Exception& failure) {
    // Not reached: every step's faults are caught where they arise. Kept so that none escapes.
    results.messages.push_back(
        {{FieldKind::kSourceReport}, Severity::kFault, std::string(failure.Message())});
  }
  return results;
}

}  // namespace hopvale::chemistry
