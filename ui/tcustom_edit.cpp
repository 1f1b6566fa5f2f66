#include "ui/tcustom_edit.h"

#include <QFocusEvent>
#include <limits>

#include "ui/guards.h"

namespace hopvale {

TCustomEdit::TCustomEdit(QWidget* parent) : TControl<QLineEdit>(parent) {
  InitColor(clWindow);
  // A field takes text of any length; Qt would cut it at 32767 characters.
  setMaxLength(std::numeric_limits<int>::max());
  connect(this, &QLineEdit::textChanged, this, &TCustomEdit::TextChangedByQt);
}

void TCustomEdit::SetText(const QString& value) {
  if (value == text()) return;
  assigning_ = true;
  setText(value);
  assigning_ = false;
  // Qt leaves the caret at the end; a long result should show its first digits.
  setCursorPosition(0);
  shown_ = text();
  Change();
}

void TCustomEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // Entering with the keyboard selects the whole text even when part of it was selected.
  const Qt::FocusReason reason = event->reason();
  if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
      reason == Qt::ShortcutFocusReason) {
    selectAll();
  }
}

void TCustomEdit::TextChangedByQt(const QString& current) noexcept {
  if (assigning_ || current == shown_) return;
  shown_ = current;
  RunGuarded([this] { Change(); });
}

void TCustomEdit::Change() {
  CallNotifyEvent(onChange_, this);
}

}  // namespace hopvale
