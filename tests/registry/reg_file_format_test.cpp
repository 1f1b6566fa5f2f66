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

// One value too large to hold costs that value alone: it is left out as if its line had deleted
// it, listed with its key and size, and every other line is read as usual.
TEST(RegFileFormat, ValuesOverTheBoundAreLeftOutAndListed) {
  const std::string over(kMaxRegValueBytes + 1, '7');
  std::string hex = "hex(1):37";
  for (std::size_t i = 0; i < kMaxRegValueBytes; ++i) hex += ",37";
  const auto doc_of = [](const std::string& text, std::vector<DroppedRegValue>& dropped) {
    std::string error;
    auto doc = ParseRegFile(text, &error, &dropped);
    EXPECT_TRUE(doc) << error;
    return doc;
  };
  std::vector<DroppedRegValue> dropped;
  const auto doc = doc_of(
      "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n"
      "\"Batch Size\"=\"10.0\"\n"
      "\"Grain Bill\"=\"22.0\"\n"
      "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Units]\n"
      "\"System\"=\"metric\"\n"
      "\"Batch Size (metric)\"=\"" +
          over +
          "\"\n"
          "@=" +
          hex +
          "\n"
          "\"After\"=\"read\"\n"
          "[HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data]\n"
          "\"grain bill\"=\"" +
          over +
          "\"\n"
          // A removed key's values go nowhere anyway: nothing to list.
          "[-HKEY_CURRENT_USER\\Software\\Gone]\n"
          "\"Big\"=\"" +
          over + "\"\n",
      dropped);
  ASSERT_TRUE(doc);
  const std::vector<std::string> units = {"Software", "Vantrel", "Hopvale", "Units"};
  const RegKeyNode* mash = doc->Find(RegistryRoot::kCurrentUser, kMashData);
  const RegKeyNode* unit = doc->Find(RegistryRoot::kCurrentUser, units);
  ASSERT_TRUE(mash && unit);
  EXPECT_EQ(mash->Value("Batch Size")->data, "10.0");
  EXPECT_EQ(mash->Value("Grain Bill"), nullptr) << "the later, larger line replaced it";
  EXPECT_EQ(unit->Value("System")->data, "metric");
  EXPECT_EQ(unit->Value("After")->data, "read");
  EXPECT_EQ(unit->Value("Batch Size (metric)"), nullptr);
  EXPECT_EQ(unit->Value(""), nullptr);
  const std::string unitsPath = "HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Units";
  const std::string mashPath = "HKEY_CURRENT_USER\\Software\\Vantrel\\Hopvale\\Mash Data";
  ASSERT_EQ(dropped.size(), 3u);
  const struct {
    std::string key, name;
  } listed[] = {{unitsPath, "Batch Size (metric)"}, {unitsPath, ""}, {mashPath, "grain bill"}};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(dropped[i].key, listed[i].key);
    EXPECT_EQ(dropped[i].name, listed[i].name);
    EXPECT_EQ(dropped[i].bytes, kMaxRegValueBytes + 1);
  }

  // In a version 5 file the bound applies to the text as read, after UTF-16 became UTF-8:
  // 32,768 characters of three bytes each are over it.
  std::string utf16 = "\xFF\xFE";
  const auto append = [&utf16](std::string_view ascii) {
    for (char c : ascii) utf16 += {c, '\0'};
  };
  append("Windows Registry Editor Version 5.00\n[HKEY_CURRENT_USER\\S]\n\"a\"=\"1\"\n\"b\"=\"");
  for (int i = 0; i < 32 * 1024; ++i) utf16 += "\xAC\x20";  // U+20AC, the euro sign
  append("\"\n");
  const auto wide = doc_of(utf16, dropped);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->Find(RegistryRoot::kCurrentUser, {"S"})->Value("a")->data, "1");
  ASSERT_EQ(dropped.size(), 1u);
  EXPECT_EQ(dropped[0].name, "b");
  EXPECT_EQ(dropped[0].bytes, 3u * 32 * 1024);

  // At the bound nothing is left out; without a list to fill, a larger value is refused.
  EXPECT_TRUE(doc_of(Section("\"a\"=\"" + over.substr(1) + "\"\n"), dropped));
  EXPECT_TRUE(dropped.empty());
  EXPECT_FALSE(ParseRegFile(Section("\"a\"=\"" + over + "\"\n")));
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
