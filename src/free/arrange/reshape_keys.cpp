// Shift and Alt with an arrow key: the single selected element is
// reshaped at its far (right, bottom) or near (left, top) end by one
// screen pixel; circles and arcs change their radius or turn an end point.
#include <cmath>
#include <cstdlib>

#include "block/sheet_pens.h"
#include "free/arrange/arrange_common.h"
#include "free/arrange/arrow_keys.h"
#include "free/edit/element_drag.h"
#include "free/edit/wall_joins.h"
#include "free/select/describe.h"
#include "model/free_mode_state.h"
#include "model/vertex_chain.h"

namespace freearrange {

namespace {

using freeinput::Free;

constexpr double kPi = 3.14159265358979323846;

int64_t Rnd(double v) { return static_cast<int64_t>(std::nearbyint(v)); }

bool In(int k, std::initializer_list<int> set) {
  for (int x : set)
    if (x == k) return true;
  return false;
}

bool NormalisedKind(int k) {
  return In(k, {1, 3, 4, 10, 15, 19, 20, 21, 22, 23, 25, 26, 27, 32, 46, 47, 50, 59, 99, 103, 104, 105, 106, 110, 111,
                119, 120, 121, 122, 123, 124, 125, 151, 152, 153, 154, 155, 160, 165, 166, 168});
}
bool BoxKind(int k) {
  return In(k, {2, 3, 4, 20, 21, 27, 33, 35, 36, 43, 46, 47, 50, 59, 66, 67, 99, 103, 104, 105, 106, 120, 121, 122,
                123, 152, 153, 154, 156, 165});
}
bool CircleKind(int k) { return In(k, {10, 34, 110, 111, 155}); }
bool CircularArcKind(int k) { return In(k, {15, 19, 22, 32, 119, 124, 125, 151, 160}); }
bool EllipticArcKind(int k) { return In(k, {23, 25, 26, 166, 168}); }

// Grows (sign +1) or shrinks (-1) a box by s on every side.
void Grow(FreeDataElement& e, int64_t s, int sign) {
  AddTo(e.X1, -sign * s), AddTo(e.Y1, -sign * s);
  AddTo(e.X2, sign * s), AddTo(e.Y2, sign * s);
}

double AngleOf(int64_t x, int64_t y, int64_t cx, int64_t cy) {
  return std::atan2(static_cast<double>(cy - y), static_cast<double>(x - cx));
}
void PutAt(int32_t& x, int32_t& y, int64_t cx, int64_t cy, double r, double a) {
  x = Clamp32(cx + Rnd(r * std::cos(a)));
  y = Clamp32(cy - Rnd(r * std::sin(a)));
}

// Horizontal key on a circular arc: the circle grows or shrinks, the end
// points keep their directions.
void RuleA(FreeDataElement& e, int64_t s, int sign) {
  Grow(e, s, sign);
  const int64_t cx = (int64_t{e.X1} + e.X2) / 2, cy = (int64_t{e.Y1} + e.Y2) / 2;
  const int64_t r = std::llabs(int64_t{e.X2} - e.X1) / 2;
  const double A = AngleOf(e.Param1, e.Param2, cx, cy), B = AngleOf(e.Param3, e.Param4, cx, cy);
  PutAt(e.Param1, e.Param2, cx, cy, static_cast<double>(r + s), A);
  PutAt(e.Param3, e.Param4, cx, cy, static_cast<double>(r + s), B);
}

// Vertical key on a circular arc: one end point turns by a degree about the
// centre (down counter-clockwise).
void RuleB(FreeDataElement& e, bool start, int sign) {
  const int64_t cx = (int64_t{e.X1} + e.X2) / 2, cy = (int64_t{e.Y1} + e.Y2) / 2;
  const int64_t r = std::llabs(int64_t{e.X2} - e.X1) / 2;
  int32_t& px = start ? e.Param1 : e.Param3;
  int32_t& py = start ? e.Param2 : e.Param4;
  const double a = AngleOf(px, py, cx, cy) + sign * kPi / 180.0;
  PutAt(px, py, cx, cy, static_cast<double>(r), a);
}

// Horizontal key on an elliptic arc: the ellipse grows or shrinks and the
// end points move with it, staying on it.
void RuleC(FreeDataElement& e, int64_t s, int sign) {
  const int64_t cx = (int64_t{e.X1} + e.X2) / 2, cy = (int64_t{e.Y1} + e.Y2) / 2;
  const int64_t ax = e.X2 - cx, ay = e.Y2 - cy;
  if (ax == 0 || ay == 0) return;
  Grow(e, s, sign);
  for (int32_t* x : {&e.Param1, &e.Param3}) AddTo(*x, sign * Rnd(static_cast<double>(*x - cx) * s / ax));
  for (int32_t* y : {&e.Param2, &e.Param4}) AddTo(*y, sign * Rnd(static_cast<double>(*y - cy) * s / ay));
}

// Vertical key on an elliptic arc: one end point walks a step along the
// ellipse (down counter-clockwise), round the ends of its horizontal axis.
void RuleD(FreeDataElement& e, int64_t s, bool start, bool down) {
  const int64_t cx = (int64_t{e.X1} + e.X2) / 2, cy = (int64_t{e.Y1} + e.Y2) / 2;
  const int64_t a = (int64_t{e.X2} - e.X1) / 2, b = (int64_t{e.Y2} - e.Y1) / 2;
  if (a == 0) return;
  int32_t& px = start ? e.Param1 : e.Param3;
  int32_t& py = start ? e.Param2 : e.Param4;
  bool below = py > cy;
  int64_t x = down == below ? int64_t{px} + s : int64_t{px} - s;
  if (x > e.X2) {
    x = e.X2 - s;
    below = !down;  // round the right end: down goes on in the upper half, up in the lower
  } else if (x < e.X1) {
    x = e.X1 + s;
    below = down;
  }
  const double q = static_cast<double>(x - cx) / static_cast<double>(a);
  const double t = q * q;
  if (t > 1) return;
  const int64_t dy = Rnd(static_cast<double>(b) * std::sqrt(1 - t));
  px = Clamp32(x);
  py = Clamp32(below ? cy + dy : cy - dy);
}

void Reshape(FreeDataElement& e, int direction, bool far, int64_t s) {
  const bool horizontal = direction == 1 || direction == 2;
  const int sign = direction == 1 || direction == 3 ? 1 : -1;
  const int64_t d = sign * s;
  const int k = e.Kind;
  if (k == 1) {
    if (horizontal && e.Y1 == e.Y2) AddTo(far ? e.X2 : e.X1, d);
    if (!horizontal && e.X1 == e.X2) AddTo(far ? e.Y2 : e.Y1, d);
  } else if (BoxKind(k)) {
    AddTo(horizontal ? (far ? e.X2 : e.X1) : (far ? e.Y2 : e.Y1), d);
  } else if (k == 54 || k == 61) {
    AddTo(horizontal ? (far ? e.X2 : e.X1) : (far ? e.Y2 : e.Y1), d);
    if (!horizontal && !far) AddTo(e.Param2, d);
  } else if (k == 41) {
    if (horizontal && far) AddTo(e.X2, d);
  } else if (k == 49 || k == 69) {
    if (horizontal) AddTo(far ? e.X2 : e.X1, d);
    else AddTo(far ? e.Y2 : e.Y1, d);
    if (!horizontal && far) AddTo(e.Param2, d);
    if (horizontal && !far) AddTo(e.Param1, d);
  } else if (k == 44 || k == 68) {
    if (horizontal && far) AddTo(e.Param1, d);
    if (horizontal && !far) AddTo(e.X1, d), AddTo(e.X2, d);
    if (!horizontal && far) AddTo(e.Y2, d), AddTo(e.Param2, d);
    if (!horizontal && !far) AddTo(e.Y1, d);
  } else if (k == 42 || k == 60) {
    const int o = e.Param3;
    if (horizontal && far) {
      if (o == 0) AddTo(e.Param1, d);
      else if (o == 1) AddTo(e.X1, d), AddTo(e.X2, d);
      else if (o == 2 || o == 3) AddTo(e.X2, d);
    } else if (!horizontal && far) {
      if (o == 0 || o == 1) AddTo(e.Y2, d);
      else if (o == 2) AddTo(e.Param2, d);
      else if (o == 3) AddTo(e.Y1, d), AddTo(e.Y2, d);
    } else if (horizontal) {
      if (o == 0) AddTo(e.X1, d), AddTo(e.X2, d);
      else if (o == 1) AddTo(e.Param1, d);
      else if (o == 2 || o == 3) AddTo(e.X1, d);
    } else {
      if (o == 0 || o == 1) AddTo(e.Y1, d);
      else if (o == 2) AddTo(e.Y1, d), AddTo(e.Y2, d);
      else if (o == 3) AddTo(e.Param2, d);
    }
  } else if (k == 45 || k == 65) {
    if (horizontal) AddTo(far ? e.X2 : e.X1, d);
    else AddTo(far ? e.Y2 : e.Y1, d);
    if (far && horizontal && e.Param3 == 1) AddTo(e.Param1, d);
    if (far && !horizontal && e.Param3 == 0) AddTo(e.Param2, d);
  } else if (k == 39 || k == 40 || k == 63 || k == 64) {
    if (horizontal && far) {
      const double c = std::cos(e.Param5 * kPi / 180.0);
      AddTo(e.X2, sign * Rnd(static_cast<double>(s) * c * c));
    }
  } else if (k == 108) {
    if (horizontal && far) {
      const double t = e.Param5 * kPi / 180.0;
      const int64_t dx = Rnd(static_cast<double>(s) * std::cos(t) * std::cos(t));
      const int64_t dy = Rnd(static_cast<double>(s) * std::cos(t) * std::sin(t));
      AddTo(e.X2, sign * dx), AddTo(e.Y2, -sign * dy);
      AddTo(e.Param1, sign * dx), AddTo(e.Param2, -sign * dy);
    }
  } else if (CircleKind(k)) {
    Grow(e, s, horizontal ? sign : -sign);
  } else if (CircularArcKind(k)) {
    if (horizontal) RuleA(e, s, sign);
    else RuleB(e, far, sign);
  } else if (EllipticArcKind(k)) {
    if (horizontal) RuleC(e, s, sign);
    else RuleD(e, s, far, sign > 0);
  }
}

void ReshapeKey(int w, int direction, bool far) {
  if (!CommandSurface(w) || direction < 1 || direction > 4) return;
  freeedit::SavedSheetPen pens;
  const int e = ArrowKeyElement(w);
  if (Free.SelectedCount != 1 || e <= 0 || freedata::IsVertexChainKind(El(w, e).Kind)) return;
  if (!RecordArrowKeyChange(w, e, -1)) return;
  Free.EndNudgePending = true;
  FreeDataElement& x = El(w, e);
  freeedit::Draw(w, e, 10, 0);
  if (x.Kind == 50) freeedit::EraseElementBox(w, e, 1);
  else freeedit::Draw(w, e, 0, 1);
  if (NormalisedKind(x.Kind)) {
    if (x.X1 > x.X2) std::swap(x.X1, x.X2);
    if (x.Y1 > x.Y2) std::swap(x.Y1, x.Y2);
  }
  Reshape(x, direction, far, freeedit::Zoom(w));
  if (x.Kind != 50) {
    // What the old figure left in its line style goes with a solid pen.
    const int32_t style = x.LineStyle;
    x.LineStyle = 0;
    freeedit::Draw(w, e, 0, 1);
    x.LineStyle = style;
  }
  freeedit::Draw(w, e, 10, 1);
  MarkModified(w);
  // A wall's end moved meets the walls it now comes near, in the run's undo step.
  freeedit::JoinWallsAndRepaint(w);
  freeselect::DescribeElement(e, w);
}

}  // namespace

void NudgeSelectionFarEnd(int w, int direction) { ReshapeKey(w, direction, true); }
void NudgeSelectionNearEnd(int w, int direction) { ReshapeKey(w, direction, false); }

}  // namespace freearrange
