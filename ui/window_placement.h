// The main window's size and place: the outer size it was designed with, but never a client area
// smaller than its layout, whatever frame the window manager puts round it (a taller title bar
// takes from the outer size, not from the layout), and wholly on the screen's available area at
// any scale.
#pragma once

#include <QMargins>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace hopvale {

struct WindowPlace {
  QPoint outerTopLeft;  // the frame's top-left corner
  QSize client;         // the client area's size
};

// Where a window goes that wants its outer top-left at wanted and its outer size designedOuter
// (frame included), with a layout of the given extent, in a frame of the given thickness, on a
// screen whose available area is available. The client is designedOuter less the frame, but at
// least layout; when the outer size then exceeds available, the client shrinks to fit (the only
// case in which the layout shows scroll bars). The outer rectangle is moved by as little as
// it takes to lie within available. Never fails.
WindowPlace PlaceWindow(QPoint wanted, QSize designedOuter, QSize layout, QMargins frame,
                        QRect available);

}  // namespace hopvale
