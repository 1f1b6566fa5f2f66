// Reading of store files. Anything the parser does not fully understand makes the whole file
// unreadable rather than being skipped, because the store rewrites what it has read and must
// not silently drop a line it did not take in. A value too large to hold is understood but left
// out, and listed, so that its caller can keep the file aside and say so.
#include <array>
#include <cstdint>

#include "base/ascii_case.h"
#include "registry/reg_file_format.h"
#include "registry/registry_path.h"
#include "registry/text_encoding.h"

namespace hopvale {

namespace {

constexpr std::array kRoots = {RegistryRoot::kClassesRoot,     RegistryRoot::kCurrentUser,
                               RegistryRoot::kLocalMachine,    RegistryRoot::kUsers,
                               RegistryRoot::kPerformanceData, RegistryRoot::kCurrentConfig,
                               RegistryRoot::kDynData};

struct ParseFailure {
  std::string reason;
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool StartsWithFolded(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && SameTextAscii(s.substr(0, prefix.size()), prefix);
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 1 to maxDigits hex digits forming the whole of s.
std::optional<std::uint32_t> ParseHexNumber(std::string_view s, std::size_t maxDigits) {
  if (s.empty() || s.size() > maxDigits) return std::nullopt;
  std::uint32_t n = 0;
  for (char c : s) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    n = (n << 4) | static_cast<std::uint32_t>(d);
  }
  return n;
}

class LineReader {
 public:
  explicit LineReader(std::string_view text) : text_(text) {}
  bool Next(std::string_view& line) {
    if (pos_ >= text_.size()) return false;
    const std::size_t end = text_.find('\n', pos_);
    const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
    line = text_.substr(pos_, stop - pos_);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    pos_ = stop + 1;
    ++number_;
    return true;
  }
  std::size_t Number() const { return number_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t number_ = 0;
};

class Parser {
 public:
  Parser(std::string_view text, RegDocument& doc, std::vector<DroppedRegValue>* dropped)
      : lines_(text), doc_(doc), dropped_(dropped) {}

  void Run() {
    std::string_view line;
    bool haveHeader = false;
    while (lines_.Next(line)) {
      line = TrimBlanks(line);
      if (!haveHeader) {
        if (line.empty()) continue;
        if (line == "REGEDIT4") {
          utf16Hex_ = false;
        } else if (line == "Windows Registry Editor Version 5.00") {
          utf16Hex_ = true;
        } else {
          Fail("not a registry file header");
        }
        haveHeader = true;
        continue;
      }
      if (line.empty() || line.front() == ';') continue;
      if (line.front() == '[') {
        Section(line);
      } else if (line.front() == '"' || line.front() == '@') {
        ValueLine(line);
      } else {
        Fail("unexpected line");
      }
    }
  }

 private:
  [[noreturn]] void Fail(std::string_view what) {
    throw ParseFailure{"line " + std::to_string(lines_.Number()) + ": " + std::string(what)};
  }

  void Section(std::string_view line) {
    if (line.back() != ']') Fail("section without closing bracket");
    std::string_view inner = line.substr(1, line.size() - 2);
    const bool remove = !inner.empty() && inner.front() == '-';
    if (remove) inner.remove_prefix(1);
    const std::size_t sep = inner.find('\\');
    const std::string_view rootName = inner.substr(0, sep);
    const RegistryRoot* root = nullptr;
    for (const RegistryRoot& r : kRoots) {
      if (SameTextAscii(rootName, RegistryRootName(r))) root = &r;
    }
    if (!root) Fail("unknown root key");
    const std::string_view rest =
        sep == std::string_view::npos ? std::string_view() : inner.substr(sep + 1);
    auto names = SplitKeyPath(rest);
    if (!names) Fail("invalid key path");
    if (!remove) {
      current_ = &doc_.FindOrCreate(*root, *names);
      currentPath_ = std::string(RegistryRootName(*root));
      for (const std::string& name : *names) currentPath_ += "\\" + name;
      inSection_ = true;
      return;
    }
    // Values listed under a removed key have nowhere to go; they are read and dropped.
    current_ = nullptr;
    inSection_ = true;
    if (names->empty()) {
      doc_.roots.erase(*root);
      return;
    }
    const std::string last = std::move(names->back());
    names->pop_back();
    if (RegKeyNode* parent = doc_.Find(*root, *names)) parent->RemoveChild(last);
  }

  // A quoted text starting at s[0] == '"'; returns the unescaped text and leaves s after the
  // closing quote.
  std::string Quoted(std::string_view& s) {
    std::string out;
    std::size_t i = 1;
    while (true) {
      std::size_t special = i;
      while (special < s.size() && s[special] != '"' && s[special] != '\\') ++special;
      if (special == s.size()) Fail("unterminated quoted text");
      out.append(s.substr(i, special - i));
      i = special + 1;
      if (s[special] == '"') break;
      if (i >= s.size()) Fail("unterminated quoted text");
      switch (s[i++]) {
        case '\\':
          out += '\\';
          break;
        case '"':
          out += '"';
          break;
        case 'n':
          out += '\n';
          break;
        case 'r':
          out += '\r';
          break;
        default:
          Fail("unknown escape in quoted text");
      }
    }
    s.remove_prefix(i);
    return out;
  }

  void ValueLine(std::string_view line) {
    if (!inSection_) Fail("value outside a section");
    std::string name;
    if (line.front() == '@') {
      line.remove_prefix(1);
    } else {
      name = Quoted(line);
    }
    line = TrimBlanks(line);
    if (line.empty() || line.front() != '=') Fail("value without '='");
    line = TrimBlanks(line.substr(1));

    RegistryValue value;
    if (line == "-") {
      if (current_) current_->RemoveValue(name);
      return;
    }
    if (!line.empty() && line.front() == '"') {
      value.type = kRegSz;
      value.data = Quoted(line);
      if (!TrimBlanks(line).empty()) Fail("text after quoted value");
    } else if (StartsWithFolded(line, "dword:")) {
      const auto n = ParseHexNumber(line.substr(6), 8);
      if (!n) Fail("invalid dword");
      value.type = kRegDword;
      for (int k = 0; k < 4; ++k) value.data += static_cast<char>((*n >> (8 * k)) & 0xFF);
    } else if (StartsWithFolded(line, "hex")) {
      line.remove_prefix(3);
      value.type = kRegBinary;
      if (!line.empty() && line.front() == '(') {
        const std::size_t close = line.find(')');
        if (close == std::string_view::npos) Fail("invalid hex type");
        const auto n = ParseHexNumber(line.substr(1, close - 1), 8);
        if (!n) Fail("invalid hex type");
        value.type = *n;
        line.remove_prefix(close + 1);
      }
      if (line.empty() || line.front() != ':') Fail("invalid hex value");
      value.data = HexBytes(line.substr(1));
      if (utf16Hex_ && (value.type == kRegSz || value.type == kRegExpandSz || value.type == 7)) {
        value.data = Utf16ToUtf8(value.data);
      }
    } else {
      Fail("unknown value form");
    }
    if (value.data.size() > kMaxRegValueBytes) {
      if (!dropped_) Fail("value larger than 64 KiB");
      // The line replaced any earlier value of that name, so none is left.
      if (current_) {
        current_->RemoveValue(name);
        dropped_->push_back({currentPath_, std::move(name), value.data.size()});
      }
      return;
    }
    if (current_) current_->SetValue(name, std::move(value));
  }

  // Comma-separated bytes, continued on the following lines while a line ends with "\".
  std::string HexBytes(std::string_view first) {
    std::string out;
    std::string_view part = TrimBlanks(first);
    while (true) {
      const bool continued = !part.empty() && part.back() == '\\';
      if (continued) part.remove_suffix(1);
      AppendHexList(TrimBlanks(part), out, continued);
      if (!continued) return out;
      std::string_view next;
      if (!lines_.Next(next)) Fail("hex data continued past the end");
      part = TrimBlanks(next);
    }
  }

  void AppendHexList(std::string_view list, std::string& out, bool continued) {
    while (!list.empty()) {
      const std::size_t comma = list.find(',');
      const auto byte = ParseHexNumber(TrimBlanks(list.substr(0, comma)), 2);
      if (!byte) Fail("invalid hex byte");
      out += static_cast<char>(*byte);
      if (comma == std::string_view::npos) {
        if (continued) Fail("missing ',' before continuation");
        return;
      }
      list = TrimBlanks(list.substr(comma + 1));
    }
  }

  LineReader lines_;
  RegDocument& doc_;
  bool utf16Hex_ = false;
  bool inSection_ = false;
  RegKeyNode* current_ = nullptr;
  std::string currentPath_;  // current_'s full path, as the file spells it
  std::vector<DroppedRegValue>* dropped_;
};

}  // namespace

std::optional<RegDocument> ParseRegFile(std::string_view bytes, std::string* error,
                                        std::vector<DroppedRegValue>* dropped) {
  std::string decoded;
  std::string_view text = bytes;
  if (text.starts_with("\xFF\xFE")) {
    decoded = Utf16ToUtf8(text.substr(2), false);
    text = decoded;
  } else if (text.starts_with("\xFE\xFF")) {
    decoded = Utf16ToUtf8(text.substr(2), true);
    text = decoded;
  } else if (text.starts_with("\xEF\xBB\xBF")) {
    text.remove_prefix(3);
  }
  RegDocument doc;
  std::vector<DroppedRegValue> left;
  try {
    Parser(text, doc, dropped ? &left : nullptr).Run();
  } catch (const ParseFailure& failure) {
    if (error) *error = failure.reason;
    return std::nullopt;
  }
  if (dropped) *dropped = std::move(left);
  return doc;
}

}  // namespace hopvale
