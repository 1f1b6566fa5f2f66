// The rules every registry store keeps, as one table of tests over a store harness, so that the
// file store here and the Win32 registry (under Windows or Wine) are held to the same contract.
// A test program includes this header once and instantiates RegistryContract with its stores.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/registry.h"

namespace hopvale::test {

// A store under test, empty when the harness is made.
class RegistryStoreHarness {
 public:
  virtual ~RegistryStoreHarness() = default;
  // A backend over the store as a new run of the program would see it.
  virtual std::shared_ptr<RegistryBackend> NewBackend() = 0;
  // Puts the keys of a registry export file (REGEDIT4, or UTF-16 version 5) into the store, as
  // importing it with regedit would.
  virtual void Import(std::string_view reg_file) = 0;
  // A root that holds "Software\Vantrel\Hopvale\Mash Data" with "Batch Size"="12" and that this
  // process may not write, or nullopt when the store cannot offer one.
  virtual std::optional<RegistryRoot> ProtectedRoot() = 0;
};

struct StoreUnderTest {
  std::string name;
  std::function<std::unique_ptr<RegistryStoreHarness>()> make;
};

inline void PrintTo(const StoreUnderTest& store, std::ostream* os) {
  *os << store.name;
}

inline constexpr std::string_view kMashData = "Software\\Vantrel\\Hopvale\\Mash Data";

class RegistryContract : public ::testing::TestWithParam<StoreUnderTest> {
 protected:
  void SetUp() override { store_ = GetParam().make(); }

  // One Save-like session: open (creating), write and commit.
  void Write(std::string_view path, std::string_view name, std::string_view text,
             RegistryRoot root = RegistryRoot::kCurrentUser) {
    TRegistry reg(store_->NewBackend());
    reg.SetRootKey(root);
    ASSERT_TRUE(reg.OpenKey(path, true)) << path;
    reg.WriteString(name, text);
    reg.Commit();
  }

  // One Load-like read through a fresh backend; the key must open.
  std::string Read(std::string_view path, std::string_view name,
                   RegistryRoot root = RegistryRoot::kCurrentUser) {
    TRegistry reg(store_->NewBackend());
    reg.SetRootKey(root);
    if (!reg.OpenKey(path, false)) {
      ADD_FAILURE() << "key does not open: " << path;
      return {};
    }
    return reg.ReadString(name);
  }

  // The message of the ERegistryException that reading raises, or "" when it raises none.
  std::string ReadFailure(std::string_view path, std::string_view name) {
    try {
      Read(path, name);
    } catch (const ERegistryException& e) {
      return e.Message();
    }
    return {};
  }

  std::unique_ptr<RegistryStoreHarness> store_;
};

TEST_P(RegistryContract, MissingKeyDoesNotOpenAndIsNotCreatedByTrying) {
  TRegistry reg(store_->NewBackend());
  EXPECT_FALSE(reg.OpenKey(kMashData, false));
  EXPECT_FALSE(reg.ValueExists("Batch Size"));
  EXPECT_THROW(reg.ReadString("Batch Size"), ERegistryException);
  TRegistry later(store_->NewBackend());
  EXPECT_FALSE(later.OpenKey("Software\\Vantrel", false));
}

TEST_P(RegistryContract, MissingValueFailsToRead) {
  Write(kMashData, "Batch Size", "10.0");
  TRegistry reg(store_->NewBackend());
  ASSERT_TRUE(reg.OpenKey(kMashData, false));
  EXPECT_TRUE(reg.ValueExists("Batch Size"));
  EXPECT_FALSE(reg.ValueExists("Grain Bill"));
  EXPECT_EQ(ReadFailure(kMashData, "Grain Bill"), "Failed to get data for 'Grain Bill'");
}

TEST_P(RegistryContract, EmptyTextIsAValueThatReadsEmpty) {
  Write(kMashData, "Batch Size", "");
  TRegistry reg(store_->NewBackend());
  ASSERT_TRUE(reg.OpenKey(kMashData, false));
  EXPECT_TRUE(reg.ValueExists("Batch Size"));
  EXPECT_EQ(reg.ReadString("Batch Size"), "");
}

TEST_P(RegistryContract, ValuesReadByType) {
  store_->Import(
      "REGEDIT4\n\n"
      "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n"
      "\"Dword\"=dword:0000000c\n"
      "\"Binary\"=hex:31,32\n"
      "\"Multi\"=hex(7):61,00,00\n"
      "\"Qword\"=hex(b):01,00,00,00,00,00,00,00\n"
      "\"EmptyBinary\"=hex:\n"
      "\"EmptyDword\"=hex(4):\n"
      "\"Expand\"=hex(2):25,50,41,54,48,25,00\n"
      "\"Nul\"=hex(1):61,62,00,63,64\n"
      "\"Plain\"=\"1.33\"\n");
  struct Case {
    std::string_view name, text, failure;
  };
  const Case cases[] = {
      {"Dword", "", "Invalid data type for 'Dword'"},
      {"Binary", "", "Invalid data type for 'Binary'"},
      {"Multi", "", "Invalid data type for 'Multi'"},
      {"Qword", "", "Invalid data type for 'Qword'"},
      {"EmptyBinary", "", ""},
      {"EmptyDword", "", ""},
      {"Expand", "%PATH%", ""},
      {"Nul", "ab", ""},
      {"Plain", "1.33", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string failure, text;
    try {
      text = Read(kMashData, c.name);
    } catch (const ERegistryException& e) {
      failure = e.Message();
    }
    EXPECT_EQ(failure, c.failure);
    EXPECT_EQ(text, c.text);
  }
  // Writing replaces a value of any type by a string.
  Write(kMashData, "Dword", "5");
  EXPECT_EQ(Read(kMashData, "Dword"), "5");
}

TEST_P(RegistryContract, LeadingBackslashAndLetterCaseReachTheSameValue) {
  Write("\\Software\\Vantrel\\Hopvale\\Mash Data", "Batch Size", "12");
  EXPECT_EQ(Read(kMashData, "Batch Size"), "12");
  EXPECT_EQ(Read("SOFTWARE\\vantrel\\HOPVALE\\mash data", "batch SIZE"), "12");
  Write("software\\VANTREL\\hopvale\\MASH DATA", "BATCH SIZE", "13");
  EXPECT_EQ(Read(kMashData, "Batch Size"), "13");
}

TEST_P(RegistryContract, EmptyPathIsTheRootAndEmptyNameTheUnnamedValue) {
  {
    TRegistry reg(store_->NewBackend());
    EXPECT_TRUE(reg.OpenKey("", false));
    EXPECT_FALSE(reg.ValueExists(""));
  }
  Write("\\", "", "root default");
  Write(kMashData, "", "key default");
  Write(kMashData, "Batch Size", "10.0");
  EXPECT_EQ(Read("", ""), "root default");
  EXPECT_EQ(Read(kMashData, ""), "key default");
  EXPECT_EQ(Read(kMashData, "Batch Size"), "10.0");
}

TEST_P(RegistryContract, KeyThatCannotBeWrittenDoesNotOpenEvenForReading) {
  const std::optional<RegistryRoot> root = store_->ProtectedRoot();
  if (!root) GTEST_SKIP() << "this store offers no root that the test may not write";
  TRegistry reg(store_->NewBackend());
  reg.SetRootKey(*root);
  EXPECT_FALSE(reg.OpenKey(kMashData, false));
  EXPECT_FALSE(reg.OpenKey(kMashData, true));
  EXPECT_FALSE(reg.OpenKey("Software\\Vantrel\\Hopvale\\New", true));
  EXPECT_FALSE(reg.OpenKey("", false));
}

TEST_P(RegistryContract, SaveCreatesKeysAndNeverDeletes) {
  {
    TRegistry reg(store_->NewBackend());
    ASSERT_TRUE(reg.OpenKey("Software\\Vantrel\\Hopvale\\Empty", true));
    ASSERT_TRUE(reg.OpenKey(kMashData, true));
    reg.WriteString("Batch Size", "10.0");
    reg.WriteString("Grain Bill", "22.0");
    ASSERT_TRUE(reg.OpenKey("Software\\Vantrel\\Hopvale\\Temperatures", true));
    reg.WriteString("Grain Temp", "75");
    reg.Commit();
  }
  Write(kMashData, "Batch Size", "11");
  EXPECT_EQ(Read(kMashData, "Batch Size"), "11");
  EXPECT_EQ(Read(kMashData, "Grain Bill"), "22.0");
  EXPECT_EQ(Read("Software\\Vantrel\\Hopvale\\Temperatures", "Grain Temp"), "75");
  TRegistry reg(store_->NewBackend());
  EXPECT_TRUE(reg.OpenKey("Software\\Vantrel\\Hopvale\\Empty", false));
}

// Texts that a line-based file can mangle; each must come back byte for byte.
inline const std::vector<std::string>& AwkwardTexts() {
  static const std::vector<std::string> texts = {
      "two\nlines",
      "crlf\r\nend\r\n",
      "\r",
      "tab\tinside",
      std::string("ctrl\x01\x1f\x7f", 7),
      "quote\" and \\ backslash \\\\ \\\"",
      "\"",
      "\\",
      "  blanks around  ",
      "=@[HKEY_CURRENT_USER]",
      "; not a comment",
      "hex:01,02",
      "m\xC3\xBC"
      "nchen \xE2\x82\xAC \xF0\x9F\x8D\xBA",
      std::string(3000, 'x') + "\n" + std::string(3000, 'y'),
  };
  return texts;
}

TEST_P(RegistryContract, AwkwardTextsSurviveTheRoundTrip) {
  const auto& texts = AwkwardTexts();
  {
    TRegistry reg(store_->NewBackend());
    ASSERT_TRUE(reg.OpenKey(kMashData, true));
    for (std::size_t i = 0; i < texts.size(); ++i) {
      reg.WriteString("Text " + std::to_string(i), texts[i]);
    }
    reg.Commit();
  }
  for (std::size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(Read(kMashData, "Text " + std::to_string(i)), texts[i]) << "text " << i;
  }
}

// UTF-16LE with a byte-order mark, as regedit and reg export write on Windows.
inline std::string Utf16LeFile(std::u16string_view text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

TEST_P(RegistryContract, ReadsAFileExportedOnWindows) {
  store_->Import(Utf16LeFile(
      u"Windows Registry Editor Version 5.00\r\n"
      u"\r\n"
      u"[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale]\r\n"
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
  EXPECT_EQ(Read(kMashData, "Batch Size"), "10.5");
  EXPECT_EQ(Read(kMashData, "Grain Bill"), "22 M\xC3\xBCnchen \xE2\x82\xAC");
  EXPECT_EQ(Read(kMashData, "Thickness"), "1.5");
  EXPECT_EQ(Read(kMashData, "Boil Time"), "\xC3\xBC\xF0\x9F\x8D\xBA");
  EXPECT_EQ(Read(kMashData, "Evaporation Rate"), "10.5       ");
  EXPECT_EQ(ReadFailure(kMashData, "Note"), "Invalid data type for 'Note'");
}

TEST_P(RegistryContract, ReadsWineEscapesCommentsAndDeletions) {
  store_->Import(
      "REGEDIT4\r\n"
      "\r\n"
      "; exported by hand\r\n"
      "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Temperatures]\r\n"
      "\"Infusion Temp\"=\"a\\nb\\rc\\\\d\\\"e\"\r\n"
      "\"Grain Temp\"=\"75\"\r\n"
      "\"Gone\"=\"x\"\r\n"
      "\"Gone\"=-\r\n"
      "\r\n"
      "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Old]\r\n"
      "\"x\"=\"1\"\r\n"
      "\r\n"
      "[-HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Old]\r\n");
  const std::string_view temperatures = "Software\\Vantrel\\Hopvale\\Temperatures";
  EXPECT_EQ(Read(temperatures, "Infusion Temp"), "a\nb\rc\\d\"e");
  EXPECT_EQ(Read(temperatures, "Grain Temp"), "75");
  EXPECT_EQ(ReadFailure(temperatures, "Gone"), "Failed to get data for 'Gone'");
  TRegistry reg(store_->NewBackend());
  EXPECT_FALSE(reg.OpenKey("Software\\Vantrel\\Hopvale\\Old", false));
}

}  // namespace hopvale::test
