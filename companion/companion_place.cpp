#include "companion/companion_place.h"

#include <QPoint>
#include <algorithm>
#include <array>
#include <cstdlib>

namespace hopvale {

namespace {

enum class Side { kRight, kLeft, kBelow, kAbove };

long long Area(QSize size) {
  return static_cast<long long>(size.width()) * size.height();
}

// The corner nearest to at that keeps a rectangle of size inside free (which holds it).
QPoint Nearest(QPoint at, QSize size, const QRect& free) {
  return {std::clamp(at.x(), free.left(), free.right() + 1 - size.width()),
          std::clamp(at.y(), free.top(), free.bottom() + 1 - size.height())};
}

// Where a companion would be best: right of the owner, level with its top.
QPoint Preferred(const QRect& owner) {
  return {owner.right() + 1, owner.top()};
}

int Distance(QPoint a, QPoint b) {
  return std::abs(a.x() - b.x()) + std::abs(a.y() - b.y());
}

// A rectangle of size touching owner's side, inside one of free, as level with the owner's
// top or left edge as the free area allows.
std::optional<QRect> OnSide(Side side, QSize size, const QRect& owner,
                            const std::vector<QRect>& free) {
  std::optional<QRect> best;
  int bestDistance = 0;
  for (const QRect& area : free) {
    if (area.width() < size.width() || area.height() < size.height()) continue;
    QPoint at;
    if (side == Side::kRight || side == Side::kLeft) {
      const int x = side == Side::kRight ? owner.right() + 1 : owner.left() - size.width();
      if (x < area.left() || x + size.width() - 1 > area.right()) continue;
      at = {x, Nearest(owner.topLeft(), size, area).y()};
    } else {
      const int y = side == Side::kBelow ? owner.bottom() + 1 : owner.top() - size.height();
      if (y < area.top() || y + size.height() - 1 > area.bottom()) continue;
      at = {Nearest(owner.topLeft(), size, area).x(), y};
    }
    const int distance = Distance(at, owner.topLeft());
    if (!best || distance < bestDistance) {
      best = QRect(at, size);
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<QRect> Beside(QSize size, const QRect& owner, const std::vector<QRect>& free) {
  for (const Side side : {Side::kRight, Side::kLeft, Side::kBelow, Side::kAbove}) {
    if (std::optional<QRect> place = OnSide(side, size, owner, free)) return place;
  }
  return std::nullopt;
}

// Wholly inside one of free, nearest to where it would be best.
std::optional<QRect> Anywhere(QSize size, const QRect& owner, const std::vector<QRect>& free) {
  std::optional<QRect> best;
  int bestDistance = 0;
  for (const QRect& area : free) {
    if (area.width() < size.width() || area.height() < size.height()) continue;
    const QPoint at = Nearest(Preferred(owner), size, area);
    const int distance = Distance(at, Preferred(owner));
    if (!best || distance < bestDistance) {
      best = QRect(at, size);
      bestDistance = distance;
    }
  }
  return best;
}

std::optional<QRect> Whole(QSize size, const QRect& owner, const std::vector<QRect>& free) {
  if (std::optional<QRect> place = Beside(size, owner, free)) return place;
  return Anywhere(size, owner, free);
}

// As much of size as one of free holds (at least smallest), the most kept first.
std::optional<QRect> Shrunk(QSize size, const QRect& owner, const std::vector<QRect>& free,
                            QSize smallest) {
  std::optional<QRect> best;
  for (const QRect& area : free) {
    const QSize kept = size.boundedTo(area.size());
    if (kept.width() < smallest.width() || kept.height() < smallest.height()) continue;
    const QRect place(Nearest(Preferred(owner), kept, area), kept);
    if (!best || Area(kept) > Area(best->size()) ||
        (Area(kept) == Area(best->size()) && Distance(place.topLeft(), Preferred(owner)) <
                                                 Distance(best->topLeft(), Preferred(owner)))) {
      best = place;
    }
  }
  return best;
}

}  // namespace

std::vector<QRect> FreeRectangles(const QRect& available, const std::vector<QRect>& occupied) {
  std::vector<QRect> free;
  if (!available.isEmpty()) free.push_back(available);
  for (const QRect& taken : occupied) {
    std::vector<QRect> next;
    for (const QRect& area : free) {
      if (!area.intersects(taken)) {
        next.push_back(area);
        continue;
      }
      // What is left of area on each side of taken.
      if (taken.left() > area.left()) {
        next.emplace_back(QPoint(area.left(), area.top()), QPoint(taken.left() - 1, area.bottom()));
      }
      if (taken.right() < area.right()) {
        next.emplace_back(QPoint(taken.right() + 1, area.top()),
                          QPoint(area.right(), area.bottom()));
      }
      if (taken.top() > area.top()) {
        next.emplace_back(QPoint(area.left(), area.top()), QPoint(area.right(), taken.top() - 1));
      }
      if (taken.bottom() < area.bottom()) {
        next.emplace_back(QPoint(area.left(), taken.bottom() + 1),
                          QPoint(area.right(), area.bottom()));
      }
    }
    // Only the maximal ones: a rectangle inside another (or equal to an earlier one) goes.
    free.clear();
    for (std::size_t i = 0; i < next.size(); ++i) {
      bool inside = false;
      for (std::size_t j = 0; j < next.size() && !inside; ++j) {
        if (i == j || !next[j].contains(next[i])) continue;
        inside = next[j] != next[i] || j < i;
      }
      if (!inside) free.push_back(next[i]);
    }
  }
  return free;
}

QRect PlaceBeside(QSize wanted, const QRect& owner, const std::vector<QRect>& others,
                  const QRect& available, QSize smallest) {
  smallest = smallest.boundedTo(wanted);
  std::vector<QRect> occupied{owner};
  occupied.insert(occupied.end(), others.begin(), others.end());
  const std::vector<QRect> clearOfAll = FreeRectangles(available, occupied);
  if (std::optional<QRect> place = Whole(wanted, owner, clearOfAll)) return *place;
  // Shrunk to less than a third of its area, a window shows too little of itself: then it
  // rather covers another companion, which the brewer can raise.
  const std::optional<QRect> shrunk = Shrunk(wanted, owner, clearOfAll, smallest);
  if (shrunk && Area(shrunk->size()) * 3 >= Area(wanted)) return *shrunk;
  const std::vector<QRect> clearOfOwner = FreeRectangles(available, {owner});
  if (std::optional<QRect> place = Whole(wanted, owner, clearOfOwner)) return *place;
  // Clear of the other companions, unless that keeps less than half of what covering them would.
  const std::optional<QRect> overOthers = Shrunk(wanted, owner, clearOfOwner, smallest);
  if (shrunk && (!overOthers || Area(shrunk->size()) * 2 >= Area(overOthers->size()))) {
    return *shrunk;
  }
  if (overOthers) return *overOthers;
  const QSize size = wanted.boundedTo(available.size());
  return {Nearest(Preferred(owner), size, available), size};
}

std::optional<QRect> PlaceKept(const QRect& kept, const std::vector<QRect>& availables) {
  if (kept.isEmpty()) return std::nullopt;
  const QRect* best = nullptr;
  long long bestOverlap = 0;
  for (const QRect& available : availables) {
    const long long overlap = Area(kept.intersected(available).size());
    if (overlap > bestOverlap) {
      best = &available;
      bestOverlap = overlap;
    }
  }
  if (best == nullptr) return std::nullopt;
  const QSize size = kept.size().boundedTo(best->size());
  return QRect(Nearest(kept.topLeft(), size, *best), size);
}

}  // namespace hopvale
