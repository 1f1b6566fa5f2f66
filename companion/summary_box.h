// The answers a brewer acts on, first in a companion window and in brew-day words: a line each,
// in a box of its own at the top, so that they are in view whatever the window's size. The text
// can be selected and copied, and is reached with Tab, so that a screen reader reads it.
#pragma once

#include <QGroupBox>
#include <QLabel>
#include <string>
#include <vector>

namespace hopvale {

class SummaryBox : public QGroupBox {
  Q_OBJECT

 public:
  // An empty box titled title, its text named name. Never fails.
  SummaryBox(const QString& title, const QString& name, QWidget* parent);

  // Shows lines, one a line; sets nothing when they already show (a keystroke elsewhere pays for
  // no layout here). Never fails.
  void Show(const std::vector<std::string>& lines);

  QLabel* Text() const { return text_; }

 private:
  QLabel* text_;
};

}  // namespace hopvale
