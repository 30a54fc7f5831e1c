// The rubber bands of the point-list tools: polylines, orthogonal
// polylines, splines, cloud lines, the Bezier chain and the polygons placed
// corner by corner. The entered points are the spline knot arrays.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "free/feedback/feedback_state.h"
#include "free/feedback/rubber_band_arms.h"
#include "model/spline.h"
#include "model/free_mode_state.h"

namespace freefeedback {
namespace {

// Room for the pointer as point n + 1 of the 500 the arrays hold.
constexpr int kMaxEntered = 499;

// Returns a reference, so PutPointer writes straight into the shared knot array. The bands count
// points from 1 and leave cell 0 alone.
int32_t& PX(int i) { return freedata::Spline.KnotX[static_cast<size_t>(i)]; }
int32_t& PY(int i) { return freedata::Spline.KnotY[static_cast<size_t>(i)]; }

// The clamp keeps n + 1 a valid index: a count of 600 gives 499, and the pointer then goes to cell
// 500. A negative count gives 0, which leaves the pointer as the sole point.
int EnteredCount() { return std::clamp(freeinput::Free.ChainVertexNumber, 0, kMaxEntered); }

WinPoint Win(int s, int i) { return {WinX(s, PX(i)), WinY(s, PY(i))}; }

// Point n + 1: the pointer, held horizontal or vertical against point n
// when the constraint applies; the constrained point becomes the feedback
// point so that the erase repeats this segment.
void PutPointer(const BandCall& c, int n, bool orthogonal) {
  const int32_t mx = I32(c.mouseX), my = I32(c.mouseY);
  // With nothing entered there is no point n to align to, so the pointer is taken as it is.
  if (orthogonal && n >= 1) {
    const int64_t dx = std::llabs(static_cast<int64_t>(mx) - PX(n)), dy = std::llabs(static_cast<int64_t>(my) - PY(n));
    // The longer offset wins and a tie goes horizontal. With point n at (100, 100) and the pointer
    // at (180, 130), dx 80 beats dy 30 and the point becomes (180, 100).
    if (dx >= dy) PX(n + 1) = mx, PY(n + 1) = PY(n);
    else PX(n + 1) = PX(n), PY(n + 1) = my;
    freeinput::Free.Feedback[0] = PX(n + 1);
    freeinput::Free.Feedback[1] = PY(n + 1);
    return;
  }
  PX(n + 1) = mx, PY(n + 1) = my;
}

// With no entered point the loop makes one MoveTo and no line.
void Polyline(const BandCall& c, bool orthogonal) {
  const int n = EnteredCount();
  PutPointer(c, n, orthogonal);
  for (int i = 1; i <= n + 1; ++i) {
    if (i == 1) c.p.MoveTo(Win(c.surface, i));
    else c.p.LineTo(Win(c.surface, i));
  }
}

void SplineBand(const BandCall& c) {
  const int n = EnteredCount();
  PutPointer(c, n, false);
  // The pointer counts as the last knot, so the curve is solved again on each call and bends as
  // the pointer moves.
  freedata::SplineSetup(n + 1);
  // Coincident points give no curve to sample.
  if (freedata::Spline.Param[static_cast<size_t>(freedata::Spline.KnotCount)] == 0) return;
  const sheets::SheetView& v = sheets::View(c.surface);
  const double z = Zoom(c.surface);
  for (int i = 0; i <= 100; ++i) {
    freedata::SplinePoint(i / 100.0);
    // SplinePoint leaves sheet units in ResultX and ResultY. They are overwritten with window
    // pixels, still as fractions, and rounded once below.
    freedata::Spline.ResultX = (freedata::Spline.ResultX - v.OriginX) / z;
    freedata::Spline.ResultY = (freedata::Spline.ResultY - v.OriginY) / z;
    const int64_t x = Round(freedata::Spline.ResultX), y = Round(freedata::Spline.ResultY);
    if (i == 0) c.p.MoveTo(x, y);
    else c.p.LineTo(x, y);
  }
}

void CloudBand(const BandCall& c) {
  const int n = EnteredCount();
  PutPointer(c, n, false);
  WinPoint b;
  for (int i = 1; i <= n + 1; ++i) {
    const WinPoint q = Win(c.surface, i);
    if (i == 1) {
      c.p.MoveTo(q);
    } else {
      // The arc is half a circle with the chord from b to q as its diameter. For b (0, 0) and q
      // (60, 80) the chord is 100, so r is 50 around (30, 40).
      const int64_t r = Round(std::sqrt(static_cast<double>((b.x - q.x) * (b.x - q.x) + (b.y - q.y) * (b.y - q.y))) / 2);
      const int64_t cx = (b.x + q.x) / 2, cy = (b.y + q.y) / 2;
      c.p.Arc(cx - r, cy - r, cx + r, cy + r, q.x, q.y, b.x, b.y);
    }
    // The next arc starts from this point; the first pass sets b before any arc reads it.
    b = q;
  }
}

void CornerByCorner(const BandCall& c) {
  const int s = c.surface;
  std::array<int32_t, 9>& r = Fb.ConstructionResult;
  // Pointer first, anchor second, in sheet units; the order fixes which cells of
  // ConstructionResult receive them.
  const std::array<int32_t, 4> words{I32(c.mouseX), I32(c.mouseY), I32(c.anchorX), I32(c.anchorY)};
  const int step = freeinput::Free.InputStep;
  if (step <= 1) {
    std::copy(words.begin(), words.end(), r.begin() + 1);
    c.p.MoveTo(Fb.WorkX[1], Fb.WorkY[1]);
    c.p.LineTo(Fb.WorkX[2], Fb.WorkY[2]);
    return;
  }
  if (step != 2 && step != 3) return;
  // Step 2 fills cells 5 to 8 beside the cells 1 to 4 of the first step. Step 3 draws its side but
  // leaves all eight as they are.
  if (step == 2) std::copy(words.begin(), words.end(), r.begin() + 5);
  const freeinput::Point64& from = freeinput::Free.FigurePoints[static_cast<size_t>(step)];
  Fb.WorkX[2] = WinX(s, from.x), Fb.WorkY[2] = WinY(s, from.y);
  Fb.WorkX[3] = WinX(s, c.mouseX), Fb.WorkY[3] = WinY(s, c.mouseY);
  c.p.MoveTo(Fb.WorkX[2], Fb.WorkY[2]);
  c.p.LineTo(Fb.WorkX[3], Fb.WorkY[3]);
}

// Points 1 to 4 make the first curve, and each further pair adds one: the odd point is its second
// handle, the even point its end. The first handle is not entered but mirrored from the curve
// before, so the curves join smoothly.
void BezierBand(const BandCall& c) {
  const int n = EnteredCount();
  PutPointer(c, n, false);
  const int last = n + 1;
  std::array<int32_t, 5>& bx = Fb.BezierPointX;
  std::array<int32_t, 5>& by = Fb.BezierPointY;
  // The segment cells start from this call's points, so that the erase
  // mirrors the same handle as the draw did.
  for (int k = 1; k <= 4; ++k) {
    // While fewer than four points exist, the last one fills the remaining cells.
    const WinPoint q = Win(c.surface, std::min(k, last));
    bx[static_cast<size_t>(k)] = I32(q.x), by[static_cast<size_t>(k)] = I32(q.y);
  }
  auto same = [](int a, int b) { return PX(a) == PX(b) && PY(a) == PY(b); };
  for (int i = 1; i <= last; ++i) {
    const WinPoint q = Win(c.surface, i);
    bx[1] = I32(q.x), by[1] = I32(q.y);
    if (i == 1) c.p.MoveTo(q);
    if (i <= 4 || i % 2 == 0) {
      c.p.PenColor(2);
      c.p.LineTo(q);
    }
    // While the fourth point still lies on the third, no curve is drawn. The loop below reloads
    // cell 1 too, because the pass over the points has just overwritten it with point 4.
    if (i == 4 && !same(3, 4)) {
      for (int k = 1; k <= 4; ++k) {
        const WinPoint w = Win(c.surface, k);
        bx[static_cast<size_t>(k)] = I32(w.x), by[static_cast<size_t>(k)] = I32(w.y);
      }
      c.p.PenColor(7);
      c.p.Bezier({WinPoint{bx[1], by[1]}, {bx[2], by[2]}, {bx[3], by[3]}, {bx[4], by[4]}});
    }
    if (i >= 6 && i % 2 == 0 && !same(i - 1, i)) {
      const WinPoint s{bx[4], by[4]};
      // The old handle mirrored through the joint: handle (40, 10) and joint (50, 30) give (60,
      // 50).
      const WinPoint r{2LL * bx[4] - bx[3], 2LL * by[4] - by[3]};
      const WinPoint prev = Win(c.surface, i - 1);
      // Cells 3 and 4 move on to this curve's handle and end after s and r were taken from them;
      // the next odd point mirrors these.
      bx[3] = I32(prev.x), by[3] = I32(prev.y);
      bx[4] = I32(q.x), by[4] = I32(q.y);
      c.p.PenColor(7);
      c.p.Bezier({s, r, prev, q});
    }
    // An odd point from 5 on is a handle whose curve has no end yet, so a guide line runs through
    // the mirrored handle to it.
    if (i >= 5 && i % 2 == 1) {
      const WinPoint r{2LL * bx[4] - bx[3], 2LL * by[4] - by[3]};
      c.p.PenColor(2);
      c.p.LineTo(r);
      c.p.MoveTo(r);
      c.p.LineTo(q);
    }
  }
}

}  // namespace

// A tool outside these cases gives false with nothing drawn and no point changed.
bool BandPointLists(const BandCall& c) {
  switch (c.tool) {
    case 6: case 109: case 170:
      Polyline(c, true);
      return true;
    case 7: case 113: case 157:
      Polyline(c, freeinput::Free.ShiftHeld);
      return true;
    case 8: case 158:
      SplineBand(c);
      return true;
    case 9: case 159:
      CloudBand(c);
      return true;
    case 12: case 171:
      BezierBand(c);
      return true;
    case 37: case 38: case 107: case 108:
      CornerByCorner(c);
      return true;
    default:
      return false;
  }
}

}  // namespace freefeedback
