// hopvale-store-tool: writes and reads a fixed set of settings values through TRegistry and the
// platform's default store (the Win32 registry on Windows, the file store elsewhere), so that a
// script can move a store between the two and compare what each side reads.
//
//   hopvale-store-tool write KEY   writes the sample values below HKEY_CURRENT_USER\KEY
//   hopvale-store-tool read KEY    prints "kind<TAB>subkey<TAB>name<TAB>result" per sample value
//
// kind is "ascii" (must read back the same on every side), "non-ascii" (depends on the code
// page) or "extra" (never written by the tool). A result is "=" and the text (bytes outside
// printable ASCII, and "\", as \xNN), "no key", "missing", or "error " and the failure's
// message; when it differs from what was written, "(written =...)" follows after a TAB. The
// exit status is 0 unless the tool itself could not run.
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "registry/registry.h"

namespace {

struct SampleValue {
  std::string_view subkey;  // below KEY; empty: KEY itself
  std::string_view name;
  std::string_view text;
  bool ascii;  // plain ASCII texts must read back identically on both sides
};

using namespace std::string_view_literals;

// Texts that a store file has to quote, escape or encode, and names that a parser may trip on.
const std::vector<SampleValue>& Samples() {
  static const std::vector<SampleValue> samples = {
      {"", "", "unnamed default", true},
      {"", "plain", "10.0", true},
      {"", "empty", "", true},
      {"", "blanks", "  1.5  ", true},
      {"", "quotes", "say \"hi\" \"\"", true},
      {"", "backslashes", "C:\\dir\\ \\\\n\\", true},
      {"", "fields", "EditKegLoss;Text;0;Software\\Vantrel;KegLoss;;0", true},
      {"", "font", "Arial|-11|[fsBold,fsItalic]|clWindowText", true},
      {"", "a=b", "c=d", true},
      {"", "[brackets]", "[HKEY_CURRENT_USER\\x]", true},
      {"", "semicolon;name", "; not a comment", true},
      {"", "name \"quoted\" \\ back", "x", true},
      {"", "Mixed Case Name", "Mixed", true},
      {"", "newline", "line 1\nline 2", true},
      {"", "crlf", "a\r\nb", true},
      {"", "tab", "a\tb", true},
      {"", "nul inside", "ab\0cd"sv, true},
      {"", "long", std::string_view(), true},  // filled in by LongText()
      {"Sub Key\\Deeper", "deep", "below two new keys", true},
      {"", "utf-8 e-acute", "caf\xC3\xA9", false},
      {"", "utf-8 euro", "\xE2\x82\xAC 5", false},
      {"", "cp1252 e-acute", "caf\xE9", false},
      {"", "cp1252 euro", "\x80 5", false},
      {"", "latin-1 control", "\x81\x8D\x9D", false},
  };
  return samples;
}

std::string LongText() {
  std::string text;
  for (int i = 0; i < 300; ++i) text += "0123456789";
  return text;
}

std::string TextOf(const SampleValue& sample) {
  return sample.name == "long" ? LongText() : std::string(sample.text);
}

// Names read back that the tool never writes: one left out on purpose, and values of other types
// that the script adds: a number, an expandable text "%PATH%", a binary with no data and a list.
const std::vector<std::string_view> kExtraNames = {"never written", "dword", "expand",
                                                   "binary empty", "multi"};

std::string KeyOf(std::string_view key, std::string_view subkey) {
  std::string path(key);
  if (!subkey.empty()) path.append("\\").append(subkey);
  return path;
}

std::string Escaped(std::string_view bytes) {
  std::string out;
  for (const unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F && c != '\\') {
      out += static_cast<char>(c);
    } else {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
      out += buffer;
    }
  }
  return out;
}

int Write(std::string_view key) {
  hopvale::TRegistry registry;
  for (const auto& sample : Samples()) {
    const std::string path = KeyOf(key, sample.subkey);
    if (!registry.OpenKey(path, true)) {
      std::fprintf(stderr, "cannot create %s\n", path.c_str());
      return 1;
    }
    registry.WriteString(sample.name, TextOf(sample));
  }
  registry.Commit();
  return 0;
}

// What reading the value gives, in the form described at the top.
std::string ReadResult(hopvale::TRegistry& registry, const std::string& path,
                       std::string_view name) {
  if (!registry.OpenKey(path, false)) return std::string("no key");
  if (!registry.ValueExists(name)) return std::string("missing");
  try {
    std::string result(1, '=');
    result += Escaped(registry.ReadString(name));
    return result;
  } catch (const hopvale::ERegistryException& e) {
    std::string result("error ");
    result += e.Message();
    return result;
  }
}

void ReadOne(hopvale::TRegistry& registry, std::string_view kind, std::string_view key,
             std::string_view subkey, std::string_view name, std::string_view expected,
             bool check) {
  const std::string result = ReadResult(registry, KeyOf(key, subkey), name);
  // The text as written, for reading the output; the script compares whole lines.
  std::string note;
  if (check) {
    std::string want(1, '=');
    want += Escaped(expected.substr(0, expected.find('\0')));
    if (result != want) note.append("\t(written ").append(want).append(")");
  }
  std::printf("%s\t%s\t%s\t%s%s\n", std::string(kind).c_str(), std::string(subkey).c_str(),
              Escaped(name).c_str(), result.c_str(), note.c_str());
}

int Read(std::string_view key) {
  hopvale::TRegistry registry;
  for (const auto& sample : Samples()) {
    ReadOne(registry, sample.ascii ? "ascii" : "non-ascii", key, sample.subkey, sample.name,
            TextOf(sample), true);
  }
  for (const auto name : kExtraNames) ReadOne(registry, "extra", key, "", name, "", false);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: hopvale-store-tool write|read KEY\n");
    return 2;
  }
  const std::string_view command = argv[1];
  try {
    if (command == "write") return Write(argv[2]);
    if (command == "read") return Read(argv[2]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hopvale-store-tool: %s\n", e.what());
    return 1;
  }
  std::fprintf(stderr, "unknown command %s\n", argv[1]);
  return 2;
}
