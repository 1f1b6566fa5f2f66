#include "settings/binding_line.h"

namespace hopvale {

namespace {

bool IsBlankOrControl(QChar c) {
  return c.unicode() < 33;
}

}  // namespace

QString GetField(const QString& line, int index, QChar separator) {
  QString field;
  int count = 0;
  for (QChar c : line) {
    if (c == separator) {
      ++count;
    } else if (count == index) {
      field.append(c);
    }
  }
  qsizetype first = 0;
  qsizetype end = field.size();
  while (first < end && IsBlankOrControl(field[first])) ++first;
  while (end > first && IsBlankOrControl(field[end - 1])) --end;
  return field.mid(first, end - first);
}

bool IsValidItem(const QString& line) {
  for (int index : {0, 1, 3, 4}) {
    if (!GetField(line, index, u';').isEmpty()) return true;
  }
  return false;
}

}  // namespace hopvale
