// What the water chemistry reads: the brewer's texts, field by field, and the quantities it takes
// from the main window's run. Plain data, so that a window or a command line fills it as it likes.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calc/extended80.h"
#include "calc/message.h"
#include "calc/recalculate.h"
#include "calc/units.h"
#include "chemistry/acids.h"
#include "chemistry/ions.h"
#include "chemistry/malts.h"
#include "chemistry/salts.h"

namespace hopvale::chemistry {

enum class Water : std::uint8_t { kMash, kSparge };

// How the report's sixth figure is given: bicarbonate in mg/L, or total alkalinity as CaCO3.
enum class AlkalinityForm : std::uint8_t { kBicarbonate, kAsCalciumCarbonate };

// What the brewer does to the source water before anything is added: nothing, or boils it
// (decarbonation: chalk precipitates as the CO2 leaves, and the water is decanted off it).
enum class SourceTreatment : std::uint8_t { kNone, kBoiled };

struct MaltInput {
  std::string weight;  // lb or kg, the main window's unit system
  std::string colour;
  ColourUnit colourUnit = ColourUnit::kLovibond;
  MaltKind kind = MaltKind::kBase;
  // The malt's own distilled-water mash pH as measured (a maltster's analysis); empty: from its
  // kind and colour.
  std::string distilledPh;
  MaltStage stage = MaltStage::kMash;
};

// What goes into one water (mash or sparge).
struct WaterAdditions {
  // % of the water that is the second water (distilled or RO water while its report is all 0)
  std::string dilution = "0";
  BySalt<std::string> saltGrams{"0", "0", "0", "0", "0", "0", "0", "0"};
  std::array<std::string, 2> acidMl{"0", "0"};  // by Acid
};

struct ChemistryInputs {
  ByIon<std::string> source{"0", "0", "0", "0", "0", "0"};  // mg/L; see alkalinityForm
  AlkalinityForm alkalinityForm = AlkalinityForm::kBicarbonate;
  SourceTreatment treatment = SourceTreatment::kNone;
  std::array<WaterAdditions, 2> additions;              // by Water
  std::array<std::string, 2> acidStrength{"88", "10"};  // % by mass, by Acid
  std::string acidMaltContent = "2";                    // % lactic acid by mass
  std::vector<MaltInput> grist;
  std::string targetPh = "5.4";
  // Salts added to the boil: they reach the finished beer, not the mash.
  BySalt<std::string> kettleSaltGrams{"0", "0", "0", "0", "0", "0", "0", "0"};
  std::string sourcePh;                // the report's pH; empty: not measured
  std::string spargeTargetPh = "5.8";  // the sparge water's pH to reach with acid
  // The second water each water blends in by its share (mg/L, the sixth figure bicarbonate): all
  // 0, distilled or RO water.
  ByIon<std::string> secondSource{"0", "0", "0", "0", "0", "0"};
};

// The main window's quantities that the chemistry builds on, as its run held them.
struct MainQuantities {
  std::optional<Extended80> mashWaterGallons;
  std::optional<Extended80> spargeWaterGallons;
  std::optional<Extended80> grainBillPounds;
  // The wort into the boil and at knock-out, cooled (US quarts): the boil's evaporation and the
  // cooling's shrinkage concentrate the ions by their ratio.
  std::optional<Extended80> boilStartQuarts;
  std::optional<Extended80> knockOutQuarts;
  UnitSystem units = UnitSystem::kUs;  // the unit system of the grist weights
};

// The quantities a Recalculate run recorded (a field the run did not reach stays empty).
MainQuantities FromHeld(const HeldQuantities& held, UnitSystem units);

// Which input a message belongs to.
enum class FieldKind : std::uint8_t {
  kSourceIon,        // index: Ion (kBicarbonate is the bicarbonate or alkalinity figure)
  kSourceReport,     // the report as a whole (ion balance)
  kDilution,         // water
  kSaltGrams,        // water, index: Salt
  kAcidMl,           // water, index: Acid
  kAcidStrength,     // index: Acid
  kAcidMaltContent,  //
  kMaltWeight,       // index: the malt's position in the grist
  kMaltColour,       // index: the malt's position in the grist
  kMaltDistilledPh,  // index: the malt's position in the grist
  kGrist,            // the grist as a whole
  kTargetPh,         //
  kMashWater,        // the main window's Mash Water
  kSpargeWater,      // the main window's Sparge Water
  kTargetIon,        // the salt solver's target: water, index: Ion
  kKettleSaltGrams,  // index: Salt
  kSourcePh,         //
  kSpargeTargetPh,   //
  kWaterIon,         // a water's ion against its usual range: water, index: Ion
  kBeerIon,          // the finished beer's ion against its usual range: index: Ion
  kSecondIon,        // the second water's report: index: Ion
};

struct FieldRef {
  FieldKind kind;
  Water water = Water::kMash;
  std::uint16_t index = 0;
  friend bool operator==(const FieldRef&, const FieldRef&) = default;
};

// A message about a field (a Severity of kFault or kWarning); its text is one sentence, no full
// stop at the end.
using FieldMessage = Message<FieldRef>;

}  // namespace hopvale::chemistry
