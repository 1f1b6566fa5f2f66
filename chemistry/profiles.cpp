#include "chemistry/profiles.h"

#include <array>

namespace hopvale::chemistry {

namespace {

// Ca, Mg, Na, SO4, Cl, HCO3 in mg/L. First the targets named for the beer a brewer picks: each
// takes its figures, unchanged, from one of the cited profiles below it (Troester's targets for
// the pale beers and the amber one; for the classic styles the water of the city the style is
// named after or was first brewed in), and names that profile in its source. Then the historical
// city waters gathered by Dave Draper, "Brewing Waters of the World" (1995), each from the source
// named, their carbonate column taken as bicarbonate; last Kai Troester's target profiles of the
// Brewer's Friend water calculator ("Brewing Water Target Profiles"). Keys are what stored
// choices and scripts name: never renamed.
constexpr std::array<BuiltInProfile, 19> kProfiles{{
    {"pale-ale",
     "Pale ale",
     {"75", "5", "10", "150", "50", "0"},
     "Troester's light colored and hoppy, Brewer's Friend target profiles"},
    {"pilsner",
     "Pilsner",
     {"7", "2", "2", "5", "5", "14"},
     "Pilsen: Noonan, Brewing Lager Beer, p. 55"},
    {"helles",
     "Helles and light lager",
     {"60", "5", "10", "55", "95", "0"},
     "Troester's light colored and malty, Brewer's Friend target profiles"},
    {"amber",
     "Amber",
     {"80", "5", "25", "80", "75", "100"},
     "Troester's balanced, Brewer's Friend target profiles"},
    {"vienna-lager",
     "Vienna lager",
     {"200", "60", "8", "125", "12", "118"},
     "Vienna: Noonan, Brewing Lager Beer, p. 55"},
    {"dunkel",
     "Munich dunkel",
     {"75", "18", "2", "10", "2", "148"},
     "Munich: Noonan, Brewing Lager Beer, p. 55"},
    {"export",
     "Dortmunder export",
     {"225", "40", "60", "120", "60", "221"},
     "Dortmund: Noonan, Brewing Lager Beer, p. 55"},
    {"stout",
     "Dry stout",
     {"119", "4", "12", "53", "19", "156"},
     "Dublin: Wahl and Henius, American Handy Book of Brewing 2:790 (1902)"},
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

std::string ProfileFigures(const ByIon<std::string_view>& ions) {
  std::string text;
  for (const IonInfo& ion : kIons) {
    text += (text.empty() ? "" : ", ") + std::string(ion.symbol) + " " +
            std::string(ions[Index(ion.ion)]);
  }
  return text;
}

std::string ProfileListed(const BuiltInProfile& profile) {
  return std::string(profile.name) + " \u2014 " + ProfileFigures(profile.ions);
}

NamedProfile ToNamedProfile(const BuiltInProfile& profile) {
  NamedProfile named;
  named.name = profile.name;
  for (std::size_t i = 0; i < kIonCount; ++i) named.ions[i] = profile.ions[i];
  return named;
}

}  // namespace hopvale::chemistry
