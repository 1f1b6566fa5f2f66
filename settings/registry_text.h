// Texts crossing into the registry: key paths, value names and string data are single-byte
// strings in the system's 8-bit encoding (the ANSI code page on Windows, UTF-8 elsewhere).
#pragma once

#include <QString>
#include <string>

namespace hopvale {

// Never fails; characters the encoding cannot hold become "?".
std::string ToRegistryText(const QString& text);
// Never fails.
QString FromRegistryText(const std::string& bytes);

}  // namespace hopvale
