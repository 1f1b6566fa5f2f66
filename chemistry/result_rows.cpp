#include "chemistry/result_rows.h"

#include <string_view>

namespace hopvale::chemistry {

namespace {

std::string WaterName(Water water) {
  return water == Water::kMash ? "mash" : "sparge";
}

void AddProfile(std::vector<ResultRow>& rows, const std::string& key, const std::string& label,
                const WaterProfile& profile) {
  for (const IonInfo& ion : kIons) {
    rows.push_back({key + "." + std::string(ion.key), label + " " + std::string(ion.symbol), "mg/L",
                    &profile.ions[Index(ion.ion)]});
  }
  rows.push_back(
      {key + ".sulfate-chloride-ratio", label + " SO4:Cl ratio", "", &profile.sulfateToChloride});
  rows.push_back(
      {key + ".hardness", label + " total hardness", "mg/L as CaCO3", &profile.hardness});
  rows.push_back(
      {key + ".alkalinity", label + " alkalinity", "mg/L as CaCO3", &profile.alkalinity});
  rows.push_back({key + ".alkalinity-after-acids", label + " alkalinity after acids",
                  "mg/L as CaCO3", &profile.alkalinityAfterAcids});
  rows.push_back({key + ".residual-alkalinity", label + " residual alkalinity", "mEq/L",
                  &profile.residualMeq});
  rows.push_back({key + ".residual-alkalinity-caco3", label + " residual alkalinity",
                  "mg/L as CaCO3", &profile.residualCaCO3});
}

}  // namespace

std::vector<ResultRow> ResultRows(const ChemistryResults& r, UnitSystem units) {
  std::vector<ResultRow> rows;
  rows.push_back({"source.cations", "Source cations", "mEq/L", &r.cations});
  rows.push_back({"source.anions", "Source anions", "mEq/L", &r.anions});
  rows.push_back({"source.ion-balance", "Source ion balance", "%", &r.ionBalance});
  AddProfile(rows, "mash", "Mash water", r.mash);
  AddProfile(rows, "sparge", "Sparge water", r.sparge);
  AddProfile(rows, "kettle", "Kettle", r.kettle);
  rows.push_back(
      {"grist.weight", "Grist weight", units == UnitSystem::kMetric ? "kg" : "lb", &r.gristWeight});
  rows.push_back({"grist.ph", "Grist distilled-water pH", "pH", &r.gristPh});
  rows.push_back({"mash.ph", "Estimated mash pH", "pH", &r.mashPh});
  rows.push_back({"mash.ph-error", "Estimate's expected error (+-)", "pH", &r.mashPhError});
  rows.push_back({"target.lactic-acid", "Lactic acid for the target pH", "mL",
                  &r.acidForTarget[static_cast<std::size_t>(Acid::kLactic)]});
  rows.push_back({"target.phosphoric-acid", "Phosphoric acid for the target pH", "mL",
                  &r.acidForTarget[static_cast<std::size_t>(Acid::kPhosphoric)]});
  return rows;
}

std::string FieldName(FieldRef field) {
  const std::string water = WaterName(field.water);
  const std::string acid = field.index == 0 ? "lactic acid" : "phosphoric acid";
  switch (field.kind) {
    case FieldKind::kSourceIon:
      return "source " + std::string(kIons[field.index % kIonCount].key);
    case FieldKind::kSourceReport:
      return "source report";
    case FieldKind::kDilution:
      return water + " dilution";
    case FieldKind::kSaltGrams:
      return water + " " + std::string(kSalts[field.index % kSaltCount].key);
    case FieldKind::kAcidMl:
      return water + " " + acid;
    case FieldKind::kAcidStrength:
      return acid + " strength";
    case FieldKind::kAcidMaltContent:
      return "acid malt content";
    case FieldKind::kMaltWeight:
      return "malt " + std::to_string(field.index + 1) + " weight";
    case FieldKind::kMaltColour:
      return "malt " + std::to_string(field.index + 1) + " colour";
    case FieldKind::kGrist:
      return "grist";
    case FieldKind::kTargetPh:
      return "target pH";
    case FieldKind::kMashWater:
      return "Mash Water";
    case FieldKind::kSpargeWater:
      return "Sparge Water";
    case FieldKind::kTargetIon:
      return "target " + std::string(kIons[field.index % kIonCount].key);
  }
  return {};
}

}  // namespace hopvale::chemistry
