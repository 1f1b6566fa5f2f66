// The usage texts of hopvale-calc and its subcommands, built from the field tables so that option
// names, labels, units and defaults are written once; units and defaults are those of the given
// system, the defaults written in the active DecimalMark. Each ends in LF. Never throw except
// std::bad_alloc.
#pragma once

#include <string>

#include "calc/units.h"

namespace hopvale::cli {

std::string HelpText(UnitSystem units = UnitSystem::kUs);           // the volumes
std::string MashHelpText(UnitSystem units = UnitSystem::kUs);       // `hopvale-calc mash`
std::string ChemistryHelpText(UnitSystem units = UnitSystem::kUs);  // `hopvale-calc chemistry`
std::string ImportHelpText();                                       // `hopvale-calc import`
std::string SheetHelpText();                                        // `hopvale-calc sheet`

}  // namespace hopvale::cli
