// Where a companion window opens: beside the window that owns it where the screen has room
// (right of it, else left, else below, else above), clear of the other companions where it can
// be, and never past the available area's edges; smaller only when no place holds it whole. And
// where a place kept from an earlier run may be shown on the screens there are now. All
// rectangles are outer ones (frame included), in the desktop's device-independent pixels.
#pragma once

#include <QRect>
#include <QSize>
#include <optional>
#include <vector>

namespace hopvale {

// The largest rectangles of available that overlap none of occupied (each maximal: no other
// free rectangle contains it). Empty when nothing is free. Never fails.
std::vector<QRect> FreeRectangles(const QRect& available, const std::vector<QRect>& occupied);

// The outer rectangle for a window of outer size wanted beside owner, with the companions already
// on screen at others, on a screen whose available area is available. In order of preference:
// wholly beside owner and clear of others; wholly elsewhere clear of both; shrunk (never below
// smallest) clear of both, while it keeps at least a third of its area; wholly clear of owner
// alone; shrunk clear of both, or of owner alone where that keeps over twice as much; and only
// when the screen has no room beside owner at all, over it, inside available. Never fails.
QRect PlaceBeside(QSize wanted, const QRect& owner, const std::vector<QRect>& others,
                  const QRect& available, QSize smallest);

// A kept outer rectangle as it can be shown now: on the available area it overlaps most, moved
// and, where it must be, shrunk to lie wholly inside it; nullopt when it overlaps none of
// availables (a screen that is gone) or is empty. Never fails.
std::optional<QRect> PlaceKept(const QRect& kept, const std::vector<QRect>& availables);

}  // namespace hopvale
