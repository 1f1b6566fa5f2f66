// The one ASCII fold: only a-z fold, in bytes and in UTF-16 units alike, and the sort order it
// gives.
#include <gtest/gtest.h>

#include <string_view>

#include "base/ascii_case.h"

namespace hopvale {
namespace {

TEST(AsciiCase, OnlyAsciiLettersFold) {
  EXPECT_TRUE(SameTextAscii("Mash Data", "mASH dATA"));
  EXPECT_FALSE(SameTextAscii("M\xC3\xBC", "M\xC3\x9C")) << "UTF-8 bytes of u and U umlaut";
  EXPECT_FALSE(SameTextAscii(std::u16string_view(u"\u00e9"), std::u16string_view(u"\u00c9")));
  EXPECT_TRUE(
      SameTextAscii(std::u16string_view(u"editKegLoss"), std::u16string_view(u"EDITKEGLOSS")));
  EXPECT_FALSE(SameTextAscii("Tag", "Tag_"));
  EXPECT_EQ(FoldedAscii("a_z@[`{"), "A_Z@[`{");
}

TEST(AsciiCase, OrderFoldsUpAndPutsAPrefixFirst) {
  struct Row {
    std::string_view a, b;
    int order;
  } rows[] = {
      {"tab", "Tag", -1},  {"Tag", "TagName", -1}, {"TagName", "Tag_", -1},  // 'N' < '_'
      {"Tag_", "tag_", 0}, {"b", "A", 1},          {"", "", 0},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(CompareTextAscii(row.a, row.b), row.order) << row.a << " " << row.b;
    EXPECT_EQ(CompareTextAscii(row.b, row.a), -row.order) << row.b << " " << row.a;
  }
}

}  // namespace
}  // namespace hopvale
