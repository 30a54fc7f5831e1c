#include "free/edit/move_offset.h"

#include <algorithm>
#include <cmath>

#include "free/edit/edit_common.h"
#include "free/edit/element_kinds.h"
#include "free/input/free_input.h"
#include "model/vertex_chain.h"

namespace freeedit {

double SizeFactorBetween(int S, int T, double previous) {
  const sheets::SurfaceDocument& a = sheets::Doc(S);
  const sheets::SurfaceDocument& b = sheets::Doc(T);
  double f = previous;
  if (a.ScaleDenominator != 0 && b.ScaleNumerator != 0)
    f = static_cast<double>(static_cast<int64_t>(a.ScaleNumerator) * b.ScaleDenominator) /
        static_cast<double>(static_cast<int64_t>(a.ScaleDenominator) * b.ScaleNumerator);
  return f == 0.0 || !std::isfinite(f) ? 1.0 : f;
}

int64_t DropWorldX(int s, int64_t x) { return WorldX(s, x); }
int64_t DropWorldY(int s, int64_t y) { return WorldY(s, y); }

MoveOffset DropOffset(int s, int64_t x, int64_t y, int64_t refX, int64_t refY, double factor, bool snapCorrected) {
  MoveOffset o;
  o.refX = refX;
  o.refY = refY;
  o.factor = factor == 0.0 || !std::isfinite(factor) ? 1.0 : factor;
  o.dx = DropWorldX(s, x) - refX;
  o.dy = DropWorldY(s, y) - refY;
  if (snapCorrected) {
    o.dx -= freeinput::Free.GridSnapCorrectionX;
    o.dy -= freeinput::Free.GridSnapCorrectionY;
  }
  return o;
}

MoveOffset AxisLocked(MoveOffset o, int axis) {
  if (axis == 0 || axis == 1) o.dy = 0;
  else if (axis == 2 || axis == 3) o.dx = 0;
  return o;
}

namespace {
int64_t Landed(int64_t v, int64_t ref, int64_t d, double f) {
  if (f == 1.0) return v + d;
  return v + d - Nearest((1.0 - 1.0 / f) * static_cast<double>(v - ref));
}
}  // namespace

int64_t LandedX(const MoveOffset& o, int64_t x) { return Landed(x, o.refX, o.dx, o.factor); }
int64_t LandedY(const MoveOffset& o, int64_t y) { return Landed(y, o.refY, o.dy, o.factor); }
int64_t LandedLength(const MoveOffset& o, int64_t length) {
  return o.factor == 1.0 ? length : Nearest(static_cast<double>(length) / o.factor);
}

int64_t LandedPixelX(int target, const MoveOffset& o, int64_t x) { return WinX(target, LandedX(o, x)); }
int64_t LandedPixelY(int target, const MoveOffset& o, int64_t y) { return WinY(target, LandedY(o, y)); }

int32_t Word32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

MoveLanding LandingFor(const MoveOffset& snapped) {
  const freeinput::FreeModeState& f = freeinput::Free;
  MoveLanding m;
  m.snapped = snapped;
  m.raw = snapped;
  if (GridSnapOn() && freeinput::FreeModeFlag != 0) {
    m.raw.dx += f.GridSnapCorrectionX;
    m.raw.dy += f.GridSnapCorrectionY;
  }
  m.shiftLock = (f.ShiftHeld || f.ShiftCtrlHeld) && !f.PartPlacementDrag && !Edit.FreePlacement;
  m.axis = f.MoveAxis;
  m.stretch = f.MoveAltSide != 0;
  m.window = f.WindowSelectRect;
  // Above 200 selected elements the ghost is the selection box alone: the
  // whole selection moves with it, held to its axis, never stretched.
  if (f.SelectedCount > 200) {
    m.snapped = m.shiftLock ? AxisLocked(m.snapped, m.axis) : m.snapped;
    m.raw = m.snapped;
    m.shiftLock = m.stretch = false;
  }
  return m;
}

MoveLanding MoveLandingAt(int T, int64_t x, int64_t y, int64_t refX, int64_t refY, double factor) {
  return LandingFor(DropOffset(T, x, y, refX, refY, factor, GridSnapOn() && freeinput::FreeModeFlag != 0));
}

namespace {

bool ChordOrSector(int k) {
  switch (k) {
    case 19: case 26: case 32: case 119: case 124: case 151: case 166:
    case 22: case 23: case 125: case 160: case 168:
      return true;
    default:
      return false;
  }
}

bool RoundedCornerKind(int k) {
  switch (k) {
    case 4: case 36: case 104: case 106: case 154: case 39: case 40: case 64: case 164:
      return true;
    default:
      return false;
  }
}

}  // namespace

void KeepAuxLineEnds(const freedata::FreeDataElement& src, freedata::FreeDataElement& dst) {
  if (src.Kind == 90) dst.X1 = src.X1, dst.X2 = src.X2;
  if (src.Kind == 91) dst.Y1 = src.Y1, dst.Y2 = src.Y2;
}

void LandElement(const MoveLanding& m, const freedata::FreeDataElement& src, freedata::FreeDataElement& dst) {
  const int k = src.Kind;
  const MoveOffset& o = m.snapped;
  auto rawX = [&](int64_t v) { return Word32(LandedX(m.raw, v)); };
  auto rawY = [&](int64_t v) { return Word32(LandedY(m.raw, v)); };

  if (freedata::IsVertexChainKind(k)) {
    dst.X1 = rawX(src.X1);
    dst.Y1 = rawY(src.Y1);
    if (src.Param3 == 2) {
      // The extra point of a chain closed through it: snapped for splines
      // and cloud lines, as their ghosts draw it.
      const bool snapped = k == 8 || k == 158 || k == 9 || k == 159;
      dst.X2 = snapped ? Word32(LandedX(o, src.X2)) : rawX(src.X2);
      dst.Y2 = snapped ? Word32(LandedY(o, src.Y2)) : rawY(src.Y2);
    }
    return;
  }
  if (k == 98) {
    dst.X1 = rawX(src.X1);
    dst.Y1 = rawY(src.Y1);
    dst.X2 = rawX(src.X2);
    dst.Y2 = rawY(src.Y2);
    dst.Param3 = Word32(LandedLength(m.raw, src.Param3));
    return;
  }

  // The first two points. A point figure has no extent of its own.
  const int64_t X1 = src.X1, Y1 = src.Y1;
  const int64_t X2 = k == 5 ? src.X1 : src.X2, Y2 = k == 5 ? src.Y1 : SecondY(src);
  int64_t x1 = LandedX(o, X1), y1 = LandedY(o, Y1), x2 = LandedX(o, X2), y2 = LandedY(o, Y2);
  if (m.shiftLock) {
    if (m.axis == 0) y1 = Y1, y2 = Y2;
    else if (m.axis == 2) x1 = X1, x2 = X2;
  }
  // A table's size is that of its cells, in every window: it moves whole,
  // never scaled nor stretched.
  const bool table = IsTable(src);
  if (table) x2 = x1 + (X2 - X1), y2 = y1 + (Y2 - Y1);
  if (m.stretch && !table) {
    const freeinput::MeasureBox& w = m.window;
    const bool inside = X1 > w.MinX && X2 < w.MaxX && Y1 > w.MinY && Y2 < w.MaxY;
    switch (m.axis) {
      case 0:
        if (!inside && X1 != X2) x1 = X1;
        y1 = Y1, y2 = Y2;
        break;
      case 1:
        if (!inside) {
          x2 = x1;
          if (X1 != X2) x1 = X2;
        }
        y1 = Y1, y2 = Y2;
        break;
      case 2:
        if (!inside && Y1 != Y2) y1 = Y1;
        x1 = X1, x2 = X2;
        break;
      case 3:
        if (!inside) {
          y2 = y1;
          if (Y1 != Y2) y1 = Y2;
        }
        x1 = X1, x2 = X2;
        break;
      default:
        break;
    }
  }
  dst.X1 = Word32(x1);
  dst.Y1 = Word32(y1);
  if (k != 5) {
    dst.X2 = Word32(x2);
    if (!ValueInWord3(k)) dst.Y2 = Word32(y2);
  }
  KeepAuxLineEnds(src, dst);

  // Further points: snapped and held to the Shift axis, never stretched.
  auto furtherX = [&](int64_t v) { return Word32(m.shiftLock && m.axis == 2 ? v : LandedX(o, v)); };
  auto furtherY = [&](int64_t v) { return Word32(m.shiftLock && m.axis == 0 ? v : LandedY(o, v)); };
  // Points that keep their distance from the first corner.
  auto followX = [&](int64_t v) { return Word32(x1 + (v - X1)); };
  auto followY = [&](int64_t v) { return Word32(y1 + (v - Y1)); };

  if (RoundedCornerKind(k)) {
    dst.Param1 = Word32(LandedLength(o, src.Param1));
    dst.Param2 = Word32(LandedLength(o, src.Param2));
    return;
  }
  switch (ExtraWordsOf(k)) {
    case ExtraWords::TwoPoints:
      if (k == 107 || k == 108) {
        dst.Param1 = furtherX(src.Param1), dst.Param2 = furtherY(src.Param2);
        dst.Param3 = furtherX(src.Param3), dst.Param4 = furtherY(src.Param4);
      } else if (ChordOrSector(k)) {
        dst.Param1 = Word32(LandedX(o, src.Param1)), dst.Param2 = Word32(LandedY(o, src.Param2));
        dst.Param3 = Word32(LandedX(o, src.Param3)), dst.Param4 = Word32(LandedY(o, src.Param4));
      } else {
        dst.Param1 = followX(src.Param1), dst.Param2 = followY(src.Param2);
        dst.Param3 = followX(src.Param3), dst.Param4 = followY(src.Param4);
      }
      break;
    case ExtraWords::EndPoint:
      dst.Param3 = followX(src.Param3), dst.Param4 = followY(src.Param4);
      break;
    case ExtraWords::OnePoint:
      dst.Param1 = furtherX(src.Param1), dst.Param2 = furtherY(src.Param2);
      break;
    case ExtraWords::Hexagon:
      dst.Param1 = dst.X2;
      dst.Param2 = furtherY(src.Param2);
      break;
    case ExtraWords::Cuboid:
      dst.Param2 = furtherY(src.Param2);
      break;
    case ExtraWords::Leader:
      dst.Param1 = furtherX(src.Param1), dst.Param2 = furtherY(src.Param2);
      dst.Param5 = furtherX(src.Param5), dst.LineStyle = furtherY(src.LineStyle);
      break;
    case ExtraWords::Radius:
      dst.Param1 = furtherX(src.Param1), dst.Param2 = furtherY(src.Param2);
      dst.Param3 = furtherX(src.Param3);
      break;
    case ExtraWords::None:
      break;
  }
}

MoveOffset DragLandingAt(int S, int T, int64_t x, int64_t y, const freedata::FreeDataElement& e, bool gridSnap) {
  const double f = S == T ? 1.0 : SizeFactorBetween(S, T, freeinput::Free.PasteSizeFactor);
  MoveOffset o = DropOffset(T, x, y, Edit.DragPressX, Edit.DragPressY, f, false);
  if (!gridSnap || e.Kind == 180) return o;
  int64_t wx = LandedX(o, e.X1), wy = LandedY(o, e.Y1);
  if (e.Kind == 98) {
    const int64_t r = LandedLength(o, e.Param3);
    wx -= r;
    wy -= r;
  }
  const int64_t px = WinX(T, wx), py = WinY(T, wy);
  const int z = Zoom(T);
  o.dx += (freeinput::SnapGridX(Word32(px), T) - px) * z;
  o.dy += (freeinput::SnapGridY(Word32(py), T) - py) * z;
  return o;
}

GroupScaling GroupScalingAt(int s, int corner, int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x, int64_t y,
                            bool equalRatio, bool shift) {
  GroupScaling c;
  switch (corner) {
    case 1: c.gx = x1, c.gy = y1, c.ax = x2, c.ay = y2; break;
    case 2: c.gx = x2, c.gy = y1, c.ax = x1, c.ay = y2; break;
    case 3: c.gx = x2, c.gy = y2, c.ax = x1, c.ay = y1; break;
    case 4: c.gx = x1, c.gy = y2, c.ax = x2, c.ay = y1; break;
    default: break;
  }
  c.zoom = Zoom(s);
  c.awx = WinX(s, c.ax);
  c.awy = WinY(s, c.ay);
  c.x = x;
  c.y = y;
  c.equalRatio = equalRatio;
  c.shift = shift;
  if (!c.Empty() && (equalRatio || shift)) c.y = c.awy + ((c.gy - c.ay) * (x - c.awx)) / (c.gx - c.ax);
  return c;
}

int EllipseKindOfCircle(int kind) {
  switch (kind) {
    case 10: return 20;
    case 34: return 35;
    case 110: return 120;
    case 111: return 122;
    case 155: return 156;
    default: return kind;
  }
}

}  // namespace freeedit
