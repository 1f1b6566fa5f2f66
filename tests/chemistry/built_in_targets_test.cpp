// The built-in targets: the ones named for a beer carry, figure for figure, the cited profile
// they are taken from (typed here from the sources, not from the program's table); every key a
// stored choice or a script may name still answers; the list shows each with its figures; and
// the solver's default salts and target are the field table's, for every reader.
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "chemistry/chemistry_fields.h"
#include "chemistry/profiles.h"
#include "chemistry/solver_choices.h"

namespace hopvale::chemistry {
namespace {

struct Cited {
  const char* key;
  const char* name;
  std::array<const char*, kIonCount> ions;  // Ca Mg Na SO4 Cl HCO3, mg/L, as the source prints
  const char* from;                         // the key of the cited profile it is taken from
};

// Troester's Brewer's Friend targets; Noonan, Brewing Lager Beer, p. 55 (Pilsen, Vienna, Munich,
// Dortmund); Wahl and Henius, American Handy Book of Brewing 2:790 (Dublin).
constexpr std::array<Cited, 8> kBeerTargets{{
    {"pale-ale", "Pale ale", {"75", "5", "10", "150", "50", "0"}, "light-hoppy"},
    {"pilsner", "Pilsner", {"7", "2", "2", "5", "5", "14"}, "pilsen"},
    {"helles", "Helles and light lager", {"60", "5", "10", "55", "95", "0"}, "light-malty"},
    {"amber", "Amber", {"80", "5", "25", "80", "75", "100"}, "balanced"},
    {"vienna-lager", "Vienna lager", {"200", "60", "8", "125", "12", "118"}, "vienna"},
    {"dunkel", "Munich dunkel", {"75", "18", "2", "10", "2", "148"}, "munich"},
    {"export", "Dortmunder export", {"225", "40", "60", "120", "60", "221"}, "dortmund"},
    {"stout", "Dry stout", {"119", "4", "12", "53", "19", "156"}, "dublin"},
}};

TEST(BuiltInTargets, EachBeerTargetCarriesItsCitedProfile) {
  for (const Cited& cited : kBeerTargets) {
    const BuiltInProfile* target = BuiltInProfileByKey(cited.key);
    ASSERT_NE(target, nullptr) << cited.key;
    EXPECT_EQ(target->name, cited.name);
    const BuiltInProfile* source = BuiltInProfileByKey(cited.from);
    ASSERT_NE(source, nullptr) << cited.from;
    for (std::size_t i = 0; i < kIonCount; ++i) {
      EXPECT_EQ(target->ions[i], cited.ions[i]) << cited.key << " " << kIons[i].symbol;
      EXPECT_EQ(source->ions[i], cited.ions[i]) << cited.from << " " << kIons[i].symbol;
    }
    // The source the list's tooltip gives names the profile it comes from and its own source.
    EXPECT_NE(target->source.find(source->source.substr(0, source->source.find(','))),
              std::string_view::npos)
        << cited.key << ": " << target->source;
  }
}

TEST(BuiltInTargets, TheBeersComeFirstAndEveryEarlierKeyStillAnswers) {
  const auto profiles = BuiltInProfiles();
  ASSERT_GE(profiles.size(), kBeerTargets.size());
  for (std::size_t i = 0; i < kBeerTargets.size(); ++i) {
    EXPECT_EQ(profiles[i].key, kBeerTargets[i].key);
  }
  for (const char* key : {"burton", "dortmund", "dublin", "edinburgh", "london", "munich", "pilsen",
                          "vienna", "balanced", "light-hoppy", "light-malty"}) {
    EXPECT_NE(BuiltInProfileByKey(key), nullptr) << key;
  }
  std::set<std::string_view> keys;
  for (const BuiltInProfile& profile : profiles) {
    EXPECT_TRUE(keys.insert(profile.key).second) << profile.key;
    EXPECT_FALSE(profile.source.empty()) << profile.key;
  }
}

TEST(BuiltInTargets, TheListShowsEachWithItsFigures) {
  EXPECT_EQ(ProfileListed(*BuiltInProfileByKey("pale-ale")),
            "Pale ale \u2014 Ca 75, Mg 5, Na 10, SO4 150, Cl 50, HCO3 0");
  EXPECT_EQ(ProfileListed(*BuiltInProfileByKey("burton")),
            "Burton-on-Trent \u2014 Ca 268, Mg 62, Na 54, SO4 638, Cl 36, HCO3 275");
}

TEST(SolverChoices, OneDefaultFromTheTable) {
  // Burton stays the default target, so that a store that never chose one solves as before.
  EXPECT_EQ(DefaultSolverTarget(), "burton");
  ASSERT_NE(BuiltInProfileByKey(DefaultSolverTarget()), nullptr);
  const BySalt<bool> salts = DefaultSolverSalts();
  BySalt<bool> expected{};
  for (Salt salt : {Salt::kGypsum, Salt::kCalciumChloride, Salt::kEpsomSalt, Salt::kTableSalt,
                    Salt::kBakingSoda}) {
    expected[Index(salt)] = true;
  }
  EXPECT_EQ(salts, expected);
  std::string unknown;
  EXPECT_FALSE(SolverSaltsFromKeys("gypsum,lime", &unknown));
  EXPECT_EQ(unknown, "lime");
  EXPECT_EQ(SolverSaltsFromKeys(""), BySalt<bool>{});
}

}  // namespace
}  // namespace hopvale::chemistry
