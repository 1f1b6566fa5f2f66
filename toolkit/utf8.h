// The program's texts are UTF-8 in std::string and std::string_view (the calculations know no
// Qt); the widgets take QString. One conversion, for every window.
#pragma once

#include <QString>
#include <string_view>

namespace hopvale {

inline QString Utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace hopvale
