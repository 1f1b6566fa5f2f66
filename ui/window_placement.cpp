#include "ui/window_placement.h"

#include <algorithm>

namespace hopvale {

WindowPlace PlaceWindow(QPoint wanted, QSize designedOuter, QSize layout, QMargins frame,
                        QRect available) {
  const QSize frameSize(frame.left() + frame.right(), frame.top() + frame.bottom());
  QSize client = (designedOuter - frameSize).expandedTo(layout);
  client = client.boundedTo(available.size() - frameSize).expandedTo(QSize(1, 1));
  const QSize outer = client + frameSize;
  // The last corner that keeps the outer rectangle inside; the first when it cannot fit.
  const int right = std::max(available.left(), available.right() + 1 - outer.width());
  const int bottom = std::max(available.top(), available.bottom() + 1 - outer.height());
  return {QPoint(std::clamp(wanted.x(), available.left(), right),
                 std::clamp(wanted.y(), available.top(), bottom)),
          client};
}

}  // namespace hopvale
