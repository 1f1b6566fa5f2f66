// Target water profiles for the salt solver: the classic brewing waters, with their sources, and
// the brewer's own named profiles, which are plain data for whatever storage keeps them.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "chemistry/ions.h"

namespace hopvale::chemistry {

// A brewer's profile: a name and the six ion texts (mg/L, Ca Mg Na SO4 Cl HCO3), as typed.
struct NamedProfile {
  std::string name;
  ByIon<std::string> ions;
  friend bool operator==(const NamedProfile&, const NamedProfile&) = default;
};

struct BuiltInProfile {
  std::string_view key;   // command-line name, e.g. "burton"
  std::string_view name;  // e.g. "Burton-on-Trent"
  ByIon<std::string_view> ions;
  std::string_view source;
};

// The built-in table (docs/water-chemistry.md lists it with its sources).
std::span<const BuiltInProfile> BuiltInProfiles();

// The built-in profile of that key, compared exactly; nullptr for any other text.
const BuiltInProfile* BuiltInProfileByKey(std::string_view key);

// The six figures as a brewer reads them: "Ca 75, Mg 5, Na 10, SO4 150, Cl 50, HCO3 0".
std::string ProfileFigures(const ByIon<std::string_view>& ions);

// A built-in profile as its list shows it: "Pale ale — Ca 75, Mg 5, Na 10, SO4 150, Cl 50, HCO3 0".
std::string ProfileListed(const BuiltInProfile& profile);

// A built-in profile as a named one.
NamedProfile ToNamedProfile(const BuiltInProfile& profile);

}  // namespace hopvale::chemistry
