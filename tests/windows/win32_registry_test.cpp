// The Win32 registry backend (under Windows, or Wine on Linux): the store contract, and what the
// ANSI registry calls add to it, the code page in which texts reach the program.
#include <gtest/gtest.h>

#include <string>

#include "tests/windows/win32_store_harness.h"

namespace hopvale {
namespace {

using contract::RegistryContract;
using contract::StoreUnderTest;
using windows_test::Win32StoreHarness;

INSTANTIATE_TEST_SUITE_P(
    Win32Registry, RegistryContract,
    testing::Values(StoreUnderTest{"Win32Registry",
                                   [] { return std::make_unique<Win32StoreHarness>(); }}),
    [](const testing::TestParamInfo<StoreUnderTest>& info) { return info.param.name; });

// The contract states its non-ASCII texts in UTF-8, the file store's encoding. Through the ANSI
// calls the same registry data arrive in the ANSI code page; this is that test for them.
constexpr const char* kUtf8OnlyContractTest = "*RegistryContract.ReadsAFileExportedOnWindows/*";

class Win32CodePage : public testing::Test {
 protected:
  void SetUp() override {
    if (::GetACP() != 1252) GTEST_SKIP() << "expectations are for code page 1252";
  }

  std::string Read(std::string_view path, std::string_view name) {
    TRegistry reg(store_.NewBackend());
    if (!reg.OpenKey(path, false)) {
      ADD_FAILURE() << "key does not open: " << path;
      return {};
    }
    return reg.ReadString(name);
  }

  // The value as UTF-16 (up to its first NUL), the way a Unicode program sees it.
  std::wstring ReadWide(std::string_view path, const wchar_t* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExA(HKEY_CURRENT_USER, std::string(path).c_str(), 0, KEY_READ, &key) !=
        ERROR_SUCCESS) {
      ADD_FAILURE() << "key does not open: " << path;
      return {};
    }
    DWORD type = REG_NONE;
    wchar_t data[64] = {};
    DWORD size = sizeof data - sizeof(wchar_t);
    const LONG rc =
        ::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
    ::RegCloseKey(key);
    EXPECT_EQ(rc, ERROR_SUCCESS);
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ));
    return data;
  }

  Win32StoreHarness store_;
};

TEST_F(Win32CodePage, ExportedUnicodeTextsReadInTheAnsiCodePage) {
  store_.Import(contract::Utf16LeFile(
      u"Windows Registry Editor Version 5.00\r\n"
      u"\r\n"
      u"[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\r\n"
      u"\"Batch Size\"=\"10.5\"\r\n"
      u"\"Grain Bill\"=\"22 M\u00fcnchen \u20ac\"\r\n"
      u"\"Thickness\"=hex(2):31,00,2e,00,35,00,00,00\r\n"
      u"\"Boil Time\"=hex(1):fc,00,3c,d8,7a,df,00,00\r\n"
      u"\"Evaporation Rate\"=hex(1):31,00,30,00,2e,00,35,00,20,00,20,00,20,00,20,00,20,00,\\\r\n"
      u"  20,00,20,00,00,00\r\n"
      u"\"Note\"=dword:00000001\r\n"
      u"\r\n"));
  const std::string_view mash = contract::kMashData;
  EXPECT_EQ(Read(mash, "Batch Size"), "10.5");
  EXPECT_EQ(Read(mash, "Grain Bill"), "22 M\xFCnchen \x80");
  EXPECT_EQ(Read(mash, "Thickness"), "1.5");
  // A character the code page lacks (here one outside the BMP, two UTF-16 units) is lost.
  EXPECT_EQ(Read(mash, "Boil Time"), "\xFC??");
  EXPECT_EQ(Read(mash, "Evaporation Rate"), "10.5       ");
  TRegistry reg(store_.NewBackend());
  ASSERT_TRUE(reg.OpenKey(mash, false));
  try {
    reg.ReadString("Note");
    ADD_FAILURE() << "a number value read as a text";
  } catch (const ERegistryException& e) {
    EXPECT_EQ(e.Message(), "Invalid data type for 'Note'");
  }
}

TEST_F(Win32CodePage, WrittenBytesAreAnsiTextsToUnicodePrograms) {
  {
    TRegistry reg(store_.NewBackend());
    ASSERT_TRUE(reg.OpenKey(contract::kMashData, true));
    reg.WriteString("Latin", "caf\xE9 \x80");
    reg.WriteString("Utf8", "caf\xC3\xA9");
    reg.Commit();
  }
  EXPECT_EQ(ReadWide(contract::kMashData, L"Latin"), L"caf\u00e9 \u20ac");
  // UTF-8 bytes are two code page characters each: unchanged for this program, garbled for
  // every Unicode one.
  EXPECT_EQ(ReadWide(contract::kMashData, L"Utf8"), L"caf\u00c3\u00a9");
  EXPECT_EQ(Read(contract::kMashData, "Utf8"), "caf\xC3\xA9");
}

}  // namespace
}  // namespace hopvale

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  std::string filter = GTEST_FLAG_GET(filter);
  filter += filter.find('-') == std::string::npos ? "-" : ":";
  filter += hopvale::kUtf8OnlyContractTest;
  GTEST_FLAG_SET(filter, filter);
  return RUN_ALL_TESTS();
}
