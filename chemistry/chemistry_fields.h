// The chemistry's field table: every typed text (the source report, the dilutions, the salts, the
// acids and their strengths, the acid malt, the target pH), the grist's columns, the choices (the
// report's sixth figure, the solver's target and salts), the solver's target ions and every
// result, each with its key, label, unit, default and store name. The window, the store,
// hopvale-calc and the docs take them from here.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "calc/field_row.h"
#include "chemistry/chemistry_inputs.h"
#include "chemistry/salts.h"

namespace hopvale::chemistry {

// A row of the table together with the input it is, so that a message on that input (its
// FieldRef) finds its row.
struct ChemistryText {
  // Where the text lives: TextOf turns this reference into the string inside ChemistryInputs. Two
  // rows can share a reference: kAlkalinityText and the "bicarbonate" row both carry {kSourceIon,
  // kMash, 5}, one stored text read in two ways. A search of kChemistryTexts by reference
  // therefore finds the bicarbonate row, and the alkalinity form has to decide which of the two
  // describes the text.
  FieldRef ref;
  // How the text is named, shown and kept. The words of the rows in this header come from string
  // literals, which last for the whole program; a row built from shorter-lived strings would need
  // their storage to outlive it.
  FieldRow row;
};

namespace chemistry_fields_detail {
// Used for the SO4:Cl ratios, which have no unit, and for the typed pH values, whose labels
// already say pH. The pH results use kPhUnit instead.
inline constexpr InEachSystem kNoUnit{};
// The pair gives the US unit first, then the metric one. Concentrations are in mg/L in both, so
// switching the unit system changes neither the unit shown nor the number.
inline constexpr InEachSystem kMgPerLitre{"mg/L", "mg/L"};
// Hardness and alkalinity expressed as the equivalent weight of calcium carbonate. One mEq/L is
// about 50 mg/L as CaCO3, so a residual alkalinity of 2 mEq/L reads as about 100 here. These
// figures must not be mixed with the mg/L of bicarbonate, where the same 2 mEq/L is about 122.
inline constexpr InEachSystem kAsCaCO3{"mg/L as CaCO3", "mg/L as CaCO3"};
// Milliequivalents count charge rather than mass, which is what makes the source's cations and
// anions comparable with each other. Residual alkalinity is also given in this unit, beside its
// CaCO3 form.
inline constexpr InEachSystem kMeqUnit{"mEq/L", "mEq/L"};
// Percentages are typed as whole percents, not fractions: the default strength of lactic acid is
// the text "88", not "0.88". The same unit serves the dilutions, the acid malt's content and the
// ion balance.
inline constexpr InEachSystem kPercentUnit{"%", "%"};
// Salts are weighed in grams in both systems, even where the grist is in pounds. The acid malt
// result uses grams too, so it is not in the unit of the malt weights when these are in lb or kg.
inline constexpr InEachSystem kGramsUnit{"g", "g"};
// Acid volumes, typed and computed, are in millilitres in both systems. A volume means little
// without the acid's strength, which is a text of its own.
inline constexpr InEachSystem kMillilitresUnit{"mL", "mL"};
// Shown as the unit of pH results and of a malt's distilled-water pH. The expected error of the
// mash estimate carries it as well, as a difference on the same scale.
inline constexpr InEachSystem kPhUnit{"pH", "pH"};
// The grist is weighed in the main window's unit system.
inline constexpr InEachSystem kWeightUnit{"lb", "kg"};

// A typed text: the same default in both systems (nothing the chemistry reads converts), kept in
// the store under its key; formerName is the name cut from its label that earlier versions of the
// Water Chemistry window kept it under.
constexpr ChemistryText Text(FieldRef ref, std::string_view key, std::string_view label,
                             InEachSystem unit, std::string_view defaultText, Quantity quantity,
                             std::string_view noun, std::string_view formerName) {
  // The default is stored twice, once for each unit system, so DefaultText gives the same text
  // whichever system it is asked for. The designated initializers must keep the order in which
  // FieldRow declares its members, and the members left out keep their own defaults. That is why a
  // text needing whenEmpty has to set it after this call, as the source pH does further down.
  return {ref,
          {.key = key,
           .label = label,
           .unit = unit,
           .defaultText = {defaultText, defaultText},
           .quantity = quantity,
           .noun = noun,
           .formerStoreName = formerName}};
}

// Builds the row of a computed figure. It takes no reference, noun or store name, because a result
// is not typed, has no string in ChemistryInputs and is worked out again rather than loaded. Being
// a bare FieldRow, it cannot be passed to TextOf.
constexpr FieldRow Result(std::string_view key, std::string_view label, InEachSystem unit,
                          Quantity quantity) {
  // The empty defaultText is deliberate in both systems: a result has no value to start from.
  return {.key = key, .label = label, .unit = unit, .defaultText = {}, .quantity = quantity};
}

// Builds the row of a field picked from a set of keys. The default must be one of those keys, such
// as "none" or "bicarbonate", not a label. The store name goes into landedStoreName, whereas Text
// puts its older name into formerStoreName, so the two helpers are not interchangeable for a value
// that is already stored.
constexpr FieldRow Choice(std::string_view key, std::string_view label,
                          std::string_view defaultText, std::string_view noun,
                          std::string_view storeName) {
  // The quantity is fixed to kChoice here and the unit is empty, so a row made by this helper is
  // marked as a key to be matched rather than a number to be read.
  return {.key = key,
          .label = label,
          .unit = {},
          .defaultText = {defaultText, defaultText},
          .quantity = Quantity::kChoice,
          .noun = noun,
          .landedStoreName = storeName};
}
}  // namespace chemistry_fields_detail

// The store key the chemistry's values live under, below the program's settings root.
inline constexpr std::string_view kChemistryStoreKey = "Water Chemistry";

// Six source ions, two dilutions, sixteen salts (eight for each of two waters), four acid volumes,
// two strengths, the acid malt's content and the target pH make 32. Keep it equal to the rows
// below: one row too many does not compile, but one too few compiles and leaves an empty row at
// the end.
inline constexpr std::size_t kChemistryTextCount = 32;

// The typed texts in the order of hopvale-calc chemistry's help and of its batch columns; each
// key is also the text's command-line option.
inline constexpr std::array<ChemistryText, kChemistryTextCount> kChemistryTexts = [] {
  using namespace chemistry_fields_detail;
  // Two orders meet here. A row's position is its place among the batch columns, so moving or
  // inserting a row shifts the columns after it. The index inside the reference picks the string
  // instead: "sparge-chalk" is at position 22, yet its reference {kSaltGrams, kSparge, 6} leads
  // TextOf to additions[1].saltGrams[6] if kSparge is 1. The strengths name kMash only to fill the
  // place, as both waters share the same acids.
  return std::array<ChemistryText, kChemistryTextCount>{{
      Text({FieldKind::kSourceIon, Water::kMash, 0}, "calcium", "Source calcium (Ca)", kMgPerLitre,
           "0", Quantity::kConcentration, "source calcium", "Source Calcium"),
      Text({FieldKind::kSourceIon, Water::kMash, 1}, "magnesium", "Source magnesium (Mg)",
           kMgPerLitre, "0", Quantity::kConcentration, "source magnesium", "Source Magnesium"),
      Text({FieldKind::kSourceIon, Water::kMash, 2}, "sodium", "Source sodium (Na)", kMgPerLitre,
           "0", Quantity::kConcentration, "source sodium", "Source Sodium"),
      Text({FieldKind::kSourceIon, Water::kMash, 3}, "sulfate", "Source sulfate (SO4)", kMgPerLitre,
           "0", Quantity::kConcentration, "source sulfate", "Source Sulfate"),
      Text({FieldKind::kSourceIon, Water::kMash, 4}, "chloride", "Source chloride (Cl)",
           kMgPerLitre, "0", Quantity::kConcentration, "source chloride", "Source Chloride"),
      Text({FieldKind::kSourceIon, Water::kMash, 5}, "bicarbonate", "Source bicarbonate (HCO3)",
           kMgPerLitre, "0", Quantity::kConcentration, "source bicarbonate", "Source Bicarbonate"),
      Text({FieldKind::kDilution, Water::kMash, 0}, "mash-dilution",
           "Second water's share of the mash water", kPercentUnit, "0", Quantity::kPercent,
           "mash dilution", "Dilution (mash)"),
      Text({FieldKind::kDilution, Water::kSparge, 0}, "sparge-dilution",
           "Second water's share of the sparge water", kPercentUnit, "0", Quantity::kPercent,
           "sparge dilution", "Dilution (sparge)"),
      Text({FieldKind::kSaltGrams, Water::kMash, 0}, "mash-gypsum", "Gypsum in the mash",
           kGramsUnit, "0", Quantity::kGrams, "mash gypsum", "Gypsum (mash)"),
      Text({FieldKind::kSaltGrams, Water::kMash, 1}, "mash-calcium-chloride",
           "Calcium chloride in the mash", kGramsUnit, "0", Quantity::kGrams,
           "mash calcium-chloride", "Calcium chloride (mash)"),
      Text({FieldKind::kSaltGrams, Water::kMash, 2}, "mash-epsom-salt", "Epsom salt in the mash",
           kGramsUnit, "0", Quantity::kGrams, "mash epsom-salt", "Epsom salt (mash)"),
      Text({FieldKind::kSaltGrams, Water::kMash, 3}, "mash-magnesium-chloride",
           "Magnesium chloride in the mash", kGramsUnit, "0", Quantity::kGrams,
           "mash magnesium-chloride", "Magnesium chloride (mash)"),
      Text({FieldKind::kSaltGrams, Water::kMash, 4}, "mash-table-salt", "Table salt in the mash",
           kGramsUnit, "0", Quantity::kGrams, "mash table-salt", "Table salt (mash)"),
      Text({FieldKind::kSaltGrams, Water::kMash, 5}, "mash-baking-soda", "Baking soda in the mash",
           kGramsUnit, "0", Quantity::kGrams, "mash baking-soda", "Baking soda (mash)"),
      Text({FieldKind::kSaltGrams, Water::kMash, 6}, "mash-chalk", "Chalk in the mash", kGramsUnit,
           "0", Quantity::kGrams, "mash chalk", "Chalk (mash)"),
      Text({FieldKind::kSaltGrams, Water::kMash, 7}, "mash-slaked-lime", "Slaked lime in the mash",
           kGramsUnit, "0", Quantity::kGrams, "mash slaked-lime", "Slaked lime (mash)"),
      Text({FieldKind::kSaltGrams, Water::kSparge, 0}, "sparge-gypsum", "Gypsum in the sparge",
           kGramsUnit, "0", Quantity::kGrams, "sparge gypsum", "Gypsum (sparge)"),
      Text({FieldKind::kSaltGrams, Water::kSparge, 1}, "sparge-calcium-chloride",
           "Calcium chloride in the sparge", kGramsUnit, "0", Quantity::kGrams,
           "sparge calcium-chloride", "Calcium chloride (sparge)"),
      Text({FieldKind::kSaltGrams, Water::kSparge, 2}, "sparge-epsom-salt",
           "Epsom salt in the sparge", kGramsUnit, "0", Quantity::kGrams, "sparge epsom-salt",
           "Epsom salt (sparge)"),
      Text({FieldKind::kSaltGrams, Water::kSparge, 3}, "sparge-magnesium-chloride",
           "Magnesium chloride in the sparge", kGramsUnit, "0", Quantity::kGrams,
           "sparge magnesium-chloride", "Magnesium chloride (sparge)"),
      Text({FieldKind::kSaltGrams, Water::kSparge, 4}, "sparge-table-salt",
           "Table salt in the sparge", kGramsUnit, "0", Quantity::kGrams, "sparge table-salt",
           "Table salt (sparge)"),
      Text({FieldKind::kSaltGrams, Water::kSparge, 5}, "sparge-baking-soda",
           "Baking soda in the sparge", kGramsUnit, "0", Quantity::kGrams, "sparge baking-soda",
           "Baking soda (sparge)"),
      Text({FieldKind::kSaltGrams, Water::kSparge, 6}, "sparge-chalk", "Chalk in the sparge",
           kGramsUnit, "0", Quantity::kGrams, "sparge chalk", "Chalk (sparge)"),
      Text({FieldKind::kSaltGrams, Water::kSparge, 7}, "sparge-slaked-lime",
           "Slaked lime in the sparge", kGramsUnit, "0", Quantity::kGrams, "sparge slaked-lime",
           "Slaked lime (sparge)"),
      Text({FieldKind::kAcidMl, Water::kMash, 0}, "mash-lactic-acid", "Lactic acid in the mash",
           kMillilitresUnit, "0", Quantity::kMillilitres, "mash lactic acid", "Lactic acid (mash)"),
      Text({FieldKind::kAcidMl, Water::kMash, 1}, "mash-phosphoric-acid",
           "Phosphoric acid in the mash", kMillilitresUnit, "0", Quantity::kMillilitres,
           "mash phosphoric acid", "Phosphoric acid (mash)"),
      Text({FieldKind::kAcidMl, Water::kSparge, 0}, "sparge-lactic-acid",
           "Lactic acid in the sparge", kMillilitresUnit, "0", Quantity::kMillilitres,
           "sparge lactic acid", "Lactic acid (sparge)"),
      Text({FieldKind::kAcidMl, Water::kSparge, 1}, "sparge-phosphoric-acid",
           "Phosphoric acid in the sparge", kMillilitresUnit, "0", Quantity::kMillilitres,
           "sparge phosphoric acid", "Phosphoric acid (sparge)"),
      Text({FieldKind::kAcidStrength, Water::kMash, 0}, "lactic-strength", "Lactic acid strength",
           kPercentUnit, "88", Quantity::kPercent, "lactic acid strength", "Lactic acid Strength"),
      Text({FieldKind::kAcidStrength, Water::kMash, 1}, "phosphoric-strength",
           "Phosphoric acid strength", kPercentUnit, "10", Quantity::kPercent,
           "phosphoric acid strength", "Phosphoric acid Strength"),
      Text({FieldKind::kAcidMaltContent}, "acid-malt-content", "Acid malt's lactic acid",
           kPercentUnit, "2", Quantity::kPercent, "acid malt content", "Acid Malt Content"),
      Text({FieldKind::kTargetPh}, "target-ph", "Target mash pH", kNoUnit, "5.4", Quantity::kPh,
           "target pH", "Target pH"),
  }};
}();

// One kettle text for each salt, two pH texts (the source's and the sparge target) and one
// second-water text for each ion: 8 + 2 + 6 = 16. A new salt or ion enlarges this count by itself,
// but its row still has to be written below.
inline constexpr std::size_t kChemistryLaterTextCount = kSaltCount + 2 + kIonCount;

// The typed texts added after the batch layout was published: options, window fields and store
// values like those above, but not batch columns, which brewers' scripts read by position.
inline constexpr std::array<ChemistryText, kChemistryLaterTextCount> kChemistryLaterTexts = [] {
  using namespace chemistry_fields_detail;
  // Unlike its neighbours this array is not returned directly, because one row is changed after it
  // is built. The references say kMash although neither the kettle salts nor the second water
  // belong to the mash: Locate only checks that the water is in range and then reads
  // kettleSaltGrams or secondSource by index. The second water's rows have an empty former name,
  // so they have no earlier stored value to look for.
  std::array<ChemistryText, kChemistryLaterTextCount> texts{{
      Text({FieldKind::kKettleSaltGrams, Water::kMash, 0}, "kettle-gypsum", "Gypsum in the kettle",
           kGramsUnit, "0", Quantity::kGrams, "kettle gypsum", "Gypsum (kettle)"),
      Text({FieldKind::kKettleSaltGrams, Water::kMash, 1}, "kettle-calcium-chloride",
           "Calcium chloride in the kettle", kGramsUnit, "0", Quantity::kGrams,
           "kettle calcium-chloride", "Calcium chloride (kettle)"),
      Text({FieldKind::kKettleSaltGrams, Water::kMash, 2}, "kettle-epsom-salt",
           "Epsom salt in the kettle", kGramsUnit, "0", Quantity::kGrams, "kettle epsom-salt",
           "Epsom salt (kettle)"),
      Text({FieldKind::kKettleSaltGrams, Water::kMash, 3}, "kettle-magnesium-chloride",
           "Magnesium chloride in the kettle", kGramsUnit, "0", Quantity::kGrams,
           "kettle magnesium-chloride", "Magnesium chloride (kettle)"),
      Text({FieldKind::kKettleSaltGrams, Water::kMash, 4}, "kettle-table-salt",
           "Table salt in the kettle", kGramsUnit, "0", Quantity::kGrams, "kettle table-salt",
           "Table salt (kettle)"),
      Text({FieldKind::kKettleSaltGrams, Water::kMash, 5}, "kettle-baking-soda",
           "Baking soda in the kettle", kGramsUnit, "0", Quantity::kGrams, "kettle baking-soda",
           "Baking soda (kettle)"),
      Text({FieldKind::kKettleSaltGrams, Water::kMash, 6}, "kettle-chalk", "Chalk in the kettle",
           kGramsUnit, "0", Quantity::kGrams, "kettle chalk", "Chalk (kettle)"),
      Text({FieldKind::kKettleSaltGrams, Water::kMash, 7}, "kettle-slaked-lime",
           "Slaked lime in the kettle", kGramsUnit, "0", Quantity::kGrams, "kettle slaked-lime",
           "Slaked lime (kettle)"),
      Text({FieldKind::kSourcePh}, "source-ph", "Source water pH", kNoUnit, "", Quantity::kPh,
           "source pH", "Source pH"),
      Text({FieldKind::kSpargeTargetPh}, "sparge-target-ph", "Target sparge water pH", kNoUnit,
           "5.8", Quantity::kPh, "sparge target pH", "Sparge Target pH"),
      Text({FieldKind::kSecondIon, Water::kMash, 0}, "second-calcium", "Second water calcium (Ca)",
           kMgPerLitre, "0", Quantity::kConcentration, "second water calcium", ""),
      Text({FieldKind::kSecondIon, Water::kMash, 1}, "second-magnesium",
           "Second water magnesium (Mg)", kMgPerLitre, "0", Quantity::kConcentration,
           "second water magnesium", ""),
      Text({FieldKind::kSecondIon, Water::kMash, 2}, "second-sodium", "Second water sodium (Na)",
           kMgPerLitre, "0", Quantity::kConcentration, "second water sodium", ""),
      Text({FieldKind::kSecondIon, Water::kMash, 3}, "second-sulfate", "Second water sulfate (SO4)",
           kMgPerLitre, "0", Quantity::kConcentration, "second water sulfate", ""),
      Text({FieldKind::kSecondIon, Water::kMash, 4}, "second-chloride",
           "Second water chloride (Cl)", kMgPerLitre, "0", Quantity::kConcentration,
           "second water chloride", ""),
      Text({FieldKind::kSecondIon, Water::kMash, 5}, "second-bicarbonate",
           "Second water bicarbonate (HCO3)", kMgPerLitre, "0", Quantity::kConcentration,
           "second water bicarbonate", ""),
  }};
  // The kettle salts fill positions 0 to 7, so kSaltCount is the position of the source pH. Its
  // default is an empty text, and these words tell what that means, so that a blank is not taken
  // for a pH of zero. Putting another row before the source pH would attach the words to the wrong
  // text.
  texts[kSaltCount].row.whenEmpty = "not measured";
  return texts;
}();

// The report's sixth text read the other way (AlkalinityForm::kAsCalciumCarbonate): total
// alkalinity as CaCO3 in place of bicarbonate, the option --alkalinity.
inline constexpr ChemistryText kAlkalinityText = chemistry_fields_detail::Text(
    {FieldKind::kSourceIon, Water::kMash, 5}, "alkalinity", "Source alkalinity as CaCO3",
    chemistry_fields_detail::kAsCaCO3, "0", Quantity::kConcentration, "source bicarbonate",
    "Source Bicarbonate");

// The choices of the chemistry's window and command line.
enum class ChemistryChoice : std::uint8_t {
  // Decides how the sixth source text is read: as bicarbonate, described by its row in
  // kChemistryTexts, or as alkalinity in CaCO3, described by kAlkalinityText. The text's place in
  // the inputs is the same either way.
  kAlkalinityForm,
  // Its value can be a built-in key or a saved profile, so the set of valid values is not fixed by
  // this table.
  kSolverTarget,
  // One text holds several salts here, unlike the other choices, and it has to be split at the
  // commas before its keys can be matched.
  kSolverSalts,
  // Names at most one acid. The volumes found for it are described by kSolvedAcids.
  kSolverAcid,
  // kChemistryChoiceCount is computed from this enumerator, so it has to stay last; a choice added
  // after it would fall outside the count and the table.
  kSourceTreatment,
};

// The last enumerator's value plus one: 4 + 1 = 5 with the enumerators as they stand, which are
// numbered from zero without gaps.
inline constexpr std::size_t kChemistryChoiceCount =
    static_cast<std::size_t>(ChemistryChoice::kSourceTreatment) + 1;

// The solver's target is a built-in profile's key (the first one, "burton", by default) or a
// saved profile; its salts are keys joined by ','.
inline constexpr std::array<FieldRow, kChemistryChoiceCount> kChemistryChoices = [] {
  using chemistry_fields_detail::Choice;
  using enum ChemistryChoice;
  // Each row is written beside its enumerator because Info reads the table by the enumerator's
  // value. The solver's default salts are five of the eight: magnesium chloride, chalk and slaked
  // lime have to be allowed by the user. Since these defaults are keys, renaming a key elsewhere
  // means changing it here too.
  return ByField<ChemistryChoice>({
      {kAlkalinityForm, Choice("alkalinity-form", "The sixth figure is", "bicarbonate",
                               "the sixth figure", "Alkalinity Form")},
      {kSolverTarget,
       Choice("target", "Target profile", "burton", "the target profile", "Solver Target")},
      {kSolverSalts, Choice("allow", "Salts the solver may use",
                            "gypsum,calcium-chloride,epsom-salt,table-salt,baking-soda",
                            "the salts the solver may use", "Solver Salts")},
      // "none", or the acid's key ("lactic", "phosphoric") that the solver adds to the mash for
      // the target pH.
      {kSolverAcid, Choice("solve-acid", "Acid the solver adds for the target pH", "none",
                           "the acid the solver adds", "Solver Acid")},
      // "none", or "boiled": the source water decarbonated by boiling before anything is added.
      {kSourceTreatment, Choice("source-treatment", "The source water before its additions", "none",
                                "the source treatment", "Source Treatment")},
  });
}();

// Uses the enumerator's number as the position in the table, without a range check, so the
// argument must be one of the named choices and not a number cast from outside. The result refers
// to a constant with static storage and stays valid for the whole run.
constexpr const FieldRow& Info(ChemistryChoice choice) {
  return kChemistryChoices[static_cast<std::size_t>(choice)];
}

// A malt's columns in the grist. The store keeps malt N's value as "Malt N " and the row's store
// name ("Malt 1 Weight"); messages name it "malt N " and the noun ("malt 1 weight").
enum class GristColumn : std::uint8_t {
  // The weight is a typed number that TextOf can reach, through kMaltWeight and the malt's index.
  // Its unit, alone among the columns, follows the unit system.
  kWeight,
  // The number alone does not settle the colour: it has to be read together with the next column,
  // which tells the scale.
  kColour,
  // A column of its own for each malt, so malts in one grist may use different scales. The form of
  // kMaltText, WEIGHT:COLOUR:KIND[:PH[:STAGE]], has no separate place for it.
  kColourUnit,
  // A choice, with "base" as its default. FieldRef has no kind in Locate for this column, nor for
  // the colour unit or the stage, so TextOf does not reach these three.
  kKind,
  // Optional: a blank means that the pH comes from the malt's kind and colour, as its whenEmpty
  // words say. In the --malt form it must be given a place before a stage can follow, because the
  // stage's brackets are nested inside those of the pH.
  kDistilledPh,
  // Must remain the last enumerator, since kGristColumnCount is computed from it.
  kStage
};

// Gives 5 + 1 = 6 columns. This is the number of columns in a malt, not of malts, which the table
// does not limit.
inline constexpr std::size_t kGristColumnCount = static_cast<std::size_t>(GristColumn::kStage) + 1;

// One set of rows describes every malt: the malt's number is not part of a row and is added when a
// store name or message is formed. For that reason these are plain FieldRows without a reference,
// whose index would tie them to one malt.
inline constexpr std::array<FieldRow, kGristColumnCount> kGristColumns = [] {
  using namespace chemistry_fields_detail;
  using enum GristColumn;
  // Weight, colour and distilled-water pH are spelled out because none of the helpers fits: Text
  // would demand a reference and a former name, Result has no noun or store name, and Choice would
  // mark the numbers as keys. Their defaults are empty, so a new malt starts without figures,
  // while its colour unit, kind and stage start from "lovibond", "base" and "mash".
  return ByField<GristColumn>({
      {kWeight,
       {.key = "weight",
        .label = "Weight",
        .unit = kWeightUnit,
        .defaultText = {},
        .quantity = Quantity::kMass,
        .noun = "weight",
        .landedStoreName = "Weight"}},
      {kColour,
       {.key = "colour",
        .label = "Colour",
        .unit = {},
        .defaultText = {},
        .quantity = Quantity::kColour,
        .noun = "colour",
        .landedStoreName = "Colour"}},
      {kColourUnit, Choice("colour-unit", "Colour unit", "lovibond", "colour unit", "Colour Unit")},
      {kKind, Choice("kind", "Kind", "base", "kind", "Kind")},
      {kDistilledPh,
       {.key = "distilled-ph",
        .label = "Measured distilled-water pH",
        .unit = kPhUnit,
        .defaultText = {},
        .quantity = Quantity::kPh,
        .noun = "distilled-water pH",
        .whenEmpty = "from its kind and colour",
        .landedStoreName = "Distilled pH"}},
      {kStage, Choice("stage", "Added", "mash", "stage", "Stage")},
  });
}();

// The enum type of the argument selects this overload rather than the one for choices. The
// position rule is the same: only a named column is a valid argument, and the reference returned
// lasts for the whole run.
constexpr const FieldRow& Info(GristColumn column) {
  return kGristColumns[static_cast<std::size_t>(column)];
}

// A malt of the grist as one text, its columns joined by ':' in order: the --malt option and a
// batch line's grist.
inline constexpr FieldRow kMaltText{.key = "malt",
                                    .label = "Malt",
                                    .unit = {},
                                    .defaultText = {},
                                    .quantity = Quantity::kText,
                                    .noun = "a malt",
                                    .form = "WEIGHT:COLOUR:KIND[:PH[:STAGE]]"};

// The salt solver's target ions, by Ion: what its messages name (kTargetIon, in either water).
inline constexpr std::array<ChemistryText, kIonCount> kTargetIons = [] {
  using namespace chemistry_fields_detail;
  // These rows give names to messages and have no text behind them: TextOf returns nullptr for
  // kTargetIon, so they must stay out of the loops in DefaultChemistryInputs, which use the
  // pointer unchecked. Each reference says kMash, though a message may name either water, so
  // finding a row means comparing the kind and the index and leaving the water aside. The empty
  // default and former name fit values that are not typed or stored here.
  return std::array<ChemistryText, kIonCount>{{
      Text({FieldKind::kTargetIon, Water::kMash, 0}, "target.calcium", "Target calcium (Ca)",
           kMgPerLitre, "", Quantity::kConcentration, "target calcium", ""),
      Text({FieldKind::kTargetIon, Water::kMash, 1}, "target.magnesium", "Target magnesium (Mg)",
           kMgPerLitre, "", Quantity::kConcentration, "target magnesium", ""),
      Text({FieldKind::kTargetIon, Water::kMash, 2}, "target.sodium", "Target sodium (Na)",
           kMgPerLitre, "", Quantity::kConcentration, "target sodium", ""),
      Text({FieldKind::kTargetIon, Water::kMash, 3}, "target.sulfate", "Target sulfate (SO4)",
           kMgPerLitre, "", Quantity::kConcentration, "target sulfate", ""),
      Text({FieldKind::kTargetIon, Water::kMash, 4}, "target.chloride", "Target chloride (Cl)",
           kMgPerLitre, "", Quantity::kConcentration, "target chloride", ""),
      Text({FieldKind::kTargetIon, Water::kMash, 5}, "target.bicarbonate",
           "Target bicarbonate (HCO3)", kMgPerLitre, "", Quantity::kConcentration,
           "target bicarbonate", ""),
  }};
}();

// Three source figures, twelve for each of the mash, sparge and kettle waters, two for the grist,
// two for the mash pH and two acid volumes: 3 + 36 + 2 + 2 + 2 = 45. As with the texts, a count
// larger than the list would compile and leave empty rows at the end.
inline constexpr std::size_t kChemistryResultCount = 45;

// Every result, in the fixed order of the command line's table, its --tsv lines and its batch
// columns; each key is the result's --tsv key.
inline constexpr std::array<FieldRow, kChemistryResultCount> kChemistryResults = [] {
  using namespace chemistry_fields_detail;
  // The mash, sparge and kettle blocks list the same twelve figures in the same order, starting at
  // positions 3, 15 and 27, so a figure of one water lies twelve places from its counterpart in
  // the next: mash hardness is at 10, sparge hardness at 22 and kettle hardness at 34. Residual
  // alkalinity appears twice in each block under one label, so only the key or the unit tells the
  // two apart. A row inserted here would shift the batch columns, which is why later results have
  // a table of their own.
  return std::array<FieldRow, kChemistryResultCount>{{
      Result("source.cations", "Source cations", kMeqUnit, Quantity::kMilliequivalents),
      Result("source.anions", "Source anions", kMeqUnit, Quantity::kMilliequivalents),
      Result("source.ion-balance", "Source ion balance", kPercentUnit, Quantity::kPercent),
      Result("mash.calcium", "Mash water Ca", kMgPerLitre, Quantity::kConcentration),
      Result("mash.magnesium", "Mash water Mg", kMgPerLitre, Quantity::kConcentration),
      Result("mash.sodium", "Mash water Na", kMgPerLitre, Quantity::kConcentration),
      Result("mash.sulfate", "Mash water SO4", kMgPerLitre, Quantity::kConcentration),
      Result("mash.chloride", "Mash water Cl", kMgPerLitre, Quantity::kConcentration),
      Result("mash.bicarbonate", "Mash water HCO3", kMgPerLitre, Quantity::kConcentration),
      Result("mash.sulfate-chloride-ratio", "Mash water SO4:Cl ratio", kNoUnit, Quantity::kRatio),
      Result("mash.hardness", "Mash water total hardness", kAsCaCO3, Quantity::kConcentration),
      Result("mash.alkalinity", "Mash water alkalinity", kAsCaCO3, Quantity::kConcentration),
      Result("mash.alkalinity-after-acids", "Mash water alkalinity after acids", kAsCaCO3,
             Quantity::kConcentration),
      Result("mash.residual-alkalinity", "Mash water residual alkalinity", kMeqUnit,
             Quantity::kMilliequivalents),
      Result("mash.residual-alkalinity-caco3", "Mash water residual alkalinity", kAsCaCO3,
             Quantity::kConcentration),
      Result("sparge.calcium", "Sparge water Ca", kMgPerLitre, Quantity::kConcentration),
      Result("sparge.magnesium", "Sparge water Mg", kMgPerLitre, Quantity::kConcentration),
      Result("sparge.sodium", "Sparge water Na", kMgPerLitre, Quantity::kConcentration),
      Result("sparge.sulfate", "Sparge water SO4", kMgPerLitre, Quantity::kConcentration),
      Result("sparge.chloride", "Sparge water Cl", kMgPerLitre, Quantity::kConcentration),
      Result("sparge.bicarbonate", "Sparge water HCO3", kMgPerLitre, Quantity::kConcentration),
      Result("sparge.sulfate-chloride-ratio", "Sparge water SO4:Cl ratio", kNoUnit,
             Quantity::kRatio),
      Result("sparge.hardness", "Sparge water total hardness", kAsCaCO3, Quantity::kConcentration),
      Result("sparge.alkalinity", "Sparge water alkalinity", kAsCaCO3, Quantity::kConcentration),
      Result("sparge.alkalinity-after-acids", "Sparge water alkalinity after acids", kAsCaCO3,
             Quantity::kConcentration),
      Result("sparge.residual-alkalinity", "Sparge water residual alkalinity", kMeqUnit,
             Quantity::kMilliequivalents),
      Result("sparge.residual-alkalinity-caco3", "Sparge water residual alkalinity", kAsCaCO3,
             Quantity::kConcentration),
      Result("kettle.calcium", "Kettle Ca", kMgPerLitre, Quantity::kConcentration),
      Result("kettle.magnesium", "Kettle Mg", kMgPerLitre, Quantity::kConcentration),
      Result("kettle.sodium", "Kettle Na", kMgPerLitre, Quantity::kConcentration),
      Result("kettle.sulfate", "Kettle SO4", kMgPerLitre, Quantity::kConcentration),
      Result("kettle.chloride", "Kettle Cl", kMgPerLitre, Quantity::kConcentration),
      Result("kettle.bicarbonate", "Kettle HCO3", kMgPerLitre, Quantity::kConcentration),
      Result("kettle.sulfate-chloride-ratio", "Kettle SO4:Cl ratio", kNoUnit, Quantity::kRatio),
      Result("kettle.hardness", "Kettle total hardness", kAsCaCO3, Quantity::kConcentration),
      Result("kettle.alkalinity", "Kettle alkalinity", kAsCaCO3, Quantity::kConcentration),
      Result("kettle.alkalinity-after-acids", "Kettle alkalinity after acids", kAsCaCO3,
             Quantity::kConcentration),
      Result("kettle.residual-alkalinity", "Kettle residual alkalinity", kMeqUnit,
             Quantity::kMilliequivalents),
      Result("kettle.residual-alkalinity-caco3", "Kettle residual alkalinity", kAsCaCO3,
             Quantity::kConcentration),
      Result("grist.weight", "Grist weight", kWeightUnit, Quantity::kMass),
      Result("grist.ph", "Grist pH in distilled water", kPhUnit, Quantity::kPh),
      Result("mash.ph", "Estimated mash pH", kPhUnit, Quantity::kPh),
      Result("mash.ph-error", "Estimate's expected error (+-)", kPhUnit, Quantity::kPh),
      Result("target.lactic-acid", "Lactic acid to add for the target pH", kMillilitresUnit,
             Quantity::kMillilitres),
      Result("target.phosphoric-acid", "Phosphoric acid to add for the target pH", kMillilitresUnit,
             Quantity::kMillilitres),
  }};
}();

// The salt solver's results: the grams it found for each salt of each water (kMash's eight, then
// kSparge's, by Salt) and what each ion of each water stays from the target (by Ion), in the
// order of the command line's table and --tsv lines.
inline constexpr std::array<FieldRow, 2 * kSaltCount> kSolvedGrams = [] {
  using namespace chemistry_fields_detail;
  // The position is the water's number times kSaltCount plus the salt's number, with the mash as 0
  // and the sparge as 1: sparge chalk, salt 6, is at 8 + 6 = 14. The salts must therefore stand in
  // the same order in both halves. The kettle has no rows, as the solver's salts listed here are
  // for these two waters.
  return std::array<FieldRow, 2 * kSaltCount>{{
      Result("solve.mash.gypsum", "Mash Gypsum", kGramsUnit, Quantity::kGrams),
      Result("solve.mash.calcium-chloride", "Mash Calcium chloride", kGramsUnit, Quantity::kGrams),
      Result("solve.mash.epsom-salt", "Mash Epsom salt", kGramsUnit, Quantity::kGrams),
      Result("solve.mash.magnesium-chloride", "Mash Magnesium chloride", kGramsUnit,
             Quantity::kGrams),
      Result("solve.mash.table-salt", "Mash Table salt", kGramsUnit, Quantity::kGrams),
      Result("solve.mash.baking-soda", "Mash Baking soda", kGramsUnit, Quantity::kGrams),
      Result("solve.mash.chalk", "Mash Chalk", kGramsUnit, Quantity::kGrams),
      Result("solve.mash.slaked-lime", "Mash Slaked lime", kGramsUnit, Quantity::kGrams),
      Result("solve.sparge.gypsum", "Sparge Gypsum", kGramsUnit, Quantity::kGrams),
      Result("solve.sparge.calcium-chloride", "Sparge Calcium chloride", kGramsUnit,
             Quantity::kGrams),
      Result("solve.sparge.epsom-salt", "Sparge Epsom salt", kGramsUnit, Quantity::kGrams),
      Result("solve.sparge.magnesium-chloride", "Sparge Magnesium chloride", kGramsUnit,
             Quantity::kGrams),
      Result("solve.sparge.table-salt", "Sparge Table salt", kGramsUnit, Quantity::kGrams),
      Result("solve.sparge.baking-soda", "Sparge Baking soda", kGramsUnit, Quantity::kGrams),
      Result("solve.sparge.chalk", "Sparge Chalk", kGramsUnit, Quantity::kGrams),
      Result("solve.sparge.slaked-lime", "Sparge Slaked lime", kGramsUnit, Quantity::kGrams),
  }};
}();

// The acid the solver adds to the mash for the target pH (by Acid): the mL in all.
inline constexpr std::array<FieldRow, 2> kSolvedAcids = [] {
  using namespace chemistry_fields_detail;
  // Lactic acid is at 0 and phosphoric at 1, the same numbering as the strengths and the acid
  // volumes in the typed texts, so one acid index serves all of them. There are rows for the mash
  // alone, with no sparge half as in the tables around this one.
  return std::array<FieldRow, 2>{{
      Result("solve.mash.lactic-acid", "Mash Lactic acid", kMillilitresUnit,
             Quantity::kMillilitres),
      Result("solve.mash.phosphoric-acid", "Mash Phosphoric acid", kMillilitresUnit,
             Quantity::kMillilitres),
  }};
}();

// Describes the gap left between each water and the target, ion by ion, in mg/L. It is kept apart
// from the grams because it is counted by ion and not by salt: 2 x 6 = 12 rows against 16.
inline constexpr std::array<FieldRow, 2 * kIonCount> kRemainingIons = [] {
  using namespace chemistry_fields_detail;
  // Laid out like kSolvedGrams but with a step of kIonCount: sparge sulfate, ion 3, is at 6 + 3 =
  // 9. The ions follow the order of the source texts, calcium to bicarbonate, so one ion index
  // works for the source, the target and the remainder.
  return std::array<FieldRow, 2 * kIonCount>{{
      Result("remaining.mash.calcium", "Mash Ca from the target", kMgPerLitre,
             Quantity::kConcentration),
      Result("remaining.mash.magnesium", "Mash Mg from the target", kMgPerLitre,
             Quantity::kConcentration),
      Result("remaining.mash.sodium", "Mash Na from the target", kMgPerLitre,
             Quantity::kConcentration),
      Result("remaining.mash.sulfate", "Mash SO4 from the target", kMgPerLitre,
             Quantity::kConcentration),
      Result("remaining.mash.chloride", "Mash Cl from the target", kMgPerLitre,
             Quantity::kConcentration),
      Result("remaining.mash.bicarbonate", "Mash HCO3 from the target", kMgPerLitre,
             Quantity::kConcentration),
      Result("remaining.sparge.calcium", "Sparge Ca from the target", kMgPerLitre,
             Quantity::kConcentration),
      Result("remaining.sparge.magnesium", "Sparge Mg from the target", kMgPerLitre,
             Quantity::kConcentration),
      Result("remaining.sparge.sodium", "Sparge Na from the target", kMgPerLitre,
             Quantity::kConcentration),
      Result("remaining.sparge.sulfate", "Sparge SO4 from the target", kMgPerLitre,
             Quantity::kConcentration),
      Result("remaining.sparge.chloride", "Sparge Cl from the target", kMgPerLitre,
             Quantity::kConcentration),
      Result("remaining.sparge.bicarbonate", "Sparge HCO3 from the target", kMgPerLitre,
             Quantity::kConcentration),
  }};
}();

// Seven figures for the finished beer, the acid malt, the sparge pH and two sparge acid volumes: 7
// + 1 + 1 + 2 = 11. It is counted apart from kChemistryResultCount, so growing this table leaves
// the batch columns alone.
inline constexpr std::size_t kChemistryLaterResultCount = 11;

// The results added after the batch layout was published, shown after those above in the table
// and the --tsv lines but not batch columns.
inline constexpr std::array<FieldRow, kChemistryLaterResultCount> kChemistryLaterResults = [] {
  using namespace chemistry_fields_detail;
  // The beer block is shorter than those of the waters: six ions and the ratio, without hardness
  // or alkalinity, so the step of twelve used between the water blocks does not apply. The two
  // sparge acid rows differ from "target.lactic-acid" and "target.phosphoric-acid" in the pH they
  // aim at: the sparge water's target, not the mash's.
  return std::array<FieldRow, kChemistryLaterResultCount>{{
      Result("beer.calcium", "Finished beer Ca", kMgPerLitre, Quantity::kConcentration),
      Result("beer.magnesium", "Finished beer Mg", kMgPerLitre, Quantity::kConcentration),
      Result("beer.sodium", "Finished beer Na", kMgPerLitre, Quantity::kConcentration),
      Result("beer.sulfate", "Finished beer SO4", kMgPerLitre, Quantity::kConcentration),
      Result("beer.chloride", "Finished beer Cl", kMgPerLitre, Quantity::kConcentration),
      Result("beer.bicarbonate", "Finished beer HCO3", kMgPerLitre, Quantity::kConcentration),
      Result("beer.sulfate-chloride-ratio", "Finished beer SO4:Cl ratio", kNoUnit,
             Quantity::kRatio),
      Result("target.acid-malt", "Acid malt to add for the target pH", kGramsUnit,
             Quantity::kGrams),
      Result("sparge.ph", "Sparge water pH after its acids", kPhUnit, Quantity::kPh),
      Result("sparge.lactic-acid-for-target", "Lactic acid to add for the sparge pH",
             kMillilitresUnit, Quantity::kMillilitres),
      Result("sparge.phosphoric-acid-for-target", "Phosphoric acid to add for the sparge pH",
             kMillilitresUnit, Quantity::kMillilitres),
  }};
}();

// The input's text in inputs; nullptr where the reference names no typed text (the report as a
// whole, the grist, the main window's quantities, the solver's target, a malt past the grist's
// end).
std::string* TextOf(ChemistryInputs& inputs, FieldRef ref);
// For callers that only read. In both overloads the pointer leads into inputs itself, not to a
// copy, so it must not outlive them, and a malt's pointer should be fetched again after malts are
// added or removed. Check it for nullptr unless the reference comes from one of the two tables of
// typed texts.
const std::string* TextOf(const ChemistryInputs& inputs, FieldRef ref);

// The inputs every window and subcommand starts from: each text its default in the active
// DecimalMark, no malts. Throws only std::bad_alloc.
ChemistryInputs DefaultChemistryInputs();

}  // namespace hopvale::chemistry
