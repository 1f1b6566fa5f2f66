// TCustomEdit: a single-line text field with the program's text and change-event rules, the
// common base of TEdit and TMaskEdit.
#pragma once

#include <QLineEdit>
#include <QString>
#include <functional>

namespace hopvale {

class TCustomEdit : public QLineEdit {
  Q_OBJECT
 public:
  // The change handler: called with the field as Sender. May raise anything.
  using TNotifyEvent = std::function<void(QObject* Sender)>;

  explicit TCustomEdit(QWidget* parent = nullptr);

  // The exact current text: nothing trimmed, converted or validated. Never fails.
  QString Text() const { return text(); }

  // Equal text (exact, case-sensitive): does nothing. Otherwise stores the text, shows its
  // beginning, and fires the change event once before returning; whatever the handler raises
  // comes back out of this call.
  void SetText(const QString& value);

  // Binds (or with an empty function unbinds) the change handler.
  void SetOnChange(TNotifyEvent handler) { onChange_ = std::move(handler); }
  bool HasOnChange() const { return static_cast<bool>(onChange_); }

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  // Qt reports every change here, ours included; only the user's edits fire the handler, and
  // this is the first frame of ours under Qt's dispatch, so it must not let a failure through.
  void TextChangedByQt(const QString& current) noexcept;
  void Change();

  TNotifyEvent onChange_;
  QString shown_;  // the text after the last change, to ignore edits that changed nothing
  bool assigning_ = false;
};

}  // namespace hopvale
