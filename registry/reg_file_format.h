// The registry's export text format ("REGEDIT4" and "Windows Registry Editor Version 5.00"
// files), in which the file store keeps each root.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "registry/reg_tree.h"

namespace hopvale {

// The largest value a settings file holds: 64 KiB, as much as a field of the window takes. A
// larger value (a blob, a text pasted by mistake) is left out of what is read.
inline constexpr std::size_t kMaxRegValueBytes = 64 * 1024;

// A value left out of a document because it is larger than kMaxRegValueBytes.
struct DroppedRegValue {
  // Its key's full path, root first, as regedit shows it: HKEY_CURRENT_USER\Software\...
  std::string key;
  std::string name;  // empty: the key's unnamed value
  std::size_t bytes = 0;
};

// Reads a store file: UTF-8 (or plain bytes) and UTF-16 with a byte-order mark, CRLF or LF line
// ends, ";" comments, "\" continuations of hex data, "[-key]" and "name"=- deletions applied in
// order. In a version 5 file hex(1), hex(2) and hex(7) data are UTF-16LE and become UTF-8.
// An empty file is an empty store. A value over kMaxRegValueBytes is left out, as if its line
// had deleted the value, and listed in *dropped when dropped is given; without dropped it makes
// the file unreadable, so that no caller loses a value unawares. nullopt (with the reason in
// *error when given) for anything else the parser does not fully understand: the file is then
// not ours to rewrite. Time and memory are linear in the input size.
std::optional<RegDocument> ParseRegFile(std::string_view bytes, std::string* error = nullptr,
                                        std::vector<DroppedRegValue>* dropped = nullptr);

// Writes the document as a "REGEDIT4" file with LF line ends. String values that are valid
// UTF-8 without control characters are written in quotes; any other string as hex(1) bytes, so
// that parsing the result gives back every value byte for byte.
std::string SerializeRegFile(const RegDocument& doc);

}  // namespace hopvale
