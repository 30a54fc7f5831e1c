/*
 * Joins the ends of the straight lines chosen on one surface, to each other or to the edges of a
 * rectangle. ProcessLineEnds sorts the chosen elements with Collect, hands certain mixes with
 * slanted lines to a hook, and otherwise applies one set of rules, picked by whether there is a
 * rectangle and by the number of lines each way. The rules write straight into the element store
 * of that surface. The results are then copied to the other surfaces showing the drawing, with
 * undo snapshots taken before and after.
 */
#include "free/lineproc/line_ends.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "free/edit/edit_common.h"
#include "free/edit/selection_clear.h"
#include "free/lineproc/line_common.h"
#include "model/free_mode_state.h"
#include "model/surface_state.h"
#include "model/undo_store.h"
#include "undo/undo_snapshot.h"

namespace lineproc {
namespace {

using freedata::FreeDataElement;
using freeedit::Count;
using freeedit::El;

constexpr int kMaxLines = 50;

struct Window {
  int64_t left, right, top, bottom;
};

bool InRange(int64_t a, int64_t lo, int64_t hi) { return lo < a && a < hi; }
bool Within(int64_t a, int64_t lo, int64_t hi) { return lo <= a && a <= hi; }
int64_t Dist(int64_t a, int64_t b) { return std::llabs(a - b); }

// One axis of the rectangle rules: the line's two ends a1, a2 along the
// axis, the window's bounds lo, hi and the rectangle's r1, r2 on it.
struct Axis {
  // References to the stored ends, so a rule changes the line itself even though Axis is passed by
  // value.
  int32_t& a1;
  int32_t& a2;
  int64_t lo, hi, r1, r2, c;
};

// An exact tie moves neither end. When the first test moves a1 onto e its distance becomes 0, so
// the second cannot move a2 as well.
void NearerStrict(Axis& x, int64_t e) {
  if (Dist(x.a1, e) < Dist(x.a2, e)) x.a1 = static_cast<int32_t>(e);
  if (Dist(x.a2, e) < Dist(x.a1, e)) x.a2 = static_cast<int32_t>(e);
}
void NearerTiesFirst(Axis& x, int64_t e) {
  if (Dist(x.a1, e) <= Dist(x.a2, e)) x.a1 = static_cast<int32_t>(e);
  else x.a2 = static_cast<int32_t>(e);
}

// The blocks A to D, chosen by where the window lies against the rectangle;
// inside a block each rule reads what the earlier ones changed.
void RectangleRules(Axis x) {
  const int64_t lo = x.lo, hi = x.hi, r1 = x.r1, r2 = x.r2, c = x.c;
  auto in = [&](int64_t a) { return InRange(a, lo, hi); };
  const int32_t& a1 = x.a1;
  const int32_t& a2 = x.a2;
  auto set1 = [&](int64_t v) { x.a1 = static_cast<int32_t>(v); };
  auto set2 = [&](int64_t v) { x.a2 = static_cast<int32_t>(v); };
  if (in(r1) && hi < r2) {  // A: the window holds the rectangle's first edge only
    // With a window from 0 to 50 and r1 = 20, a line from 30 to 90 starts at 20 afterwards, and
    // one from -30 to 40 ends at 20.
    if (in(a1) && a2 > hi) set1(r1);
    if (in(a1) && a2 < hi) NearerStrict(x, r1);
    if (a1 < lo && in(a2)) set2(r1);
    if (a1 < lo && a2 > hi) NearerStrict(x, r1);
  } else if (in(r2) && lo > r1) {  // B: its second edge only
    if (in(a2) && a1 < lo) set2(r2);
    if (in(a2) && a1 > lo) NearerStrict(x, r2);
    if (a2 > hi && in(a1)) set1(r2);
    if (a1 < lo && a2 > hi) NearerStrict(x, r2);
  } else if (lo <= r1 && r2 <= hi) {  // C: its whole width
    // The ranges share their limits and later rules see moved ends, so the order matters. With r1
    // = 20, c = 50 and r2 = 80 in a window from 0 to 100, 5 to 95 becomes 20 to 80, and 30 to 45
    // becomes 20 to 45.
    if (Within(a1, lo, r1) && Within(a2, r2, hi)) set1(r1), set2(r2);
    if (Within(a1, lo, r1) && Within(a2, c, r2)) set1(r1), set2(r2);
    if (Within(a1, r1, c) && Within(a2, r2, hi)) set1(r1), set2(r2);
    if (Within(a1, r1, c) && Within(a2, c, r2)) set1(r1), set2(r2);
    if (Within(a1, r1, c) && Within(a2, r1, c)) set1(r1);
    if (Within(a1, lo, r1) && Within(a2, r1, c)) NearerTiesFirst(x, r1);
    if (Within(a1, c, r2) && Within(a2, c, r2)) set2(r2);
    if (Within(a1, c, r2) && Within(a2, r2, hi)) NearerTiesFirst(x, r2);
    if (Within(a1, lo, r1) && Within(a2, lo, r1)) set2(r1);
    if (Within(a1, r2, hi) && Within(a2, r2, hi)) set1(r2);
    if (a1 <= lo && a2 >= hi) set1(r1), set2(r2);
    if (a1 <= lo && a2 >= lo) {
      if (a2 <= c) set2(r1);
      if (Within(a2, c, hi)) set2(r2);
    }
    if (a2 >= hi && a1 <= hi) {
      if (a1 >= c) set1(r2);
      if (Within(a1, lo, c)) set1(r1);
    }
  } else if (lo > r1 && hi < r2) {  // D: the window lies inside its width
    // Neither edge is in the window, so the line takes the rectangle's full width wherever its
    // ends were.
    set1(r1);
    set2(r2);
  }
}

struct Collected {
  std::vector<int> h, v;
  int rect = 0, point = 0, dot = 0;
  int slanted = 0;
};

// Copies the whole element, State included, and relies on an index meaning the same element on
// each surface.
void Mirror(int s, int i) {
  for (int j : SurfacesSharingFile(s))
    if (j != s) El(j, i) = El(s, i);
}

Collected Collect(int s) {
  Collected c;
  const int n = Count(s);
  for (int i = 1; i < n; ++i) {
    FreeDataElement& e = El(s, i);
    if (e.State != 1) continue;
    const bool line = e.Kind == 1 || e.Kind == 81;
    bool taken = false;
    if (line && e.Y1 == e.Y2 && c.h.size() < kMaxLines) c.h.push_back(i), taken = true;
    if (line && e.X1 == e.X2 && c.v.size() < kMaxLines) c.v.push_back(i), taken = true;
    if (taken) {
      Mirror(s, i);
      continue;
    }
    // A line that is neither level nor upright, or is past the limit of 50, stops here and is not
    // counted as slanted; only kinds 2 and 82 are.
    if (line) continue;
    if (e.Kind == 3 && c.rect == 0) {
      // RectangleRules takes r1 as the lower and r2 as the higher edge, so the corners are put in
      // order in the store itself.
      if (e.X1 > e.X2) std::swap(e.X1, e.X2);
      if (e.Y1 > e.Y2) std::swap(e.Y1, e.Y2);
      Mirror(s, i);
      c.rect = i;
    } else if (e.Kind == 5 && c.point == 0) {
      c.point = i;
    } else if (e.Kind == 110 && c.dot == 0) {
      c.dot = i;
    } else if (e.Kind == 2 || e.Kind == 82) {
      c.slanted += 1;
    }
  }
  return c;
}

// One horizontal and one vertical line: the corner or tee, rules in order
// until one stops; the point and the dot follow the corner.
void CornerRules(int s, int hi, int vi, int point, int dot, const Window& w) {
  FreeDataElement& H = El(s, hi);
  FreeDataElement& V = El(s, vi);
  auto inX = [&](int64_t a) { return InRange(a, w.left, w.right); };
  auto inY = [&](int64_t a) { return InRange(a, w.top, w.bottom); };
  const int32_t hy = H.Y1;
  bool stop = false;
  // The nearer end of V goes onto H, and on a tie V.Y2: with H at 50, V from 40 to 80 becomes 50
  // to 80.
  if (inY(V.Y1) && inY(V.Y2) && H.X1 < w.left && H.X2 > w.right) {  // N1
    (Dist(hy, V.Y1) < Dist(hy, V.Y2) ? V.Y1 : V.Y2) = hy;
    stop = true;
  }
  if (!stop && inX(H.X1) && inX(H.X2) && V.Y1 < w.top && V.Y2 > w.bottom) {  // N2
    (Dist(V.X1, H.X1) < Dist(V.X1, H.X2) ? H.X1 : H.X2) = V.X1;
    stop = true;
  }
  if (!stop && ((H.X1 < w.left && H.X2 > w.right) || (H.X1 > w.left && H.X2 < w.right))) {  // N3
    // N1 has already taken H running through, so here H lies inside the window too, and nothing
    // moves.
    if (inY(V.Y1) && inY(V.Y2)) stop = true;
    else if (inY(V.Y1)) V.Y1 = hy, stop = true;
    else if (inY(V.Y2)) V.Y2 = hy, stop = true;
  }
  if (!stop && ((V.Y1 < w.top && V.Y2 > w.bottom) || (V.Y1 > w.top && V.Y2 < w.bottom))) {  // N4
    if (inX(H.X1)) H.X1 = V.X1, stop = true;
    else if (inX(H.X2)) H.X2 = V.X1, stop = true;
  }
  if (stop) return;
  // N5
  for (int32_t* end : {&H.X1, &H.X2}) {
    if (!inX(*end)) continue;
    if (inY(V.Y1)) *end = V.X1, V.Y1 = H.Y1;
    if (inY(V.Y2)) *end = V.X1, V.Y2 = H.Y1;
  }
  if (point) El(s, point).X1 = V.X1, El(s, point).Y1 = H.Y1;  // N6
  if (dot) {                                                // N7
    FreeDataElement& d = El(s, dot);
    // Half the width in whole numbers: X from 10 to 21 gives r = 5, so the dot becomes 10 wide and
    // equally high, whatever its height was.
    const int32_t r = static_cast<int32_t>((static_cast<int64_t>(d.X2) - d.X1) / 2);
    d.X1 = V.X1 - r;
    d.Y1 = H.Y1 - r;
    d.X2 = V.X1 + r;
    d.Y2 = H.Y1 + r;
  }
}

}  // namespace

void ProcessLineEnds(int s) {
  if (!CommandSurface(s)) return;
  const int pen = block::SheetPens.SheetPenColorIndex;
  const int undoTop = undo::UndoStore.UndoTop;
  Collected c = Collect(s);
  // Slanted lines in the combinations the envelope handles go there.
  const int nH = static_cast<int>(c.h.size()), nV = static_cast<int>(c.v.size());
  if (c.slanted == 2 || (c.slanted == 1 && (nH == 1 || nV == 1))) {
    if (Hooks.EnvelopeLines) Hooks.EnvelopeLines(s);
    return;
  }
  // Room for both snapshots is asked for at once, so a refusal stops the command before a line end
  // moves.
  if (!undo::ReserveUndo(2)) return;
  undo::PushUndo(s, undo::OpSnapBefore);
  std::vector<int> all = c.h;
  all.insert(all.end(), c.v.begin(), c.v.end());
  if (c.point) all.push_back(c.point);
  if (c.dot) all.push_back(c.dot);
  const std::vector<int> sharing = SurfacesSharingFile(s);
  for (int j : sharing)
    for (int e : all) freeedit::Draw(j, e, 0, 1);

  const freeinput::MeasureBox& box = freeinput::Free.WindowSelectRect;
  const Window w{box.MinX, box.MaxX, box.MinY, box.MaxY};
  if (c.rect) {
    const FreeDataElement& R = El(s, c.rect);
    const int64_t cx = (static_cast<int64_t>(R.X1) + R.X2) / 2, cy = (static_cast<int64_t>(R.Y1) + R.Y2) / 2;
    for (int i : c.h) {
      FreeDataElement& e = El(s, i);
      // Only lines strictly between the upper and lower edges are handled; one lying on an edge
      // stays as it is.
      if (R.Y1 < e.Y1 && e.Y1 < R.Y2) RectangleRules({e.X1, e.X2, w.left, w.right, R.X1, R.X2, cx});
    }
    for (int i : c.v) {
      FreeDataElement& e = El(s, i);
      if (R.X1 < e.X1 && e.X1 < R.X2) RectangleRules({e.Y1, e.Y2, w.top, w.bottom, R.Y1, R.Y2, cy});
    }
  } else if (nH == 1 && nV == 1) {
    CornerRules(s, c.h[0], c.v[0], c.point, c.dot, w);
  } else if (nH == 1 && nV >= 2) {
    // Each vertical brings its nearer end to this height without a look at the window. On a tie Y2
    // moves: with y = 50, 20 to 80 becomes 20 to 50.
    const int32_t y = El(s, c.h[0]).Y1;
    for (int i : c.v) {
      FreeDataElement& e = El(s, i);
      (Dist(e.Y1, y) >= Dist(e.Y2, y) ? e.Y2 : e.Y1) = y;
    }
  } else if (nH >= 2 && nV == 1) {
    const int32_t x = El(s, c.v[0]).X1;
    for (int i : c.h) {
      FreeDataElement& e = El(s, i);
      (Dist(e.X1, x) >= Dist(e.X2, x) ? e.X2 : e.X1) = x;
    }
  }

  // The rules changed surface s alone, so the copies have to be made before the other surfaces
  // draw.
  for (int e : all) Mirror(s, e);
  for (int j : sharing) {
    for (int e : all) freeedit::Draw(j, e, 1, 1);
    sheets::Doc(j).Modified = true;
  }
  undo::PushUndo(s, undo::OpSnapAfter);
  if (undo::UndoStore.UndoTop != undoTop) {
    undo::EndUndoGroup();
    undo::EnableUndoUi();
  }
  block::SetSheetPenColor(pen);
  freeedit::ClearSelection(s);
  const sheets::SheetView& view = sheets::View(s);
  block::RedrawSheet(s, view.ClientHeight, view.ClientWidth);
  FollowInOverview();
}

}  // namespace lineproc
