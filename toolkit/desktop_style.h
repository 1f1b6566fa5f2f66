// The desktop's own style for the windows that want it, while the application keeps the classic
// style its main window was drawn in. Qt sets a widget's style for that widget alone (never for
// its children), so a window in the desktop's style hands it to every widget as it is made: a
// control then measures and draws itself in one style from its construction on.
#pragma once

#include <QString>

class QStyle;
class QWidget;

namespace hopvale {

// Records the name of the style Qt picks for this desktop (Fusion, the desktop's own on Linux;
// windowsvista or windows11 on Windows). Called by the application before it sets another
// style; an empty name (the brewer asked for a style, which every window then shows) leaves
// every window in the application's style. Never fails.
void RememberDesktopStyle(const QString& name);

// The desktop's style, made once and kept for the program's life; null when none was recorded,
// when Qt cannot make it, or when it is the application's style already. Never fails.
QStyle* DesktopStyle();

// Gives window and every widget in it, now and whenever one is added, the desktop's style.
// Nothing when DesktopStyle() is null. Never fails.
void UseDesktopStyle(QWidget& window);

}  // namespace hopvale
