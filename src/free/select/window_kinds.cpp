// Window tests of every element kind: whether the selection window catches
// the element (sheet units).
#include <cmath>
#include <initializer_list>
#include <vector>

#include "free/select/chain_geometry.h"
#include "free/select/window_internal.h"
#include "free/select/window_select.h"
#include "model/free_mode_state.h"
#include "model/selection_state.h"

namespace freeselect {
namespace {

constexpr double kPi = 3.14159265358979323846;
inline Catch C(bool b) { return b ? Catch::Yes : Catch::No; }

// The cosine, sine and tangent of the whole degrees -360 .. 720, worked
// out once from the same expressions the tests would evaluate at each
// step (so the values are the same to the last bit); other angles are
// worked out as asked.
class WholeDegrees {
 public:
  // Fills 1081 entries per function. Arc angles run from -180 to at most 540 and full ellipses
  // from 0 to 360, so those loops stay inside the table; a stored turn beyond it falls back to the
  // library call.
  WholeDegrees() {
    for (int d = kFrom; d <= kTo; ++d) {
      const double a = static_cast<double>(d) * kDeg;
      cos_[d - kFrom] = std::cos(a);
      sin_[d - kFrom] = std::sin(a);
      tan_[d - kFrom] = std::tan(a);
    }
  }
  double Cos(int64_t d) const { return In(d) ? cos_[d - kFrom] : std::cos(static_cast<double>(d) * kDeg); }
  double Sin(int64_t d) const { return In(d) ? sin_[d - kFrom] : std::sin(static_cast<double>(d) * kDeg); }
  double Tan(int64_t d) const { return In(d) ? tan_[d - kFrom] : std::tan(static_cast<double>(d) * kDeg); }

 private:
  static constexpr int kFrom = -360, kTo = 720;
  static bool In(int64_t d) { return d >= kFrom && d <= kTo; }
  double cos_[kTo - kFrom + 1], sin_[kTo - kFrom + 1], tan_[kTo - kFrom + 1];
};
// Built during static initialisation, so no window test may run from another source file's static
// initialiser, whose order against this one is not fixed.
const WholeDegrees Degrees;

// A turn by one angle about one point, its cosine and sine taken once
// for all the points turned (Turn works them out at each call), from the
// table above.
class Turner {
 public:
  // A turn by whole degrees, as the stored turns are.
  static Turner ByDegrees(int64_t cx, int64_t cy, int degrees) {
    return Turner(cx, cy, Degrees.Cos(degrees), Degrees.Sin(degrees));
  }
  // Sheet y grows downwards, so dy is flipped on the way in and the result subtracted on the way
  // out. Turning (10, 0) by 90 degrees about (0, 0) gives (0, -10), which is up on the screen.
  Pt operator()(int64_t px, int64_t py) const {
    const double dx = static_cast<double>(px - cx_), dy = static_cast<double>(cy_ - py);
    return {cx_ + Rnd(c_ * dx - s_ * dy), cy_ - Rnd(s_ * dx + c_ * dy)};
  }

 private:
  Turner(int64_t cx, int64_t cy, double c, double s) : cx_(cx), cy_(cy), c_(c), s_(s) {}
  int64_t cx_, cy_;
  double c_, s_;
};

// The first upright line found while foundVertical is false overwrites FirstVertical. Later ones
// fill SecondVertical while it is still 0, so a third line changes neither. The flag lives in the
// WindowTest, so it has to be carried from element to element for the pair to form.
void RecordVertical(WindowTest& w) {
  SelectionResult& r = Selection;
  if (!w.foundVertical) {
    r.FirstVertical = w.i;
    w.foundVertical = true;
  } else if (r.SecondVertical == 0) {
    r.SecondVertical = w.i;
  }
}
// The same bookkeeping as RecordVertical, for level lines; the two pairs are filled independently.
void RecordHorizontal(WindowTest& w) {
  SelectionResult& r = Selection;
  if (!w.foundHorizontal) {
    r.FirstHorizontal = w.i;
    w.foundHorizontal = true;
  } else if (r.SecondHorizontal == 0) {
    r.SecondHorizontal = w.i;
  }
}

// Catches an upright or level line that meets the window, borders included. A box clear of the
// window gives PassOver, so the caller's common tail is skipped, while a slanting line gives No.
// When both ends coincide the first branch wins and the point is recorded as a vertical.
Catch AxisLine(WindowTest& w) {
  if (w.BoxMissesWindow()) return Catch::PassOver;
  bool caught = false;
  if (w.x1 == w.x2 && w.WMinX <= w.x1 && w.x1 <= w.WMaxX && w.WMinY <= w.MaxY && w.WMaxY >= w.MinY) {
    caught = true;
    RecordVertical(w);
  } else if (w.y1 == w.y2 && w.WMinY <= w.y1 && w.y1 <= w.WMaxY && w.WMinX <= w.MaxX && w.WMaxX >= w.MinX) {
    caught = true;
    RecordHorizontal(w);
  }
  if (caught && (w.e->Kind == 90 || w.e->Kind == 91)) freeinput::Free.SelectedCount = 2;
  return C(caught);
}

// Catches a line at any slope in three steps: strictly inside, crossing one of the window's level
// borders, or crossing one of its upright borders. The border positions are the y and x values of
// the two window corners, in whichever order they were set.
Catch FreeLine(WindowTest& w) {
  if (w.BoxMissesWindow()) return Catch::PassOver;
  bool caught = w.WMinX < w.MinX && w.MaxX < w.WMaxX && w.WMinY < w.MinY && w.MaxY < w.WMaxY;
  // A line strictly inside needs no crossing worked out.
  if (!caught) {
    // More than 5 units of height are needed to work out a crossing by division. For a line (0, 0)
    // to (100, 50) and a border at y = 25, xs = 0 + (-100 * 25) / -50 = 50, which must lie in the
    // window's x range. A flatter line counts as level at y1 and needs its x span to meet the
    // window.
    if (Abs64(w.y1 - w.y2) > 5) {
      for (const int64_t wy : {w.first.y, w.second.y}) {
        const int64_t xs =
            w.x1 + Rnd(static_cast<double>((w.x1 - w.x2) * (wy - w.y1)) / static_cast<double>(w.y1 - w.y2));
        if (w.WMinX <= xs && xs <= w.WMaxX && w.MinY <= wy && wy <= w.MaxY) caught = true;
      }
    } else if (w.WMinY <= w.y1 && w.y1 <= w.WMaxY && w.WMinX <= w.MaxX && w.WMaxX >= w.MinX) {
      caught = true;
    }
  }
  // The same test with the axes swapped. It is needed for a gently sloping line that enters at the
  // left border and leaves at the right without touching the top or bottom one.
  if (!caught) {
    if (Abs64(w.x1 - w.x2) > 5) {
      for (const int64_t wx : {w.first.x, w.second.x}) {
        const int64_t ys =
            w.y1 + Rnd(static_cast<double>((w.y1 - w.y2) * (wx - w.x1)) / static_cast<double>(w.x1 - w.x2));
        if (w.MinX <= wx && wx <= w.MaxX && w.WMinY <= ys && ys <= w.WMaxY) caught = true;
      }
    } else if (w.WMinX <= w.x1 && w.x1 <= w.WMaxX && w.WMinY <= w.MaxY && w.WMaxY >= w.MinY) {
      caught = true;
    }
  }
  // Exactly level or upright lines become candidates for the crossing shape; a slant of one unit
  // is caught but not recorded, and neither is a line of zero length.
  if (caught && w.y1 == w.y2 && w.x1 != w.x2) RecordHorizontal(w);
  if (caught && w.x1 == w.x2 && w.y1 != w.y2) RecordVertical(w);
  if (caught && w.e->Kind == 93) freeinput::Free.SelectedCount = 2;
  return C(caught);
}

// A box it overlaps, touches or contains, not one the window lies strictly within.
bool BoxRule(const WindowTest& w, int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int64_t a = Min64(x1, x2), b = Max64(x1, x2), c = Min64(y1, y2), d = Max64(y1, y2);
  if (w.WMaxX < a || w.WMinX > b || w.WMaxY < c || w.WMinY > d) return false;
  // All four sides must be strictly outside the window to refuse it. With a box 0 .. 100 each way,
  // a window 10 .. 90 is refused, while one from 0 to 90 touches two sides and is caught.
  return !(w.WMinX > a && w.WMinY > c && w.WMaxX < b && w.WMaxY < d);
}

// Treats the point as a square reaching Param4 units each way from (x1, y1), with the same rule as
// BoxRule. With Param4 = 5 at (100, 100), a window 98 .. 102 lies strictly within the square and
// is not caught. With Param4 = 0, a window that holds the point catches it.
Catch Point(const WindowTest& w) {
  const int64_t r = w.e->Param4;
  if (w.WMaxX < w.x1 - r || w.WMinX > w.x1 + r || w.WMaxY < w.y1 - r || w.WMinY > w.y1 + r) return Catch::No;
  return C(!(w.WMinX > w.x1 - r && w.WMinY > w.y1 - r && w.WMaxX < w.x1 + r && w.WMaxY < w.y1 + r));
}

// For this kind LineStyle holds the text's turn in whole degrees. Unturned text goes by its box,
// turned text by the four edges of its frame. Catching sets Selection.TextPicked, which is not
// cleared here.
Catch Text(const WindowTest& w) {
  const Element& e = *w.e;
  bool caught;
  if (e.LineStyle == 0) {
    caught = BoxRule(w, w.x1, w.y1, w.x2, w.y2);
  } else {
    // The frame turns about its first corner, not its centre. For a box 40 wide and 10 high at 90
    // degrees, c1 is (x1, y1 - 40), c2 is (x1 + 10, y1) and c3, opposite c0, is (x1 + 10, y1 -
    // 40).
    const double ca = Degrees.Cos(e.LineStyle), sa = Degrees.Sin(e.LineStyle);
    const double dx = static_cast<double>(w.x2 - w.x1), dy = static_cast<double>(w.y2 - w.y1);
    const Pt c0{w.x1, w.y1};
    const Pt c1{w.x1 + Rnd(ca * dx), w.y1 - Rnd(sa * dx)};
    const Pt c2{w.x1 + Rnd(sa * dy), w.y1 + Rnd(ca * dy)};
    const Pt c3{c1.x + Rnd(sa * dy), c1.y + Rnd(ca * dy)};
    caught = w.Segment(c0, c1) || w.Segment(c1, c3) || w.Segment(c3, c2) || w.Segment(c2, c0);
  }
  if (caught) Selection.TextPicked = 1;
  return C(caught);
}

// Accepts a and b in either order, but lo must not exceed hi. Touching ends count.
bool SpanMeets(int64_t a, int64_t b, int64_t lo, int64_t hi) { return Max64(a, b) >= lo && Min64(a, b) <= hi; }

// Tests the lines of a dimension figure, not its box, so a window in the empty space between the
// lines catches nothing. Where a line is parallel to an axis, one coordinate must lie in the
// window and the other span must meet it.
Catch Dimension(WindowTest& w) {
  const Element& e = *w.e;
  switch (e.Kind) {
    // Two upright lines, at x1 and x2, run to the level y = Param2, and a level line joins them
    // there.
    case 70:
      return C((w.WMinX <= w.x1 && w.x1 <= w.WMaxX && SpanMeets(w.y1, e.Param2, w.WMinY, w.WMaxY)) ||
               (w.WMinX <= w.x2 && w.x2 <= w.WMaxX && SpanMeets(w.y2, e.Param2, w.WMinY, w.WMaxY)) ||
               (w.WMinY <= e.Param2 && e.Param2 <= w.WMaxY && SpanMeets(w.x1, w.x2, w.WMinX, w.WMaxX)));
    // Kind 70 with the axes swapped: level lines at y1 and y2 run to x = Param1, joined by an
    // upright one.
    case 73:
      return C((w.WMinY <= w.y1 && w.y1 <= w.WMaxY && SpanMeets(w.x1, e.Param1, w.WMinX, w.WMaxX)) ||
               (w.WMinY <= w.y2 && w.y2 <= w.WMaxY && SpanMeets(w.x2, e.Param1, w.WMinX, w.WMaxX)) ||
               (w.WMinX <= e.Param1 && e.Param1 <= w.WMaxX && SpanMeets(w.y1, w.y2, w.WMinY, w.WMaxY)));
    // p4 completes the parallelogram: (0, 0), (10, 0) and (0, 5) give (10, 5). The side from p1 to
    // p2 is not a line of the figure and is not tested.
    case 76: {
      const Pt p1{w.x1, w.y1}, p2{w.x2, w.y2}, p3{e.Param1, e.Param2};
      const Pt p4{p2.x + p3.x - p1.x, p2.y + p3.y - p1.y};
      return C(w.Segment(p1, p3) || w.Segment(p2, p4) || w.Segment(p3, p4));
    }
    // A slanting line from (x1, y1) to (x2, y5), then a level one from there to Param1. The box's
    // y range is narrowed to the slanting line before the crossings are judged, and it stays
    // changed in w for the caller.
    case 79: {
      const int64_t y5 = e.Param2;
      w.MinY = Min64(w.y1, y5);
      w.MaxY = Max64(w.y1, y5);
      bool caught = w.WMinY <= y5 && y5 <= w.WMaxY && SpanMeets(w.x2, e.Param1, w.WMinX, w.WMaxX);
      // Unlike FreeLine, any height other than 0 is divided by, so this check is what keeps the
      // division defined; a level line takes the span test instead. The x case below works the
      // same way.
      if (w.y1 != y5) {
        for (const int64_t Y : {w.first.y, w.second.y}) {
          const int64_t X = w.x1 + Rnd(static_cast<double>((Y - w.y1) * (w.x1 - w.x2)) / static_cast<double>(w.y1 - y5));
          if (w.WMinX <= X && X <= w.WMaxX && w.MinY <= Y && Y <= w.MaxY) caught = true;
        }
      } else if (w.WMinY <= w.y1 && w.y1 <= w.WMaxY && SpanMeets(w.x1, w.x2, w.WMinX, w.WMaxX)) {
        caught = true;
      }
      if (w.x1 != w.x2) {
        for (const int64_t X : {w.first.x, w.second.x}) {
          const int64_t Y = w.y1 + Rnd(static_cast<double>((X - w.x1) * (w.y1 - y5)) / static_cast<double>(w.x1 - w.x2));
          if (w.MinX <= X && X <= w.MaxX && w.WMinY <= Y && Y <= w.WMaxY) caught = true;
        }
      } else if (w.WMinX <= w.x1 && w.x1 <= w.WMaxX && SpanMeets(w.y1, y5, w.WMinY, w.WMaxY)) {
        caught = true;
      }
      return C(caught);
    }
    default:
      return Catch::No;
  }
}

Pt V(int s, int idx) { return {El(s, idx).X1, El(s, idx).Y1}; }

// A tested first vertex of a curve: the chain and its length, or none.
bool CurveStart(const WindowTest& w, int& n) {
  // Lets a curve be tested once, at the row whose Param1 is 1; later vertices return false and
  // their callers answer PassOver. On the early return n is not set, so it must not be used then.
  const Element& e = *w.e;
  if (e.Param2 < 2 || HiddenVertex(e) || e.Param1 != 1) return false;
  n = ChainLength(w.s, w.i);
  return n >= 2;
}

// Tests a pointer attached to the curve. Param3 = 2 in the chain's third row marks one, with the
// tip in that row's X2, Y2 and lines to the first and last vertices. The length check comes first
// so that row i + 2 belongs to the chain.
bool PointerCatch(const WindowTest& w, int n) {
  if (n < 3 || El(w.s, w.i + 2).Param3 != 2) return false;
  const Element& t = El(w.s, w.i + 2);
  const Pt tip{t.X2, t.Y2};
  return w.Inside(tip.x, tip.y) || w.Segment(tip, V(w.s, w.i)) || w.Segment(tip, V(w.s, w.i + n - 1));
}

// Goes from cheap to costly: stored vertices, mirrored control points, a box of control points,
// the sampled curve, and last the pointer. The first point inside, borders included, ends the
// test.
Catch Bezier(const WindowTest& w) {
  int n = 0;
  if (!CurveStart(w, n)) return Catch::PassOver;
  const int f = w.i;
  for (int k = 1; k <= n; ++k) {
    const Pt v = V(w.s, f + k - 1);
    if (w.Inside(v.x, v.y)) return Catch::Yes;
    // For each even vertex from the fourth on, except the last, the point before it is mirrored
    // through it. With b = (10, 0) and v = (20, 5), the tested point is (30, 10). WindowReach adds
    // the same mirrored points, so the two loops must stay in step.
    if (k % 2 == 0 && k >= 4 && k < n) {
      const Pt b = V(w.s, f + k - 2);
      if (w.Inside(2 * v.x - b.x, 2 * v.y - b.y)) return Catch::Yes;
    }
  }
  std::vector<Pt> samples;
  const bool closed = n >= 3 && El(w.s, f + 2).Param3 == 1;
  // With the last argument true, the call yields the control points instead of the sampled curve,
  // as WindowReach also uses it. The curve lies within their hull, so their box tells whether
  // sampling is worth its cost.
  BezierSamples(w.s, f, n, closed, [](const Pt& p) { return p; }, samples, true);
  bool reach = false;
  if (!samples.empty()) {
    int64_t x0 = samples[0].x, x1 = x0, y0 = samples[0].y, y1 = y0;
    for (const Pt& p : samples) x0 = Min64(x0, p.x), x1 = Max64(x1, p.x), y0 = Min64(y0, p.y), y1 = Max64(y1, p.y);
    // One unit is allowed on each side for the rounding of the samples.
    reach = !(x1 + 1 < w.WMinX || x0 - 1 > w.WMaxX || y1 + 1 < w.WMinY || y0 - 1 > w.WMaxY);
  }
  if (reach) BezierSamples(w.s, f, n, closed, [](const Pt& p) { return p; }, samples);
  else samples.clear();
  for (const Pt& p : samples)
    if (w.Inside(p.x, p.y)) return Catch::Yes;
  return C(PointerCatch(w, n));
}

// The turning centre of the chain last asked for, kept for its other vertices.
struct CentreCache {
  int s = 0, f = 0, n = 0;
  uint64_t pass = 0;
  Pt centre;
};
CentreCache centreCache;
// Compared with CentreCache::pass. The cache starts with surface 0, which no valid row has, so the
// first request works the centre out even while both counters are 0.
uint64_t windowPass = 0;

// Each row stands for the segment from its vertex to the next row's, so the last vertex, with
// Param1 equal to Param2, gives PassOver. The check against CountOf keeps the read of row i + 1
// inside the surface's rows.
Catch Polyline(const WindowTest& w) {
  const Element& e = *w.e;
  const int n = e.Param2;
  if (n < 2 || HiddenVertex(e) || e.Param1 >= n) return Catch::PassOver;
  if (w.i + 1 >= CountOf(w.s)) return Catch::PassOver;
  Pt P = V(w.s, w.i), Q = V(w.s, w.i + 1);
  const int k = e.Kind;
  if ((k == 6 || k == 109 || k == 170) && e.Param3 != 0 && e.Param5 != 0) {
    // Param1 counts vertices from 1, so row 12 holding vertex 3 belongs to a chain that starts at
    // row 10.
    const int f = w.i - e.Param1 + 1;
    if (f >= 1) {
      if (centreCache.s != w.s || centreCache.f != f || centreCache.pass != windowPass) {
        centreCache = {w.s, f, ChainLength(w.s, f), windowPass, {}};
        centreCache.centre = TurningCentre(w.s, f, centreCache.n);
      }
      const Pt c = centreCache.centre;
      // The angle comes from the chain's first row and the centre from the whole chain, so
      // neighbouring segments turn together and still share their end points.
      const Turner turn = Turner::ByDegrees(c.x, c.y, El(w.s, f).Param5);
      P = turn(P.x, P.y);
      Q = turn(Q.x, Q.y);
    }
  }
  return C(w.Segment(P, Q));
}

// Decided by the corners alone: one of them must lie strictly inside the window. Kind 108 has a
// fourth corner in Param3 and Param4, which the other kind must not have tested.
Catch FilledPolygon(const WindowTest& w) {
  const Element& e = *w.e;
  if (w.StrictlyInside(w.x1, w.y1) || w.StrictlyInside(w.x2, w.y2) || w.StrictlyInside(e.Param1, e.Param2))
    return Catch::Yes;
  return C(e.Kind == 108 && w.StrictlyInside(e.Param3, e.Param4));
}

// Vertices and pointer decide first. Kinds 8 and 158 then have their curve sampled, while 9 and
// 159 end there with No.
Catch SplineOrCloud(const WindowTest& w) {
  int n = 0;
  if (!CurveStart(w, n)) return Catch::PassOver;
  for (int k = 0; k < n; ++k) {
    const Pt v = V(w.s, w.i + k);
    if (w.Inside(v.x, v.y)) return Catch::Yes;
  }
  if (PointerCatch(w, n)) return Catch::Yes;
  const int kind = w.e->Kind;
  double bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
  // The sample box is asked for first, so the list of samples is built only when the box, one unit
  // wider on each side for rounding, meets the window.
  if ((kind == 8 || kind == 158) && SplineSampleBox(w.s, w.i, n, bx0, bx1, by0, by1) &&
      !(bx1 + 1 < static_cast<double>(w.WMinX) || bx0 - 1 > static_cast<double>(w.WMaxX) ||
        by1 + 1 < static_cast<double>(w.WMinY) || by0 - 1 > static_cast<double>(w.WMaxY))) {
    std::vector<std::pair<double, double>> samples;
    SplineSamples(w.s, w.i, n, samples);
    for (const auto& p : samples)
      if (w.Inside(Rnd(p.first), Rnd(p.second))) return Catch::Yes;
  }
  return Catch::No;
}

// Every point of an ellipse tested lies within a unit of its box: with the
// box strictly inside the window the first point tested is caught.
bool BoxWellInside(const WindowTest& w) {
  return w.WMinX < w.MinX - 1 && w.MaxX + 1 < w.WMaxX && w.WMinY < w.MinY - 1 && w.MaxY + 1 < w.WMaxY;
}

// Walks the outline in one-degree steps until a point lies strictly inside the window. A window
// wholly within the figure therefore misses it, and an ellipse well inside the window is taken
// without the walk.
Catch CircleOrEllipse(const WindowTest& w) {
  if (w.BoxMissesWindow()) return Catch::No;
  // Integer halves drop the fraction: a box 0 .. 101 gives centre 50 and radius 50, so the points
  // run 0 .. 100. The figure can fall a unit short of its box, which BoxWellInside allows for.
  const int64_t cx = (w.x1 + w.x2) / 2, cy = (w.y1 + w.y2) / 2, rx = (w.x2 - w.x1) / 2, ry = (w.y2 - w.y1) / 2;
  bool caught = BoxWellInside(w);
  for (int i = 0; i <= 360 && !caught; ++i)
    caught = w.StrictlyInside(cx + Rnd(Degrees.Cos(i) * rx), cy - Rnd(Degrees.Sin(i) * ry));
  if (!caught) return Catch::No;
  if (w.e->Kind == 98) freeinput::Free.SelectedCount = 2;
  return Catch::Yes;
}

// No point of a figure within `radius` of (cx, cy) can lie in the window.
bool RoundMisses(const WindowTest& w, int64_t cx, int64_t cy, int64_t radius) {
  // Uses the square around the circle of that radius, so it may let through a window near a corner
  // of the square, but it does not refuse one the figure reaches.
  return w.WMaxX < cx - radius || w.WMinX > cx + radius || w.WMaxY < cy - radius || w.WMinY > cy + radius;
}

Catch RotatedEllipse(const WindowTest& w) {
  const int64_t cx = (w.x1 + w.x2) / 2, cy = (w.y1 + w.y2) / 2, rx = (w.x2 - w.x1) / 2, ry = (w.y2 - w.y1) / 2;
  // Tested against the selection window itself, so that Select All and the
  // region tools take rotated ellipses off screen too.
  if (RoundMisses(w, cx, cy, Max64(Abs64(rx), Abs64(ry)) + 2)) return Catch::No;
  const Turner turn = Turner::ByDegrees(cx, cy, w.e->Param5);
  for (int i = 0; i <= 360; ++i) {
    const Pt p = turn(cx + Rnd(Degrees.Cos(i) * rx), cy - Rnd(Degrees.Sin(i) * ry));
    if (w.StrictlyInside(p.x, p.y)) return Catch::Yes;
  }
  return Catch::No;
}

// Direction from the centre in radians, counter-clockwise with up as positive: (0, -10) about (0,
// 0) gives pi / 2. Points straight above or below are answered exactly, and a point on the centre
// gives 0.
double Dir(int64_t px, int64_t py, int64_t cx, int64_t cy) {
  if (px == cx) return py < cy ? kPi / 2 : (py > cy ? -kPi / 2 : 0);
  return std::atan2(static_cast<double>(cy - py), static_cast<double>(px - cx));
}

// The two points in Param1 .. Param4 give directions, not necessarily places on the curve. The arc
// runs counter-clockwise from the first to the second and is tested each whole degree; a sector
// adds its centre as a further point.
Catch Arc(const WindowTest& w, bool sector) {
  if (w.BoxMissesWindow()) return Catch::No;
  const Element& e = *w.e;
  // Whatever the arc's span, its first point tested is then caught.
  if (BoxWellInside(w)) return Catch::Yes;
  const int64_t cx = (w.x1 + w.x2) / 2, cy = (w.y1 + w.y2) / 2;
  double a1 = Dir(e.Param1, e.Param2, cx, cy), a2 = Dir(e.Param3, e.Param4, cx, cy);
  // Keeps the end after the start when the arc crosses 180 degrees: 170 to -170 becomes 170 to
  // 190. Without it the loop would not run at all.
  if (a1 > a2) a2 += 2 * kPi;
  const int64_t d1 = Rnd(a1 * 180 / kPi), d2 = Rnd(a2 * 180 / kPi);
  const int64_t rx = (w.x2 - w.x1) / 2, ry = (w.y2 - w.y1) / 2;
  for (int64_t i = d1; i <= d2; ++i)
    if (w.StrictlyInside(cx + Rnd(Degrees.Cos(i) * rx), cy - Rnd(Degrees.Sin(i) * ry)))
      return Catch::Yes;
  return C(sector && w.StrictlyInside(cx, cy));
}

// The point of the ellipse in direction t as seen from the centre, not the usual parameter angle.
// With a = 100, b = 50 and t = 45, xs is the root of 25000000 / 12500 = 2000, so the point is (cx
// + 45, cy - 45); the parameter form would give (71, 35).
Pt EllipseAt(int64_t cx, int64_t cy, int64_t a, int64_t b, int t) {
  // One subtraction is enough, since RotatedArc asks for at most 719 degrees. At 90 and 270 the
  // tangent has no usable value, so those points are given directly.
  if (t > 360) t -= 360;
  if (t == 90) return {cx, cy - b};
  if (t == 270) return {cx, cy + b};
  const double tn = Degrees.Tan(t);
  const double A = static_cast<double>(a), B = static_cast<double>(b);
  const double xs = std::sqrt(std::fabs(A * A * B * B / (B * B + A * A * tn * tn)));
  if (t > 90 && t < 270) return {cx - Rnd(xs), cy + Rnd(tn * xs)};
  return {cx + Rnd(xs), cy - Rnd(tn * xs)};
}
// Brings an angle into 0 .. 360: -90 becomes 270 and 450 becomes 90. A stored 360 stays 360 rather
// than turning into 0, so an arc from 0 to 360 is still walked all the way round.
int HeldAngle(int a) {
  if (a >= 0 && a <= 360) return a;
  const int r = a % 360;
  return r < 0 ? r + 360 : r;
}

// Here Param1 and Param2 are the start and end angles in degrees, not a point as in Arc. Each
// point is found on the unturned ellipse and then turned by Param5 about the centre.
Catch RotatedArc(const WindowTest& w) {
  const int64_t a = (w.x2 - w.x1) / 2, b = (w.y2 - w.y1) / 2;
  // A zero half axis would make EllipseAt divide zero by zero at some angles. WindowReach repeats
  // this exact condition, so a change to the limits belongs in both places.
  if (a > 40000 || b > 40000 || a == 0 || b == 0) return Catch::No;
  const int64_t cx = (w.x1 + w.x2) / 2, cy = (w.y1 + w.y2) / 2;
  if (RoundMisses(w, cx, cy, Max64(Abs64(a), Abs64(b)) + 2)) return Catch::No;
  const Turner turn = Turner::ByDegrees(cx, cy, w.e->Param5);
  const int S = HeldAngle(w.e->Param1), E = HeldAngle(w.e->Param2);
  // An end before the start wraps past 360: from 300 to 30 is walked as 300 .. 390.
  const int Ep = E < S ? E + 360 : E;
  for (int i = S; i <= Ep; ++i) {
    const Pt p = EllipseAt(cx, cy, a, b, i);
    const Pt q = turn(p.x, p.y);
    if (w.StrictlyInside(q.x, q.y)) return Catch::Yes;
  }
  return Catch::No;
}

// The edges as a list the caller holds: no room taken for them at each test.
bool AnyEdge(const WindowTest& w, std::initializer_list<std::pair<Pt, Pt>> edges) {
  // The segment test reads nothing but its points: the first edge met is enough.
  for (const auto& ed : edges)
    if (w.Segment(ed.first, ed.second)) return true;
  return false;
}

// The shaft rectangle of a block arrow meets the window without holding it strictly inside.
bool ShaftRule(const WindowTest& w, int64_t ax, int64_t ay, int64_t bx, int64_t by) {
  // Accepts the corners in either order, since the mirrored side of a shaft may come first.
  const int64_t minX = Min64(ax, bx), maxX = Max64(ax, bx), minY = Min64(ay, by), maxY = Max64(ay, by);
  if (minX > w.WMaxX || maxX < w.WMinX || minY > w.WMaxY || maxY < w.WMinY) return false;
  return !(minX < w.WMinX && minY < w.WMinY && maxX > w.WMaxX && maxY > w.WMaxY);
}

// Works on the unturned figures. Besides the two box points, the third point Param1, Param2 places
// the remaining corners, most often by mirroring it across the box; the edges are then tested one
// by one.
Catch PolygonShape(const WindowTest& w) {
  const Element& e = *w.e;
  const int64_t x1 = w.x1, y1 = w.y1, x2 = w.x2, y2 = w.y2, x3 = e.Param1, y3 = e.Param2;
  const int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  switch (e.Kind) {
    case 43:
      return C(AnyEdge(w, {{{x1, y1}, {x2, y2}}, {{x3, y3}, {x2, y2}}, {{x3, y3}, {x1, y1}}}));
    case 44: {
      // D follows from the other three corners: A (0, 0), B (10, 20) and Cc (50, 20) give D (40,
      // 0).
      const Pt A{x1, y1}, B{x2, y2}, Cc{x3, y3}, D{x3 - (x2 - x1), y1};
      return C(AnyEdge(w, {{A, B}, {Cc, B}, {Cc, D}, {A, D}}));
    }
    case 45: {
      // The last digit of Param3 gives the arrow's axis: 0 has the tip at (cx, y2), 1 at (x2, cy).
      // The shaft lies between the third point and its mirror, so x1 = 0, x2 = 100 and x3 = 30
      // give a shaft 30 .. 70. Another digit catches nothing.
      const int form = e.Param3 % 10;
      if (form == 0)
        return C(ShaftRule(w, x3, y1, x1 + x2 - x3, y3) ||
                 AnyEdge(w, {{{x1, y3}, {x2, y3}}, {{cx, y2}, {x2, y3}}, {{cx, y2}, {x1, y3}}}));
      if (form == 1)
        return C(ShaftRule(w, x1, y3, x3, y1 + y2 - y3) ||
                 AnyEdge(w, {{{x3, y1}, {x2, cy}}, {{x3, y2}, {x2, cy}}, {{x3, y2}, {x3, y1}}}));
      return Catch::No;
    }
    case 46: {
      if (w.StrictlyInside(cx, cy)) return Catch::Yes;
      // Half sizes are made positive, so the corners come out the same whichever way the box was
      // drawn. y3 gives the height of one pair of side corners and 2 * cy - y3 that of the other.
      const int64_t hw = Abs64(x2 - x1) / 2, hh = Abs64(y2 - y1) / 2;
      const Pt top{cx, cy - hh}, ur{cx + hw, y3}, lr{cx + hw, 2 * cy - y3}, bot{cx, cy + hh}, ll{cx - hw, 2 * cy - y3},
          ul{cx - hw, y3};
      return C(AnyEdge(w, {{top, ur}, {lr, ur}, {lr, bot}, {ll, bot}, {ll, ul}, {top, ul}}));
    }
    case 47: {
      if (w.StrictlyInside(cx, cy)) return Catch::Yes;
      const Pt top{cx, y1}, right{x2, cy}, bot{cx, y2}, left{x1, cy};
      return C(AnyEdge(w, {{top, right}, {bot, right}, {bot, left}, {top, left}}));
    }
    // The level side at y2 spans the whole box; the one at y1 runs from x3 to its mirror x1 + x2 -
    // x3.
    case 49:
      return C(AnyEdge(w, {{{x1, y2}, {x3, y1}}, {{x1 + x2 - x3, y1}, {x3, y1}}, {{x1 + x2 - x3, y1}, {x2, y2}},
                           {{x1, y2}, {x2, y2}}}));
    default:
      return Catch::No;
  }
}

// Turns the four corners by Param5 degrees about the box's centre and tests the edges between
// them. Turning the corners once keeps neighbouring edges joined after rounding.
Catch RotatedRect(const WindowTest& w) {
  const int64_t cx = (w.x1 + w.x2) / 2, cy = (w.y1 + w.y2) / 2;
  const Turner turn = Turner::ByDegrees(cx, cy, w.e->Param5);
  const Pt p1 = turn(w.x1, w.y1), p2 = turn(w.x2, w.y1), p3 = turn(w.x2, w.y2), p4 = turn(w.x1, w.y2);
  return C(AnyEdge(w, {{p1, p2}, {p3, p2}, {p3, p4}, {p1, p4}}));
}

Catch Solid(const WindowTest& w) {
  const Element& e = *w.e;
  const int64_t x1 = w.x1, y1 = w.y1, x2 = w.x2, y2 = w.y2, x3 = e.Param1, y3 = e.Param2;
  const int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  // Kinds 53, 60 and 61 are turned through T; kinds 42 and 54 are tested as stored, without the
  // turn.
  const Turner T = Turner::ByDegrees(cx, cy, e.Param5);
  const int orient = e.Param3;
  switch (e.Kind) {
    case 42: {
      // Judged by the three stored points before the costlier steps; a clear miss gives PassOver
      // rather than No.
      if (Min64(Min64(x1, x2), x3) > w.WMaxX || Max64(Max64(x1, x2), x3) < w.WMinX ||
          Min64(Min64(y1, y2), y3) > w.WMaxY || Max64(Max64(y1, y2), y3) < w.WMinY)
        return Catch::PassOver;
      bool caught = false;
      // Orientations 0 and 1 have straight sides at y1 and y2 between cx and x3; 2 and 3 have them
      // at x1 and x2 between cy and y3. The paired comparisons ask whether the window meets that
      // span, whichever end is the smaller.
      if (orient == 0 || orient == 1) {
        for (const int64_t Y : {y1, y2})
          if (w.WMinY <= Y && Y <= w.WMaxY && (w.WMinX <= cx || w.WMinX <= x3) && (w.WMaxX >= cx || w.WMaxX >= x3))
            caught = true;
      } else if (orient == 2 || orient == 3) {
        for (const int64_t X : {x1, x2})
          if (w.WMinX <= X && X <= w.WMaxX && (w.WMinY <= cy || w.WMinY <= y3) && (w.WMaxY >= cy || w.WMaxY >= y3))
            caught = true;
      }
      if (w.StrictlyInside(x3, y3)) caught = true;
      const int64_t ha = Abs64(x2 - x1) / 2, hb = Abs64(y2 - y1) / 2;
      // Indexed by orientation: the outermost point of the far end, half a box beyond the third
      // point to the right, left, bottom or top.
      const Pt outer[4] = {{x3 + ha, y3}, {x3 - ha, y3}, {x3, y3 + hb}, {x3, y3 - hb}};
      if (orient >= 0 && orient <= 3 && w.StrictlyInside(outer[orient].x, outer[orient].y)) caught = true;
      if (caught) return Catch::Yes;
      // Last, the ellipse at the near end, inscribed in the first two points' box, is walked by
      // degrees.
      for (int i = 0; i <= 360; ++i)
        if (w.StrictlyInside(cx + Rnd(Degrees.Cos(i) * ((x2 - x1) / 2)), cy - Rnd(Degrees.Sin(i) * ((y2 - y1) / 2))))
          return Catch::Yes;
      return Catch::No;
    }
    case 60:
      // Just the two sides running from the box's middle to the third point are tested, at y1 and
      // y2 here and at x1 and x2 for orientations 2 and 3.
      if (orient == 0 || orient == 1) return C(AnyEdge(w, {{T(cx, y1), T(x3, y1)}, {T(cx, y2), T(x3, y2)}}));
      if (orient == 2 || orient == 3) return C(AnyEdge(w, {{T(x1, cy), T(x1, y3)}, {T(x2, cy), T(x2, y3)}}));
      return Catch::No;
    case 54:
      return C(BoxRule(w, x1, y1, x2, y2));
    case 61: {
      // Makes the inset from the right equal to the inset from the top: x2 = 100, y1 = 0 and y3 =
      // 20 give xf = 80. The last two edges are the inner lines that meet at (xf, y3).
      const int64_t xf = x2 - (y3 - y1);
      return C(AnyEdge(w, {{T(x1, y1), T(x2, y1)}, {T(x2, y2), T(x2, y1)}, {T(x2, y2), T(x1, y2)},
                           {T(x1, y1), T(x1, y2)}, {T(x1, y3), T(xf, y3)}, {T(xf, y2), T(xf, y3)}}));
    }
    case 53:
      return C(AnyEdge(w, {{T(x1, y1), T(x2, y2)}, {T(x3, y3), T(x2, y2)}, {T(x3, y3), T(x1, y1)}}));
    default:
      return Catch::No;
  }
}

// The figures of PolygonShape in turned form: corners are worked out unturned, then each is passed
// through T before its edges are tested.
Catch RotatedPolygon(const WindowTest& w) {
  const Element& e = *w.e;
  const int64_t x1 = w.x1, y1 = w.y1, x2 = w.x2, y2 = w.y2, x3 = e.Param1, y3 = e.Param2;
  int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  // For kind 68 the first and third points are opposite corners, so the turning centre is midway
  // between them. WindowReach picks the same centre for this kind.
  if (e.Kind == 68) {
    cx = (x1 + x3) / 2;
    cy = (y1 + y3) / 2;
  }
  const Turner T = Turner::ByDegrees(cx, cy, e.Param5);
  switch (e.Kind) {
    case 65: {
      // Same two forms as kind 45, but the shaft is tested by its four edges, because ShaftRule
      // compares upright boxes and does not hold for a turned one.
      const int form = e.Param3 % 10;
      if (form == 0) {
        const Pt P1 = T(x3, y1), P2 = T(x3, y3), P3 = T(x1 + x2 - x3, y3), P4 = T(x1 + x2 - x3, y1);
        return C(AnyEdge(w, {{T(x1, y3), T(x2, y3)}, {T(cx, y2), T(x2, y3)}, {T(cx, y2), T(x1, y3)},
                             {P1, P2}, {P3, P2}, {P3, P4}, {P1, P4}}));
      }
      if (form == 1) {
        const Pt P1 = T(x1, y3), P2 = T(x3, y3), P3 = T(x3, y1 + y2 - y3), P4 = T(x1, y1 + y2 - y3);
        return C(AnyEdge(w, {{T(x3, y1), T(x3, y2)}, {T(x2, cy), T(x3, y2)}, {T(x2, cy), T(x3, y1)},
                             {P1, P2}, {P3, P2}, {P3, P4}, {P1, P4}}));
      }
      return Catch::No;
    }
    case 66: {
      const int64_t h = Abs64(y2 - y1) / 2, hw = Abs64(x2 - x1) / 2;
      // k is half the distance from the middle to a point half the half height up the side. A box
      // 60 wide and 160 high has hw = 30 and hh = 40, so the root is 50 and k is 25: the side
      // corners lie 25 above and below cy.
      const double hh = static_cast<double>(h) / 2;
      const int64_t k = Rnd(std::sqrt(hh * hh + static_cast<double>(hw) * static_cast<double>(hw))) / 2;
      return C(AnyEdge(w, {{T(cx, y1), T(x2, cy - k)}, {T(x2, cy + k), T(x2, cy - k)}, {T(x2, cy + k), T(cx, y2)},
                           {T(x1, cy + k), T(cx, y2)}, {T(x1, cy + k), T(x1, cy - k)}, {T(cx, y1), T(x1, cy - k)}}));
    }
    case 67:
      return C(AnyEdge(w, {{T(cx, y1), T(x2, cy)}, {T(cx, y2), T(x2, cy)}, {T(cx, y2), T(x1, cy)},
                           {T(cx, y1), T(x1, cy)}}));
    case 68:
      return C(AnyEdge(w, {{T(x1, y1), T(x2, y2)}, {T(x3, y3), T(x2, y2)}, {T(x3, y3), T(x3 - x2 + x1, y1)},
                           {T(x1, y1), T(x3 - x2 + x1, y1)}}));
    case 69:
      return C(AnyEdge(w, {{T(x1, y2), T(x3, y1)}, {T(x1 + x2 - x3, y1), T(x3, y1)}, {T(x1 + x2 - x3, y1), T(x2, y2)},
                           {T(x1, y2), T(x2, y2)}}));
    default:
      return Catch::No;
  }
}

}  // namespace

// Must be called before each window selection. Without it the cache could hand out a turning
// centre from before the chain was edited.
void NewWindowPass() { ++windowPass; }

// Bounds where WindowArm could catch row i, so that a row far from the window need not be tested.
// The box may be too large, which costs a needless test, but not too small, which would lose a
// catch. Returning r untouched means the row cannot be caught.
freedata::Reach WindowReach(int s, int i, int count) {
  using freedata::Reach;
  const freedata::Store& st = freedata::FreeDataStore;
  Reach r;
  // Row 0 is refused along with rows at or past count, so the reads of El data below stay within
  // the store.
  if (!st.Allocated() || s < 1 || s > 4 || i < 1 || i >= count || i > st.MaxFreeData) return r;
  const Element& e = st.Get(s, i);
  if (e.Deleted()) return r;
  // A row in any state but normal is looked at wherever it lies: a
  // selected one outside the window widens the selection box of a
  // deselecting window, and the toolbar reads the pens of them all.
  auto anywhere = [&r] {
    r.kind = Reach::Anywhere;
    return r;
  };
  if (e.State > 0) return anywhere();
  const int64_t x1 = e.X1, y1 = e.Y1, x2 = e.X2, y2 = e.Y2, x3 = e.Param1, y3 = e.Param2;
  const int64_t cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;
  bool any = false;
  // The first point starts the box; merging it with the default box instead could stretch the
  // result to a place the figure does not reach.
  auto add = [&](int64_t x, int64_t y) {
    r.box = any ? freedata::SheetBox{Min64(r.box.minX, x), Min64(r.box.minY, y), Max64(r.box.maxX, x),
                                     Max64(r.box.maxY, y)}
                : freedata::SheetBox{x, y, x, y};
    any = true;
  };
  auto around = [&add](int64_t x, int64_t y, int64_t d) {
    add(x - d, y - d);
    add(x + d, y + d);
  };
  // The figure's points turned about (ox, oy): within the distance of the
  // farthest of them, plus the rounding of the turn.
  auto turned = [&around](int64_t ox, int64_t oy, std::initializer_list<int64_t> xs, std::initializer_list<int64_t> ys) {
    // Takes the largest x and y distances separately, even when they belong to different points.
    // Distances 30 and 40 give a root of 50 and, with 3 for rounding, a square of 53 units each
    // way, which holds at any angle.
    int64_t mx = 0, my = 0;
    for (const int64_t x : xs) mx = Max64(mx, Abs64(x - ox));
    for (const int64_t y : ys) my = Max64(my, Abs64(y - oy));
    around(ox, oy, static_cast<int64_t>(std::ceil(std::hypot(static_cast<double>(mx), static_cast<double>(my)))) + 3);
  };
  auto vertex = [s](int k) {
    const freedata::FreeDataElement& v = freedata::FreeDataStore.Get(s, k);
    return Pt{v.X1, v.Y1};
  };
  switch (e.Kind) {
    case 1: case 81: case 90: case 91: case 255: case 2: case 82:
    case 3: case 4: case 33: case 36: case 59: case 85: case 99: case 103: case 104: case 153: case 154: case 50: case 54:
    case 10: case 20: case 21: case 34: case 35: case 110: case 111: case 120: case 121: case 122: case 123: case 152:
    case 155: case 156:
    case 15: case 19: case 23: case 25: case 26: case 32: case 119: case 124: case 151: case 166: case 168: case 22:
    case 125: case 160:
      // Caught only where the window meets the box of the two points.
      add(x1, y1);
      add(x2, y2);
      break;
    case 93:
      // A thousand units each way along its main direction, at most as far across.
      around(x1, y1, 1001);
      break;
    case 98:
      around(x1, y1, Abs64(e.Param3));
      break;
    case 5:
      // The same half side as the Point test uses.
      around(x1, y1, Abs64(e.Param4));
      break;
    case 180:
      // WindowArm tests this one point for the kind, so the box is that point.
      add(e.Param3, e.Param4);
      break;
    case 51:
      if (e.LineStyle == 0) {
        add(x1, y1);
        add(x2, y2);
      } else {
        // Text turns about its first corner, so the reach is centred there and not on the middle
        // of the box.
        turned(x1, y1, {x2}, {y2});
      }
      break;
    case 70:
      add(x1, y1);
      add(x2, y2);
      // Adds the level of the joining line; its ends at x1 and x2 are already covered by the first
      // two points. Kind 73 does the same for the x direction.
      add(x1, y3);
      break;
    case 73:
      add(x1, y1);
      add(x2, y2);
      add(x3, y1);
      break;
    case 76:
      add(x1, y1);
      add(x2, y2);
      add(x3, y3);
      // The fourth corner, p4 of the Dimension test.
      add(x2 + x3 - x1, y2 + y3 - y1);
      break;
    case 79: case 107: case 108:
      add(x1, y1);
      add(x2, y2);
      add(x3, y3);
      if (e.Kind == 108) add(e.Param3, e.Param4);
      break;
    case 6: case 7: case 109: case 113: case 157: case 170: {
      // One segment, to the next row.
      if (e.Param2 < 2 || HiddenVertex(e) || e.Param1 >= e.Param2 || i + 1 >= count) return r;
      const int k = e.Kind;
      // The centre of a turned chain depends on all its vertices, so no box is worked out from the
      // two rows at hand.
      if ((k == 6 || k == 109 || k == 170) && e.Param3 != 0 && e.Param5 != 0) return anywhere();  // turned with its chain
      add(x1, y1);
      const Pt q = vertex(i + 1);
      add(q.x, q.y);
      break;
    }
    case 12: case 171: case 8: case 158: case 9: case 159: {
      // Tested at the first vertex, over the whole run.
      if (e.Param2 < 2 || HiddenVertex(e) || e.Param1 != 1) return r;
      const int n = ChainLength(s, i);
      if (n < 2) return r;
      // The whole run is gathered into the first vertex's reach, because its other rows answer
      // PassOver and are not reached on their own.
      for (int k = 0; k < n; ++k) add(vertex(i + k).x, vertex(i + k).y);
      if (n >= 3 && st.Get(s, i + 2).Param3 == 2) add(st.Get(s, i + 2).X2, st.Get(s, i + 2).Y2);  // an arrow's tip
      if (e.Kind == 12 || e.Kind == 171) {
        // The curve stays within the hull of its control points, mirrored ones included.
        for (int k = 4; k < n; k += 2) {
          const Pt v = vertex(i + k - 1), b = vertex(i + k - 2);
          add(2 * v.x - b.x, 2 * v.y - b.y);
        }
        std::vector<Pt> controls;
        BezierSamples(s, i, n, n >= 3 && st.Get(s, i + 2).Param3 == 1, [](const Pt& p) { return p; }, controls, true);
        for (const Pt& p : controls) add(p.x, p.y);
      } else if (e.Kind == 8 || e.Kind == 158) {
        double bx0 = 0, bx1 = 0, by0 = 0, by1 = 0;
        if (SplineSampleBox(s, i, n, bx0, bx1, by0, by1)) {
          // Rounds outwards and adds one unit, matching the margin SplineOrCloud gives the sample
          // box.
          add(static_cast<int64_t>(std::floor(bx0)) - 1, static_cast<int64_t>(std::floor(by0)) - 1);
          add(static_cast<int64_t>(std::ceil(bx1)) + 1, static_cast<int64_t>(std::ceil(by1)) + 1);
        }
      }
      break;
    }
    case 27: case 41: case 165:
      around(cx, cy, Max64(Abs64((x2 - x1) / 2), Abs64((y2 - y1) / 2)) + 2);
      break;
    case 24: case 28: case 29: case 167: case 169: {
      const int64_t a = (x2 - x1) / 2, b = (y2 - y1) / 2;
      // The RotatedArc limits again: what that test refuses outright has no reach.
      if (a > 40000 || b > 40000 || a == 0 || b == 0) return r;
      around(cx, cy, Max64(Abs64(a), Abs64(b)) + 2);
      break;
    }
    case 43: case 44: case 45: case 46: case 47: case 49:
      // The corners are these, and mirrors of the third point.
      for (const int64_t x : {x1, x2, x3, x1 + x2 - x3, x3 - (x2 - x1)})
        for (const int64_t y : {y1, y2, y3, y1 + y2 - y3, 2 * cy - y3}) add(x, y);
      break;
    case 39: case 40: case 63: case 64: case 105: case 106: case 163: case 164:
      // The corners' distance from the centre bounds the rectangle at any Param5, so the angle
      // itself is not needed.
      turned(cx, cy, {x1, x2}, {y1, y2});
      break;
    case 42:
      add(x1, y1);
      add(x2, y2);
      add(x3, y3);
      break;
    case 53: case 60: case 61:
      // x2 - (y3 - y1) is xf, the inner line of kind 61. Kinds 53 and 60 do not use it, which at
      // worst makes their box larger.
      turned(cx, cy, {x1, x2, x3, x2 - (y3 - y1)}, {y1, y2, y3});
      break;
    case 65: case 66: case 67: case 68: case 69: {
      const int64_t ox = e.Kind == 68 ? (x1 + x3) / 2 : cx, oy = e.Kind == 68 ? (y1 + y3) / 2 : cy;
      const int64_t k = Abs64(x2 - x1) + Abs64(y2 - y1);  // more than the bevel of kind 66
      turned(ox, oy, {x1, x2, x3, x1 + x2 - x3, x3 - x2 + x1, cx}, {y1, y2, y3, y1 + y2 - y3, cy - k, cy + k});
      break;
    }
    default:
      return r;  // never caught
  }
  // Set last, so each early return above leaves the kind at its default, which stands for a row
  // that cannot be caught.
  r.kind = Reach::Box;
  return r;
}

// Sends the element to the test of its kind. A kind added here needs a case in WindowReach as
// well, with a box covering whatever its test can catch; otherwise its unselected rows count as
// out of reach there.
Catch WindowArm(WindowTest& w) {
  const Element& e = *w.e;
  switch (e.Kind) {
    case 1: case 81: case 90: case 91: case 255:
      return AxisLine(w);
    case 2: case 82: case 93:
      return FreeLine(w);
    case 5:
      return Point(w);
    case 180:
      return C(w.StrictlyInside(e.Param3, e.Param4));
    case 3: case 4: case 33: case 36: case 59: case 85: case 99: case 103: case 104: case 153: case 154:
      return C(BoxRule(w, w.x1, w.y1, w.x2, w.y2));
    case 50: {
      // Text of this kind is judged by its box without a turn, but sets TextPicked just as kind 51
      // does.
      const bool caught = BoxRule(w, w.x1, w.y1, w.x2, w.y2);
      if (caught) Selection.TextPicked = 1;
      return C(caught);
    }
    case 51:
      return Text(w);
    case 70: case 73: case 76: case 79:
      return Dimension(w);
    case 12: case 171:
      return Bezier(w);
    case 6: case 7: case 109: case 113: case 157: case 170:
      return Polyline(w);
    case 107: case 108:
      return FilledPolygon(w);
    case 8: case 158: case 9: case 159:
      return SplineOrCloud(w);
    case 10: case 20: case 21: case 34: case 35: case 98: case 110: case 111: case 120: case 121: case 122: case 123:
    case 152: case 155: case 156:
      return CircleOrEllipse(w);
    case 27: case 41: case 165:
      return RotatedEllipse(w);
    case 15: case 19: case 23: case 25: case 26: case 32: case 119: case 124: case 151: case 166: case 168:
      return Arc(w, false);
    case 22: case 125: case 160:
      return Arc(w, true);
    case 24: case 28: case 29: case 167: case 169:
      return RotatedArc(w);
    case 43: case 44: case 45: case 46: case 47: case 49:
      return PolygonShape(w);
    case 39: case 40: case 63: case 64: case 105: case 106: case 163: case 164:
      return RotatedRect(w);
    case 42: case 53: case 54: case 60: case 61:
      return Solid(w);
    case 65: case 66: case 67: case 68: case 69:
      return RotatedPolygon(w);
    default:
      return Catch::No;
  }
}

}  // namespace freeselect
