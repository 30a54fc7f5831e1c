// The element pass of a sheet repaint and the frame around the drawing of
// one element: screen coordinates, culling, the entry pen, the kind switch
// and the common exit.
#include "free/render/element_render.h"

#include "block/sheet_pens.h"
#include "model/free_edit_state.h"
#include "free/edit/selection_bounds.h"
#include "free/render/arm_support.h"
#include "free/render/handle_marks.h"
#include "free/render/render_state.h"
#include "free/render/walls.h"
#include "model/element_index.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "model/group_table.h"
#include "model/block_state.h"
#include "model/live_settings.h"
#include "model/pan_state.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_transform.h"
#include "parts/target_pens.h"
#include "model/vertex_chain.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace freerender {

using detail::Arm;

namespace {

using detail::ZoomDiv;

constexpr int32_t kLinkMain = 20000001, kLinkSub = 20000002, kExplicit = 100000000;

// The renderer's pen preset: the element pass, or the selection move that
// draws every element with the pen it chose.
bool PenPreset() { return Render.PenColorPreset || freeedit::Edit.SelectionDrawMode != 0; }

// An element lying wholly inside the picture a middle-button pan is showing
// shifted is not drawn again.
bool PanSkips(const int64_t* xs, const int64_t* ys, int n) {
  const sheets::PanState& p = sheets::Pan;
  if (!p.PanActive || p.PanQuadrant < 1 || p.PanQuadrant > 4) return false;
  const int64_t dx = p.PanLeft, dy = p.PanTop, R = p.PanRight, B = p.PanBottom;
  for (int i = 0; i < n; ++i) {
    const int64_t X = xs[i], Y = ys[i];
    bool in = false;
    switch (p.PanQuadrant) {
      case 1: in = X < R && Y < B; break;
      case 2: in = X > dx && Y < B; break;
      case 3: in = X > dx && Y > dy; break;
      case 4: in = X < R && Y > dy; break;
    }
    if (!in) return false;
  }
  return true;
}

bool PanSkips2(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
  const int64_t xs[2] = {x1, x2}, ys[2] = {y1, y2};
  return PanSkips(xs, ys, 2);
}

// Step 3 of the frame: true when the element is not drawn at all.
bool Culled(int s, int index, const freedata::FreeDataElement& e, int64_t W, int64_t H, int zoom) {
  RenderState& r = Render;
  const sheets::SheetView& v = sheets::View(s);
  const int k = e.Kind;
  if (freedata::IsVertexChainKind(k)) {
    if (e.Param1 != 1) return true;
    // The chain is its own run of vertices: a damaged word 5 never reads
    // into the elements that follow it.
    const freedata::Store& st = freedata::FreeDataStore;
    const int count = st.ElementCount[static_cast<size_t>(s)];
    const int n = freedata::ChainRunLength(s, index, count);
    if (n < 2) return true;
    int64_t minX = 1000000, minY = 1000000, maxX = 0, maxY = 0;
    for (int j = 0; j < n; ++j) {
      const freedata::FreeDataElement& q = st.At(s, index + j);
      minX = std::min<int64_t>(minX, q.X1);
      minY = std::min<int64_t>(minY, q.Y1);
      maxX = std::max<int64_t>(maxX, q.X1);
      maxY = std::max<int64_t>(maxY, q.Y1);
    }
    r.ScreenX1 = ZoomDiv(minX - v.OriginX, zoom);
    r.ScreenY1 = ZoomDiv(minY - v.OriginY, zoom);
    r.ScreenX2 = ZoomDiv(maxX - v.OriginX, zoom);
    r.ScreenY2 = ZoomDiv(maxY - v.OriginY, zoom);
    if (PanSkips2(r.ScreenX1, r.ScreenY1, r.ScreenX2, r.ScreenY2)) return true;
    if ((r.ScreenX1 < 0 && r.ScreenX2 < 0) || (r.ScreenY1 < 0 && r.ScreenY2 < 0) ||
        (r.ScreenX1 > W && r.ScreenX2 > W) || (r.ScreenY1 > H && r.ScreenY2 > H))
      return true;
  } else if (k == 5) {
    const int64_t sz = ZoomDiv(e.Param4, zoom);
    const int64_t xs[2] = {r.ScreenX1 - sz, r.ScreenX1 + sz}, ys[2] = {r.ScreenY1 - sz, r.ScreenY1 + sz};
    if (PanSkips(xs, ys, 2)) return true;
    if (r.ScreenX1 + sz < 0 || r.ScreenY1 + sz < 0 || r.ScreenX1 - sz > W || r.ScreenY1 - sz > H) return true;
  } else if (k == 70 || k == 73) {
    r.ScreenX3 = ZoomDiv(int64_t{e.Param1} - v.OriginX, zoom);
    r.ScreenY3 = ZoomDiv(int64_t{e.Param2} - v.OriginY, zoom);
    const int64_t X[3] = {r.ScreenX1, r.ScreenX2, r.ScreenX3}, Y[3] = {r.ScreenY1, r.ScreenY2, r.ScreenY3};
    auto all = [](const int64_t* a, auto pred) { return pred(a[0]) && pred(a[1]) && pred(a[2]); };
    if (all(X, [](int64_t q) { return q < 0; }) || all(Y, [](int64_t q) { return q < 0; }) ||
        all(X, [W](int64_t q) { return q > W; }) || all(Y, [H](int64_t q) { return q > H; }))
      return true;
  } else if (k == 180) {
    r.ScreenX3 = ZoomDiv(int64_t{e.Param1} - v.OriginX, zoom);
    r.ScreenY3 = ZoomDiv(int64_t{e.Param2} - v.OriginY, zoom);
    if (PanSkips2(r.ScreenX3, r.ScreenY3, r.ScreenX2, r.ScreenY2)) return true;
    if ((r.ScreenX2 < 0 && r.ScreenX3 < 0) || (r.ScreenY2 < 0 && r.ScreenY3 < 0) ||
        (r.ScreenX2 > W && r.ScreenX3 > W) || (r.ScreenY2 > H && r.ScreenY3 > H))
      return true;
  } else if (k == 37 || k == 38 || k == 42 || k == 60 || k == 93 || k == 107 || k == 108) {
    // These kinds reach beyond their two points; only the right and bottom test.
  } else if (k == 181 || k == 182) {
    return true;
  } else {
    if (PanSkips2(r.ScreenX1, r.ScreenY1, r.ScreenX2, r.ScreenY2)) return true;
    if ((r.ScreenX1 < 0 && r.ScreenX2 < 0) || (r.ScreenY1 < 0 && r.ScreenY2 < 0)) return true;
  }
  return (r.ScreenX1 > W && r.ScreenX2 > W) || (r.ScreenY1 > H && r.ScreenY2 > H);
}

bool FilledForLink(const freedata::FreeDataElement& e) {
  const int k = e.Kind;
  if (k > 100) return true;
  if ((k == 45 || k == 65) && e.Param3 / 10 == 1) return true;
  switch (k) {
    case 43: case 44: case 46: case 47: case 49: case 54: case 66: case 67: case 68: case 69:
      return e.Param3 == 1;
    case 5:
      return e.Param3 > 5;
    default:
      return false;
  }
}

// Step 4: the entry pen rule. In part-making mode the linked colours are
// translated for the pen only: the fill words carry the concrete colours
// since the element was committed (free/edit element_commit).
void EntryPen(int s, int index, int mode, const freedata::FreeDataElement& e) {
  if (PenPreset()) return;
  const parts::OutputTarget t = parts::SurfaceTarget(s);
  if (mode == 1 || mode == 10) {
    int32_t code = e.Color;
    if (sheets::Doc(s).PartMaking && index >= 2 && (e.Kind < 100 || FilledForLink(e))) {
      if (code == kLinkMain) code = app::Live.MainLineCode;
      else if (code == kLinkSub) code = -app::Live.SubLineCode;
      else if (code >= kExplicit) code %= kExplicit;
    }
    parts::SetTargetPenColorCode(code, t);
  } else if (mode == 0) {
    parts::SetTargetPenColorCode(app::Live.SheetBackgroundColor, t);
    block::SheetPens.SheetPenColorIndex = app::Live.SheetBackgroundColor;
  }
}

// Step 5: the pen width.
void EntryWidth(int s, int index, const freedata::FreeDataElement& e, gdi::Canvas* c, int zoom) {
  if (app::Live.ZoomedLineWidth)
    c->SetPenWidth(std::max(1, static_cast<int>(std::nearbyint(e.WidthIndex * 6.0 / zoom))));
  if (!sheets::Doc(s).PartMaking || index < 2) return;
  const parts::OutputTarget t = parts::SurfaceTarget(s);
  if (e.Kind < 100) {
    if (e.Color == kLinkMain) parts::SetScaledPenWidth(app::Live.MainLineWidth, t);
    else if (e.Color == kLinkSub) parts::SetScaledPenWidth(app::Live.SubLineWidth, t);
    else if (e.Color >= kExplicit) parts::SetScaledPenWidth(e.Color / kExplicit, t);
  } else if (e.Kind > 100) {
    if (e.Color == kLinkMain || e.Color == kLinkSub) c->SetPenWidth(1);
    else if (e.Color >= kExplicit) parts::SetScaledPenWidth(e.Color / kExplicit, t);
  }
}

// The arm that draws a kind; none for kinds without a drawing and kinds
// whose arm is not in this build.
using ArmFn = void (*)(Arm&);
ArmFn ArmOf(int kind) {
  using namespace detail;
  switch (kind) {
    case 1: case 81: return LineArm;
    case 2: return FreeLineArm;
    case 82: return ArrowLineArm;
    case 3: return RectangleArm;
    case 4: return RoundRectArm;
    case 5: return PointArm;
    case 6: case 7: return PolylineArm;
    case 8: return SplineArm;
    case 9: return CloudArm;
    case 12: return BezierArm;
    case 10: case 20: case 21: return CircleArm;
    case 110: case 120: case 121: return FilledCircleArm;
    case 27: return RotatedEllipseArm;
    case 15: case 25: return ArcArm;
    case 19: case 26: case 32: return ChordArm;
    case 22: case 23: return SectorArm;
    case 24: case 28: case 29: return RotatedArcArm;
    case 43: case 44: case 45: case 46: case 47: case 49: return SolidArm;
    case 152: case 153: case 154: case 155: case 156: return HatchedBoxArm;
    case 109: case 113: case 157: case 170: return FilledChainArm;
    case 60: case 63: case 64: case 65: case 66: case 67: case 68: case 69: return RotatedShapeArm;
    case 70: case 73: case 76: case 79: return DimensionArm;
    case 59: case 99: return BitmapArm;
    case 85: return OleArm;
    case 119: case 124: case 125: case 151: case 160: case 166: case 167: case 168: case 169: return SegmentFillArm;
    case 54: case 61: return CuboidArm;
    case 42: return CylinderArm;
    case 158: case 159: case 171: return HatchedCurveArm;
    case 163: case 164: case 165: return HatchedRotatedArm;
    case 180: return RegionArm;
    case 103: case 105: return FilledRectArm;
    case 104: case 106: return FilledRoundRectArm;
    case 107: case 108: return FilledPolygonArm;
    case 90: case 91: case 93: case 98: return AuxLineArm;
    case 50: return CharacterArm;
    case 51: return ParagraphArm;
    default: return nullptr;
  }
}

}  // namespace

namespace {

// Steps 1 to 3: the element, its window coordinates and the culling; null
// when nothing is drawn.
const freedata::FreeDataElement* Prepare(int s, int index) {
  if (s < 1 || s > 4) return nullptr;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated() || !st.ValidIndex(index)) return nullptr;
  if (!parts::TargetCanvases.Sheet[static_cast<size_t>(s)]) return nullptr;
  const freedata::FreeDataElement& e = st.Get(s, index);
  RenderState& r = Render;
  const sheets::SheetView& v = sheets::View(s);
  const int zoom = std::max(1, v.ZoomDivisor);
  r.ScreenX1 = ZoomDiv(int64_t{e.X1} - v.OriginX, zoom);
  r.ScreenY1 = ZoomDiv(int64_t{e.Y1} - v.OriginY, zoom);
  r.ScreenX2 = ZoomDiv(int64_t{e.X2} - v.OriginX, zoom);
  r.ScreenY2 = ZoomDiv(int64_t{e.Y2} - v.OriginY, zoom);
  if (Culled(s, index, e, v.ClientWidth, v.ClientHeight, zoom)) return nullptr;
  return &e;
}

// Steps 4 to 8, for an element that Prepare let through. The arms draw
// from the row itself and may change it while they draw (a mark's dash
// kind stands in its style word); a row they leave changed is noted for
// the spatial index as a writable row is, one they only read is not (the
// index would look at every row drawn again, rows spread over the store).
void DrawPrepared(int s, int index, int mode, int flag, const freedata::FreeDataElement& row) {
  const freedata::FreeDataElement before = row;
  auto& e = const_cast<freedata::FreeDataElement&>(row);
  freedata::Store& st = freedata::FreeDataStore;
  gdi::Canvas* c = parts::TargetCanvases.Sheet[static_cast<size_t>(s)];
  RenderState& r = Render;
  const sheets::SheetView& v = sheets::View(s);
  const int zoom = std::max(1, v.ZoomDivisor);
  // The records leave as they came, also the one the erase pen rule sets.
  const int keptColor = block::SheetPens.SheetPenColorIndex, keptStyle = block::SheetPens.SheetPenStyleCode;
  EntryPen(s, index, mode, e);
  EntryWidth(s, index, e, c, zoom);
  r.CurrentDrawElement = index;
  st.ReceivingSurface = s;
  r.StyledLineDevice = StyledLineOutput::Screen;

  // The device is made only for a kind that draws: a region's point
  // records pass here by the hundred.
  if (const ArmFn arm = ArmOf(e.Kind)) {
    Arm a;
    static_cast<ArmDevice&>(a) = ScreenDevice(s);
    a.s = s;
    a.index = index;
    a.mode = mode;
    a.flag = flag;
    a.e = &e;
    arm(a);
  }

  if (e.Kind > 100 && e.Kind <= 180) block::SetSheetPenColor(keptColor);
  r.LastDrawnLineColor = e.Color;
  r.LastPenStyleCode = e.LineStyle;
  block::SheetPens.SheetPenColorIndex = keptColor;
  block::SheetPens.SheetPenStyleCode = keptStyle;
  if (!(e == before)) st.At(s, index);
}

}  // namespace

namespace {

// The pass's cheap culling: the window box in sheet units, so that an
// element wholly outside it is passed over with a few comparisons and no
// divisions. It answers only when the frame's culling surely culls the
// element; anything else goes through Prepare.
struct QuickCull {
  bool on = false;
  int64_t loX = 0, loY = 0, hiX = 0, hiY = 0;  // X <= lo: window left of 0; X >= hi: beyond W

  QuickCull(int s) {
    const sheets::SheetView& v = sheets::View(s);
    const sheets::PanState& p = sheets::Pan;
    const bool panTests = p.PanActive && p.PanQuadrant >= 1 && p.PanQuadrant <= 4;
    if (panTests || v.ClientWidth < 0 || v.ClientHeight < 0) return;
    const int64_t zoom = std::max(1, v.ZoomDivisor);
    // (X - O) / zoom truncates toward zero: below 0 exactly when X - O <=
    // -zoom, above W exactly when X - O >= (W + 1) * zoom.
    loX = int64_t{v.OriginX} - zoom;
    loY = int64_t{v.OriginY} - zoom;
    hiX = int64_t{v.OriginX} + (int64_t{v.ClientWidth} + 1) * zoom;
    hiY = int64_t{v.OriginY} + (int64_t{v.ClientHeight} + 1) * zoom;
    on = true;
  }
  bool Outside(int64_t x1, int64_t y1, int64_t x2, int64_t y2, bool leftTop) const {
    if (leftTop && ((x1 <= loX && x2 <= loX) || (y1 <= loY && y2 <= loY))) return true;
    return (x1 >= hiX && x2 >= hiX) || (y1 >= hiY && y2 >= hiY);
  }
  bool Culls(int s, int index, const freedata::FreeDataElement& e) const {
    if (!on) return false;
    const int k = e.Kind;
    if (freedata::IsVertexChainKind(k)) {
      if (e.Param1 != 1) return true;
      const freedata::Store& st = freedata::FreeDataStore;
      const int count = st.ElementCount[static_cast<size_t>(s)];
      const int n = freedata::ChainRunLength(s, index, count);
      if (n < 2) return true;
      // The same box as the frame's, from the same starting values.
      int64_t minX = 1000000, minY = 1000000, maxX = 0, maxY = 0;
      for (int j = 0; j < n; ++j) {
        const freedata::FreeDataElement& q = st.At(s, index + j);
        minX = std::min<int64_t>(minX, q.X1);
        minY = std::min<int64_t>(minY, q.Y1);
        maxX = std::max<int64_t>(maxX, q.X1);
        maxY = std::max<int64_t>(maxY, q.Y1);
      }
      return Outside(minX, minY, maxX, maxY, true);
    }
    switch (k) {
      case 5: case 70: case 73: case 180:
        return false;
      case 37: case 38: case 42: case 60: case 93: case 107: case 108:
        return Outside(e.X1, e.Y1, e.X2, e.Y2, false);
      case 181: case 182:
        return true;
      default:
        return Outside(e.X1, e.Y1, e.X2, e.Y2, true);
    }
  }
};

}  // namespace

void DrawFreeElement(int s, int index, int mode, int flag) {
  if (const freedata::FreeDataElement* e = Prepare(s, index)) DrawPrepared(s, index, mode, flag, *e);
}

bool DrawsAsWall(int s, int index) {
  if (s < 1 || s > 4) return false;
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated() || !st.ValidIndex(index)) return false;
  const freedata::FreeDataElement& e = st.At(s, index);
  // The line arm draws a kind-2 element with a wall type as a wall.
  if (e.Kind != 2 || e.Param1 == 0) return false;
  // Prepare's culling sets the window coordinates the drag code reads.
  RenderState& r = Render;
  const int64_t kept[4] = {r.ScreenX1, r.ScreenY1, r.ScreenX2, r.ScreenY2};
  const bool drawn = Prepare(s, index) != nullptr;
  r.ScreenX1 = kept[0], r.ScreenY1 = kept[1], r.ScreenX2 = kept[2], r.ScreenY2 = kept[3];
  return drawn;
}

namespace {

std::vector<int>& PassTailWalls() {
  static std::vector<int> tail;
  return tail;
}

std::vector<int>& PassRows() {
  static std::vector<int> rows;
  return rows;
}

// Whether the pass draws wall i (its skip rules and the frame's culling).
bool PassDrawsWall(int s, int i) {
  const freedata::FreeDataElement& e = freedata::FreeDataStore.Get(s, i);
  const freeinput::FreeModeState& fm = freeinput::Free;
  if (fm.NudgePending && i == freeedit::Edit.LastPickedElement) return false;
  if (sheets::Doc(s).LayerVisible[e.Layer] == 0) return false;
  if (i != freeedit::Edit.LastPickedElement && !(e.State == 0 || e.State == 1 || e.State == 2 || e.State == 10))
    return false;
  const sheets::SheetView& v = sheets::View(s);
  const int zoom = std::max(1, v.ZoomDivisor);
  RenderState& r = Render;
  r.ScreenX1 = ZoomDiv(int64_t{e.X1} - v.OriginX, zoom);
  r.ScreenY1 = ZoomDiv(int64_t{e.Y1} - v.OriginY, zoom);
  r.ScreenX2 = ZoomDiv(int64_t{e.X2} - v.OriginX, zoom);
  r.ScreenY2 = ZoomDiv(int64_t{e.Y2} - v.OriginY, zoom);
  return !Culled(s, i, e, v.ClientWidth, v.ClientHeight, zoom);
}

}  // namespace

void DrawFreeElements(int s) {
  if (s < 1 || s > 4) return;
  freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated()) return;
  block::SheetPenRecord& rec = block::SheetPens;
  const int keptColor = rec.SheetPenColorIndex, keptStyle = rec.SheetPenStyleCode;
  freeedit::EditState& ed = freeedit::Edit;
  const int keptLast = ed.LastPickedElement;
  const freeinput::FreeModeState& fm = freeinput::Free;
  RenderState& r = Render;
  r.PenColorPreset = fm.SelectedCount != 1;
  if (sheets::Doc(s).PartMaking) r.PenColorPreset = false;

  const parts::OutputTarget t = parts::SurfaceTarget(s);
  const sheets::SheetView& v = sheets::View(s);
  const int zoom = std::max(1, v.ZoomDivisor);
  const sheets::SurfaceDocument& doc = sheets::Doc(s);
  const bool fullRepaint = block::BlockMode.FullRepaintFlag != 0;
  // A pass over the picture on the screen (no full repaint) finds the
  // active groups' XOR corner marks there: they come off first and go on
  // again after the elements, as a full repaint draws them over the elements.
  auto groupMarks = [s] {
    freedata::Groups& g = freedata::GroupTable;
    if (!g.Allocated()) return;
    const int last = std::min(g.HighestGroupNumber[static_cast<size_t>(s)], freedata::GroupLimit);
    for (int n = 1; n <= last; ++n) {
      const freedata::TPdata& p = g.At(n, s);
      if (p.State == 1) freeedit::DrawBoxCornerMarks(s, p.MinX, p.MinY, p.MaxX, p.MaxY, p.CornerX, p.CornerY);
    }
  };
  if (!fullRepaint) groupMarks();
  // The rectangle of the last drag ghost, for the text cull during a drag.
  int64_t gl = INT64_MAX, gt = INT64_MAX, gr = INT64_MIN, gb = INT64_MIN;
  if (ed.TextCulling && !fullRepaint)
    for (const freeinput::Point64& p : fm.GhostPoints) {
      gl = std::min(gl, p.x);
      gt = std::min(gt, p.y);
      gr = std::max(gr, p.x);
      gb = std::max(gb, p.y);
    }
  const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
  const freedata::RowView rows = st.Rows(s);
  // The rows near the window, from the surface's spatial index, walked in
  // index order. Each row left out lies wholly outside the window: all it
  // would do is turn the pen black and be culled, so a gap between two
  // visited rows is looked into only while the pen is not black, up to
  // its first such row.
  std::vector<int>& near = PassRows();
  {
    const int64_t z = zoom;
    const int64_t W = v.ClientWidth, H = v.ClientHeight;
    freedata::SheetBox box;
    box.minX = int64_t{v.OriginX} + (std::min<int64_t>(0, W) - 3) * z;
    box.maxX = int64_t{v.OriginX} + (std::max<int64_t>(0, W) + 3) * z;
    box.minY = int64_t{v.OriginY} + (std::min<int64_t>(0, H) - 3) * z;
    box.maxY = int64_t{v.OriginY} + (std::max<int64_t>(0, H) + 3) * z;
    freedata::ElementsMeeting(s, box, near);
    const int last = ed.LastPickedElement;
    if (last >= 1 && last < count) {
      auto at = std::lower_bound(near.begin(), near.end(), last);
      if (at == near.end() || *at != last) near.insert(at, last);
    }
  }
  // Walls: the last one the pass draws paints the bands of all of them. It
  // is found from the end, noting the walls behind it; the walls before it
  // are noted as the walk meets them. Every wall the pass draws, and every
  // wall whose band reaches the window, is among the rows near.
  BeginWallPass(s);
  PassListsNearWallsOnly();
  int bandWall = 0;
  std::vector<int>& tail = PassTailWalls();
  tail.clear();
  // The rows near lie spread over the store: both walks ask for a few
  // ahead, so that their memory arrives while the pass decides on these.
  constexpr std::size_t kAhead = 8;
  for (auto it = near.rbegin(); it != near.rend(); ++it) {
    const int i = *it;
    if (static_cast<std::size_t>(near.rend() - it) > kAhead && it[kAhead] < count)
      freedata::PrefetchRow(rows[it[kAhead]]);
    if (i >= count) continue;
    const freedata::FreeDataElement& e = rows[i];
    if (e.Kind != 2 || !IsLiveWall(e)) continue;
    if (PassDrawsWall(s, i)) {
      bandWall = i;
      break;
    }
    tail.push_back(i);
  }
  SetPassBandWall(bandWall);
  // An element the quick test culled leaves the window coordinates of the
  // frame unset; if it is the last one looked at, the frame runs for it
  // after the walk, so the pass ends in the state it always did.
  const QuickCull quick(s);
  int quickLast = 0;
  auto prepare = [&](int i) -> const freedata::FreeDataElement* {
    if (quick.Culls(s, i, rows[i])) {
      quickLast = i;
      return nullptr;
    }
    quickLast = 0;
    return Prepare(s, i);
  };
  auto drawOne = [&](int i, int mode) {
    quickLast = 0;
    DrawFreeElement(s, i, mode, 1);
  };
  // During a drag, a paragraph text wholly outside the last ghost.
  auto textCulled = [&](const freedata::FreeDataElement& e) {
    if (!ed.TextCulling || fullRepaint || e.Kind != 51 || e.Param5 % 10 != 0) return false;
    const int64_t x1 = ZoomDiv(int64_t{e.X1} - v.OriginX, zoom), x2 = ZoomDiv(int64_t{e.X2} - v.OriginX, zoom);
    const int64_t y1 = ZoomDiv(int64_t{e.Y1} - v.OriginY, zoom), y2 = ZoomDiv(int64_t{e.Y2} - v.OriginY, zoom);
    return x2 < gl || x1 > gr || y2 < gt || y1 > gb;
  };
  auto visit = [&](int i) {
    const freedata::FreeDataElement& e = rows[i];
    if (e.Kind == 2 && i <= bandWall && IsLiveWall(e)) {
      AddPassWall(i);
      if (i == bandWall)
        for (auto it = tail.rbegin(); it != tail.rend(); ++it) AddPassWall(*it);
    }
    if (fm.NudgePending && i == ed.LastPickedElement) return;
    if (e.State < 0) return;
    if (doc.LayerVisible[e.Layer] == 0) return;
    const int k = e.Kind;
    if (fm.ElementDrag && e.State > 0 && fm.DragMode == 1 && (k == 50 || k == 51)) {
      drawOne(i, 1);
      return;
    }
    if ((k == 50 || k == 51) && e.State > 0) {
      drawOne(i, 10);
      block::SetSheetPenColor(keptColor);
      return;
    }
    if (textCulled(e)) return;
    if (k == 3 && e.Param1 > 100000 && e.Param3 % 10 == 1) {
      if (e.State == 0) drawOne(i, 1);
      else if (e.State > 0) drawOne(i, 10);
      block::SetSheetPenColor(keptColor);
      return;
    }
    if (freedata::IsVertexChainKind(k) && e.Param1 != 1) return;
    if (i == ed.LastPickedElement) {
      drawOne(i, 10);
      return;
    }
    // The culling runs first: a culled element leaves the pen as the
    // colour and style steps around it would (black or red, solid), and
    // costs a few comparisons.
    if (e.State == 1 || e.State == 2) {
      if (rec.SheetPenColorIndex != 2) {
        parts::SetTargetPenColorIndex(2, t);
        rec.SheetPenColorIndex = 2;
      }
      const freedata::FreeDataElement* p = prepare(i);
      if (!p) return;
      if (e.LineStyle != 0) parts::SetTargetPenStyle(e.LineStyle, t);
      DrawPrepared(s, i, 2, 1, *p);
      if (e.LineStyle != 0) parts::SetTargetPenStyle(0, t);
    } else if (e.State == 0 || e.State == 10) {
      if (rec.SheetPenColorIndex != 0) {
        parts::SetTargetPenColorIndex(0, t);
        rec.SheetPenColorIndex = 0;
      }
      const freedata::FreeDataElement* p = prepare(i);
      if (!p) return;
      if (e.Color != 0) parts::SetTargetPenColorCode(e.Color, t);
      if (e.LineStyle != 0) parts::SetTargetPenStyle(e.LineStyle, t);
      DrawPrepared(s, i, 1, 1, *p);
      if (e.Color != 0) parts::SetTargetPenColorIndex(0, t);
      if (e.LineStyle != 0) parts::SetTargetPenStyle(0, t);
    }
  };
  // Whether the walk would hand row i to the frame (the rules of `visit`
  // before any drawing). Rows the index leaves out lie outside the window,
  // so for them this is also whether they would set the pen black.
  auto looked = [&](int i) {
    const freedata::FreeDataElement& e = rows[i];
    if (fm.NudgePending && i == ed.LastPickedElement) return false;
    if (e.State < 0 || doc.LayerVisible[e.Layer] == 0) return false;
    const int k = e.Kind;
    if ((k == 50 || k == 51) && e.State > 0) return true;
    if (textCulled(e)) return false;
    if (k == 3 && e.Param1 > 100000 && e.Param3 % 10 == 1) return true;
    if (freedata::IsVertexChainKind(k) && e.Param1 != 1) return false;
    return i == ed.LastPickedElement || e.State == 0 || e.State == 10 || e.State == 1 || e.State == 2;
  };

  int next = 1, lastVisited = 0;
  auto gap = [&](int from, int to) {
    if (rec.SheetPenColorIndex == 0) return;
    for (int j = from; j < to; ++j)
      if (looked(j)) {
        visit(j);
        lastVisited = j;
        return;
      }
  };
  // A drawing that wrote a row further on than its own (outside its chain
  // run) and not among those near may have moved it into the window: the
  // rest is walked whole.
  const std::vector<int>& written = st.TouchedRows(s);
  std::size_t seen = written.size();
  auto wroteAhead = [&](int i) {
    if (written.size() == seen) return false;
    const freedata::FreeDataElement& e = rows[i];
    int own = 1;
    if (freedata::IsVertexChainKind(e.Kind) && e.Param1 == 1) own = std::max(1, freedata::ChainRunLength(s, i, count));
    else if (e.Kind == 180)
      while (i + own < count && rows[i + own].Kind > 180 && rows[i + own].Kind <= 185) ++own;
    bool ahead = false;
    for (std::size_t k = seen; k < written.size(); ++k)
      ahead = ahead || (written[k] >= i + own && !std::binary_search(near.begin(), near.end(), written[k]));
    seen = written.size();
    return ahead;
  };
  for (std::size_t n = 0; n < near.size() && next < count; ++n) {
    if (n + kAhead < near.size() && near[n + kAhead] < count) freedata::PrefetchRow(rows[near[n + kAhead]]);
    const int i = near[n];
    if (i < next) continue;
    if (i >= count) break;
    gap(next, i);
    visit(i);
    lastVisited = i;
    next = i + 1;
    if (wroteAhead(i)) {
      for (; next < count; ++next) visit(next);
      lastVisited = count - 1;
    }
  }
  gap(next, count);
  // The frame's window coordinates end as the last row handed to it left
  // them: when that row lies in the last gap, it runs for it now.
  for (int j = count - 1; j > lastVisited; --j)
    if (looked(j)) {
      quickLast = j;
      break;
    }
  if (quickLast) Prepare(s, quickLast);
  EndWallPass();
  r.PenColorPreset = false;
  groupMarks();
  ed.LastPickedElement = keptLast;
  block::SetSheetPenColor(keptColor);
  block::SetSheetPenStyle(keptStyle);
  block::SetCanvasBrushStyle(7);
}

}  // namespace freerender
