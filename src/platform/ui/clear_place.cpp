/*
 * Finds the spot nearest a wanted position where a window covers none of the taken rectangles. The
 * wanted rectangle is first pushed inside the bounds; if it collides there, candidate left and top
 * edges are collected and their pairings tested, the closest clear one winning.
 */
#include "platform/ui/clear_place.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>

namespace plat {
namespace {

QRect Inside(QRect r, const QRect& b) {
  if (r.right() > b.right()) r.moveRight(b.right());
  if (r.bottom() > b.bottom()) r.moveBottom(b.bottom());
  // Left and top are corrected last, so a rectangle larger than the bounds keeps its top-left
  // corner inside them.
  if (r.left() < b.left()) r.moveLeft(b.left());
  if (r.top() < b.top()) r.moveTop(b.top());
  return r;
}

}  // namespace

QRect ClearPlace(const QRect& wanted, const QRect& bounds, const std::vector<QRect>& taken) {
  const QRect start = Inside(wanted, bounds);
  if (wanted.width() > bounds.width() || wanted.height() > bounds.height()) return start;
  const auto clear = [&taken](const QRect& r) {
    return std::none_of(taken.begin(), taken.end(), [&r](const QRect& t) { return t.isValid() && t.intersects(r); });
  };
  if (clear(start)) return start;
  // The nearest clear place has each edge where the wanted one is, against
  // an edge of the bounds or against an edge of a taken rectangle.
  const int w = wanted.width(), h = wanted.height();
  std::vector<int> xs{start.left(), bounds.left(), bounds.right() - w + 1};
  std::vector<int> ys{start.top(), bounds.top(), bounds.bottom() - h + 1};
  for (const QRect& t : taken) {
    if (!t.isValid()) continue;
    // QRect's right() is left + width - 1, so a neighbour with left 10 and width 5 ends at 14 and
    // gives x = 15 after it, or 10 - w before it.
    xs.push_back(t.right() + 1);
    xs.push_back(t.left() - w);
    ys.push_back(t.bottom() + 1);
    ys.push_back(t.top() - h);
  }
  std::optional<QRect> best;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (int y : ys) {
    if (y < bounds.top() || y + h - 1 > bounds.bottom()) continue;
    for (int x : xs) {
      if (x < bounds.left() || x + w - 1 > bounds.right()) continue;
      const QRect r(x, y, w, h);
      if (!clear(r)) continue;
      const int64_t dx = x - start.left(), dy = y - start.top();
      const int64_t d = dx * dx + dy * dy;
      if (d < bestDistance || (d == bestDistance && (y < best->top() || (y == best->top() && x < best->left())))) {
        best = r;
        bestDistance = d;
      }
    }
  }
  return best ? *best : start;
}

}  // namespace plat
