// The overview window and its drawing routines.
#include "files/file_hooks.h"
#include "sheets/overview.h"
#include "platform/ui/canvas_screen.h"

#include "free/sheet/block_cell.h"
#include "model/block_state.h"
#include "free/block_mode/block_text.h"
#include "block/sheet_pens.h"
#include "free/sheet/sheet_repaint.h"
#include "block/target_canvases.h"

#include "sheets/long_lived_windows.h"
#include "model/block_grid.h"
#include "model/element_store.h"
#include "model/free_mode_state.h"
#include "free/feedback/rubber_band.h"
#include "free/geometry/point_figures.h"
#include "free/geometry/rotated_shapes.h"
#include "free/input/free_input.h"
#include "model/pan_state.h"
#include "sheets/sheet_controller.h"
#include "sheets/sheet_hooks.h"
#include "model/surface_state.h"
#include "model/vertex_chain.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace sheets {

using block::BlockMode;

using freeinput::Free;

namespace {

// Set by the constructor and cleared by the destructor; it does not own the window. The drawing
// routines reach it only after OverviewDrawable has tested it.
TViewer* g_viewer = nullptr;
// Upper limit on the vertices that ChainPoints collects; later vertices of a longer chain are not
// drawn.
constexpr int kMaxChain = 500;

int O(int v) { return v / kOverviewUnits; }  // sheet units to overview pixels

// The vertices of the chain that the element at index belongs to, in
// overview pixels; empty when the chain does not start inside the store.
std::vector<gdi::Point> ChainPoints(int surface, int index, const freedata::FreeDataElement& e) {
  const freedata::Store& st = freedata::FreeDataStore;
  std::vector<gdi::Point> pts;
  // Param1 is the position of the vertex within its chain, counted from 1. An element at index 12
  // with Param1 3 belongs to a chain that starts at index 10.
  const int first = index - e.Param1 + 1;
  if (first < 1 || !st.Allocated()) return pts;
  const int n = std::min(kMaxChain, freedata::ChainRunLength(surface, first, st.ElementCount[static_cast<size_t>(surface)]));
  for (int k = 0; k < n; ++k) {
    const freedata::FreeDataElement& v = st.At(surface, first + k);
    pts.push_back({O(v.X1), O(v.Y1)});
  }
  return pts;
}

// Returns null for an unallocated store or an index outside it. A valid index may still belong to
// another element, so callers that look for the third vertex also check the chain length.
const freedata::FreeDataElement* Vertex(int surface, int index) {
  const freedata::Store& st = freedata::FreeDataStore;
  return st.Allocated() && st.ValidIndex(index) ? &st.At(surface, index) : nullptr;
}

int Sign(int a, int b) { return b < a ? -1 : 1; }  // a box of no width counts as drawn to the right

void Closed(gdi::Canvas& c, std::initializer_list<gdi::Point> pts) {
  std::vector<gdi::Point> v(pts);
  c.Polygon(v);
}

// Draws a chain as straight lines, turned first if its head vertex asks for it. The head holds the
// rotation and the third vertex holds the closing flag, so the passed element serves only to find
// the start.
void Chain(gdi::Canvas& c, int surface, int kind, int index, const freedata::FreeDataElement& e) {
  std::vector<gdi::Point> pts = ChainPoints(surface, index, e);
  if (pts.empty()) return;
  const int first = index - e.Param1 + 1;
  const freedata::FreeDataElement* head = Vertex(surface, first);
  const int n = static_cast<int>(pts.size());
  if ((kind == 6 || kind == 170) && head && head->Param3 != 0 && head->Param5 != 0) {
    // Up to 500 sheet coordinates are added, so the sums are 64 bits wide. The centre is the mean
    // of the vertices, brought to overview pixels after the division by n.
    int64_t sx = 0, sy = 0;
    for (int k = 0; k < n; ++k) {
      const freedata::FreeDataElement* v = Vertex(surface, first + k);
      sx += v->X1;
      sy += v->Y1;
    }
    const int cx = static_cast<int>(sx / n / kOverviewUnits), cy = static_cast<int>(sy / n / kOverviewUnits);
    const double a = head->Param5 * M_PI / 180.0;
    for (gdi::Point& p : pts) {
      // Screen y grows downwards, so dy is flipped for the rotation and flipped back afterwards; a
      // positive angle turns counterclockwise. With centre (10, 10) and 90 degrees, the point (14,
      // 10) has dx 4 and dy 0 and goes to (10, 6).
      const double dx = p.x - cx, dy = cy - p.y;
      const int x = cx + static_cast<int>(std::nearbyint(std::cos(a) * dx - std::sin(a) * dy));
      const int y = cy - static_cast<int>(std::nearbyint(std::sin(a) * dx + std::cos(a) * dy));
      p = {x, y};
    }
  }
  c.MoveTo(pts[0].x, pts[0].y);
  for (int k = 1; k < n; ++k) c.LineTo(pts[static_cast<size_t>(k)].x, pts[static_cast<size_t>(k)].y);
  const freedata::FreeDataElement* third = Vertex(surface, first + 2);
  // The n >= 3 test keeps a shorter chain from being closed by the flag of an unrelated element
  // that follows it.
  if (third && n >= 3 && third->Param3 == 1) c.LineTo(pts[0].x, pts[0].y);
}

// Draws half a circle with the line from p to q as its diameter. For (0, 0) and (10, 0) the radius
// is 5 and the box runs from (0, -5) to (10, 5). The order of p and q decides the side on which
// the arc bulges, so callers must go round the chain in one direction.
void HalfCircle(gdi::Canvas& c, gdi::Point p, gdi::Point q) {
  const double d =
      std::sqrt(static_cast<double>(p.x - q.x) * (p.x - q.x) + static_cast<double>(p.y - q.y) * (p.y - q.y));
  const int r = static_cast<int>(std::nearbyint(d / 2));
  const int mx = (p.x + q.x) / 2, my = (p.y + q.y) / 2;
  c.Arc(mx - r, my - r, mx + r, my + r, q.x, q.y, p.x, p.y);
}

void Cloud(gdi::Canvas& c, int surface, int index, const freedata::FreeDataElement& e) {
  const std::vector<gdi::Point> pts = ChainPoints(surface, index, e);
  const int n = static_cast<int>(pts.size());
  for (int k = 1; k < n; ++k) HalfCircle(c, pts[static_cast<size_t>(k - 1)], pts[static_cast<size_t>(k)]);
  // The index equals the first vertex plus 2, the same closing flag that Chain reads. The closing
  // arc goes from the last point to the first to keep the direction of the others.
  const freedata::FreeDataElement* third = Vertex(surface, index - e.Param1 + 3);
  if (third && n >= 3 && third->Param3 == 1) HalfCircle(c, pts.back(), pts.front());
}

// The first four points form a complete cubic curve, and each further pair adds one segment. Fewer
// than four points draw nothing, and a single point left over after the pairs is ignored.
void Bezier(gdi::Canvas& c, int surface, int index, const freedata::FreeDataElement& e) {
  const std::vector<gdi::Point> pts = ChainPoints(surface, index, e);
  const int n = static_cast<int>(pts.size());
  if (n < 4) return;
  std::vector<gdi::Point> curve(pts.begin(), pts.begin() + 4);
  for (int k = 6; k <= n; k += 2) {
    const gdi::Point end = curve.back(), control = curve[curve.size() - 2];
    // The missing first control point is the previous one mirrored in the shared end point, which
    // keeps the joint smooth. End (20, 10) with control (16, 14) gives (24, 6). Six chain points
    // thus become the seven that two segments need.
    curve.push_back({2 * end.x - control.x, 2 * end.y - control.y});
    curve.push_back(pts[static_cast<size_t>(k - 2)]);
    curve.push_back(pts[static_cast<size_t>(k - 1)]);
  }
  c.PolyBezier(curve);
}

}  // namespace

// ------------------------------------------------------------ figures

void DrawViewRectOn(gdi::Canvas& c, int clientHeight, int clientWidth, int s) {
  // Draws the frame of the visible part in XOR, so a second call with the same scroll position,
  // block size and client size removes it. Callers must therefore erase before they change the
  // view.
  if (!ValidSurface(s)) return;
  const SheetView& v = View(s);
  const int b = std::max(1, v.BlockPixels);
  const int l = 2 * v.ScrollColumn, t = 2 * v.ScrollRow;
  // One block is two overview pixels. With ScrollColumn 10, a client width of 800 and 40 pixels
  // per block, the frame runs from 20 to 2 * (10 + 20) + 2 = 62.
  const int r = 2 * (v.ScrollColumn + clientWidth / b) + 2;
  const int bottom = 2 * (v.ScrollRow + clientHeight / b) - 1;
  const gdi::Pen keep = c.GetPen();
  c.SetPen(gdi::Pen{kOverviewViewColor, 1, gdi::PenStyle::Solid, gdi::PenMode::Xor});
  c.MoveTo(l, t);
  c.LineTo(r, t);
  c.LineTo(r, bottom);
  c.LineTo(l, bottom);
  c.LineTo(l, t);
  c.SetPen(keep);
}

// Mode 0 paints the cell outline in the background colour and so erases it; other modes draw it in
// colour 0. Column 7, row 3 covers the box from (14, 6) to (16, 8).
void DrawOverviewCellOn(gdi::Canvas& c, int column, int row, int mode) {
  if (column < 0 || row < 0 || column >= block::LastBlockColumn || row >= block::LastBlockRow) return;
  c.SetPen(gdi::Pen{mode == 0 ? kOverviewBackground : 0, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  c.Rectangle(2 * column, 2 * row, 2 * column + 2, 2 * row + 2);
}

// Draws one element in sheet units scaled down to overview pixels. RedrawOverviewOn passes Param1
// to Param4 as w4 to w7 and Param5 as w10, and their meaning depends on the kind. Mode 0 erases by
// drawing the same figure in the background colour, so it needs the same values as the original
// drawing.
void DrawOverviewShapeOn(gdi::Canvas& c, int s, int kind, int element, int mode, int x1, int y1, int x2, int y2,
                         int w4, int w5, int w6, int w7, int w10) {
  if (element < 1) return;
  c.SetPen(gdi::Pen{mode == 0 ? kOverviewBackground : 0, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
  c.SetBrushStyle(gdi::BrushStyle::Clear);
  const int cx = (x1 + x2) / 2, cy = (y1 + y2) / 2;  // sheet units
  // The rotated shapes draw on this canvas as the overview device, solid.
  gdi::Canvas* const keepCanvas = freegeom::OverviewCanvas;
  freegeom::OverviewCanvas = &c;
  freegeom::RotatedEdgeDashKind = 0;
  // The switch returns from many places, so a destructor puts the previous canvas back on each of
  // them. Without it the global would keep pointing to a canvas that may no longer exist.
  struct Restore {
    gdi::Canvas* keep;
    ~Restore() { freegeom::OverviewCanvas = keep; }
  } restore{keepCanvas};
  constexpr freegeom::RotatedShapeDevice kDevice = freegeom::RotatedShapeDevice::Overview;
  switch (kind) {
    case 1: case 2: case 81: case 82:
      c.MoveTo(O(x1), O(y1));
      c.LineTo(O(x2), O(y2));
      return;
    case 3: case 33: case 50: case 51: case 85: case 99: case 153:
      c.Rectangle(O(x1), O(y1), O(x2), O(y2));
      return;
    case 4: case 154:
      c.RoundRect(O(x1), O(y1), O(x2), O(y2), O(w4), O(w5));
      return;
    case 103: case 104: case 105: case 106: case 163: case 164:
      // Without rotation a plain round rectangle with the smallest corners is enough; the rotated
      // routine is used only when w10 is set.
      if (w10 == 0) c.RoundRect(O(x1), O(y1), O(x2), O(y2), 1, 1);
      else freegeom::DrawRotatedRoundRect(x1, y1, x2, y2, 0, 0, cx, cy, w10, kDevice);
      return;
    case 63: freegeom::DrawRotatedRoundRect(x1, y1, x2, y2, 0, 0, cx, cy, w10, kDevice); return;
    case 64: freegeom::DrawRotatedRoundRect(x1, y1, x2, y2, w4, w5, cx, cy, w10, kDevice); return;
    case 5:
      freegeom::DrawPointFigure(x1, y1, w6, w7, element, kDevice);
      return;
    case 10: case 20: case 21: case 34: case 35: case 110: case 111: case 120: case 121: case 122: case 123: case 152:
    case 155: case 156:
      c.Ellipse(O(x1), O(y1), O(x2), O(y2));
      return;
    case 15: case 25:
      // Both radial points on one pixel would draw the whole ellipse.
      if (O(w4) == O(w6) && O(w5) == O(w7)) return;
      c.Arc(O(x1), O(y1), O(x2), O(y2), O(w4), O(w5), O(w6), O(w7));
      return;
    case 19: case 26: case 32: case 119: case 124: case 151: case 166:
      c.Chord(O(x1), O(y1), O(x2), O(y2), O(w4), O(w5), O(w6), O(w7));
      return;
    case 22: case 23: case 160:
      c.Pie(O(x1), O(y1), O(x2), O(y2), O(w4), O(w5), O(w6), O(w7));
      return;
    case 27: case 165: freegeom::DrawRotatedEllipse(x1, y1, x2, y2, cx, cy, w10, kDevice); return;
    case 24: case 169: case 28: case 167: case 29:
      freegeom::DrawRotatedEllipticArc(x1, y1, x2, y2, w4, w5, cx, cy, w10, kDevice, kind, 0);
      return;
    case 42: {
      c.Ellipse(O(x1), O(y1), O(x2), O(y2));
      // Already in overview pixels, so hx and hy are passed on without O. Here they mark the
      // middle of the ellipse, from which the two straight sides start.
      const int hx = (x1 + x2) / 1200, hy = (y1 + y2) / 1200;
      // Values 0 and 1 run the sides horizontally to w4 and join them there; 2 and 3 run them
      // vertically to w5. Other values leave just the ellipse.
      if (w6 == 0 || w6 == 1) {
        c.MoveTo(hx, O(y2));
        c.LineTo(O(w4), O(y2));
        c.MoveTo(hx, O(y1));
        c.LineTo(O(w4), O(y1));
        c.MoveTo(O(w4), O(y1));
        c.LineTo(O(w4), O(y2));
      } else if (w6 == 2 || w6 == 3) {
        c.MoveTo(O(x1), hy);
        c.LineTo(O(x1), O(w5));
        c.MoveTo(O(x2), hy);
        c.LineTo(O(x2), O(w5));
        c.MoveTo(O(x1), O(w5));
        c.LineTo(O(x2), O(w5));
      }
      return;
    }
    case 43: case 107: Closed(c, {{O(x1), O(y1)}, {O(x2), O(y2)}, {O(w4), O(w5)}}); return;
    case 108: Closed(c, {{O(x1), O(y1)}, {O(x2), O(y2)}, {O(w4), O(w5)}, {O(w6), O(w7)}}); return;
    // The fourth corner is not stored: it is the first plus the third minus the second. Corners
    // (0, 0), (100, 0) and (130, 50) give (30, 50).
    case 44: Closed(c, {{O(x1), O(y1)}, {O(x2), O(y2)}, {O(w4), O(w5)}, {O(x1 + w4 - x2), O(y1 + w5 - y2)}}); return;
    case 45: {
      const int hx = (x1 + x2) / 1200, hy = (y1 + y2) / 1200;
      // The last digit of w6 selects an arrow with its tip at y2 or at x2; other digits draw
      // nothing. One edge of the shaft is stored and the other is mirrored in the box: with x1 0,
      // x2 100 and w4 30 it lies at 70.
      if (w6 % 10 == 0)
        Closed(c, {{O(w4), O(y1)}, {O(w4), O(w5)}, {O(x1), O(w5)}, {hx, O(y2)}, {O(x2), O(w5)},
                   {O(x1 + x2 - w4), O(w5)}, {O(x1 + x2 - w4), O(y1)}});
      else if (w6 % 10 == 1)
        Closed(c, {{O(x1), O(w5)}, {O(w4), O(w5)}, {O(w4), O(y1)}, {O(x2), hy}, {O(w4), O(y2)},
                   {O(w4), O(y1 + y2 - w5)}, {O(x1), O(y1 + y2 - w5)}});
      return;
    }
    case 46: {
      const int hx = (x1 + x2) / 1200, hy = (y1 + y2) / 1200;
      // The lower shoulders mirror w5 about the middle in pixels, so both halves have the same
      // height after rounding.
      Closed(c, {{hx, O(y1)}, {O(x2), O(w5)}, {O(x2), 2 * hy - O(w5)}, {hx, O(y2)}, {O(x1), 2 * hy - O(w5)},
                 {O(x1), O(w5)}});
      return;
    }
    case 47: {
      const int hx = (x1 + x2) / 1200, hy = (y1 + y2) / 1200;
      Closed(c, {{hx, O(y1)}, {O(x2), hy}, {hx, O(y2)}, {O(x1), hy}});
      return;
    }
    case 49: Closed(c, {{O(x1), O(y2)}, {O(w4), O(y1)}, {O(x1 + x2 - w4), O(y1)}, {O(x2), O(y2)}}); return;
    case 54: {
      // The depth d is the distance from y1 to w5, and the signs keep it pointing into the box
      // whichever way the box was drawn. For a box from (0, 0) to (100, 80) with w5 20, d is 20:
      // the front face runs from (0, 20) to (80, 80) and the back edges reach (100, 0) and (100,
      // 60).
      const int d = std::abs(y1 - w5), sx = Sign(x1, x2), sy = Sign(y1, y2);
      c.Rectangle(O(x1), O(w5), O(x2 - d * sx), O(y2));
      const gdi::Point path[5] = {{O(x1), O(w5)}, {O(x1 + d * sx), O(y1)}, {O(x2), O(y1)}, {O(x2), O(y2 - d * sy)},
                                  {O(x2 - d * sx), O(y2)}};
      c.MoveTo(path[0].x, path[0].y);
      for (int k = 1; k < 5; ++k) c.LineTo(path[k].x, path[k].y);
      c.MoveTo(O(x2 - d * sx), O(w5));
      c.LineTo(O(x2), O(y1));
      return;
    }
    case 60: freegeom::DrawRotatedCylinder(x1, y1, x2, y2, w4, w5, cx, cy, w6, w10, kDevice); return;
    case 61: freegeom::DrawRotatedCuboid(x1, y1, x2, y2, w5, cx, cy, w10, kDevice); return;
    case 65: freegeom::DrawRotatedArrow(x1, y1, x2, y2, w4, w5, w6, cx, cy, w10, kDevice); return;
    case 66: freegeom::DrawRotatedHexagon(x1, y1, x2, y2, w5, cx, cy, w10, kDevice); return;
    case 67: freegeom::DrawRotatedRhombus(x1, y1, x2, y2, cx, cy, w10, kDevice); return;
    case 68:
      // The centre lies halfway between the first and third corners, which are opposite each
      // other; cx and cy would give the middle of one side.
      freegeom::DrawRotatedParallelogram(x1, y1, x2, y2, w4, w5, (x1 + w4) / 2, (y1 + w5) / 2, w10, kDevice);
      return;
    case 69: freegeom::DrawRotatedTrapezoid(x1, y1, x2, y2, w4, cx, cy, w10, kDevice); return;
    default: break;
  }
  // Kinds not handled above draw nothing unless they are vertex chains. A chain takes its points
  // from the store and not from the passed coordinates, so erasing one with mode 0 works only
  // while its elements are still there unchanged.
  if (!freedata::IsVertexChainKind(kind)) return;
  const freedata::FreeDataElement* e = Vertex(s, element);
  if (!e) return;
  if (kind == 9 || kind == 159) Cloud(c, s, element, *e);
  else if (kind == 12 || kind == 171) Bezier(c, s, element, *e);
  else Chain(c, s, kind, element, *e);
}

// Rebuilds the whole picture in a fixed order: background, block cells of all levels, elements,
// view frame. The frame comes last because it is XOR and must be drawn exactly once over the
// finished picture, or the next erase would leave a frame behind.
void RedrawOverviewOn(gdi::Canvas& c, int s, int clientWidth, int clientHeight) {
  if (!ValidSurface(s)) return;
  c.SetPen(gdi::Pen{kOverviewBackground, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
  c.SetBrushColor(kOverviewBackground);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  c.Rectangle(0, 0, clientWidth, clientHeight);
  const block::Grid& g = block::BlockGrid();
  c.SetPen(gdi::Pen{0, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
  for (int level = 0; level < block::kLevels; ++level)
    for (int row = 0; row <= block::LastBlockRow; ++row)
      for (int col = 0; col <= block::LastBlockColumn; ++col)
        if (g.cells[static_cast<size_t>(s)][static_cast<size_t>(level)][static_cast<size_t>(row)]
                   [static_cast<size_t>(col)]
                       .Part != 0)
          c.Rectangle(2 * col, 2 * row, 2 * col + 2, 2 * row + 2);
  const freedata::Store& st = freedata::FreeDataStore;
  if (st.Allocated()) {
    const SurfaceDocument& d = Doc(s);
    // ElementCount is an exclusive end, and the limit keeps the loop inside the store. Elements
    // are counted from 1, so index 0 is skipped.
    const int count = std::min(st.ElementCount[static_cast<size_t>(s)], st.MaxFreeData + 1);
    for (int i = 1; i < count; ++i) {
      const freedata::FreeDataElement& e = st.At(s, i);
      if (e.Deleted() || !d.LayerVisible[e.Layer]) continue;
      // Any vertex leads to the whole chain, so only the first one draws it. Otherwise a chain of
      // five vertices would be drawn five times.
      if (freedata::IsVertexChainKind(e.Kind) && e.Param1 != 1) continue;
      DrawOverviewShapeOn(c, s, e.Kind, i, 1, e.X1, e.Y1, e.X2, e.Y2, e.Param1, e.Param2, e.Param3, e.Param4, e.Param5);
    }
  }
  DrawViewRectOn(c, View(s).ClientHeight, View(s).ClientWidth, s);
}

// ------------------------------------------------------------ routines

TViewer* Viewer() { return g_viewer; }

// The visibility test is needed besides OverviewShown, because closing the window hides it without
// clearing that flag.
bool OverviewDrawable() { return Ctl.OverviewShown && g_viewer && g_viewer->isVisible(); }

// Draws into the stored image and then asks Qt for a repaint. The screen changes later, when
// paintEvent copies the image.
void RedrawOverview() {
  if (!OverviewDrawable() || !ValidSurface(Surfaces.CurrentSurface)) return;
  RedrawOverviewOn(g_viewer->Canvas(), Surfaces.CurrentSurface, g_viewer->ClientWidth(), g_viewer->ClientHeight());
  g_viewer->update();
}

// This wipes the view frame too, so the next DrawOverviewViewRect shows a frame instead of
// removing one.
void ClearOverview() {
  if (!OverviewDrawable() || !ValidSurface(Surfaces.CurrentSurface)) return;
  gdi::Canvas& c = g_viewer->Canvas();
  c.SetPen(gdi::Pen{kOverviewBackground, 1, gdi::PenStyle::Solid, gdi::PenMode::Copy});
  c.SetBrushColor(kOverviewBackground);
  c.SetBrushStyle(gdi::BrushStyle::Solid);
  c.Rectangle(0, 0, g_viewer->ClientWidth(), g_viewer->ClientHeight());
  g_viewer->update();
}

void DrawOverviewCell(int column, int row, int mode) {
  if (!OverviewDrawable() || !ValidSurface(Surfaces.CurrentSurface)) return;
  DrawOverviewCellOn(g_viewer->Canvas(), column, row, mode);
  g_viewer->update();
}

void DrawOverviewShape(int kind, int element, int mode, int x1, int y1, int x2, int y2, int w4, int w5, int w6, int w7,
                       int w10) {
  if (!OverviewDrawable() || !ValidSurface(Surfaces.CurrentSurface)) return;
  DrawOverviewShapeOn(g_viewer->Canvas(), Surfaces.CurrentSurface, kind, element, mode, x1, y1, x2, y2, w4, w5, w6, w7,
                      w10);
  g_viewer->update();
}

// Toggles the frame: MoveViewTo calls it once with the old scroll position and once with the new.
void DrawOverviewViewRect(int clientHeight, int clientWidth, int surface) {
  if (!OverviewDrawable() || !ValidSurface(surface)) return;
  DrawViewRectOn(g_viewer->Canvas(), clientHeight, clientWidth, surface);
  g_viewer->update();
}

// ------------------------------------------------------------ window

TViewer::TViewer(QWidget* parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  g_viewer = this;
  setObjectName(QStringLiteral("Viewer"));
  setWindowTitle(QStringLiteral("View"));
  setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // paintEvent fills the whole exposed area from the image, so Qt need not clear the background
  // first, which avoids flicker.
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  setMinimumSize(100, 70);
  setMaximumSize(400, 280);
  setFocusPolicy(Qt::StrongFocus);
  resize(170, 132);
  clientWidth_ = width();
  clientHeight_ = height();
  // Must exist before the first resize or paint event, since both handlers use canvas_ without a
  // test. Qt holds back the resize event of a hidden window until it is shown.
  canvas_ = std::make_unique<gdi::ImageCanvas>(clientWidth_, clientHeight_, kOverviewBackground);
  plat::ui::FollowCanvas(this, [this] { return canvas_.get(); });
}

TViewer::~TViewer() {
  // The test keeps an old window from clearing the pointer when a newer one has already registered
  // itself.
  if (g_viewer == this) g_viewer = nullptr;
}

void TViewer::FormShow() {
  // Has to be set before showEvent calls FormPaint, as RedrawOverview does nothing while the flag
  // is off.
  Ctl.OverviewShown = true;
  raise();
}

void TViewer::FormClose() { hide(); }

void TViewer::FormResize() {
  clientWidth_ = width();
  clientHeight_ = height();
}

// Called after a resize or a show, not from paintEvent: RedrawOverview requests an update, so
// calling it there would schedule one repaint after another.
void TViewer::FormPaint() {
  clientWidth_ = width();
  clientHeight_ = height();
  RedrawOverview();
}

void TViewer::FormKeyDown(int key) {
  static const int kCodes[4] = {12, 14, 11, 13};  // left, up, right, down
  // Keys 37 to 40 index the table from 0, so 38 (up) selects kCodes[1], which is 14. Other keys
  // are ignored.
  if (key >= 37 && key <= 40) ScrollSheet(Surfaces.CurrentSurface, kCodes[key - 37]);
}

// Puts the block under the pointer at the top left of the view. The first frame call erases with
// the old scroll values and therefore must come before they change; the last one draws with the
// new values.
void TViewer::MoveViewTo(int s, int x, int y, bool) {
  SheetView& v = View(s);
  DrawOverviewViewRect(v.ClientHeight, v.ClientWidth, s);
  // The view stays on the sheet, from a press as from a drag.
  v.ScrollColumn = std::clamp(x / 2, 0, block::LastBlockColumn);
  v.ScrollRow = std::clamp(y / 2, 0, block::LastBlockRow);
  // The scroll position is a whole number of blocks, so both fractions come out as 0. Column 25
  // with divisor 10 and 60 pixels per block gives OriginX 15000, then 1500, and 1500 % 60 is 0.
  v.OriginX = v.ScrollColumn * v.ZoomDivisor * v.BlockPixels;
  v.OriginY = v.ScrollRow * v.ZoomDivisor * v.BlockPixels;
  v.OriginFracX = (v.OriginX / v.ZoomDivisor) % v.BlockPixels;
  v.OriginFracY = (v.OriginY / v.ZoomDivisor) % v.BlockPixels;
  DrawOverviewViewRect(v.ClientHeight, v.ClientWidth, s);
  // Tells the next Block Mode mouse move that the view has changed, so that its feedback does not
  // try to erase a frame at the old place.
  BlockMode.ViewMoved = 1;
  BlockMode.RegionFrameSuppressed = true;
}

void TViewer::FormMouseDown(int button, int x, int y) {
  const int s = Surfaces.CurrentSurface;
  // The right button is ignored here and in FormMouseUp, so pressing it during a drag neither
  // moves the view nor ends the drag.
  if (button == kButtonRight || !ValidSurface(s)) return;
  if (freeinput::FreeModeFlag && freeinput::FreeToolCode == 0 && !Free.ElementEdit && Free.SelectedCount == 0)
    freeinput::CancelFreeModeOperation(s);
  MoveViewTo(s, x, y, true);
  RepaintSurface(s);
  block::Caret.CaretShown = 0;
  // During a construction the rubber band is drawn again from the stored feedback points, after
  // the sheet has been repainted at its new position.
  if (Free.InputStep > 0)
    freefeedback::DrawConstructionRubberBand(s, Free.Feedback[0], Free.Feedback[1], Free.Feedback[2], Free.Feedback[3]);
  dragging_ = true;
  // While this is set, SheetMouseMove makes no automatic switch between Block Mode and Free Mode.
  // FormMouseUp clears it.
  BlockMode.PanMode = true;
  if (s == 1 && OverviewHook.ShowPanningPanels) OverviewHook.ShowPanningPanels(false);
  // Taken after the repaint, so the image shows the new view. The pan routines get sheet units,
  // hence the scaling of the overview pixels.
  GrabPanImage(s, x * kOverviewUnits, y * kOverviewUnits);
}

void TViewer::FormMouseMove(int x, int y) {
  const int s = Surfaces.CurrentSurface;
  freeinput::ClearSheetHint(s);
  if (!dragging_ || !ValidSurface(s)) return;
  MoveViewTo(s, x, y, true);
  // Draw first, then grab at the same point, so that the next move continues from the position
  // reached now.
  DrawPanImage(s, x * kOverviewUnits, y * kOverviewUnits);
  GrabPanImage(s, x * kOverviewUnits, y * kOverviewUnits);
  block::RepaintVisibleBlocks(s);
  block::Caret.CaretShown = 0;
}

void TViewer::FormMouseUp(int button, int, int) {
  if (button == kButtonRight) return;
  // The drag state and PanMode are cleared before the final repaint, which brings the sheet up to
  // date after the pan image is released.
  dragging_ = false;
  ReleasePanImage();
  BlockMode.PanMode = false;
  const int s = Surfaces.CurrentSurface;
  if (s == 1 && OverviewHook.ShowPanningPanels) OverviewHook.ShowPanningPanels(true);
  RepaintSurface(s);
}

void TViewer::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  // Only the exposed part is copied, with the same rectangle in image and window, so the image
  // must be as large as the window; resizeEvent sees to that.
  p.drawImage(e->rect().topLeft(), canvas_->Image(), e->rect());
}

void TViewer::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The image gets its new size before FormPaint draws, or the redraw would still go to the old
  // area.
  canvas_->Resize(width(), height(), kOverviewBackground);
  FormResize();
  FormPaint();
}

void TViewer::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  FormShow();
  FormPaint();
}

void TViewer::closeEvent(QCloseEvent* e) {
  FormClose();
  // Ignoring the event stops Qt from closing the window itself. It is only hidden, and the object
  // and its image stay ready for the next show.
  e->ignore();
}

void TViewer::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Left: FormKeyDown(37); break;
    case Qt::Key_Up: FormKeyDown(38); break;
    case Qt::Key_Right: FormKeyDown(39); break;
    case Qt::Key_Down: FormKeyDown(40); break;
    // Unhandled keys go to the base class and return at once, so they are not accepted here and
    // can reach the parent.
    default: QWidget::keyPressEvent(e); return;
  }
  e->accept();
}

namespace {
// Buttons other than right and middle count as the left one, so an extra mouse button also moves
// the view.
int ButtonOf(Qt::MouseButton b) {
  return b == Qt::RightButton ? kButtonRight : b == Qt::MiddleButton ? kButtonMiddle : kButtonLeft;
}
}  // namespace

void TViewer::mousePressEvent(QMouseEvent* e) {
  // Qt gives a fractional position; toPoint rounds it to the nearest whole pixel before the
  // division into blocks.
  const QPoint p = e->position().toPoint();
  FormMouseDown(ButtonOf(e->button()), p.x(), p.y());
}

void TViewer::mouseMoveEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  FormMouseMove(p.x(), p.y());
}

void TViewer::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  FormMouseUp(ButtonOf(e->button()), p.x(), p.y());
}

}  // namespace sheets
