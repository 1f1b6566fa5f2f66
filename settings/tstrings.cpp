#include "settings/tstrings.h"

namespace hopvale {

TStrings::TStrings(QObject* parent) : QObject(parent) {}

QString TStrings::Text() const {
  QString text;
  for (const QString& line : lines_) {
    text += line;
    text += QStringLiteral("\r\n");
  }
  return text;
}

void TStrings::SetText(const QString& text) {
  lines_.clear();
  qsizetype i = 0;
  const qsizetype n = text.size();
  while (i < n) {
    const qsizetype start = i;
    while (i < n && text[i] != u'\r' && text[i] != u'\n') ++i;
    lines_.append(text.mid(start, i - start));
    if (i < n && text[i] == u'\r') ++i;
    if (i < n && text[i] == u'\n') ++i;
  }
}

TStringList::TStringList(QObject* parent) : TStrings(parent) {}

}  // namespace hopvale
