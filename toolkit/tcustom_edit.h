// TCustomEdit: a single-line text field with the program's text and change-event rules, the
// common base of TEdit and TMaskEdit, and the properties both publish.
#pragma once

#include <QColor>
#include <QLineEdit>
#include <QString>

#include "toolkit/component.h"

namespace hopvale {

// The most a field holds: 64 KiB of text in the system's 8-bit encoding (UTF-8 on Linux), so
// 65536 characters of plain ASCII, as much as the settings store keeps of one value. Longer
// texts are refused, never cut: an edit that would go beyond is undone and the user told why.
inline constexpr qsizetype kMaxFieldBytes = 64 * 1024;
inline constexpr char kFieldTooLongMessage[] =
    "The text was not taken: a field holds at most 64 KiB (65536 plain characters)";

// Whether a field takes text (kMaxFieldBytes). Never fails.
bool FitsInField(const QString& text);

class TCustomEdit : public TControl<QLineEdit> {
  Q_OBJECT
  HOPVALE_CONTROL_PROPERTIES
  HOPVALE_TAB_PROPERTIES
  Q_PROPERTY(hopvale::TNotifyEvent OnChange READ OnChange WRITE SetOnChange)
  Q_PROPERTY(bool ReadOnly READ isReadOnly WRITE setReadOnly)
  // The settings store reads and writes the field by this name.
  Q_PROPERTY(QString Text READ Text WRITE SetText)

 public:
  explicit TCustomEdit(QWidget* parent = nullptr);

  // The exact current text: nothing trimmed, converted or validated. Never fails.
  QString Text() const { return text(); }

  // Equal text (exact, case-sensitive): does nothing. Otherwise stores the text, shows its
  // beginning, and fires the change event once before returning; whatever the handler raises
  // comes back out of this call. A text over kMaxFieldBytes raises Exception
  // (kFieldTooLongMessage) and changes nothing.
  void SetText(const QString& value);

  // The change handler, called with the field as Sender; it may raise anything. An unassigned
  // event unbinds it.
  const TNotifyEvent& OnChange() const { return onChange_; }
  void SetOnChange(const TNotifyEvent& handler) { onChange_ = handler; }

  // A one-pixel line round the field's edge, drawn over the style's frame, in the colour for an
  // active and for an inactive window; an invalid colour draws none (the frame alone). For a
  // palette in which the style's frame does not stand out. Never fails.
  void SetOutline(const QColor& active, const QColor& inactive);
  QColor Outline(QPalette::ColorGroup group) const {
    return group == QPalette::Inactive ? inactiveOutline_ : activeOutline_;
  }
  // Whether the outline is left out while the field has focus: a style that shows focus on the
  // frame itself (Fusion, the Windows styles since Vista) draws it where the outline goes, and
  // the brewer then sees the focus as the desktop draws it. Off unless set. Never fails.
  void SetOutlineGivesWayToFocus(bool givesWay) { outlineGivesWay_ = givesWay; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  // Leaving for another control shows the text's beginning again, the caret at its start; a
  // popup or another window (the error box) leaves the field as it is.
  void focusOutEvent(QFocusEvent* event) override;
  // Alt with a character key (Alt+Ctrl aside, which is AltGr on Windows) is a shortcut, never
  // text: it goes on to the window. Alt with an editing key (Alt+Backspace) edits as before.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // Qt reports every change here, ours included; only the user's edits fire the handler, and
  // this is the first frame of ours under Qt's dispatch, so it must not let a failure through.
  void TextChangedByQt(const QString& current) noexcept;
  void Change();
  // An edit went beyond kMaxFieldBytes and was undone: tells the brewer once the edit is over.
  void RefuseTooLong();
  class LengthLimit;

  TNotifyEvent onChange_;
  QColor activeOutline_, inactiveOutline_;
  bool outlineGivesWay_ = false;
  QString shown_;  // the text after the last change, to ignore edits that changed nothing
  bool assigning_ = false;
  bool refusalPending_ = false;
};

}  // namespace hopvale
