#include "companion/message_line.h"

#include "toolkit/utf8.h"

namespace hopvale {

MessageLine::MessageLine(QWidget* parent, std::string_view name) : QLabel(parent) {
  setObjectName(Utf8(name));
  setWordWrap(true);
  setTextFormat(Qt::PlainText);
  // No fixed accessible name: a label's name is then its text, so a screen reader reads the
  // message itself, and hears of each change (a name change, sent only when the text changes).
  // Reached by the keyboard in its place below what it concerns, and copied like a field's text.
  setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  setFocusPolicy(Qt::StrongFocus);
  hide();
}

void MessageLine::Show(const QString& message) {
  if (text() != message) setText(message);
  setVisible(!message.isEmpty());  // Qt does nothing when it already is
}

}  // namespace hopvale
