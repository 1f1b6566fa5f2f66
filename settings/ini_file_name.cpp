#include "settings/ini_file_name.h"

namespace hopvale {

QString NormalizeIniFileName(const QString& text) {
  QString result = text;
  for (qsizetype i = text.size() - 1; i >= 0; --i) {
    const QChar c = text[i];
    if (c == u'.') {
      result = text.left(i);
      break;
    }
    if (c == u'\\' || c == u':') break;
  }
  result += QStringLiteral(".INI");
  for (QChar& c : result) {
    if (c >= u'a' && c <= u'z') c = QChar(c.unicode() - u'a' + u'A');
  }
  return result;
}

}  // namespace hopvale
