// An own profile's stored text: every text the earlier version stored reads as it read there, no
// typed text can break a profile apart, and a text that is not a profile is never a free slot.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "base/exception.h"
#include "chemistry/profile_codec.h"
#include "tests/common/split_mix.h"

namespace hopvale::chemistry {
namespace {

NamedProfile Profile(std::string name, ByIon<std::string> ions) {
  return {std::move(name), std::move(ions)};
}

struct StoredCase {
  const char* text;
  SlotState state;
  NamedProfile profile;  // for kProfile
};

// Texts as the earlier version wrote them (its six ion texts and its name joined by ';'), and
// texts it could not read.
class StoredText : public testing::TestWithParam<StoredCase> {};

TEST_P(StoredText, ReadsAsTheEarlierVersionReadIt) {
  const StoredCase& c = GetParam();
  const StoredProfile stored = DecodeProfile(c.text);
  EXPECT_EQ(stored.state, c.state);
  if (c.state == SlotState::kProfile) {
    EXPECT_EQ(stored.profile, c.profile);
  }
}

INSTANTIATE_TEST_SUITE_P(
    EarlierVersion, StoredText,
    testing::Values(
        StoredCase{"66;20;27;36;18;262;My tap", SlotState::kProfile,
                   Profile("My tap", {"66", "20", "27", "36", "18", "262"})},
        StoredCase{"66;20;27;36;18;262;My tap; spring", SlotState::kProfile,
                   Profile("My tap; spring", {"66", "20", "27", "36", "18", "262"})},
        StoredCase{"66;20;27;36;18;262;;", SlotState::kProfile,
                   Profile(";", {"66", "20", "27", "36", "18", "262"})},
        StoredCase{"7.5;2,5;;0;1e1;262;C:\\tap\\", SlotState::kProfile,
                   Profile("C:\\tap\\", {"7.5", "2,5", "", "0", "1e1", "262"})},
        StoredCase{"1\\2;\\x;3;4;5;6;Brunnen \xC3\x96ko \xE6\xB0\xB4", SlotState::kProfile,
                   Profile("Brunnen \xC3\x96ko \xE6\xB0\xB4", {"1\\2", "\\x", "3", "4", "5", "6"})},
        StoredCase{"", SlotState::kFree, {}},
        // No name, a trailing ';', too few figures, a name alone: kept, never a free slot.
        StoredCase{"66;20;27;36;18;262", SlotState::kUnreadable, {}},
        StoredCase{"66;20;27;36;18;262;", SlotState::kUnreadable, {}},
        StoredCase{"66;20;27;36;My tap", SlotState::kUnreadable, {}},
        StoredCase{"My tap", SlotState::kUnreadable, {}},
        StoredCase{" ", SlotState::kUnreadable, {}}));

TEST(ProfileCodec, WritesAProfileWithNothingToEscapeAsTheEarlierVersionDid) {
  EXPECT_EQ(EncodeProfile(Profile("My tap; spring", {"66", "20", "27", "36", "18", "262"})),
            "66;20;27;36;18;262;My tap; spring");
  EXPECT_EQ(EncodeProfile(Profile("C:\\tap", {"", "", "", "", "", ""})), ";;;;;;C:\\tap");
}

// The typed texts that broke the earlier format apart, and the rest of what a field can hold.
TEST(ProfileCodec, ReadsBackEveryProfileItWrites) {
  const std::vector<NamedProfile> profiles{
      // A Bicarbonate of "12;0" saved as "T" came back as "0;T" with 12 mg/L.
      Profile("T", {"66", "20", "27", "36", "18", "12;0"}),
      Profile("a\\", {"1\\", "\\;", ";", "\\\\", ";;", "\\"}),
      Profile(";;;;;;", {"", "", "", "", "", ""}),
      Profile("\xE6\xB0\xB4 \xF0\x9F\x8D\xBA", {"\xE2\x80\xAF", "5,4", "", "x", " ", "\t"}),
  };
  for (const NamedProfile& profile : profiles) {
    const std::string text = EncodeProfile(profile);
    const StoredProfile back = DecodeProfile(text);
    EXPECT_EQ(back.state, SlotState::kProfile) << text;
    EXPECT_EQ(back.profile, profile) << text;
  }
  EXPECT_EQ(EncodeProfile(profiles[0]), "66;20;27;36;18;12\\;0;T");
}

TEST(ProfileCodec, ReadsBackProfilesOfAnyBytes) {
  // The two special bytes are drawn often, so that runs of them next to separators are tried.
  constexpr std::array<char, 6> kOften{';', '\\', ';', '\\', ' ', '0'};
  test::Random random(29);
  const auto text = [&random, &kOften](bool name) {
    std::string t(random.Below(6) + (name ? 1 : 0), '\0');
    for (char& c : t) {
      c = random.Coin() ? kOften[random.Below(kOften.size())]
                        : static_cast<char>(random.Below(256));
    }
    return t;
  };
  for (int run = 0; run < 20000; ++run) {
    NamedProfile profile;
    profile.name = text(true);
    for (std::string& ion : profile.ions) ion = text(false);
    const StoredProfile back = DecodeProfile(EncodeProfile(profile));
    ASSERT_EQ(back.state, SlotState::kProfile) << "run " << run;
    ASSERT_EQ(back.profile, profile) << "run " << run;
  }
}

TEST(ProfileCodec, RefusesAProfileWithNoName) {
  EXPECT_THROW(EncodeProfile(Profile("", {"1", "2", "3", "4", "5", "6"})), Exception);
}

TEST(OwnProfileSlots, AreNamedAsTheStoreKeepsThem) {
  EXPECT_EQ(OwnProfileKey(0), "Own Profile 1");
  EXPECT_EQ(OwnProfileKey(kOwnProfileSlots - 1), "Own Profile 8");
}

TEST(OwnProfileSlots, FindAProfileByItsExactName) {
  const std::vector<std::string> texts{"", "1;2;3;4;5;6", "1;2;3;4;5;6;Tap", "7;8;9;1;2;3;Tap",
                                       "1;2;3;4;5;6;tap"};
  const std::optional<NamedProfile> tap = FindProfile(texts, "Tap");
  ASSERT_TRUE(tap);
  EXPECT_EQ(*tap, Profile("Tap", {"1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(FindProfile(texts, "tap")->ions[0], "1");
  EXPECT_FALSE(FindProfile(texts, "Tap "));
  EXPECT_FALSE(FindProfile(texts, ""));
}

TEST(OwnProfileSlots, SaveOverTheSameNameElseInTheFirstFreeSlotNeverAnUnreadableOne) {
  struct Case {
    std::vector<std::string> texts;
    const char* name;
    std::optional<std::size_t> slot;
  };
  const std::vector<Case> cases{
      {{"", ""}, "Tap", 0},
      // An unreadable text ahead of a free slot is passed over.
      {{"66;20;27;36;18;262", "66;20;27;36;18;262;", "", ""}, "Tap", 2},
      // The same name is replaced where it is, though a free slot comes first.
      {{"", "1;2;3;4;5;6;Well", "1;2;3;4;5;6;Tap"}, "Tap", 2},
      {{"1;2;3;4;5;6;Well", "garbled"}, "Tap", std::nullopt},
      {{}, "Tap", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SlotForSaving(c.texts, c.name), c.slot) << c.texts.size() << " slots, " << c.name;
  }
}

}  // namespace
}  // namespace hopvale::chemistry
