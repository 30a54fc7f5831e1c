// Walls: the band drawing, the hiding of outlines inside walls and the
// joining of vertical walls to horizontal ones.
#include "free/render/walls.h"

#include "free/render/arm_support.h"
#include "free/render/device_scale.h"
#include "free/render/render_state.h"
#include "free/render/target_paths.h"
#include "model/element_index.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/target_pens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace freerender {

using detail::N;
using detail::R;

namespace {

struct WallPass {
  int surface = 0;  // 0: no pass running
  std::vector<int> walls;
  // The wall at which the pass paints the bands: the last one it draws.
  // Every band repaint paints the same bands in the same colours over what
  // was drawn before, so the one at the last wall drawn leaves the same
  // picture as one at every wall, in one walk of the walls instead of one
  // per wall.
  int bandsAt = -1;
  // Only the walls near the window are listed: every live wall of the
  // store, gathered when the wall lines first ask for them.
  bool nearOnly = false, gathered = false;
  std::vector<int> every;
};
WallPass Pass;

bool IsWall(const freedata::FreeDataElement& e) { return e.State >= 0 && e.Kind == 2 && e.Param1 != 0; }

// The walls of the surface, from the pass's list while one runs.
template <class F>
void ForEachWall(int s, F&& f) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (Pass.surface == s) {
    for (int i : Pass.walls)
      if (IsWall(st.Get(s, i))) f(i, st.Get(s, i));
    return;
  }
  const int count = st.ElementCount[static_cast<size_t>(s)];
  for (int i = 1; i < count; ++i)
    if (IsWall(st.Get(s, i))) f(i, st.Get(s, i));
}

// The walls a figure's wall lines cross: while a pass lists only the walls
// near the window, those a list of every wall would hold by now, the walls
// up to the element being drawn (and to the band wall), then those after
// the band wall once it is drawn.
template <class F>
void ForEachWallSoFar(int s, F&& f) {
  if (Pass.surface != s || !Pass.nearOnly) return ForEachWall(s, f);
  const freedata::Store& st = freedata::FreeDataStore;
  if (!Pass.gathered) {
    Pass.gathered = true;
    const int count = st.ElementCount[static_cast<size_t>(s)];
    for (int i = 1; i < count; ++i)
      if (IsWall(st.Get(s, i))) Pass.every.push_back(i);
  }
  const int at = Render.CurrentDrawElement, band = Pass.bandsAt;
  for (int i : Pass.every)
    if (((i <= band && i <= at) || (band >= 1 && at >= band && i > band)) && IsWall(st.Get(s, i))) f(i, st.Get(s, i));
}

struct Sides {
  int64_t a1x, a1y, a2x, a2y, b1x, b1y, b2x, b2y;
};

Sides SidesOf(const freedata::FreeDataElement& e) {
  const double phi = std::atan2(static_cast<double>(int64_t{e.Y2} - e.Y1), static_cast<double>(int64_t{e.X1} - e.X2));
  const int64_t s = R(std::sin(phi) * e.Param2), c = R(std::cos(phi) * e.Param2);
  return {e.X1 - s, e.Y1 - c, e.X2 - s, e.Y2 - c, e.X1 + s, e.Y1 + c, e.X2 + s, e.Y2 + c};
}

int IntersectX(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  if (x3 == x4) return R(x3);
  if (x1 == x2) return R(x1);
  const double m1 = (y2 - y1) / (x2 - x1), m2 = (y4 - y3) / (x4 - x3);
  if (m1 == m2) return 0;
  return R((m1 * x1 - m2 * x3 - y1 + y3) / (m1 - m2));
}

int IntersectY(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4) {
  if (y3 == y4) return R(y3);
  if (y1 == y2) return R(y1);
  const double k1 = (x2 - x1) / (y2 - y1), k2 = (x4 - x3) / (y4 - y3);
  if (k1 == k2) return 0;
  return R((k1 * y1 - k2 * y3 + x3 - x1) / (k1 - k2));
}

}  // namespace

void BeginWallPass(int s) {
  Pass.surface = 0;
  Pass.walls.clear();
  Pass.bandsAt = -1;
  Pass.nearOnly = Pass.gathered = false;
  Pass.every.clear();
  if (s < 1 || s > 4 || !freedata::FreeDataStore.Allocated()) return;
  Pass.surface = s;
}

void AddPassWall(int index) { Pass.walls.push_back(index); }

bool IsLiveWall(const freedata::FreeDataElement& e) { return IsWall(e); }

void EndWallPass() {
  Pass.surface = 0;
  Pass.walls.clear();
  Pass.bandsAt = -1;
  Pass.nearOnly = Pass.gathered = false;
  Pass.every.clear();
}

void PassListsNearWallsOnly() { Pass.nearOnly = true; }

void SetPassBandWall(int index) { Pass.bandsAt = index; }

namespace {

bool NearEnd(int64_t px, int64_t py, int64_t qx, int64_t qy) { return std::llabs(px - qx) < 100 && std::llabs(py - qy) < 100; }

bool IsVerticalWall(const freedata::FreeDataElement& e) { return IsWall(e) && e.X1 == e.X2; }
bool IsHorizontalWall(const freedata::FreeDataElement& e) { return IsWall(e) && e.Y1 == e.Y2; }

// Moves the ends of vertical wall w onto the horizontal wall p where they
// come near; the later tests see the ends already moved.
void JoinTo(freedata::FreeDataElement& w, const freedata::FreeDataElement& p) {
  const int ax = p.X1, ay = p.Y1, bx = p.X2, by = p.Y2, t = p.Param2;
  if (w.Y1 < w.Y2) {
    if (NearEnd(w.X1, w.Y1, ax, ay)) { w.X1 = w.X2 = ax; w.Y1 = ay - t; }
    if (NearEnd(w.X1, w.Y1, bx, by)) { w.X1 = w.X2 = bx; w.Y1 = by - t; }
    if (NearEnd(w.X2, w.Y2, ax, ay)) w.Y2 = ay + t;
    if (NearEnd(w.X2, w.Y2, bx, by)) w.Y2 = by + t;
  }
  if (w.Y1 > w.Y2) {
    if (NearEnd(w.X2, w.Y2, ax, ay)) { w.X1 = w.X2 = ax; w.Y2 = ay - t; }
    if (NearEnd(w.X2, w.Y2, bx, by)) { w.X1 = w.X2 = bx; w.Y2 = by - t; }
    if (NearEnd(w.X1, w.Y1, ax, ay)) w.Y1 = ay + t;
    if (NearEnd(w.X1, w.Y1, bx, by)) w.Y1 = by + t;
  }
}

// The square of 100 units, the reach of NearEnd, that v lies in.
int64_t JoinCell(int64_t v) { return v >= 0 ? v / 100 : (v - 99) / 100; }
uint64_t CellKey(int64_t cx, int64_t cy) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cy);
}

// The ends of the surface's horizontal walls by squares of 100 units, the
// reach of NearEnd, while a whole sheet is joined: a vertical wall then
// looks at the walls ending in the nine squares round each of its ends
// instead of at every element. A wall that meets none of its ends changes
// nothing, so visiting only these, in element order, joins the same way.
struct JoinIndex {
  int surface = 0;  // 0: none
  std::unordered_map<uint64_t, std::vector<int>> ends;

  static uint64_t Key(int64_t x, int64_t y) { return CellKey(JoinCell(x), JoinCell(y)); }
  void Add(int j, const freedata::FreeDataElement& p) {
    ends[Key(p.X1, p.Y1)].push_back(j);
    const uint64_t k2 = Key(p.X2, p.Y2);
    if (k2 != Key(p.X1, p.Y1)) ends[k2].push_back(j);
  }
  // The smallest element number above `after` with an end in a square
  // next to (x, y); `best` keeps the smaller of this and what it held.
  void Next(int64_t x, int64_t y, int after, int& best) const {
    const int64_t cx = JoinCell(x), cy = JoinCell(y);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy) {
        const uint64_t k = CellKey(cx + dx, cy + dy);
        const auto it = ends.find(k);
        if (it == ends.end()) continue;
        for (int j : it->second)
          if (j > after && j < best) best = j;
      }
  }
};
JoinIndex Joins;

}  // namespace

namespace {

// Joins vertical wall w (row `index`) to the horizontal walls that
// next(w, after) gives one by one, each the first above `after` with an
// end in the nine squares round either of w's ends as they are then
// (count or more: none left); true when a step moved an end.
template <class Next>
bool JoinAlong(int s, freedata::FreeDataElement& w, int index, int count, Next&& next) {
  const freedata::Store& st = freedata::FreeDataStore;
  bool changed = false;
  for (int j = next(w, 0); j < count; j = next(w, j)) {
    if (j == index) continue;
    const freedata::FreeDataElement& p = st.Get(s, j);
    if (!IsHorizontalWall(p)) continue;
    const freedata::FreeDataElement before = w;
    JoinTo(w, p);
    changed = changed || !(before == w);
  }
  return changed;
}

}  // namespace

bool JoinWall(int s, int index, int count) {
  freedata::Store& st = freedata::FreeDataStore;
  if (s < 1 || s > 4 || !st.Allocated() || !st.ValidIndex(index)) return false;
  freedata::FreeDataElement& w = st.At(s, index);
  if (!IsVerticalWall(w)) return false;
  const freedata::FreeDataElement start = w;
  if (count <= 0) count = st.ElementCount[static_cast<size_t>(s)];
  if (Joins.surface == s) {
    const bool changed = JoinAlong(s, w, index, count, [&](const freedata::FreeDataElement& at, int after) {
      int next = count;
      Joins.Next(at.X1, at.Y1, after, next);
      Joins.Next(at.X2, at.Y2, after, next);
      return next;
    });
    // A wall joined down to a point is horizontal too for the walls after it.
    if (IsHorizontalWall(w) && !IsHorizontalWall(start)) Joins.Add(index, w);
    return changed;
  }
  // Every row in turn: each horizontal wall is visited whatever its place.
  return JoinAlong(s, w, index, count, [](const freedata::FreeDataElement&, int after) { return after + 1; });
}

bool JoinWallsToNewWall(int s, int index, int count) {
  freedata::Store& st = freedata::FreeDataStore;
  if (s < 1 || s > 4 || !st.Allocated() || !st.ValidIndex(index)) return false;
  const freedata::FreeDataElement h = st.At(s, index);
  if (!IsHorizontalWall(h)) return false;
  auto nearH = [&](int64_t x, int64_t y) { return NearEnd(x, y, h.X1, h.Y1) || NearEnd(x, y, h.X2, h.Y2); };
  bool changed = false;
  if (count <= 0) count = st.ElementCount[static_cast<size_t>(s)];
  for (int j = 1; j < count; ++j) {
    if (j == index) continue;
    const freedata::FreeDataElement& v = st.Get(s, j);
    if (IsVerticalWall(v) && (nearH(v.X1, v.Y1) || nearH(v.X2, v.Y2))) changed = JoinWall(s, j, count) || changed;
  }
  return changed;
}

void StartSheetWallJoins(int s) {
  Joins.surface = 0;
  Joins.ends.clear();
  if (s < 1 || s > 4 || !freedata::FreeDataStore.Allocated()) return;
  Joins.surface = s;
}

void OfferSheetWall(int index, const freedata::FreeDataElement& e) {
  if (Joins.surface != 0 && IsHorizontalWall(e)) Joins.Add(index, e);
}

void EndSheetWallJoins() {
  Joins.surface = 0;
  Joins.ends.clear();
}

namespace {

// The vertical and horizontal walls of a surface as they stood when its
// walls were last joined after an edit, the count they were joined up to
// and the store's allocation then; the joins after the next edit start
// from here. A sheet so joined is one the whole-sheet join leaves as it is.
struct WallCensus {
  bool valid = false;
  uint64_t generation = 0;
  int capacity = 0;  // the MaxFreeData it was taken for
  int count = 0;
  std::unordered_map<int, freedata::FreeDataElement> walls;
  std::vector<uint8_t> listed;  // per row: in `walls` (as far as rows were listed)
  bool Listed(int row) const { return static_cast<std::size_t>(row) < listed.size() && listed[static_cast<std::size_t>(row)]; }
};
std::array<WallCensus, 5> Census;
uint64_t WholeJoins = 0;

bool JoinableWall(const freedata::FreeDataElement& e) { return IsVerticalWall(e) || IsHorizontalWall(e); }

// What a join reads of a wall (both joinable walls).
bool SameForJoins(const freedata::FreeDataElement& a, const freedata::FreeDataElement& b) {
  return a.X1 == b.X1 && a.Y1 == b.Y1 && a.X2 == b.X2 && a.Y2 == b.Y2 && a.Param2 == b.Param2;
}

void Note(WallCensus& c, int row, const freedata::FreeDataElement* e) {
  const auto u = static_cast<std::size_t>(row);
  if (row < 0 || row > c.capacity) return;
  if (e) {
    if (u >= c.listed.size()) c.listed.resize(std::max(u + 1, 2 * c.listed.size()), 0);
    c.walls[row] = *e;
    c.listed[u] = 1;
  } else if (c.Listed(row)) {
    c.walls.erase(row);
    c.listed[u] = 0;
  }
}

// The whole-sheet join: every vertical wall in element order, its
// horizontal walls through the ends' index; the census taken on the way.
void JoinWholeSheet(int s, int count, std::vector<std::pair<int, freedata::FreeDataElement>>& changed) {
  const freedata::Store& st = freedata::FreeDataStore;
  WallCensus& c = Census[static_cast<std::size_t>(s)];
  c.walls.clear();
  c.capacity = st.MaxFreeData;
  c.listed.assign(static_cast<std::size_t>(std::max(count, 1)), 0);
  std::vector<std::pair<int, freedata::FreeDataElement>> walls;
  StartSheetWallJoins(s);
  for (int i = 1; i < count; ++i) {
    const freedata::FreeDataElement& e = st.Get(s, i);
    if (!IsWall(e)) continue;
    OfferSheetWall(i, e);
    const bool vertical = e.X1 == e.X2;
    if (vertical) walls.emplace_back(i, e);
    if (vertical || e.Y1 == e.Y2) Note(c, i, &e);
  }
  for (const auto& [i, e] : walls) JoinWall(s, i, count);
  EndSheetWallJoins();
  for (const auto& [i, e] : walls) {
    const freedata::FreeDataElement& now = st.Get(s, i);
    if (now == e) continue;
    changed.emplace_back(i, e);
    Note(c, i, &now);
  }
  c.valid = true;
  c.generation = st.Generation();
  c.count = count;
  ++WholeJoins;
}

// The join of the vertical walls that an edit's writes can reach.
//
// A vertical wall's join looks, between its steps, at the horizontal walls
// with an end in the nine squares round either of its ends. On a sheet
// the whole-sheet join leaves as it is, a wall whose join never looks at
// a square by an end of a wall written since (as it was or as it is), or
// of a wall this join moves, joins as it did: to nothing new. So the
// walls to join are those written, and those whose join can reach such a
// square, found backwards: a wall's end is in a square's block either
// from the start (a vertical wall ending there), or because a step moved
// it there, and a step that puts an end at (x, y) is the join to a
// horizontal wall p with an end a where the moving end then was near a:
// the end goes to (a.x, a.y - t) or (x, a.y + t) with x within 100 of
// a.x (found as the walls whose reach meets the block widened by 100),
// or the other end goes across to a.x (the horizontal walls with an end
// in the block's columns). Either way the join looked at the squares
// round a before, and the search goes on from there.
class NearJoin {
 public:
  NearJoin(int s, int count, int64_t budget) : s_(s), count_(count), budget_(budget) {}

  // The blocks round the ends of a horizontal wall as it was or is.
  bool FromWall(const freedata::FreeDataElement& h) {
    Reach(JoinCell(h.X1), JoinCell(h.Y1));
    Reach(JoinCell(h.X2), JoinCell(h.Y2));
    return Search();
  }
  void Add(int row) { candidates_.insert(row); }

  // Joins the walls to join in element order, as the whole-sheet join does;
  // a wall that becomes a point becomes a horizontal wall for the walls
  // after it. False, with every wall put back, when the search grew past
  // the budget.
  bool Run(std::vector<std::pair<int, freedata::FreeDataElement>>& changed) {
    const std::size_t first = changed.size();
    int at = 0;
    for (;;) {
      const auto it = candidates_.upper_bound(at);
      if (it == candidates_.end()) break;
      at = *it;
      const freedata::FreeDataElement before = freedata::FreeDataStore.Get(s_, at);
      const bool moved = Join(at);
      if (over_) break;
      if (!moved) continue;
      changed.emplace_back(at, before);
      const freedata::FreeDataElement& now = freedata::FreeDataStore.Get(s_, at);
      if (IsHorizontalWall(now) && !FromWall(now)) break;
    }
    if (!over_) return true;
    freedata::Store& st = freedata::FreeDataStore;
    for (std::size_t k = changed.size(); k > first; --k) st.At(s_, changed[k - 1].first) = changed[k - 1].second;
    changed.resize(first);
    return false;
  }

 private:
  static freedata::SheetBox Block(int64_t cx, int64_t cy) {
    return {(cx - 1) * 100, (cy - 1) * 100, (cx + 2) * 100 - 1, (cy + 2) * 100 - 1};
  }
  static bool In(int64_t x, int64_t y, const freedata::SheetBox& b) {
    return b.minX <= x && x <= b.maxX && b.minY <= y && y <= b.maxY;
  }
  const std::vector<int>& Query(const freedata::SheetBox& b) {
    freedata::ElementsMeeting(s_, b, hits_);
    spent_ += static_cast<int64_t>(hits_.size()) + 16;
    over_ = over_ || spent_ > budget_;
    return hits_;
  }
  void Reach(int64_t cx, int64_t cy) {
    if (seen_.insert(CellKey(cx, cy)).second) work_.emplace_back(cx, cy);
  }

  bool Search() {
    const freedata::Store& st = freedata::FreeDataStore;
    while (!work_.empty() && !over_) {
      const auto [cx, cy] = work_.back();
      work_.pop_back();
      const freedata::SheetBox b = Block(cx, cy);
      // Vertical walls ending in the block.
      for (int j : Query(b)) {
        const freedata::FreeDataElement& e = st.Get(s_, j);
        if (j < count_ && IsVerticalWall(e) && (In(e.X1, e.Y1, b) || In(e.X2, e.Y2, b))) candidates_.insert(j);
      }
      // Joins that put the moving end in the block.
      for (int j : Query({b.minX - 100, b.minY, b.maxX + 100, b.maxY})) {
        const freedata::FreeDataElement& p = st.Get(s_, j);
        if (!IsHorizontalWall(p)) continue;
        const int64_t t = p.Param2;
        for (const auto& [ax, ay] : {std::pair<int64_t, int64_t>{p.X1, p.Y1}, {p.X2, p.Y2}}) {
          const bool inY = (b.minY <= ay - t && ay - t <= b.maxY) || (b.minY <= ay + t && ay + t <= b.maxY);
          if (inY && b.minX - 100 <= ax && ax <= b.maxX + 100) Reach(JoinCell(ax), JoinCell(ay));
        }
      }
      // Joins that move the other end across into the block's columns.
      if (over_ || !columns_.insert(cx).second) continue;
      constexpr int64_t kFar = int64_t{1} << 40;
      for (int j : Query({b.minX, -kFar, b.maxX, kFar})) {
        const freedata::FreeDataElement& p = st.Get(s_, j);
        if (!IsHorizontalWall(p)) continue;
        if (b.minX <= p.X1 && p.X1 <= b.maxX) Reach(JoinCell(p.X1), JoinCell(p.Y1));
        if (b.minX <= p.X2 && p.X2 <= b.maxX) Reach(JoinCell(p.X2), JoinCell(p.Y2));
      }
    }
    return !over_;
  }

  // JoinWall of vertical wall `row` with the ends' index, the horizontal
  // walls taken from the spatial index instead: those with an end in the
  // nine squares round either end, gathered again whenever a step has
  // moved an end.
  bool Join(int row) {
    freedata::Store& st = freedata::FreeDataStore;
    freedata::FreeDataElement& w = st.At(s_, row);
    if (!IsVerticalWall(w)) return false;
    const freedata::FreeDataElement start = w;
    freedata::FreeDataElement gathered = w;
    near_.clear();
    bool fresh = false;
    JoinAlong(s_, w, row, count_, [&](const freedata::FreeDataElement& at, int after) {
      if (!fresh || at.X1 != gathered.X1 || at.Y1 != gathered.Y1 || at.X2 != gathered.X2 || at.Y2 != gathered.Y2) {
        Gather(at);
        gathered = at;
        fresh = true;
      }
      if (over_) return count_;
      const auto it = std::upper_bound(near_.begin(), near_.end(), after);
      return it == near_.end() ? count_ : *it;
    });
    if (over_) {
      w = start;
      return false;
    }
    return !(w == start);
  }

  // The horizontal walls below the count with an end in the nine squares
  // round either end of w, in element order.
  void Gather(const freedata::FreeDataElement& w) {
    const freedata::Store& st = freedata::FreeDataStore;
    near_.clear();
    for (const auto& [x, y] : {std::pair<int64_t, int64_t>{w.X1, w.Y1}, {w.X2, w.Y2}}) {
      const int64_t cx = JoinCell(x), cy = JoinCell(y);
      auto by = [&](int64_t px, int64_t py) {
        return std::llabs(JoinCell(px) - cx) <= 1 && std::llabs(JoinCell(py) - cy) <= 1;
      };
      for (int j : Query(Block(cx, cy))) {
        if (j >= count_) continue;
        const freedata::FreeDataElement& p = st.Get(s_, j);
        if (IsHorizontalWall(p) && (by(p.X1, p.Y1) || by(p.X2, p.Y2))) near_.push_back(j);
      }
    }
    std::sort(near_.begin(), near_.end());
    near_.erase(std::unique(near_.begin(), near_.end()), near_.end());
  }

  int s_, count_;
  int64_t budget_, spent_ = 0;
  bool over_ = false;
  std::set<int> candidates_;
  std::unordered_set<uint64_t> seen_;
  std::unordered_set<int64_t> columns_;
  std::vector<std::pair<int64_t, int64_t>> work_;
  std::vector<int> hits_, near_;
};

// The joins after an edit from the census: false, with nothing changed,
// when they are better made whole (or cannot be made otherwise).
bool JoinNearWrites(int s, int count, std::vector<int>& rows,
                    std::vector<std::pair<int, freedata::FreeDataElement>>& changed) {
  const freedata::Store& st = freedata::FreeDataStore;
  WallCensus& c = Census[static_cast<std::size_t>(s)];
  // Rows a rising count takes in hold what they held, written or not; a
  // falling count drops the walls past it. The store lists each written
  // row once; these may be among them.
  if (count != c.count) {
    if (count > c.count) {
      if (count - c.count > count / 2) return false;
      for (int i = c.count; i < count; ++i) rows.push_back(i);
    } else {
      for (const auto& [i, e] : c.walls)
        if (i >= count) rows.push_back(i);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  }
  if (static_cast<int64_t>(rows.size()) > count / 2 + 4096) return false;
  // The walls written: as they were (the census) and as they are.
  struct Written {
    int row;
    bool was, is;
  };
  std::vector<Written> written;
  for (int i : rows) {
    if (i < 1 || i > c.capacity) continue;
    const bool was = c.Listed(i);
    const bool is = i < count && JoinableWall(st.Get(s, i));
    if (!was && !is) continue;
    if (was && is && SameForJoins(c.walls.at(i), st.Get(s, i))) continue;
    written.push_back({i, was, is});
  }
  if (written.empty()) {
    c.count = count;
    return true;
  }
  NearJoin join(s, count, count / 4 + 4096);
  for (const Written& w : written) {
    if (w.was && IsHorizontalWall(c.walls.at(w.row)) && !join.FromWall(c.walls.at(w.row))) return false;
    if (w.is) {
      const freedata::FreeDataElement& e = st.Get(s, w.row);
      if (IsHorizontalWall(e) && !join.FromWall(e)) return false;
      if (IsVerticalWall(e)) join.Add(w.row);
    }
  }
  const std::size_t first = changed.size();
  if (!join.Run(changed)) return false;
  for (const Written& w : written) Note(c, w.row, w.is ? &st.Get(s, w.row) : nullptr);
  for (std::size_t k = first; k < changed.size(); ++k) Note(c, changed[k].first, &st.Get(s, changed[k].first));
  c.count = count;
  return true;
}

}  // namespace

void JoinSheetWalls(int s, int count, std::vector<std::pair<int, freedata::FreeDataElement>>& changed) {
  changed.clear();
  freedata::Store& st = freedata::FreeDataStore;
  if (s < 1 || s > 4 || !st.Allocated()) return;
  count = std::clamp(count, 1, st.MaxFreeData + 1);
  WallCensus& c = Census[static_cast<std::size_t>(s)];
  std::vector<int> rows;
  st.TakeWrittenRows(s, rows);
  const bool known = c.valid && c.generation == st.Generation() && c.capacity == st.MaxFreeData;
  if (known && JoinNearWrites(s, count, rows, changed)) return;
  JoinWholeSheet(s, count, changed);
}

uint64_t WholeSheetWallJoins() { return WholeJoins; }

void ForgetSheetWallJoins(int s) {
  if (s < 1 || s > 4) return;
  Census[static_cast<std::size_t>(s)] = WallCensus{};
  // What was written before is of no use to the next join, which is whole.
  freedata::Store& st = freedata::FreeDataStore;
  if (st.Allocated()) {
    std::vector<int> rows;
    st.TakeWrittenRows(s, rows);
  }
}

void DrawWallElement(int s, int index, int mode) {
  if (s < 1 || s > 4) return;
  gdi::Canvas* c = parts::TargetCanvases.Sheet[static_cast<size_t>(s)];
  freedata::Store& st = freedata::FreeDataStore;
  if (!c || !st.Allocated() || !st.ValidIndex(index)) return;
  const freedata::FreeDataElement& w = st.Get(s, index);
  const Sides d = SidesOf(w);
  const gdi::Point outline[4] = {{N(WindowX(s, d.a1x)), N(WindowY(s, d.a1y))},
                                 {N(WindowX(s, d.a2x)), N(WindowY(s, d.a2y))},
                                 {N(WindowX(s, d.b2x)), N(WindowY(s, d.b2y))},
                                 {N(WindowX(s, d.b1x)), N(WindowY(s, d.b1y))}};
  c->Polygon(outline);

  const bool bands = Pass.surface != s || Pass.bandsAt == index;
  c->SetPenWidth(1);
  c->SetPenStyle(gdi::PenStyle::Null);
  SetBrushStyleOnTarget(s, 1);
  const int64_t z = ZoomOf(s);
  const sheets::SheetView& view = sheets::View(s);
  const int64_t vw = int64_t{view.ClientWidth} * z, vh = int64_t{view.ClientHeight} * z;
  if (bands) ForEachWall(s, [&](int, const freedata::FreeDataElement& k) {
    // A band wholly outside the window paints nothing: skipped before its
    // trigonometry (the picture is the same).
    const int64_t reach = std::llabs(int64_t{k.Param2}) + z;
    const int64_t lx = std::min(k.X1, k.X2) - reach - view.OriginX, hx = std::max(k.X1, k.X2) + reach - view.OriginX;
    const int64_t ly = std::min(k.Y1, k.Y2) - reach - view.OriginY, hy = std::max(k.Y1, k.Y2) + reach - view.OriginY;
    if (hx < -z || hy < -z || lx > vw + z || ly > vh + z) return;
    const double phi =
        std::atan2(static_cast<double>(int64_t{k.Y2} - k.Y1), static_cast<double>(int64_t{k.X1} - k.X2));
    const int64_t e = R(std::cos(phi) * z), f = R(std::sin(phi) * z);
    const int64_t sp = R(std::sin(phi) * (k.Param2 - z)), cp = R(std::cos(phi) * (k.Param2 - z));
    const int64_t px[4] = {k.X1 - e - sp, k.X2 + e - sp, k.X2 + e + sp, k.X1 - e + sp};
    const int64_t py[4] = {k.Y1 + f - cp, k.Y2 - f - cp, k.Y2 - f + cp, k.Y1 + f + cp};
    gdi::Point band[4];
    for (int i = 0; i < 4; ++i) band[i] = {N(WindowX(s, px[i])), N(WindowY(s, py[i]))};
    if (mode == 0) c->SetBrushColor(static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor) & 0xFFFFFFu);
    else if (k.Param1 == 1 || k.Param1 == 3 || k.Param1 == 4)
      c->SetBrushColor(static_cast<gdi::ColorRef>(app::Live.SheetBackgroundColor) & 0xFFFFFFu);
    else if (k.Param1 == 2) c->SetBrushColor(static_cast<gdi::ColorRef>(k.Param3) & 0xFFFFFFu);
    c->Polygon(band);
  });
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetPenMode(gdi::PenMode::Copy);
  c->SetPenColor(mode == 2 ? gdi::Rgb(255, 0, 0) : gdi::Rgb(0, 0, 0));
  c->SetBrushStyle(gdi::BrushStyle::Clear);
}

int SegmentCrossesBox(int qx1, int qy1, int qx2, int qy2, int lx1, int ly1, int lx2, int ly2) {
  const int64_t qminx = std::min(qx1, qx2), qmaxx = std::max(qx1, qx2), qminy = std::min(qy1, qy2),
                qmaxy = std::max(qy1, qy2);
  const int64_t lminx = std::min(lx1, lx2), lmaxx = std::max(lx1, lx2), lminy = std::min(ly1, ly2),
                lmaxy = std::max(ly1, ly2);
  if (ly1 != ly2) {
    for (int qy : {qy1, qy2}) {
      const int64_t xa = lx1 + R(static_cast<double>(int64_t{lx1} - lx2) * (int64_t{qy} - ly1) / static_cast<double>(int64_t{ly1} - ly2));
      if (qminx <= xa && xa <= qmaxx && lminy <= qy && qy <= lmaxy) return 1;
    }
  } else if (qminy <= ly1 && ly1 <= qmaxy && (lx1 >= qminx || lx2 >= qminx) && (lx1 <= qmaxx || lx2 <= qmaxx)) {
    return 1;
  }
  if (lx1 != lx2) {
    for (int qx : {qx1, qx2}) {
      const int64_t ya = ly1 + R(static_cast<double>(int64_t{ly1} - ly2) * (int64_t{qx} - lx1) / static_cast<double>(int64_t{lx1} - lx2));
      if (lminx <= qx && qx <= lmaxx && qminy <= ya && ya <= qmaxy) return 1;
    }
  } else if (qminx <= lx1 && lx1 <= qmaxx && (ly1 >= qminy || ly2 >= qminy) && (ly1 <= qmaxy || ly2 <= qmaxy)) {
    return 1;
  }
  return 0;
}

void DrawWindowLine(int w, int x1, int y1, int x2, int y2) {
  if (w < 1 || w > 4) return;
  if (gdi::Canvas* c = parts::TargetCanvases.Sheet[static_cast<size_t>(w)]) {
    c->MoveTo(x1, y1);
    c->LineTo(x2, y2);
  }
}

void DrawThickWindowLine(int w, int x1, int y1, int x2, int y2, int32_t colour) {
  if (w < 1 || w > 4) return;
  gdi::Canvas* c = parts::TargetCanvases.Sheet[static_cast<size_t>(w)];
  if (!c) return;
  const bool zoomed = app::Live.ZoomedLineWidth;
  c->SetPenWidth(zoomed ? c->GetPen().width + 2 : 2);
  c->SetPenColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
  c->MoveTo(x1, y1);
  c->LineTo(x2, y2);
  c->SetPenWidth(zoomed ? std::max(1, c->GetPen().width - 2) : 1);
}

void DrawThickDeviceLine(int device, int x1, int y1, int x2, int y2, int32_t colour) {
  gdi::Canvas* c = device == 6 ? parts::TargetCanvases.Printer : device == 7 ? parts::TargetCanvases.PrintView : nullptr;
  if (!c) return;
  const int wider = device == 6 ? 2 : 1;
  c->SetPenWidth(c->GetPen().width + wider);
  c->SetPenColor(static_cast<gdi::ColorRef>(colour) & 0xFFFFFFu);
  c->MoveTo(x1, y1);
  c->LineTo(x2, y2);
  c->SetPenWidth(std::max(1, c->GetPen().width - wider));
}

void DrawWalls(int s, int device, int qx1, int qy1, int qx2, int qy2, int32_t colour) {
  if (!((device >= 1 && device <= 4) || device == 6 || device == 7)) return;
  if (s < 1 || s > 4 || !freedata::FreeDataStore.Allocated()) return;
  auto toX = [&](int64_t v) -> int {
    if (device == 6) return WorldToPrinterX(s, N(v));
    if (device == 7) return WorldToPreviewX(s, N(v));
    return N(WindowX(s, v));
  };
  auto toY = [&](int64_t v) -> int {
    if (device == 6) return WorldToPrinterY(s, N(v));
    if (device == 7) return WorldToPreviewY(s, N(v));
    return N(WindowY(s, v));
  };
  // The segment's box as thresholds in sheet units: with the window's
  // conversion f (WindowX or WindowY, which never decreases), f(v) < q
  // exactly when v lies below the first v at which f reaches q, so each
  // wall is tested without a division.
  const bool view = sheets::ValidSurface(s);
  const int64_t z = ZoomOf(s), ox = view ? sheets::View(s).OriginX : 0, oy = view ? sheets::View(s).OriginY : 0;
  auto first = [&](int64_t o, int64_t q) -> int64_t {
    constexpr int64_t kNever = int64_t{1} << 40;
    if (q > INT32_MAX) return kNever;
    if (q <= INT32_MIN) return -kNever;
    if (!view) return q;
    // Division truncates towards zero: (v - o) / z >= q from q z on for
    // q >= 1, from (q - 1) z + 1 on for q <= 0.
    return q >= 1 ? o + q * z : o + (q - 1) * z + 1;
  };
  const int64_t reachLX = first(ox, std::min(qx1, qx2)), passHX = first(ox, int64_t{std::max(qx1, qx2)} + 1);
  const int64_t reachLY = first(oy, std::min(qy1, qy2)), passHY = first(oy, int64_t{std::max(qy1, qy2)} + 1);
  ForEachWallSoFar(s, [&](int, const freedata::FreeDataElement& k) {
    if (k.Param4 == 1 || k.Param1 <= 0) return;
    if (device <= 4) {
      // A line is drawn only where both sides meet the segment's box, and
      // the sides lie within the axis's box grown by the half width: a wall
      // whose grown box (in window pixels) misses the segment's box is
      // passed before its trigonometry.
      const int64_t half = std::llabs(int64_t{k.Param2});
      if (int64_t{std::max(k.X1, k.X2)} + half < reachLX || int64_t{std::min(k.X1, k.X2)} - half >= passHX ||
          int64_t{std::max(k.Y1, k.Y2)} + half < reachLY || int64_t{std::min(k.Y1, k.Y2)} - half >= passHY)
        return;
    }
    const Sides d = SidesOf(k);
    const int ax1 = toX(d.a1x), ay1 = toY(d.a1y), ax2 = toX(d.a2x), ay2 = toY(d.a2y);
    const int bx1 = toX(d.b1x), by1 = toY(d.b1y), bx2 = toX(d.b2x), by2 = toY(d.b2y);
    auto hit = [&](int x1, int y1, int x2, int y2, int& xi, int& yi) {
      if (SegmentCrossesBox(qx1, qy1, qx2, qy2, x1, y1, x2, y2) != 1) return false;
      xi = IntersectX(qx1, qy1, qx2, qy2, x1, y1, x2, y2);
      yi = IntersectY(qx1, qy1, qx2, qy2, x1, y1, x2, y2);
      return std::min(x1, x2) <= xi && xi <= std::max(x1, x2) && std::min(y1, y2) <= yi && yi <= std::max(y1, y2);
    };
    int xa, ya, xb, yb;
    if (!hit(ax1, ay1, ax2, ay2, xa, ya) || !hit(bx1, by1, bx2, by2, xb, yb)) return;
    if (device <= 4) DrawThickWindowLine(s, xa, ya, xb, yb, colour);
    else DrawThickDeviceLine(device, xa, ya, xb, yb, colour);
  });
}

}  // namespace freerender

namespace freerender::detail {
void WallArm(Arm& a) { DrawWallElement(a.s, a.index, a.mode); }
}  // namespace freerender::detail
