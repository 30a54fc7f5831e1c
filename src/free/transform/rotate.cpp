#include "free/transform/rotate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

#include "free/edit/edit_common.h"
#include "free/edit/selection_bounds.h"
#include "free/edit/selection_clear.h"
#include "free/edit/wall_joins.h"
#include "free/transform/transform_common.h"
#include "free/transform/transform_draw.h"
#include "model/surface_state.h"
#include "model/vertex_chain.h"

namespace freetransform {

namespace {

using freedata::FreeDataElement;

// The element words a transform reads and writes, in 64 bits while it works.
struct Turn {
  double c = 1, sn = 0;
  int angle = 0;
  int64_t cx = 0, cy = 0;  // the rotation centre

  void Point(int32_t& x, int32_t& y) const {
    int64_t px = x, py = y;
    TurnPoint(px, py, cx, cy, c, sn);
    x = Clamp32(px);
    y = Clamp32(py);
  }
  // The box keeps its size and stays axis-parallel; its centre turns.
  // Returns the old and the new centre.
  void MoveBox(FreeDataElement& e, int64_t& mx, int64_t& my, int64_t& nx, int64_t& ny) const {
    mx = (static_cast<int64_t>(e.X1) + e.X2) / 2;
    my = (static_cast<int64_t>(e.Y1) + e.Y2) / 2;
    const int64_t hw = std::llabs(static_cast<int64_t>(e.X2) - e.X1) / 2;
    const int64_t hh = std::llabs(static_cast<int64_t>(e.Y2) - e.Y1) / 2;
    nx = mx;
    ny = my;
    TurnPoint(nx, ny, cx, cy, c, sn);
    e.X1 = Clamp32(nx - hw);
    e.Y1 = Clamp32(ny - hh);
    e.X2 = Clamp32(nx + hw);
    e.Y2 = Clamp32(ny + hh);
  }
  void MoveBox(FreeDataElement& e) const {
    int64_t a, b, c2, d;
    MoveBox(e, a, b, c2, d);
  }
};

bool Multiple360(int64_t a) { return a % 360 == 0; }

int64_t BoxCentreX(const FreeDataElement& e) { return (static_cast<int64_t>(e.X1) + e.X2) / 2; }
int64_t BoxCentreY(const FreeDataElement& e) { return (static_cast<int64_t>(e.Y1) + e.Y2) / 2; }

// The angle in whole degrees of an offset (y counted upwards).
int32_t OffsetAngle(int64_t ox, int64_t oy) {
  if (ox != 0) {
    int64_t a = RoundHalfEven(std::atan2(static_cast<double>(oy), static_cast<double>(ox)) * 180.0 / std::numbers::pi);
    if (a < 0) a += 360;
    return Clamp32(a);
  }
  return oy >= 1 ? 90 : 270;
}

// The own centre of an element that belongs to no group.
void OwnCentre(int s, int k, const FreeDataElement& e, int64_t& cx, int64_t& cy) {
  cx = BoxCentreX(e);
  cy = BoxCentreY(e);
  switch (e.Kind) {
    case 43: case 53: case 107:
      cx = (static_cast<int64_t>(e.X1) + e.X2 + e.Param1) / 3;
      cy = (static_cast<int64_t>(e.Y1) + e.Y2 + e.Param2) / 3;
      return;
    case 108:
      cx = (static_cast<int64_t>(e.X1) + e.X2 + e.Param1 + e.Param3) / 4;
      cy = (static_cast<int64_t>(e.Y1) + e.Y2 + e.Param2 + e.Param4) / 4;
      return;
    case 44: case 68:
      cx = (static_cast<int64_t>(e.X1) + e.Param1) / 2;
      cy = (static_cast<int64_t>(e.Y1) + e.Param2) / 2;
      return;
    default:
      break;
  }
  if (freedata::IsVertexChainKind(e.Kind)) {
    const int n = ChainLength(s, k);
    int64_t sx = 0, sy = 0;
    for (int v = 0; v < n; ++v) {
      sx += El(s, k + v).X1;
      sy += El(s, k + v).Y1;
    }
    cx = sx / n;
    cy = sy / n;
  }
}

bool BoxFamily(int k) {
  switch (k) {
    case 3: case 4: case 33: case 36: case 39: case 40: case 45: case 46: case 47: case 49: case 54: case 61:
    case 63: case 64: case 65: case 66: case 67: case 69: case 103: case 104: case 105: case 106: case 153:
    case 154: case 163: case 164:
      return true;
    default:
      return false;
  }
}

void BoxKindRule(FreeDataElement& e, const Turn& t, bool grouped) {
  auto to = [&](int kind) {
    e.Kind = static_cast<uint8_t>(kind);
    e.Param5 = t.angle;
  };
  auto add = [&](int back) {
    const int64_t sum = static_cast<int64_t>(e.Param5) + t.angle;
    e.Param5 = Clamp32(sum);
    if (Multiple360(sum)) e.Kind = static_cast<uint8_t>(back);
  };
  switch (e.Kind) {
    case 3: case 4: case 103: case 104: case 153: case 154: {
      if (grouped || t.angle % 90 != 0) {
        const int turned = e.Kind == 3 ? 63 : e.Kind == 4 ? 64 : e.Kind == 103 ? 105 : e.Kind == 104 ? 106
                           : e.Kind == 153 ? 163 : 164;
        to(turned);
      } else {
        const int64_t cx = BoxCentreX(e), cy = BoxCentreY(e);
        const int64_t hw = std::llabs(static_cast<int64_t>(e.X2) - e.X1) / 2;
        const int64_t hh = std::llabs(static_cast<int64_t>(e.Y2) - e.Y1) / 2;
        e.X1 = Clamp32(cx - hh);
        e.X2 = Clamp32(cx + hh);
        e.Y1 = Clamp32(cy - hw);
        e.Y2 = Clamp32(cy + hw);
      }
      break;
    }
    case 45: to(65); break;
    case 46: to(66); break;
    case 47: to(67); break;
    case 49: to(69); break;
    case 54: to(61); break;
    case 61: add(54); break;
    case 63: add(3); break;
    case 64: add(4); break;
    case 65: add(45); break;
    case 66: add(46); break;
    case 67: add(47); break;
    case 69: add(49); break;
    case 163: add(153); break;
    case 164: add(154); break;
    case 105: case 106: {
      const int64_t sum = static_cast<int64_t>(e.Param5) + t.angle;
      e.Param5 = Clamp32(sum);
      if (sum == 0) e.Kind = e.Kind == 105 ? 103 : 104;
      break;
    }
    default:
      break;  // 33, 36, 39, 40
  }
}

struct PassState {
  bool repaint = false;
};

// The rule of one kind; e is element k of surface s, t carries the centre.
void TurnElement(int s, int k, FreeDataElement& e, const Turn& t, bool grouped, PassState& ps) {
  const int kind = e.Kind;
  if (BoxFamily(kind)) {
    if (grouped) {
      int64_t mx, my, nx, ny;
      t.MoveBox(e, mx, my, nx, ny);
      switch (kind) {
        case 45: case 46: case 49: case 54: case 61: case 65: case 66: case 69:
          e.Param1 = Clamp32(nx - std::llabs(e.Param1 - mx));
          e.Param2 = Clamp32(ny - std::llabs(e.Param2 - my));
          break;
        default:
          break;
      }
    }
    BoxKindRule(e, t, grouped);
    e.Param5 = NormaliseAngle(e.Param5);
    return;
  }
  if (freedata::IsVertexChainKind(kind)) {
    const int n = ChainLength(s, k);
    if ((kind == 6 || kind == 109) && e.Param3 != 0) {
      const int32_t a = NormaliseAngle(static_cast<int64_t>(e.Param5) + t.angle);
      for (int v = 0; v < n; ++v) El(s, k + v).Param5 = a;
      return;
    }
    for (int v = 0; v < n; ++v) {
      FreeDataElement& p = El(s, k + v);
      t.Point(p.X1, p.Y1);
    }
    if ((kind == 8 || kind == 158 || kind == 9 || kind == 159) && n >= 3 && El(s, k + 2).Param3 == 2)
      t.Point(El(s, k + 2).X2, El(s, k + 2).Y2);
    return;
  }
  switch (kind) {
    case 1: case 81: case 2: case 82:
      t.Point(e.X1, e.Y1);
      t.Point(e.X2, e.Y2);
      if (kind == 1) e.Kind = 2;
      if (kind == 81) e.Kind = 82;
      if (kind == 2 || kind == 82) {
        if (std::llabs(static_cast<int64_t>(e.X1) - e.X2) < 5) e.X2 = e.X1;
        if (std::llabs(static_cast<int64_t>(e.Y1) - e.Y2) < 5) e.Y2 = e.Y1;
      }
      return;
    case 5:
      if (grouped) t.Point(e.X1, e.Y1);
      return;
    case 10: case 20: case 21: case 27: case 35: case 41: case 110: case 120: case 121: case 152: case 156:
    case 165: {
      if (grouped) t.MoveBox(e);
      const int64_t sum = static_cast<int64_t>(e.Param5) + t.angle;
      switch (kind) {
        case 10: case 110: e.Param5 = Clamp32(sum); break;
        case 20: case 21: e.Kind = 27; e.Param5 = t.angle; break;
        case 120: case 121: e.Kind = 27; e.Param2 = 1; e.Param5 = t.angle; break;
        case 152: case 156: e.Kind = 165; e.Param5 = t.angle; break;
        case 27: e.Param5 = Clamp32(sum); if (Multiple360(sum)) e.Kind = 20; break;
        case 165: e.Param5 = Clamp32(sum); if (Multiple360(sum)) e.Kind = 152; break;
        default: break;
      }
      e.Param5 = NormaliseAngle(e.Param5);
      return;
    }
    case 15: case 19: case 22: case 32: case 119: case 124: case 125: case 151: case 160:
      if (grouped) t.MoveBox(e);
      t.Point(e.Param1, e.Param2);
      t.Point(e.Param3, e.Param4);
      if (e.X2 < e.X1) std::swap(e.X1, e.X2);
      if (e.Y2 < e.Y1) std::swap(e.Y1, e.Y2);
      return;
    case 23: case 25: case 26: case 166: case 168: {
      const int64_t mx = BoxCentreX(e), my = BoxCentreY(e);
      const int64_t ox1 = e.Param1 - mx, oy1 = my - e.Param2, ox2 = e.Param3 - mx, oy2 = my - e.Param4;
      e.Param1 = OffsetAngle(ox1, oy1);
      e.Param2 = OffsetAngle(ox2, oy2);
      if (grouped) t.MoveBox(e);
      e.Param3 = Clamp32(t.cx);
      e.Param4 = Clamp32(t.cy);
      e.Param5 = t.angle;
      e.Kind = static_cast<uint8_t>(kind == 23 ? 24 : kind == 25 ? 29 : kind == 26 ? 28 : kind == 166 ? 167 : 169);
      return;
    }
    case 24: case 28: case 29: case 167: case 169:
      e.Param5 = NormaliseAngle(static_cast<int64_t>(e.Param5) + t.angle);
      if (grouped) t.MoveBox(e);
      return;
    case 42: case 60: {
      if (grouped) {
        int64_t mx, my, nx, ny;
        t.MoveBox(e, mx, my, nx, ny);
        const int64_t ax = std::llabs(e.Param1 - mx), ay = std::llabs(e.Param2 - my);
        e.Param1 = Clamp32(e.Param3 == 1 ? nx - ax : nx + ax);
        e.Param2 = Clamp32(e.Param3 == 3 ? ny - ay : ny + ay);
      }
      if (kind == 42) {
        e.Kind = 60;
        e.Param5 = t.angle;
      } else {
        const int64_t sum = static_cast<int64_t>(e.Param5) + t.angle;
        e.Param5 = Clamp32(sum);
        if (Multiple360(sum)) e.Kind = 42;
      }
      e.Param5 = NormaliseAngle(e.Param5);
      return;
    }
    case 43: case 53:
      t.Point(e.X1, e.Y1);
      t.Point(e.X2, e.Y2);
      t.Point(e.Param1, e.Param2);
      e.Param5 = NormaliseAngle(e.Param5);
      return;
    case 44: case 68: {
      if (grouped) {
        const int64_t mx = (static_cast<int64_t>(e.X1) + e.Param1) / 2, my = (static_cast<int64_t>(e.Y1) + e.Param2) / 2;
        int64_t nx = mx, ny = my;
        TurnPoint(nx, ny, t.cx, t.cy, t.c, t.sn);
        const int64_t hw = std::llabs(static_cast<int64_t>(e.Param1) - e.X1) / 2;
        const int64_t hh = std::llabs(static_cast<int64_t>(e.Param2) - e.Y1) / 2;
        const int64_t ax = std::llabs(e.X2 - mx), ay = std::llabs(e.Y2 - my);
        e.X1 = Clamp32(nx - hw);
        e.Y1 = Clamp32(ny + hh);
        e.Param1 = Clamp32(nx + hw);
        e.Param2 = Clamp32(ny - hh);
        e.X2 = Clamp32(nx - ax);
        e.Y2 = Clamp32(ny - ay);
      }
      if (kind == 44) {
        e.Kind = 68;
        e.Param5 = t.angle;
      } else {
        const int64_t sum = static_cast<int64_t>(e.Param5) + t.angle;
        e.Param5 = Clamp32(sum);
        if (Multiple360(sum)) e.Kind = 44;
      }
      e.Param5 = NormaliseAngle(e.Param5);
      return;
    }
    case 50: {
      int64_t a = static_cast<int64_t>(e.Param4) + t.angle;
      if (a < 0) a += 360;
      if (a > 360) a -= 360;
      e.Param4 = Clamp32(a);
      if (grouped) {
        t.MoveBox(e);
        ps.repaint = true;
      }
      return;
    }
    case 99:
      e.Param5 = NormaliseAngle(static_cast<int64_t>(e.Param5) - t.angle);
      ps.repaint = true;
      return;
    case 107:
      t.Point(e.X1, e.Y1);
      t.Point(e.X2, e.Y2);
      t.Point(e.Param1, e.Param2);
      return;
    case 108:
      t.Point(e.X1, e.Y1);
      t.Point(e.X2, e.Y2);
      t.Point(e.Param1, e.Param2);
      t.Point(e.Param3, e.Param4);
      return;
    default:
      return;
  }
}

// The erase of a single character: its colour's units digit 7 for the moment.
void EraseCharacter(int s, int k) {
  FreeDataElement& e = El(s, k);
  const int32_t keep = e.LineStyle;
  e.LineStyle = keep - keep % 10 + 7;
  DrawElement(s, k, 10, 0);
  DrawElement(s, k, 0, 1);
  e.LineStyle = keep;
  OverviewElement(s, k, 0);
}

bool Acting(const FreeDataElement& e) {
  return e.State >= 1 && e.State != 10 && e.State != 76 && !IsTable(e) && (!freedata::IsVertexChainKind(e.Kind) || e.Param1 == 1);
}

}  // namespace

void TransformSelection(int s, int angle, int gx, int gy) { TransformSelectionFrom(s, 1, angle, gx, gy); }

void TransformSelectionFrom(int s, int from, int angle, int gx, int gy) {
  if (s < 1 || s > 4 || !freedata::FreeDataStore.Allocated()) return;
  const freeedit::SavedSheetPen pen;
  const bool colour = angle >= kImageColourCodes;
  const bool givenCentre = gx != -1 || gy != -1;

  // Count first: the undo form is chosen once, from what will change.
  const int end = ElementEnd(s);
  const int first = std::max(from, 1);
  GroupFamilies fam(s);
  int count = 0, records = 0;
  const freedata::RowView rows = freeedit::St().Rows(s);
  rows.ForEach(first, end, [&](int k, const FreeDataElement& e) {
    if (!Acting(e)) return;
    ++count;
    records += 2 * (freedata::IsVertexChainKind(e.Kind) ? ChainLength(s, k) : 1);
  });
  std::vector<int> groups;
  if (!colour && freedata::GroupTable.Allocated())
    for (int g : fam.Selected()) {
      groups.push_back(g);
      for (int h : fam.NestedIn(g)) groups.push_back(h);
    }
  records += 2 * static_cast<int>(groups.size());
  CommandUndo rec(s, count, records, freeedit::Edit.ImportInProgress != 0);
  rec.Before();

  Turn base;
  base.angle = colour ? 0 : angle;
  const long double r = static_cast<long double>(base.angle) * std::numbers::pi_v<long double> / 180.0L;
  base.c = static_cast<double>(std::cos(r));
  base.sn = static_cast<double>(std::sin(r));

  // Groups: each about its own box centre (or the given one); its nested
  // groups about the same centre. The centres serve the grouped elements.
  std::vector<std::pair<int64_t, int64_t>> centre(freedata::GroupLimit, {0, 0});
  if (!colour && freedata::GroupTable.Allocated()) {
    for (int g = 1; g < freedata::GroupLimit; ++g) {
      const freedata::TPdata& p = freedata::GroupTable.At(g, s);
      if (p.Chain.empty()) continue;
      centre[static_cast<size_t>(g)] = {(static_cast<int64_t>(p.MinX) + p.MaxX) / 2,
                                        (static_cast<int64_t>(p.MinY) + p.MaxY) / 2};
    }
    const bool quarter = angle == 90 || angle == 180 || angle == 270 || angle == -90 || angle == -180 || angle == -270;
    auto turnBox = [&](int h, int64_t cx, int64_t cy, bool upright) {
      freedata::TPdata& p = freedata::GroupTable.At(h, s);
      rec.GroupBefore(h);
      Turn t = base;
      t.cx = cx;
      t.cy = cy;
      t.Point(p.MinX, p.MinY);
      t.Point(p.MaxX, p.MaxY);
      t.Point(p.CornerX, p.CornerY);
      if (upright && quarter) {
        MakeBoxUpright(p);
      }
      rec.GroupAfter(h);
    };
    for (int g : fam.Selected()) {
      freedata::TPdata& p = freedata::GroupTable.At(g, s);
      const bool upright = p.CornerX == p.MaxX && p.CornerY == p.MinY;
      freeedit::DrawBoxCornerMarks(s, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY);
      const int64_t cx = givenCentre ? gx : (static_cast<int64_t>(p.MinX) + p.MaxX) / 2;
      const int64_t cy = givenCentre ? gy : (static_cast<int64_t>(p.MinY) + p.MaxY) / 2;
      turnBox(g, cx, cy, upright);
      freeedit::DrawBoxCornerMarks(s, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY);
      for (int h : fam.NestedIn(g)) turnBox(h, cx, cy, upright);
    }
  }

  // Elements. All of them are erased before any is drawn at its new place,
  // so that erasing one never wipes out another one already drawn there.
  const bool single = count == 1;
  PassState ps;
  std::vector<int> acting;
  acting.reserve(static_cast<size_t>(count));
  rows.ForEach(first, end, [&](int k, const FreeDataElement& e) {
    if (Acting(e)) acting.push_back(k);
  });
  for (int k : acting) {
    if (El(s, k).Kind == 50) EraseCharacter(s, k);
    else EraseSelected(s, k, single);
  }
  std::vector<FreeDataElement> before;
  for (int k : acting) {
    FreeDataElement& e = El(s, k);
    const int n = freedata::IsVertexChainKind(e.Kind) ? ChainLength(s, k) : 1;
    before.clear();
    for (int v = 0; v < n; ++v) before.push_back(El(s, k + v));
    if (colour) {
      if (e.Kind == 99 && angle <= 1005) e.Param3 = e.Param3 % 10 + 100 * (angle - 999);
      if (e.Kind == 99) ps.repaint = true;
    } else {
      const int governing = fam.Governing(e.GroupNo);
      const bool grouped = e.GroupNo >= 1 && governing > 0;
      Turn t = base;
      if (grouped) {
        t.cx = givenCentre ? gx : centre[static_cast<size_t>(governing)].first;
        t.cy = givenCentre ? gy : centre[static_cast<size_t>(governing)].second;
      } else {
        OwnCentre(s, k, e, t.cx, t.cy);
      }
      TurnElement(s, k, e, t, grouped, ps);
    }
    for (int v = 0; v < n; ++v) {
      rec.ElementBefore(k + v, before[static_cast<size_t>(v)]);
      rec.ElementAfter(k + v);
    }
  }
  for (int k : acting) {
    if (El(s, k).Kind == 50) {
      freeedit::EraseCharacterBox(s, k);
      DrawElement(s, k, 10, 1);
      OverviewElement(s, k, 1);
    } else {
      DrawSelected(s, k, single);
    }
  }
  // The erase at the old places drew in the paper colour over the grid
  // marks and the neighbours there: the window is drawn again.
  RepaintWindow(s);
  rec.Finish();
  sheets::Doc(s).Modified = true;
  // Turned walls meet the walls they now come near.
  freeedit::JoinWallsAndRepaint(s);
}

}  // namespace freetransform
