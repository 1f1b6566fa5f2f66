// Prints every value of a store file as the program's store reads it, one line each:
// "KEY<TAB>NAME<TAB>TYPE<TAB>DATA", KEY the full path with its root, TYPE the registry type
// number, DATA with bytes outside printable ASCII and "\" written as \xNN.
// Usage: store_values FILE. Exit status 1 (reason on stderr) when the file cannot be read or
// parsed, so a script can tell a damaged file from a good one.
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "registry/reg_file_format.h"

namespace {

std::string Escaped(const std::string& bytes) {
  std::string text;
  for (const unsigned char c : bytes) {
    if (c < 0x20 || c >= 0x7f || c == '\\') {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02x", c);
      text += hex;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

void Print(const hopvale::RegKeyNode& key, const std::string& path) {
  for (const hopvale::RegKeyNode::NamedValue* named : key.Values()) {
    std::printf("%s\t%s\t%u\t%s\n", path.c_str(), Escaped(named->name).c_str(),
                static_cast<unsigned>(named->value.type), Escaped(named->value.data).c_str());
  }
  for (const auto& [folded, child] : key.Children()) Print(*child, path + "\\" + child->Name());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: store_values FILE\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "store_values: cannot open %s\n", argv[1]);
    return 1;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string error;
  const std::optional<hopvale::RegDocument> doc = hopvale::ParseRegFile(bytes.str(), &error);
  if (!doc) {
    std::fprintf(stderr, "store_values: %s: %s\n", argv[1], error.c_str());
    return 1;
  }
  for (const auto& [root, tree] : doc->roots) {
    Print(tree, std::string(hopvale::RegistryRootName(root)));
  }
  return 0;
}
