// Binding line fields, the line test, the file name and the component's construction.
#include <gtest/gtest.h>

#include "settings/binding_line.h"
#include "settings/iniout.h"
#include "settings/property_text.h"
#include "tests/settings/fixtures.h"
#include "toolkit/component.h"
#include "toolkit/published.h"

namespace hopvale {
namespace {

TEST(GetField, SplitsAndTrimsEachField) {
  const QString line = "a; b ;;c";
  EXPECT_EQ(GetField(line, 0, u';'), "a");
  EXPECT_EQ(GetField(line, 1, u';'), "b");
  EXPECT_EQ(GetField(line, 2, u';'), "");
  EXPECT_EQ(GetField(line, 3, u';'), "c");
  EXPECT_EQ(GetField(line, 4, u';'), "");
  EXPECT_EQ(GetField(line, -1, u';'), "");
  // Only characters below 33 are trimmed, and only at the ends.
  EXPECT_EQ(GetField(QString("\t\x01 x y \r\n|z"), 0, u'|'), "x y");
  EXPECT_EQ(GetField(QString::fromUtf8("\u00a0x"), 0, u'|'), QString::fromUtf8("\u00a0x"));
}

TEST(IsValidItem, NeedsOneOfTheAddressingFields) {
  struct Case {
    const char* line;
    bool valid;
  } cases[] = {
      {"", false},          {"   \t ", false},          {";;;;;;", false}, {";;3.5;;;;", false},
      {";;x;;;1;0", false}, {"EditKegLoss;Text", true}, {";Text", true},   {";;;key", true},
      {";;;;value", true},  {" ; ; d ; ; v ", true},
  };
  for (const Case& c : cases) EXPECT_EQ(IsValidItem(c.line), c.valid) << c.line;
}

TEST(TIniOut, FileNameIsNormalised) {
  test::TFixtureForm form;
  TIniOut settings(&form);
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"settings", "SETTINGS.INI"},
      {"c:\\Data.Dir\\app.cfg", "C:\\DATA.DIR\\APP.INI"},
      {"c:\\Data.Dir\\app", "C:\\DATA.DIR\\APP.INI"},
      {"notes.ini", "NOTES.INI"},
      {"", ".INI"},
      {"a:b", "A:B.INI"},
      {"\u00e9t\u00e9.x", "\u00e9T\u00e9.INI"},
  };
  for (const Case& c : cases) {
    settings.SetFileName(QString::fromUtf8(c.in));
    EXPECT_EQ(settings.FileName(), QString::fromUtf8(c.out)) << c.in;
  }
}

TEST(TIniOut, ConstructionAndItemsAssignment) {
  test::TFixtureForm form;
  auto* settings = new TIniOut(&form);
  EXPECT_EQ(settings->parent(), &form);
  EXPECT_EQ(settings->Items()->Count(), 0);
  EXPECT_EQ(settings->RegistryRoot(), TIniOut::CURRENT_USER);
  EXPECT_TRUE(settings->FileName().isEmpty());

  TStrings* own = settings->Items();
  own->Add("old line");
  TStringList other;
  other.Add("one");
  other.Add("two");
  settings->SetItems(&other);
  EXPECT_EQ(settings->Items(), own);
  EXPECT_EQ(own->Lines(), QStringList({"one", "two"}));
  other.Add("three");  // copies, not shared
  EXPECT_EQ(own->Count(), 2);
}

TEST(TIniOut, PublishedPropertiesAsTexts) {
  test::TFixtureForm form;
  SetOwnerForm(&form);
  TIniOut settings(&form);
  settings.SetName("IniOut1");
  settings.Items()->Add("a;b");
  settings.SetFileName("x");
  EXPECT_EQ(PropertiesToText(&settings, nullptr), "X.INI|a;b|IniOut1|CURRENT_USER|0");
  TStrings* own = settings.Items();
  TextToProperties(&settings, nullptr, "y|z|IniOut2|local_machine|5");
  EXPECT_EQ(settings.FileName(), "Y.INI");
  EXPECT_EQ(settings.Name(), "IniOut1");  // reading stops at Items, a class-kind property
  const auto root = FindPublishedProperty(settings.metaObject(), u"registryroot");
  ASSERT_TRUE(root);
  TextToProperties(&settings, &*root, "dyn_data");
  EXPECT_EQ(settings.RegistryRoot(), TIniOut::DYN_DATA);
  const auto items = FindPublishedProperty(settings.metaObject(), u"Items");
  ASSERT_TRUE(items);
  TextToProperties(&settings, &*items, "p|q");
  EXPECT_EQ(settings.Items(), own);
  EXPECT_EQ(own->Lines(), QStringList({"p", "q"}));
}

}  // namespace
}  // namespace hopvale
