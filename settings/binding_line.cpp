#include "settings/binding_line.h"

#include <QStringList>

#include <array>

namespace hopvale {

namespace {

bool IsBlankOrControl(QChar c) {
  return c.unicode() < 33;
}

QString Trimmed(QStringView field) {
  qsizetype first = 0;
  qsizetype end = field.size();
  while (first < end && IsBlankOrControl(field[first])) ++first;
  while (end > first && IsBlankOrControl(field[end - 1])) --end;
  return field.mid(first, end - first).toString();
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
  return Trimmed(field);
}

bool IsValidItem(const QString& line) {
  return SplitBindingLine(line).IsValid();
}

BindingLine SplitBindingLine(const QString& line) {
  // One pass: fields 0 to 6 as views between their separators; later fields are read by nothing.
  std::array<QStringView, 7> fields;
  const QStringView rest(line);
  qsizetype start = 0;
  for (std::size_t n = 0; n < fields.size() && start <= rest.size(); ++n) {
    qsizetype end = rest.indexOf(u';', start);
    if (end < 0) end = rest.size();
    fields[n] = rest.mid(start, end - start);
    start = end + 1;
  }
  return {Trimmed(fields[0]), Trimmed(fields[1]), Trimmed(fields[2]),
          Trimmed(fields[3]), Trimmed(fields[4]), Trimmed(fields[6])};
}

QString ComposeBindingLine(QStringView component, QStringView property, QStringView defaultText,
                           QStringView keyPath, QStringView valueName) {
  return QStringList{component.toString(), property.toString(),  defaultText.toString(),
                     keyPath.toString(),   valueName.toString(), QStringLiteral("1"),
                     QStringLiteral("0")}
      .join(u';');
}

}  // namespace hopvale
