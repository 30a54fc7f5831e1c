#include "free/edit/element_shift.h"

#include <algorithm>
#include <cstdlib>

#include "free/dims/dimension_value.h"
#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/edit/move_offset.h"
#include "model/vertex_chain.h"

namespace freeedit {

namespace {

void MovePair(int32_t& x, int32_t& y, int64_t dx, int64_t dy) {
  x = Word32(static_cast<int64_t>(x) + dx);
  y = Word32(static_cast<int64_t>(y) + dy);
}

// The points of one record of a closed-region run: each word pair whose two
// words are not 0 (a pair holding a 0 is empty).
void MoveRunRecord(const freedata::FreeDataElement& src, freedata::FreeDataElement& dst, int64_t dx, int64_t dy,
                   bool firstPairAlways) {
  for (int p = 0; p < 4; ++p) {
    const int32_t x = src.Word(2 * p), y = src.Word(2 * p + 1);
    if ((p == 0 && firstPairAlways) || (x != 0 && y != 0)) {
      dst.Word(2 * p) = Word32(static_cast<int64_t>(x) + dx);
      dst.Word(2 * p + 1) = Word32(static_cast<int64_t>(y) + dy);
    }
  }
}

// A closed-region fill moves as a whole, its head and every record of its
// run; the run is bounded by its length, the surface's count and the kinds
// that belong to a run.
int MoveFillRun(int s, int head, int64_t dx, int64_t dy) {
  const int end = FillRunEnd(s, head);
  MoveRunRecord(El(s, head), El(s, head), dx, dy, true);
  for (int r = head + 1; r < end; ++r) MoveRunRecord(El(s, r), El(s, r), dx, dy, false);
  return end;
}

// The value of a stretched dimension; without a drawing scale it keeps its value.
void Remeasure(freedata::FreeDataElement& e, int64_t length, const ShiftRules& r) {
  freedims::RemeasureDimension(e.Param3, e.Param4, static_cast<double>(std::llabs(length)), r.scaleNum, r.scaleDen);
}

// Moves the words beyond the first two points by the displacement (ex, ey)
// of the first corner.
void MoveExtraWords(const freedata::FreeDataElement& src, freedata::FreeDataElement& t, int64_t ex, int64_t ey) {
  switch (ExtraWordsOf(src.Kind)) {
    case ExtraWords::TwoPoints:
      MovePair(t.Param1 = src.Param1, t.Param2 = src.Param2, ex, ey);
      MovePair(t.Param3 = src.Param3, t.Param4 = src.Param4, ex, ey);
      break;
    case ExtraWords::EndPoint:
      MovePair(t.Param3 = src.Param3, t.Param4 = src.Param4, ex, ey);
      break;
    case ExtraWords::OnePoint:
      MovePair(t.Param1 = src.Param1, t.Param2 = src.Param2, ex, ey);
      break;
    case ExtraWords::Hexagon:
      t.Param1 = t.X2;
      t.Param2 = Word32(static_cast<int64_t>(src.Param2) + ey);
      break;
    case ExtraWords::Cuboid:
      t.Param2 = Word32(static_cast<int64_t>(src.Param2) + ey);
      break;
    case ExtraWords::Leader:
      MovePair(t.Param1 = src.Param1, t.Param2 = src.Param2, ex, ey);
      MovePair(t.Param5 = src.Param5, t.LineStyle = src.LineStyle, ex, ey);
      break;
    case ExtraWords::Radius:
      MovePair(t.Param1 = src.Param1, t.Param2 = src.Param2, ex, ey);
      t.Param3 = Word32(static_cast<int64_t>(src.Param3) + ex);
      break;
    case ExtraWords::None:
      break;
  }
}

// A point or a vertex record moved by (dx, dy): the first point, and the
// closing point of a closed run with the record that holds it.
void ChainRecord(const freedata::FreeDataElement& src, freedata::FreeDataElement& t, int64_t dx, int64_t dy,
                 const ShiftRules& r, ShiftResult& result) {
  const int k = src.Kind;
  if (IsPlainChainKind(k) && (src.Param3 == 16 || src.Param3 == 17)) result.curveRun = true;
  if (IsPlainChainKind(k) && src.Param3 == 11 && !r.edgeHit) {
    t.LineStyle = Word32(static_cast<int64_t>(src.LineStyle) + dx);
    t.Param5 = Word32(static_cast<int64_t>(src.Param5) + dy);
  }
  t.X1 = Word32(static_cast<int64_t>(src.X1) + dx);
  t.Y1 = Word32(static_cast<int64_t>(src.Y1) + dy);
  if (src.Param3 == 2) MovePair(t.X2 = src.X2, t.Y2 = src.Y2, dx, dy);
}

}  // namespace

void TranslateElement(const freedata::FreeDataElement& src, freedata::FreeDataElement& dst, int64_t dx, int64_t dy) {
  dst.X1 = Word32(static_cast<int64_t>(src.X1) + dx);
  dst.Y1 = Word32(static_cast<int64_t>(src.Y1) + dy);
  dst.X2 = Word32(static_cast<int64_t>(src.X2) + dx);
  dst.Y2 = ValueInWord3(src.Kind) ? src.Y2 : Word32(static_cast<int64_t>(src.Y2) + dy);
  MoveExtraWords(src, dst, dx, dy);
  KeepAuxLineEnds(src, dst);
}

ShiftResult ShiftElement(int s, int i, int t, int64_t dx, int64_t dy, const ShiftRules& r) {
  ShiftResult result;
  const freedata::FreeDataElement src = El(s, i);
  freedata::FreeDataElement& dst = El(s, t);
  const int k = src.Kind;

  // A closed-region fill: a move shifts the head's whole run; a copy has
  // every record of the run selected and shifts each record by itself.
  if (k == 180 || IsFillRunRecord(k)) {
    int64_t ex = dx, ey = dy;
    if (r.axisHeld || r.stretch) {
      if (r.axis == 0 || r.axis == 1) ey = 0;
      else ex = 0;
    }
    if (r.copy) MoveRunRecord(src, dst, ex, ey, k == 180);
    else if (k == 180) result.runEnd = MoveFillRun(s, i, ex, ey);
    return result;
  }

  if (r.landing) {
    // Every coordinate word where the ghost showed it.
    LandElement(*r.landing, src, dst);
    if (IsPlainChainKind(k) && (src.Param3 == 16 || src.Param3 == 17)) result.curveRun = true;
    if (IsPlainChainKind(k) && src.Param3 == 11 && !r.edgeHit) {
      const int64_t cx = static_cast<int64_t>(dst.X1) - src.X1, cy = static_cast<int64_t>(dst.Y1) - src.Y1;
      dst.LineStyle = Word32(static_cast<int64_t>(src.LineStyle) + cx);
      dst.Param5 = Word32(static_cast<int64_t>(src.Param5) + cy);
    }
    const bool horizontal = r.landing->axis == 0 || r.landing->axis == 1;
    if (r.landing->stretch && k == 70 && horizontal) Remeasure(dst, static_cast<int64_t>(dst.X2) - dst.X1, r);
    if (r.landing->stretch && k == 73 && !horizontal) Remeasure(dst, static_cast<int64_t>(dst.Y2) - dst.Y1, r);
    return result;
  }

  int64_t ex = dx, ey = dy;
  if (r.axisHeld && !r.stretch) {
    // Held to an axis: the ghost keeps the other axis, and so does the drop,
    // for every point of the element.
    if (r.axis == 0) ey = 0;
    else if (r.axis == 2) ex = 0;
    else ex = ey = 0;
  }
  if (!r.stretch) {
    if (k == 5 || freedata::IsVertexChainKind(k)) ChainRecord(src, dst, ex, ey, r, result);
    else TranslateElement(src, dst, ex, ey);
    if (r.axisHeld && (k == 70 || k == 73) && r.scaleNum != 0) {
      const int64_t len = k == 70 ? static_cast<int64_t>(dst.X2) - dst.X1 : static_cast<int64_t>(dst.Y2) - dst.Y1;
      dst.Param3 = Word32(std::llabs(len) * 10 * r.scaleDen / r.scaleNum / 1200);
    }
    return result;
  }

  // Stretched at one side with Alt: what lies inside the selection window,
  // or has no extent along the axis, moves whole; what crosses its border
  // keeps one end.
  const bool horizontal = r.axis == 0 || r.axis == 1;
  if (k == 5 || freedata::IsVertexChainKind(k)) {
    // A vertex is a point: it follows the move when it lies in the window,
    // and stays otherwise (words 2 and 3 hold arrow data, not a second end).
    auto movePoint = [&](int32_t& x, int32_t& y, int32_t sx, int32_t sy) {
      const bool in = r.window.MinX < sx && sx < r.window.MaxX && r.window.MinY < sy && sy < r.window.MaxY;
      if (!in) return;
      if (horizontal) x = Word32(static_cast<int64_t>(sx) + dx);
      else y = Word32(static_cast<int64_t>(sy) + dy);
    };
    movePoint(dst.X1, dst.Y1, src.X1, src.Y1);
    if (src.Param3 == 2) movePoint(dst.X2, dst.Y2, src.X2, src.Y2);
    return result;
  }
  // A table moves whole: its size is its cells'.
  const int32_t y2 = SecondY(src);
  const bool inside = IsTable(src) || (r.window.MinX < src.X1 && src.X2 < r.window.MaxX && r.window.MinY < src.Y1 &&
                                       y2 < r.window.MaxY);
  if (horizontal) {
    if (src.X1 == src.X2 || inside) {
      dst.X1 = Word32(static_cast<int64_t>(src.X1) + dx);
      dst.X2 = Word32(static_cast<int64_t>(src.X2) + dx);
    } else if (r.axis == 0) {
      dst.X2 = Word32(static_cast<int64_t>(src.X2) + dx);
    } else {
      dst.X1 = Word32(static_cast<int64_t>(src.X1) + dx);
    }
    if (k == 70) Remeasure(dst, static_cast<int64_t>(dst.X2) - dst.X1, r);
  } else {
    if (src.Y1 == y2 || inside) {
      dst.Y1 = Word32(static_cast<int64_t>(src.Y1) + dy);
      if (!ValueInWord3(k)) dst.Y2 = Word32(static_cast<int64_t>(src.Y2) + dy);
    } else if (r.axis == 2) {
      dst.Y2 = Word32(static_cast<int64_t>(src.Y2) + dy);
    } else {
      dst.Y1 = Word32(static_cast<int64_t>(src.Y1) + dy);
    }
    if (k == 73) Remeasure(dst, static_cast<int64_t>(dst.Y2) - dst.Y1, r);
  }
  MoveExtraWords(src, dst, static_cast<int64_t>(dst.X1) - src.X1, static_cast<int64_t>(dst.Y1) - src.Y1);
  return result;
}

}  // namespace freeedit
