// Reading and writing of store files on their own: what is refused, what survives a rewrite,
// and hostile input.
#include <gtest/gtest.h>

#include "registry/reg_file_format.h"
#include "registry/registry_path.h"
#include "registry/text_encoding.h"

namespace hopvale {
namespace {

const std::vector<std::string> kMashData = {"Software", "Vantrel", "Hopvale", "Mash Data"};

std::string Section(std::string_view body) {
  return "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n" +
         std::string(body);
}

TEST(RegFileFormat, RefusesWhatItCannotTakeInWhole) {
  const std::string refused[] = {
      "REGEDIT5\n",
      "Windows Registry Editor Version 4.00\n",
      "[HKEY_CURRENT_USER\\Software]\n",
      "REGEDIT4\n\"a\"=\"1\"\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\Software\n",
      "REGEDIT4\n[HKEY_NOWHERE\\Software]\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\Software\\\\Vantrel]\n",
      "REGEDIT4\n[HKEY_CURRENT_USER\\" + std::string(256, 'k') + "]\n",
      Section("\"a\"=\"1\n"),
      Section("\"a\"=\"C:\\temp\"\n"),
      Section("\"a\"=\"1\" trailing\n"),
      Section("\"a\"\n"),
      Section("a=\"1\"\n"),
      Section("\"a\"=dword:123456789\n"),
      Section("\"a\"=dword:\n"),
      Section("\"a\"=dword:12g4\n"),
      Section("\"a\"=hex:1g\n"),
      Section("\"a\"=hex:123\n"),
      Section("\"a\"=hex(1:61\n"),
      Section("\"a\"=hex(x):61\n"),
      Section("\"a\"=hex:61,\\\n"),
      Section("\"a\"=hex:61\\\n62\n"),
      Section("\"a\"=string\n"),
      Section("garbage\n"),
  };
  for (const std::string& text : refused) {
    std::string error;
    EXPECT_FALSE(ParseRegFile(text, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
  }
}

TEST(RegFileFormat, ReadsTheFormsRegeditAndWineWrite) {
  const auto doc = ParseRegFile(
      "\xEF\xBB\xBF\r\nREGEDIT4\r\n\r\n"
      "  ; comment\r\n"
      "[hkey_current_user\\Software\\Vantrel\\Hopvale\\Mash Data]  \r\n"
      "\"Batch Size\" = \"10.0\"\r\n"
      "@=\"default\"\r\n"
      "\"Bin\"=hex:01,02,\\\r\n"
      "    03,04,\\\r\n"
      "  05\r\n"
      "\"D\"=DWORD:0000000A\r\n"
      "\"Q\"=hex(b):01,00,00,00,00,00,00,00\r\n"
      "\"Empty\"=hex(0):\r\n"
      "\"Gone\"=\"x\"\r\n"
      "\"gone\"=-\r\n"
      "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Old\\Deep]\r\n"
      "[-HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Old]\r\n"
      "\"ignored\"=\"under a removed key\"\r\n"
      "[-HKEY_CURRENT_USER\\Software\\Never\\There]\r\n");
  ASSERT_TRUE(doc);
  const RegKeyNode* key = doc->Find(RegistryRoot::kCurrentUser, kMashData);
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(key->Values().size(), 6u);
  EXPECT_EQ(key->Value("batch size")->data, "10.0");
  EXPECT_EQ(key->Value("")->data, "default");
  EXPECT_EQ(key->Value("Bin")->type, kRegBinary);
  EXPECT_EQ(key->Value("Bin")->data, std::string("\1\2\3\4\5"));
  EXPECT_EQ(key->Value("D")->type, kRegDword);
  EXPECT_EQ(key->Value("D")->data, std::string("\x0a\0\0\0", 4));
  EXPECT_EQ(key->Value("Q")->type, 0xBu);
  EXPECT_EQ(key->Value("Empty")->type, kRegNone);
  EXPECT_EQ(key->Value("Gone"), nullptr);
  EXPECT_EQ(doc->Find(RegistryRoot::kCurrentUser, {"Software", "Vantrel", "Hopvale", "Old"}),
            nullptr);
  EXPECT_EQ(key->Name(), "Mash Data");
}

TEST(RegFileFormat, EmptyFileIsAnEmptyStore) {
  const auto doc = ParseRegFile("");
  ASSERT_TRUE(doc);
  EXPECT_TRUE(doc->roots.empty());
}

TEST(RegFileFormat, RewriteGivesBackEveryValueByteForByte) {
  RegDocument doc;
  RegKeyNode& key = doc.FindOrCreate(RegistryRoot::kCurrentUser, kMashData);
  key.SetValue("", {kRegSz, "unnamed"});
  key.SetValue("name \"with\" \\ and\nline", {kRegSz, "x"});
  key.SetValue("nul inside", {kRegSz, std::string("a\0b", 3)});
  key.SetValue("invalid utf-8", {kRegSz, "\xC3\x28\xFF"});
  key.SetValue("long", {kRegSz, std::string(500, '\n')});
  key.SetValue("expand", {kRegExpandSz, "%PATH%"});
  key.SetValue("dword", {kRegDword, std::string("\x01\x02\x03\x04", 4)});
  key.SetValue("short dword", {kRegDword, "\x01"});
  key.SetValue("none", {kRegNone, ""});
  key.SetValue("big type", {0xFFFFFFFFu, "\x7F"});
  doc.FindOrCreate(RegistryRoot::kCurrentUser, {"Software", "Empty Key"});
  doc.FindOrCreate(RegistryRoot::kLocalMachine, {"Software"}).SetValue("x", {kRegSz, "1"});
  doc.FindOrCreate(RegistryRoot::kUsers, {}).SetValue("root value", {kRegSz, "2"});

  const std::string text = SerializeRegFile(doc);
  std::string error;
  const auto again = ParseRegFile(text, &error);
  ASSERT_TRUE(again) << error << "\n" << text;
  EXPECT_EQ(SerializeRegFile(*again), text);
  const RegKeyNode* read = again->Find(RegistryRoot::kCurrentUser, kMashData);
  ASSERT_NE(read, nullptr);
  const auto expected = key.Values();
  const auto actual = read->Values();
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(actual[i]->name, expected[i]->name);
    EXPECT_EQ(actual[i]->value.type, expected[i]->value.type) << expected[i]->name;
    EXPECT_EQ(actual[i]->value.data, expected[i]->value.data) << expected[i]->name;
  }
  EXPECT_NE(again->Find(RegistryRoot::kCurrentUser, {"Software", "Empty Key"}), nullptr);
  EXPECT_NE(again->Find(RegistryRoot::kUsers, {})->Value("root value"), nullptr);
  // Long hex data is wrapped as regedit does, keeping lines short.
  for (std::size_t start = 0, end; start < text.size(); start = end + 1) {
    end = text.find('\n', start);
    EXPECT_LE(end - start, 80u) << text.substr(start, 40);
  }
}

TEST(RegFileFormat, HostileInputNeverBreaksTheReader) {
  std::string deep = "REGEDIT4\n[HKEY_CURRENT_USER";
  for (std::size_t i = 0; i <= kMaxKeyDepth; ++i) deep += "\\k";
  EXPECT_FALSE(ParseRegFile(deep + "]\n")) << "deeper than the registry allows";

  std::string deepest = "REGEDIT4\n[HKEY_CURRENT_USER";
  for (std::size_t i = 0; i < kMaxKeyDepth; ++i) deepest += "\\k";
  const auto at_limit = ParseRegFile(deepest + "]\n");
  ASSERT_TRUE(at_limit);
  EXPECT_EQ(ParseRegFile(SerializeRegFile(*at_limit)).has_value(), true);

  const std::string largest(kMaxRegValueBytes, 'v');
  const auto long_line = ParseRegFile(Section("\"a\"=\"" + largest + "\"\n"));
  ASSERT_TRUE(long_line);
  EXPECT_EQ(long_line->Find(RegistryRoot::kCurrentUser, kMashData)->Value("a")->data.size(),
            largest.size());
  // Larger values make no settings file, in quotes or in hex.
  EXPECT_FALSE(ParseRegFile(Section("\"a\"=\"" + std::string(8 << 20, 'v') + "\"\n")));
  std::string hex = "\"a\"=hex:00";
  for (std::size_t i = 0; i < kMaxRegValueBytes; ++i) hex += ",00";
  EXPECT_FALSE(ParseRegFile(Section(hex + "\n")));

  const auto nuls = ParseRegFile(Section(std::string("\"a\0b\"=\"c\0d\"\n", 12)));
  ASSERT_TRUE(nuls);
  EXPECT_EQ(nuls->Find(RegistryRoot::kCurrentUser, kMashData)->Value(std::string("a\0b", 3))->data,
            std::string("c\0d", 3));

  // UTF-16 with lone surrogates and an odd last byte.
  std::string utf16 = "\xFF\xFE";
  for (char c :
       std::string("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\S]\n\"a\"=\"")) {
    utf16 += c;
    utf16 += '\0';
  }
  utf16 += std::string("\x00\xD8\x41\x00\x00\xDC\"\x00\n\x00Z", 11);
  const auto broken = ParseRegFile(utf16);
  ASSERT_TRUE(broken);
  EXPECT_EQ(broken->Find(RegistryRoot::kCurrentUser, {"S"})->Value("a")->data,
            "\xEF\xBF\xBD"
            "A\xEF\xBF\xBD");
}

TEST(TextEncoding, Utf8ValidityFollowsTheStandard) {
  EXPECT_TRUE(IsValidUtf8("plain \xC3\xBC \xE2\x82\xAC \xF0\x9F\x8D\xBA"));
  for (std::string_view bad : {"\x80", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                               "\xF4\x90\x80\x80", "\xC3", "\xF0\x9F\x8D"}) {
    EXPECT_FALSE(IsValidUtf8(bad)) << testing::PrintToString(bad);
  }
}

TEST(RegistryPath, SplitsAsTheRegistryAddressesKeys) {
  using Names = std::vector<std::string>;
  EXPECT_EQ(SplitKeyPath(""), Names{});
  EXPECT_EQ(SplitKeyPath("\\"), Names{});
  EXPECT_EQ(SplitKeyPath("\\a\\B c"), (Names{"a", "B c"}));
  EXPECT_EQ(SplitKeyPath(std::string(255, 'n')), Names{std::string(255, 'n')});
  for (std::string_view bad : {"\\\\a", "a\\", "a\\\\b", "a\nb", "a\rb"}) {
    EXPECT_FALSE(SplitKeyPath(bad)) << testing::PrintToString(bad);
  }
  EXPECT_FALSE(SplitKeyPath(std::string(256, 'n')));
  EXPECT_FALSE(SplitKeyPath(std::string_view("a\0b", 3)));
}

}  // namespace
}  // namespace hopvale
