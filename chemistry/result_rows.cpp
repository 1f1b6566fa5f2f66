#include "chemistry/result_rows.h"

#include <string_view>

#include "calc/water_fields.h"
#include "chemistry/chemistry_fields.h"

namespace hopvale::chemistry {

std::array<const ShownValue*, kChemistryResultCount> BatchFigures(const ChemistryResults& r) {
  std::array<const ShownValue*, kChemistryResultCount> figures{};
  std::size_t at = 0;
  const auto add = [&](const ShownValue& figure) { figures[at++] = &figure; };
  add(r.cations);
  add(r.anions);
  add(r.ionBalance);
  for (const WaterProfile* profile : {&r.mash, &r.sparge, &r.kettle}) {
    for (const ShownValue& ion : profile->ions) add(ion);
    add(profile->sulfateToChloride);
    add(profile->hardness);
    add(profile->alkalinity);
    add(profile->alkalinityAfterAcids);
    add(profile->residualMeq);
    add(profile->residualCaCO3);
  }
  add(r.gristWeight);
  add(r.gristPh);
  add(r.mashPh);
  add(r.mashPhError);
  add(r.acidForTarget[static_cast<std::size_t>(Acid::kLactic)]);
  add(r.acidForTarget[static_cast<std::size_t>(Acid::kPhosphoric)]);
  return figures;
}

namespace {

// The figures of results in the order of kChemistryLaterResults.
std::array<const ShownValue*, kChemistryLaterResultCount> LaterFigures(const ChemistryResults& r) {
  std::array<const ShownValue*, kChemistryLaterResultCount> figures{};
  std::size_t at = 0;
  const auto add = [&](const ShownValue& figure) { figures[at++] = &figure; };
  for (const ShownValue& ion : r.beer.ions) add(ion);
  add(r.beer.sulfateToChloride);
  add(r.acidMaltForTarget);
  add(r.spargePh);
  add(r.spargeAcid[static_cast<std::size_t>(Acid::kLactic)]);
  add(r.spargeAcid[static_cast<std::size_t>(Acid::kPhosphoric)]);
  return figures;
}

std::string Text(std::string_view text) {
  return std::string(text);
}

// Whether a message's reference names the text: by kind and index, and by water only where the
// kind has one (a message may carry any water on a field of the report).
bool Names(FieldRef field, FieldRef text) {
  if (field.kind != text.kind || field.index != text.index) return false;
  switch (text.kind) {
    case FieldKind::kDilution:
    case FieldKind::kSaltGrams:
    case FieldKind::kAcidMl:
      return field.water == text.water;
    default:
      return true;
  }
}

}  // namespace

std::vector<ResultRow> ResultRows(const ChemistryResults& r, UnitSystem units) {
  const std::array<const ShownValue*, kChemistryResultCount> figures = BatchFigures(r);
  const std::array<const ShownValue*, kChemistryLaterResultCount> later = LaterFigures(r);
  std::vector<ResultRow> rows;
  rows.reserve(kChemistryResultCount + kChemistryLaterResultCount);
  const auto add = [&](const FieldRow& row, const ShownValue* figure) {
    rows.push_back({Text(TsvKey(row)), Text(row.label), Text(row.unit.In(units)), figure});
  };
  for (std::size_t i = 0; i < kChemistryResultCount; ++i) add(kChemistryResults[i], figures[i]);
  for (std::size_t i = 0; i < kChemistryLaterResultCount; ++i) {
    add(kChemistryLaterResults[i], later[i]);
  }
  return rows;
}

std::string FieldName(FieldRef field) {
  for (const ChemistryText& text : kChemistryTexts) {
    if (Names(field, text.ref)) return Text(Noun(text.row));
  }
  for (const ChemistryText& text : kChemistryLaterTexts) {
    if (Names(field, text.ref)) return Text(Noun(text.row));
  }
  switch (field.kind) {
    case FieldKind::kMaltWeight:
    case FieldKind::kMaltColour:
    case FieldKind::kMaltDistilledPh: {
      const GristColumn column = field.kind == FieldKind::kMaltWeight   ? GristColumn::kWeight
                                 : field.kind == FieldKind::kMaltColour ? GristColumn::kColour
                                                                        : GristColumn::kDistilledPh;
      return "malt " + std::to_string(field.index + 1) + " " + Text(Noun(Info(column)));
    }
    case FieldKind::kTargetIon:
      return Text(Noun(kTargetIons[field.index % kIonCount].row));
    case FieldKind::kWaterIon:
      return std::string(field.water == Water::kMash ? "mash" : "sparge") + " water " +
             Text(Info(static_cast<Ion>(field.index % kIonCount)).key);
    case FieldKind::kBeerIon:
      return "finished beer " + Text(Info(static_cast<Ion>(field.index % kIonCount)).key);
    case FieldKind::kSourceReport:
      return "source report";
    case FieldKind::kGrist:
      return "grist";
    case FieldKind::kMashWater:
      return Text(Info(ResultField::kMashWater).label);
    case FieldKind::kSpargeWater:
      return Text(Info(ResultField::kSpargeWater).label);
    default:
      break;
  }
  // A typed text's reference the table does not list (an index past its end): named by its kind,
  // as no message should ever be.
  return "input";
}

}  // namespace hopvale::chemistry
