// TStrings: a list of text lines held by a published property. The property text conversion
// treats it as a whole ("|" between lines) rather than property by property.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace hopvale {

class TStrings : public QObject {
  Q_OBJECT

 public:
  explicit TStrings(QObject* parent = nullptr);

  const QStringList& Lines() const { return lines_; }
  qsizetype Count() const { return lines_.size(); }
  // Line number index, 0 <= index < Count().
  const QString& Line(qsizetype index) const { return lines_.at(index); }
  void Add(const QString& line) { lines_.append(line); }
  void Clear() { lines_.clear(); }
  // Replaces all lines by copies of source's lines. Never fails.
  void Assign(const TStrings& source) { lines_ = source.lines_; }

  // Every line followed by CR LF. Never fails.
  QString Text() const;
  // Empties the list, then one line per piece of text, a piece ending at CR, LF or CR LF, so a
  // final line break adds no empty line. Never fails.
  void SetText(const QString& text);

 private:
  QStringList lines_;
};

// The list that components create for themselves.
class TStringList : public TStrings {
  Q_OBJECT

 public:
  explicit TStringList(QObject* parent = nullptr);
};

}  // namespace hopvale
