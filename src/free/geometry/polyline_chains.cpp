#include "free/geometry/polyline_chains.h"

#include "model/element_store.h"
#include "free/geometry/geometry_helpers.h"
#include "free/dims/dimension_painter.h"
#include "free/render/render_state.h"
#include "free/render/styled_line.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "platform/canvas.h"
#include "model/surface_state.h"
#include "model/vertex_chain.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace freegeom {

namespace {

using gdi::Point;

// The vertices of a chain in device coordinates: vertex m (0..n-1) is
// element first + m.
struct Chain {
  const freedata::FreeDataElement* head = nullptr;
  int first = 0;
  int n = 0;  // vertices that are really in the store
  bool closed = false;
};

// The chain that starts at `element`, its count clamped to the counted
// elements of the slot; n = 0 when the element is not a chain's vertex 1.
Chain ChainAt(int surface, int element) {
  Chain ch;
  const freedata::Store& st = freedata::FreeDataStore;
  if (!sheets::ValidSurface(surface) || !st.Allocated() || element < 1 || !st.ValidIndex(element)) return ch;
  const freedata::FreeDataElement& h = st.At(surface, element);
  if (h.Param1 != 1) return ch;
  ch.head = &h;
  ch.first = element;
  ch.n = freedata::ChainRunLength(surface, element, st.ElementCount[static_cast<size_t>(surface)]);
  if (ch.n >= 2) {
    const freedata::FreeDataElement& last = st.At(surface, element + ch.n - 1);
    ch.closed = last.X1 == h.X1 && last.Y1 == h.Y1;
  }
  return ch;
}

const freedata::FreeDataElement& Vertex(int surface, const Chain& ch, int m) {
  return freedata::FreeDataStore.At(surface, ch.first + m);
}

int Sign(int64_t v) { return v > 0 ? 1 : v < 0 ? -1 : 0; }

// What the walk asks of the drawing: a move to the start, a straight
// segment from s to e, a rounded corner of centre c from e to t, traced
// from angle a to angle b (degrees, counter-clockwise with y up).
struct ChainSink {
  std::function<void(Point s)> move;
  std::function<void(Point s, Point e)> segment;
  std::function<void(Point c, int r, Point e, Point t, int a, int b)> corner;
};

// The walk shared by both routines: rounded right-angle turns, straight
// joints elsewhere.
void WalkChain(int n, bool closed, int r, const std::function<Point(int)>& P, const ChainSink& sink) {
  if (n < 1) return;
  Point s = P(0);
  if (closed && n >= 2) {
    const Point p0 = P(0), p1 = P(1);
    if (p1.y == p0.y && p1.x > p0.x) s.x += r;
    else if (p1.y == p0.y && p1.x < p0.x) s.x -= r;
    else if (p1.x == p0.x && p1.y > p0.y) s.y += r;
    else if (p1.x == p0.x && p1.y < p0.y) s.y -= r;
  }
  sink.move(s);
  for (int m = 1; m <= n - 1; ++m) {
    const Point v = P(m - 1), p = P(m);
    const bool hasNext = m < n - 1 || closed;
    const Point q = !hasNext ? p : m < n - 1 ? P(m + 1) : P(1);
    const bool horizontal = v.y == p.y && v.x != p.x;
    const bool vertical = v.x == p.x && v.y != p.y;
    const bool rounded = hasNext && ((horizontal && q.y != p.y) || (vertical && q.x != p.x));
    if (!rounded) {
      sink.segment(s, p);
      // A collinear joint keeps the segment's start, so that a dashed
      // line runs on through it; any other joint starts the next segment.
      const bool collinear = hasNext && ((horizontal && q.y == p.y) || (vertical && q.x == p.x));
      if (!collinear) s = p;
      continue;
    }
    // u along the incoming segment, w from p toward q along the other axis.
    const int ux = horizontal ? Sign(int64_t{p.x} - v.x) : 0, uy = vertical ? Sign(int64_t{p.y} - v.y) : 0;
    const int wx = vertical ? Sign(int64_t{q.x} - p.x) : 0, wy = horizontal ? Sign(int64_t{q.y} - p.y) : 0;
    const Point e{p.x - r * ux, p.y - r * uy};
    const Point c{e.x + r * wx, e.y + r * wy};
    const Point t{p.x + r * wx, p.y + r * wy};
    int a = 0, b = 0;
    if (ux == 1) a = wy > 0 ? 90 : -90, b = 0;
    else if (ux == -1) a = wy > 0 ? 90 : -90, b = wy > 0 ? 180 : -180;
    else if (uy == 1) a = wx > 0 ? -180 : 0, b = -90;
    else a = wx > 0 ? 180 : 0, b = 90;
    sink.segment(s, e);
    sink.corner(c, r, e, t, a, b);
    s = t;
  }
}

// The points of a rounded corner: every angle divisible by 5 from a to b.
template <class Out>
void TraceCorner(Point c, int r, int a, int b, Out out) {
  const int step = b >= a ? 1 : -1;
  for (int k = a;; k += step) {
    if (k % 5 == 0) {
      const double rad = k * M_PI / 180.0;
      out(Point{Clamp32(int64_t{c.x} + RoundToInt(std::cos(rad) * r)),
                 Clamp32(int64_t{c.y} - RoundToInt(std::sin(rad) * r))});
    }
    if (k == b) break;
  }
}

// One arrowhead through the dimension painter, on the segment from `from`
// to `to`.
void ChainArrowhead(int device, Point from, Point to, int end, int shape, int length, int angle) {
  freedims::PaintDimension(device, from.x, from.y, to.x, to.y, end, shape, length, angle, 1, 0, 0, 0, 0);
}

// Arrowheads of arrow kinds 1..4 of the first vertex, at the device
// positions of vertices 0, 1, n - 2 and n - 1.
void Arrowheads(int device, int surface, const Chain& ch, const std::function<Point(int)>& A, int length) {
  const int kind = ch.head->X2;
  if (kind < 1 || kind > 4 || ch.n < 2) return;
  const int shape = ch.head->Y2;
  const freedata::FreeDataElement& second = Vertex(surface, ch, 1);
  const int angle = second.Y2;
  // Solid or open heads, as the arrow page set them in the second vertex.
  freerender::Render.FilledArrowFlag = second.LineStyle / 100000000 == 1 ? 1 : 0;
  if (kind == 1 || kind == 3 || kind == 4) ChainArrowhead(device, A(0), A(1), 1, shape, length, angle);
  if (kind == 2 || kind == 3) ChainArrowhead(device, A(ch.n - 2), A(ch.n - 1), 2, shape, length, angle);
  if (kind == 4) ChainArrowhead(device, A(ch.n - 2), A(ch.n - 1), 4, shape, 0, angle);
}

int Zoom(int surface) { return std::max(1, sheets::View(surface).ZoomDivisor); }

}  // namespace

void DrawPolylineChain(int surface, int element) {
  const Chain ch = ChainAt(surface, element);
  if (ch.n < 1) return;
  gdi::Canvas* canvas = parts::TargetCanvases.Sheet[static_cast<size_t>(surface)];
  if (!canvas) return;
  gdi::Canvas& cv = *canvas;
  auto P = [&](int m) {
    const freedata::FreeDataElement& v = Vertex(surface, ch, m);
    return Point{WorldToWindowX(surface, v.X1), WorldToWindowY(surface, v.Y1)};
  };
  const int r = ch.head->Param3 / Zoom(surface);
  const int dash = ch.head->LineStyle % 10;
  const bool solid = dash == 0 || ch.head->Kind == 157 || ch.head->Kind == 170;
  ChainSink sink;
  sink.move = [&](Point s) { cv.MoveTo(s.x, s.y); };
  if (solid) {
    sink.segment = [&](Point, Point e) { cv.LineTo(e.x, e.y); };
    sink.corner = [&](Point c, int rr, Point, Point, int a, int b) {
      TraceCorner(c, rr, a, b, [&](Point p) { cv.LineTo(p.x, p.y); });
    };
  } else {
    sink.segment = [&](Point s, Point e) { freerender::DrawStyledLine(s.x, s.y, e.x, e.y, 0, 0, 0, 0, 0, dash, freerender::kAxisLine); };
    sink.corner = [&](Point c, int rr, Point e, Point t, int a, int b) {
      const Point f = b > a ? e : t, g = b > a ? t : e;
      freerender::DrawStyledLine(c.x - rr, c.y - rr, c.x + rr, c.y + rr, f.x, f.y, g.x, g.y, 0, dash, freerender::kEllipseArc);
      cv.MoveTo(t.x, t.y);
    };
  }
  WalkChain(ch.n, ch.closed, r, P, sink);
  Arrowheads(surface, surface, ch, P, Vertex(surface, ch, std::min(1, ch.n - 1)).X2);
}

void DrawRotatedPolylineChain(ChainDevice device, int surface, int element, int angle, int32_t cx, int32_t cy,
                              int32_t radius) {
  const Chain ch = ChainAt(surface, element);
  if (ch.n < 1) return;
  const int code = static_cast<int>(device);
  gdi::Canvas* canvas = nullptr;
  parts::TargetCanvasTable& targets = parts::TargetCanvases;
  if (code >= 1 && code <= 4) canvas = targets.Sheet[static_cast<size_t>(code)];
  else if (device == ChainDevice::Printer) canvas = targets.Printer;
  else if (device == ChainDevice::PrintPreview) canvas = targets.PrintView;
  else if (device == ChainDevice::Metafile) canvas = targets.Metafile;
  if (!canvas) return;
  gdi::Canvas& cv = *canvas;

  const parts::PrintMappingState& pm = parts::PrintMapping;
  const int64_t ratio = sheets::Doc(surface).PrintRatio;
  const freedata::FreeDataElement& second = Vertex(surface, ch, std::min(1, ch.n - 1));
  int64_t mcx = cx, mcy = cy, r = radius != kOwnCornerRadius ? radius : ch.head->Param3, length = second.X2;
  std::function<Point(int32_t, int32_t)> map;
  if (device == ChainDevice::Printer) {
    map = [&](int32_t x, int32_t y) { return Point{WorldToPrinterX(surface, x), WorldToPrinterY(surface, y)}; };
    mcx = int64_t{cx} * ratio / 100 * pm.PrinterFactorX / 10000;
    mcy = int64_t{cy} * ratio / 100 * pm.PrinterFactorY / 10000;
    r = r * ratio / 100 * pm.PrinterFactorX / 10000;
    length = length * ratio / 100 * pm.PrinterFactorX / 10000;
  } else if (device == ChainDevice::PrintPreview) {
    map = [&](int32_t x, int32_t y) { return Point{WorldToPreviewX(surface, x), WorldToPreviewY(surface, y)}; };
    mcx = int64_t{cx} * ratio * 10 / 10000 * pm.PreviewFactorX / 10000 + pm.PreviewOffsetX;
    mcy = int64_t{cy} * ratio * 10 / 10000 * pm.PreviewFactorY / 10000 + pm.PreviewOffsetY;
    r = r * ratio * 10 / 10000 * pm.PreviewFactorX / 10000;
    length = length * ratio * 10 / 10000 * pm.PreviewFactorX / 10000;
  } else if (device == ChainDevice::Metafile) {
    map = [](int32_t x, int32_t y) { return Point{x, y}; };
  } else {
    // Sheet windows convert with the view origin, as the window transform does.
    map = [&](int32_t x, int32_t y) { return Point{WorldToWindowX(code, x), WorldToWindowY(code, y)}; };
    mcx = WorldToWindowX(code, cx);
    mcy = WorldToWindowY(code, cy);
    r = r / Zoom(code);
  }
  const int32_t ccx = Clamp32(mcx), ccy = Clamp32(mcy);
  const double a = angle * M_PI / 180.0;
  const MetafileChainPlacement mp = MetafileChain;
  auto emitted = [&](Point p) {
    Point t{RotatePointX(p.x, p.y, ccx, ccy, a), RotatePointY(p.x, p.y, ccx, ccy, a)};
    if (device == ChainDevice::Metafile)
      t = {Clamp32((int64_t{t.x} - mp.MinX) * mp.Percent / 100), Clamp32((int64_t{t.y} - mp.MinY) * mp.Percent / 100)};
    return t;
  };
  auto P = [&](int m) {
    const freedata::FreeDataElement& v = Vertex(surface, ch, m);
    return map(v.X1, v.Y1);
  };
  ChainSink sink;
  sink.move = [&](Point s) {
    const Point t = emitted(s);
    cv.MoveTo(t.x, t.y);
  };
  sink.segment = [&](Point, Point e) {
    const Point t = emitted(e);
    cv.LineTo(t.x, t.y);
  };
  sink.corner = [&](Point c, int rr, Point, Point, int from, int to) {
    TraceCorner(c, rr, from, to, [&](Point p) {
      const Point t = emitted(p);
      cv.LineTo(t.x, t.y);
    });
  };
  WalkChain(ch.n, ch.closed, Clamp32(r), P, sink);
  if (device == ChainDevice::Metafile) return;
  auto A = [&](int m) { return emitted(P(m)); };
  Arrowheads(code >= 1 && code <= 4 ? surface : code, surface, ch, A, Clamp32(length));
}

}  // namespace freegeom
