// How a companion window's results look: in the main window's result colour (cyan) with black
// text, so that a brewer tells at a glance what the program worked out from what was typed, in a
// light, dark or high-contrast palette alike (black on cyan reads at 16 : 1, and cyan stands apart
// from white, dark and black field grounds).
#pragma once

#include <QColor>
#include <QPalette>

class QWidget;

namespace hopvale {

inline QColor ResultGround() {
  return QColor(0x00, 0xFF, 0xFF);
}
inline QColor ResultText() {
  return QColor(0x00, 0x00, 0x00);
}

// Gives a read-only field the result colours in every colour group but the disabled one (whose
// text is meant to look faint). Never fails.
void LookLikeResult(QWidget& field);

}  // namespace hopvale
