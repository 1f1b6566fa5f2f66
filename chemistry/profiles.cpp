#include "chemistry/profiles.h"

#include <array>

namespace hopvale::chemistry {

namespace {

// Ca, Mg, Na, SO4, Cl, HCO3 in mg/L. The historical city waters are those gathered by Dave
// Draper, "Brewing Waters of the World" (1995), each from the source named; their carbonate
// column is taken as bicarbonate. The last three are Kai Troester's target profiles of the
// Brewer's Friend water calculator ("Brewing Water Target Profiles").
constexpr std::array<BuiltInProfile, 11> kProfiles{{
    {"burton",
     "Burton-on-Trent",
     {"268", "62", "54", "638", "36", "275"},
     "Hough et al., Malting and Brewing Science 1:206"},
    {"dortmund",
     "Dortmund",
     {"225", "40", "60", "120", "60", "221"},
     "Noonan, Brewing Lager Beer, p. 55"},
    {"dublin",
     "Dublin",
     {"119", "4", "12", "53", "19", "156"},
     "Wahl and Henius, American Handy Book of Brewing 2:790 (1902)"},
    {"edinburgh",
     "Edinburgh",
     {"140", "60", "80", "96", "34", "140"},
     "Westermann and Huige, Fermentation Technology, p. 13"},
    {"london",
     "London (well)",
     {"52", "32", "86", "32", "34", "104"},
     "Westermann and Huige, Fermentation Technology, p. 13"},
    {"munich", "Munich", {"75", "18", "2", "10", "2", "148"}, "Noonan, Brewing Lager Beer, p. 55"},
    {"pilsen", "Pilsen", {"7", "2", "2", "5", "5", "14"}, "Noonan, Brewing Lager Beer, p. 55"},
    {"vienna",
     "Vienna",
     {"200", "60", "8", "125", "12", "118"},
     "Noonan, Brewing Lager Beer, p. 55"},
    {"balanced",
     "Balanced",
     {"80", "5", "25", "80", "75", "100"},
     "Troester, Brewer's Friend target profiles"},
    {"light-hoppy",
     "Light colored and hoppy",
     {"75", "5", "10", "150", "50", "0"},
     "Troester, Brewer's Friend target profiles"},
    {"light-malty",
     "Light colored and malty",
     {"60", "5", "10", "55", "95", "0"},
     "Troester, Brewer's Friend target profiles"},
}};

}  // namespace

std::span<const BuiltInProfile> BuiltInProfiles() {
  return kProfiles;
}

const BuiltInProfile* BuiltInProfileByKey(std::string_view key) {
  for (const BuiltInProfile& profile : kProfiles) {
    if (profile.key == key) return &profile;
  }
  return nullptr;
}

NamedProfile ToNamedProfile(const BuiltInProfile& profile) {
  NamedProfile named;
  named.name = profile.name;
  for (std::size_t i = 0; i < kIonCount; ++i) named.ions[i] = profile.ions[i];
  return named;
}

}  // namespace hopvale::chemistry
