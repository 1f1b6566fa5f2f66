// F6 and Shift+F6 in a companion window: the focus moves to the next (the previous) of the
// window's sections (its summary, inputs, tables, results and messages), as F6 moves between the
// panes of a browser or a mail program, so that a keyboard or screen-reader user reaches the
// answers without tabbing through every field before them.
#pragma once

#include <QObject>
#include <vector>

class QWidget;

namespace hopvale {

class SectionKeys : public QObject {
  Q_OBJECT

 public:
  // The keys of window, which holds no section yet. Never fails.
  explicit SectionKeys(QWidget& window);

  // A section: F6 gives the focus to the first of widgets, or of what they hold, that is shown and
  // is reached with Tab, in Tab's order. The sections follow each other in that order too, whatever
  // the order they are added in. Never fails.
  void Add(std::vector<QWidget*> widgets);

  // What F6 (forward) and Shift+F6 do: the focus to the next or the previous section, after the
  // last the first. Does nothing where no section can take the focus. Never fails.
  void Move(bool forward);

 private:
  QWidget& window_;
  std::vector<std::vector<QWidget*>> sections_;
};

}  // namespace hopvale
