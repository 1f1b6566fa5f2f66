// The two liquid acids: their strength-to-density tables and the acid a millilitre carries.
//
// Densities at 20 °C, interpolated linearly in the mass fraction between the listed points.
// Lactic acid: water 0.9982 (CRC Handbook); 10 % 1.0199 and 20 % 1.0439 (CRC Handbook, via
// Engineering ToolBox, "Densities of aqueous solutions of organic acids"); 88 % 1.205 (the
// British/European Pharmacopoeia monograph gives 1.20-1.21 for its 88-92 % acid); 100 % 1.206
// (DL-lactic acid at 21 °C, Food Additives Data Book). Phosphoric acid: water 0.9982; 10 % 1.053,
// 30 % 1.181, 75 % 1.579, 85 % 1.689 (the figures brewers' tools use, within the handbook ranges
// collected in the ECHA registration dossier of phosphoric acid: 1.0517, 1.1794, 1.57-1.58,
// 1.69); 100 % 1.865 (ECHA: 1.86-1.87).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "calc/extended80.h"

namespace hopvale::chemistry {

enum class Acid : std::uint8_t { kLactic, kPhosphoric };

// The density in g/mL of the acid at `strength` % by mass, 0 <= strength <= 100: the table's
// points joined by straight lines, each step one rounded Extended80 operation. Faults: none for
// strengths in range.
Extended80 AcidDensity(Acid acid, Extended80 strength);

// mmol of acid in one mL at `strength` %: density x strength x 10 / M (M in g/mol). Each mmol is
// counted as one mEq at mash pH (lactic acid, pKa 3.86, is 97 % dissociated at pH 5.4; the second
// proton of phosphoric acid, pKa 7.2, adds under 2 %).
Extended80 AcidMmolPerMl(Acid acid, Extended80 strength);

// mmol of lactic acid in `grams` of acid malt holding `content` % lactic acid by mass.
Extended80 AcidMaltMmol(Extended80 grams, Extended80 content);

// The molar mass of the acid, g/mol.
Extended80 AcidMolarMass(Acid acid);

// The acid's key in options and choices: "lactic", "phosphoric".
std::string_view AcidKey(Acid acid);

// The acid named by its key, compared exactly; nullopt for any other text.
std::optional<Acid> AcidByKey(std::string_view key);

}  // namespace hopvale::chemistry
