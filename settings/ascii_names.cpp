#include "settings/ascii_names.h"

namespace hopvale {

namespace {

char16_t Fold(char16_t c) {
  return c >= u'a' && c <= u'z' ? char16_t(c - u'a' + u'A') : c;
}

}  // namespace

bool SameTextAscii(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Fold(static_cast<unsigned char>(a[i])) != Fold(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

bool SameTextAscii(QStringView a, QStringView b) {
  return a.size() == b.size() && CompareTextAscii(a, b) == 0;
}

int CompareTextAscii(QStringView a, QStringView b) {
  const qsizetype n = std::min(a.size(), b.size());
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t x = Fold(a[i].unicode());
    const char16_t y = Fold(b[i].unicode());
    if (x != y) return x < y ? -1 : 1;
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
}

QString UpperCaseAscii(QString text) {
  for (QChar& c : text) c = QChar(Fold(c.unicode()));
  return text;
}

}  // namespace hopvale
