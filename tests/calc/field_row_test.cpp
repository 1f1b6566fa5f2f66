#include "calc/field_row.h"

#include <gtest/gtest.h>

#include <set>
#include <span>
#include <string>

#include "calc/decimal_mark.h"
#include "calc/number_text.h"
#include "calc/water_fields.h"

namespace hopvale {
namespace {

class DefaultTextTest : public testing::TestWithParam<char> {
 protected:
  void TearDown() override { SetDecimalMark('.'); }
};

// Every default, written in the active mark, reads back under that mark as the canonical text
// reads under '.': a first start or an option left out never meets its own default as "not a
// number", whatever the locale.
TEST_P(DefaultTextTest, ReadsBackInTheActiveMarkAsTheCanonicalText) {
  for (const UnitSystem units : {UnitSystem::kUs, UnitSystem::kMetric}) {
    for (const FieldRow& row : kInputFields) {
      SetDecimalMark('.');
      const Extended80 canonical = TextToNumber(row.defaultText.In(units));
      SetDecimalMark(GetParam());
      const std::string text = DefaultText(row, units);
      EXPECT_EQ(text.find(GetParam() == ',' ? '.' : ','), std::string::npos) << row.key;
      EXPECT_EQ(NumberToText(TextToNumber(text)), NumberToText(canonical))
          << row.key << " " << UnitSystemName(units);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EachMark, DefaultTextTest, testing::Values('.', ','));

TEST(DefaultText, AnEmptyDefaultStaysEmpty) {
  SetDecimalMark(',');
  EXPECT_EQ(DefaultText(kResultFields[0], UnitSystem::kMetric), "");
  SetDecimalMark('.');
}

// The keys name the fields on command lines, in TSV output and in stores: ASCII, unique within
// the volumes (inputs and results together), and so are the TSV keys the results keep.
TEST(FieldRow, TheVolumesKeysAreUniqueAscii) {
  std::set<std::string_view> keys, tsvKeys;
  const auto check = [&](std::span<const FieldRow> table) {
    for (const FieldRow& row : table) {
      EXPECT_TRUE(keys.insert(row.key).second) << row.key;
      EXPECT_TRUE(tsvKeys.insert(TsvKey(row)).second) << TsvKey(row);
      for (const char c : row.key) EXPECT_TRUE((c >= 'a' && c <= 'z') || c == '-') << row.key;
    }
  };
  check(kInputFields);
  check(kResultFields);
}

TEST(FieldRow, LandedNamesStandInForTheKey) {
  const FieldRow& bill = Info(InputField::kGrainBill);
  EXPECT_EQ(StoreName(bill), "Grain Bill");
  EXPECT_EQ(TsvKey(bill), "grain-bill");
  EXPECT_EQ(TsvKey(Info(ResultField::kStrikeTemp)), "EditStrikeTemp");
  EXPECT_EQ(StoreName(Info(ResultField::kStrikeTemp)), "strike-temp");
  EXPECT_EQ(Noun(bill), "Grain Bill");
}

}  // namespace
}  // namespace hopvale
