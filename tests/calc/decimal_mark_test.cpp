#include "calc/decimal_mark.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace hopvale {
namespace {

#ifndef _WIN32  // Windows reads the system locale through GetLocaleInfoA, not the environment.
// Points LC_ALL at a locale for one test and puts the old value back afterwards.
class EnvironmentLocale : public testing::Test {
 protected:
  void SetUp() override {
    if (const char* old = getenv("LC_ALL")) saved_ = old;
  }
  void TearDown() override {
    if (saved_) {
      setenv("LC_ALL", saved_->c_str(), 1);
    } else {
      unsetenv("LC_ALL");
    }
    SetDecimalMark('.');
  }
  static bool Installed(const char* name) {
    locale_t locale = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(0));
    if (locale == static_cast<locale_t>(0)) return false;
    freelocale(locale);
    return true;
  }

 private:
  std::optional<std::string> saved_;
};

TEST_F(EnvironmentLocale, CLocaleGivesPoint) {
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(ReadSystemDecimalMark(), '.');
}

TEST_F(EnvironmentLocale, UnknownLocaleFallsBackToPoint) {
  setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
  EXPECT_EQ(ReadSystemDecimalMark(), '.');
}

TEST_F(EnvironmentLocale, CommaLocaleGivesCommaAndRefreshAppliesIt) {
  const char* comma = nullptr;
  for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "nl_NL.UTF-8", "de_DE"}) {
    if (Installed(name)) {
      comma = name;
      break;
    }
  }
  if (comma == nullptr) GTEST_SKIP() << "no locale with a decimal comma is installed";
  setenv("LC_ALL", comma, 1);
  EXPECT_EQ(ReadSystemDecimalMark(), ',');
  // The process locale is not what counts: only the environment's.
  EXPECT_EQ(setlocale(LC_NUMERIC, nullptr), std::string("C"));
  RefreshDecimalMark();
  EXPECT_EQ(DecimalMark(), ',');
}
#endif  // _WIN32

TEST(DecimalMarkSetting, DefaultsToPointAndKeepsWhatIsSet) {
  EXPECT_EQ(DecimalMark(), '.');
  SetDecimalMark(',');
  EXPECT_EQ(DecimalMark(), ',');
  SetDecimalMark('.');
  EXPECT_EQ(DecimalMark(), '.');
}

}  // namespace
}  // namespace hopvale
