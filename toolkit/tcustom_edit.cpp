#include "toolkit/tcustom_edit.h"

#include <QClipboard>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>
#include <QValidator>

#include "toolkit/error_box.h"
#include "toolkit/guards.h"

namespace hopvale {

bool FitsInField(const QString& text) {
  // Every character takes at least one byte, so most texts need no conversion to know.
  if (text.size() <= kMaxFieldBytes / 4) return true;
  if (text.size() > kMaxFieldBytes) return false;
  return text.toLocal8Bit().size() <= kMaxFieldBytes;
}

// Qt asks the validator about every edit, pasting and dropping included; an invalid result
// undoes the edit. (Qt's own length cap would cut a paste short without a word.)
class TCustomEdit::LengthLimit : public QValidator {
 public:
  explicit LengthLimit(TCustomEdit& edit) : QValidator(&edit), edit_(edit) {}
  State validate(QString& input, int&) const override {
    if (FitsInField(input)) return Acceptable;
    edit_.RefuseTooLong();
    return Invalid;
  }

 private:
  TCustomEdit& edit_;
};

TCustomEdit::TCustomEdit(QWidget* parent) : TControl<QLineEdit>(parent) {
  InitColor(clWindow);
  // One over the cap, so that Qt's cut of a long paste still leaves a text the validator
  // refuses (characters never outnumber bytes).
  setMaxLength(static_cast<int>(kMaxFieldBytes + 1));
  setValidator(new LengthLimit(*this));
  connect(this, &QLineEdit::textChanged, this, &TCustomEdit::TextChangedByQt);
}

void TCustomEdit::SetText(const QString& value) {
  if (value == text()) return;
  if (!FitsInField(value)) throw Exception(kFieldTooLongMessage);
  assigning_ = true;
  setText(value);
  assigning_ = false;
  // Qt leaves the caret at the end; a long result should show its first digits.
  setCursorPosition(0);
  shown_ = text();
  Change();
}

void TCustomEdit::SetOutline(const QColor& active, const QColor& inactive) {
  if (active == activeOutline_ && inactive == inactiveOutline_) return;
  activeOutline_ = active;
  inactiveOutline_ = inactive;
  update();
}

void TCustomEdit::paintEvent(QPaintEvent* event) {
  QLineEdit::paintEvent(event);
  const QColor& outline = Outline(palette().currentColorGroup());
  if (!outline.isValid() || (outlineGivesWay_ && hasFocus())) return;
  QPainter painter(this);
  painter.setPen(outline);
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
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

void TCustomEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const Qt::FocusReason reason = event->reason();
  if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
    setCursorPosition(0);
  }
}

void TCustomEdit::keyPressEvent(QKeyEvent* event) {
  const Qt::KeyboardModifiers modifiers = event->modifiers();
  const bool alt = (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier);
  if (alt && !event->text().isEmpty() && event->text().front().isPrint()) {
    event->ignore();
    return;
  }
  // A paste that cannot fit is refused before Qt copies it in (one undo step per character).
  // Counting characters is enough to know: none takes less than a byte.
  if (event == QKeySequence::Paste && !isReadOnly()) {
    const qsizetype kept = text().size() - selectedText().size();
    if (kept + QGuiApplication::clipboard()->text().size() > kMaxFieldBytes) {
      RefuseTooLong();
      event->accept();
      return;
    }
  }
  QLineEdit::keyPressEvent(event);
}

void TCustomEdit::TextChangedByQt(const QString& current) noexcept {
  if (assigning_ || current == shown_) return;
  shown_ = current;
  RunGuarded([this] { Change(); });
}

void TCustomEdit::RefuseTooLong() {
  if (assigning_ || refusalPending_) return;
  refusalPending_ = true;
  // Not from inside Qt's edit: the box runs a loop of its own.
  QTimer::singleShot(0, this, [this] {
    ShowDefaultErrorBox(kFieldTooLongMessage);
    refusalPending_ = false;
  });
}

void TCustomEdit::Change() {
  CallNotifyEvent(onChange_, this);
}

}  // namespace hopvale
