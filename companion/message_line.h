// An inline message of a companion window: a wrapped line of plain text below what it concerns,
// hidden while there is nothing to tell. Faults are told here, never in a box.
#pragma once

#include <QLabel>
#include <QString>
#include <QStringList>
#include <string_view>

#include "toolkit/utf8.h"

namespace hopvale {

class MessageLine : public QLabel {
  Q_OBJECT

 public:
  // An empty, hidden line called name. Never fails.
  MessageLine(QWidget* parent, std::string_view name);

  // Shows message, or hides the line when it is empty; sets nothing when it is already shown.
  // Never fails.
  void Show(const QString& message);
};

// The sentences of messages, one a line: anything with a text member (every calculation's
// message type).
template <typename Messages>
QString Sentences(const Messages& messages) {
  QStringList lines;
  for (const auto& message : messages) {
    lines.append(Utf8(message.text));
  }
  return lines.join(u'\n');
}

}  // namespace hopvale
