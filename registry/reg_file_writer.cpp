// Writing of store files in the registry's "REGEDIT4" export format, so that a brewer can read
// and edit them and regedit can import them.
#include <cstdio>

#include "registry/reg_file_format.h"
#include "registry/text_encoding.h"

namespace hopvale {

namespace {

// regedit wraps hex data after about this many characters.
constexpr std::size_t kHexLineWidth = 76;

void AppendQuoted(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '"':
        out += "\\\"";
        break;
      // Only value names get here with line breaks; texts with them go out as hex(1).
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  out += '"';
}

// A text that survives in quotes: one line, no control characters, readable as UTF-8.
bool IsPlainText(std::string_view text) {
  for (char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return false;
  }
  return IsValidUtf8(text);
}

void AppendHex(std::string& out, std::size_t lineStart, std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
    if (i + 1 == bytes.size()) break;
    out += ',';
    if (out.size() - lineStart > kHexLineWidth) {
      out += "\\\n  ";
      lineStart = out.size() - 2;
    }
  }
}

void AppendValue(std::string& out, const RegKeyNode::NamedValue& v) {
  const std::size_t lineStart = out.size();
  if (v.name.empty()) {
    out += '@';
  } else {
    AppendQuoted(out, v.name);
  }
  out += '=';
  const RegistryValue& value = v.value;
  if (value.type == kRegSz && IsPlainText(value.data)) {
    AppendQuoted(out, value.data);
  } else if (value.type == kRegDword && value.data.size() == 4) {
    std::uint32_t n = 0;
    for (int k = 3; k >= 0; --k) n = (n << 8) | static_cast<unsigned char>(value.data[k]);
    char buf[16];
    std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<unsigned>(n));
    out += buf;
  } else {
    if (value.type == kRegBinary) {
      out += "hex:";
    } else {
      char buf[24];
      std::snprintf(buf, sizeof buf, "hex(%x):", static_cast<unsigned>(value.type));
      out += buf;
    }
    AppendHex(out, lineStart, value.data);
  }
  out += '\n';
}

// A section for every key that holds values, and for every key without subkeys so that empty
// keys persist; other keys are implied by the paths below them.
void AppendKey(std::string& out, std::string& path, const RegKeyNode& node, bool isRoot) {
  if (node.HasValues() || (node.Children().empty() && !isRoot)) {
    out += '[';
    out += path;
    out += "]\n";
    for (const RegKeyNode::NamedValue* v : node.Values()) AppendValue(out, *v);
    out += '\n';
  }
  for (const auto& [folded, child] : node.Children()) {
    const std::size_t keep = path.size();
    path += '\\';
    path += child->Name();
    AppendKey(out, path, *child, false);
    path.resize(keep);
  }
}

}  // namespace

std::string SerializeRegFile(const RegDocument& doc) {
  std::string out = "REGEDIT4\n\n";
  for (const auto& [root, node] : doc.roots) {
    std::string path(RegistryRootName(root));
    AppendKey(out, path, node, true);
  }
  return out;
}

}  // namespace hopvale
