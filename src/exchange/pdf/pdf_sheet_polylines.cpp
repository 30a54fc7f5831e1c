// Polylines and polygons, orthogonal and free, outlined and filled (kinds
// 6, 7, 109, 113): straight or bulged segments, rounded corners, dashes,
// line-end marks and shadow ticks.
#include "exchange/pdf/pdf_dimension.h"
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_sheet_internal.h"
#include "exchange/pdf/pdf_styled.h"
#include "free/render/render_state.h"

#include <vector>

namespace pdf::sheet {
namespace {

// Draws polylines and polygons from a run of vertex rows, which Read turns into page points for
// the other functions. PolylineBranch fills and outlines kinds 109 and 113; other kinds get a
// straight, bulged or rounded stroke and then line-end marks, and shadow ticks come last for both.
// ChainFillPath uses the same Read and RoundedPath to fill hatched chains. Settings for the whole
// chain are spread over its first three rows, and kBulge in a row's Y2 says that its X2 holds a
// bulge.
constexpr int32_t kBulge = 123456789;
constexpr int kMaxVertices = 500;

// x and y count from 0 while Element::V counts from 1, so vertex j is x[j - 1]. A rejected run
// leaves n at 0 and the vectors empty; callers test n before indexing.
struct Chain {
  int n = 0;
  bool closed = false;
  std::vector<double> x, y;
};

Chain Read(const Element& el) {
  Chain c;
  c.n = std::min(ChainLength(el.s, el.index), kMaxVertices);
  // The closing flag sits in the third row, so a chain of two vertices cannot be closed.
  c.closed = c.n >= 3 && el.V(3).Param3 == 1;
  for (int j = 1; j <= c.n; ++j) {
    c.x.push_back(PdfX(el.V(j).X1));
    c.y.push_back(PdfY(el.V(j).Y1));
  }
  return c;
}

// The arc from P to Q of vertex `from`'s bulge; the path goes on from Q.
void BulgeSegment(double px, double py, double qx, double qy, int32_t x2) {
  // The bulge is stored in thousandths and is the tangent of a quarter of the arc's angle: 1000
  // gives b = 1 and theta = 180 degrees, a half circle.
  const double b = x2 / 1000.0, theta = 4 * std::atan(b);
  // Arcs under about 15 degrees become their chord: 65 gives 0.2596 and a line, 66 gives 0.2636
  // and an arc. This also keeps a zero bulge away from the division by sin below.
  if (std::fabs(theta) < 0.26) {
    Pt(qx, qy, "l");
    return;
  }
  const double alpha = std::atan2(qy - py, qx - px);
  const double h = std::hypot(qx - px, qy - py) / 2;
  // R carries the sign of the bulge, which puts the centre on the left of the chord for a positive
  // one under a half circle and on the right for a negative one. For a chord from (0, 0) to (20,
  // 0) with b = 1, h and R are 10 and the centre is (10, 0).
  const double R = h / std::sin(theta / 2);
  const double Ri = std::fabs(Rnd(R));
  const double phi = kPi / 2 - theta / 2;
  const double cx = px + Rnd(R * std::cos(phi + alpha)), cy = py + Rnd(R * std::sin(phi + alpha));
  // The ends are passed in counterclockwise order, so a negative bulge swaps them.
  if (b > 0) PdfEllipseArcPath(1, cx - Ri, cy + Ri, cx + Ri, cy - Ri, px, py, qx, qy);
  else PdfEllipseArcPath(1, cx - Ri, cy + Ri, cx + Ri, cy - Ri, qx, qy, px, py);
  // The arc strokes its own pieces: the chain goes on from the arc's end.
  Pt(qx, qy, "m");
}

// o is the centre of the rounding; p holds four points 30 degrees apart on the quarter circle, in
// path order, so the corner is drawn as three chords.
struct Corner {
  double o[2], p[4][2];
};

// Step C's corner table; false when the corner is not a right-angle turn.
bool MatchCorner(double ax, double ay, double bx, double by, double cx, double cy, double r, Corner& k) {
  // Sine and cosine of 30 degrees times r: r = 10 gives 5 and 8.66.
  const double s = r / 2, t = r * std::sqrt(3.0) / 2;
  bool found = false;
  auto set = [&](double ox, double oy, double p0x, double p0y, double p1x, double p1y, double p2x, double p2y,
                 double p3x, double p3y) {
    k = Corner{{ox, oy}, {{p0x, p0y}, {p1x, p1y}, {p2x, p2y}, {p3x, p3y}}};
    found = true;
  };
  const bool horizontal = std::fabs(ay - by) < 1, vertical = std::fabs(ax - bx) < 1;
  // The path comes from b through the corner a to c. With b = (0, 100), a = (100, 100), c = (100,
  // 0) and r = 10 the centre is (90, 90) and the points are (90, 100), (95, 98.66), (98.66, 95)
  // and (100, 90).
  if (horizontal && ax > bx && cy < ay) { const double ox = ax - r, oy = ay - r; set(ox, oy, ox, ay, ox + s, oy + t, ox + t, oy + s, cx, oy); }
  if (horizontal && ax > bx && cy > ay) { const double ox = ax - r, oy = ay + r; set(ox, oy, ox, ay, ox + s, oy - t, ox + t, oy - s, cx, oy); }
  if (horizontal && ax < bx && cy < ay) { const double ox = ax + r, oy = ay - r; set(ox, oy, ox, ay, ox - s, oy + t, ox - t, oy + s, cx, oy); }
  if (horizontal && ax < bx && cy > ay) { const double ox = ax + r, oy = ay + r; set(ox, oy, ox, ay, ox - s, oy - t, ox - t, oy - s, cx, oy); }
  if (vertical && ay < by && cx > ax) { const double ox = ax + r, oy = ay + r; set(ox, oy, ax, oy, ox - t, oy - s, ox - s, oy - t, ox, cy); }
  if (vertical && ay < by && cx < ax) { const double ox = ax - r, oy = ay + r; set(ox, oy, ax, oy, ox + t, oy - s, ox + s, oy - t, ox, cy); }
  if (vertical && ay > by && cx > ax) { const double ox = ax + r, oy = ay - r; set(ox, oy, ax, oy, ox - t, oy + s, ox - s, oy + t, ox, cy); }
  if (vertical && ay > by && cx < ax) { const double ox = ax - r, oy = ay - r; set(ox, oy, ax, oy, ox + t, oy + s, ox + s, oy + t, ox, cy); }
  return found;
}

// The rounded path from the last vertex to the first (dash 0: path
// operators, else styled pieces); returns the running point after the
// corner at vertex 2 for the start mark.
void RoundedPath(const Element& el, const Chain& c, int dash, const char* paint, double& sx, double& sy, double r) {
  const int n = c.n;
  auto piece = [&](double x1, double y1, double x2, double y2) {
    PdfStyledLine(0, dash, x1, y1, x2, y2, 0, 0, 0, 0, kStyledSegment, el.s, el.index);
  };
  // A chain of two vertices has no corner, so its start mark takes its direction from the last
  // vertex.
  sx = c.x[n - 1], sy = c.y[n - 1];
  if (n == 2) {
    if (dash == 0) {
      Pt(c.x[1], c.y[1], "m");
      Pt(c.x[0], c.y[0], "l");
      Op(paint);
    } else {
      piece(c.x[1], c.y[1], c.x[0], c.y[0]);
    }
    return;
  }
  // The running point: it starts at the last vertex and moves to the end of each rounded corner,
  // from where the next corner is matched.
  double bx = c.x[n - 1], by = c.y[n - 1];
  if (dash == 0) Pt(bx, by, "m");
  // Runs over the inner vertices from back to front; the first and last are not rounded.
  for (int j = n - 2; j >= 1; --j) {
    const double ax = c.x[j], ay = c.y[j], cx = c.x[j - 1], cy = c.y[j - 1];
    Corner k;
    if (MatchCorner(ax, ay, bx, by, cx, cy, r, k)) {
      if (dash == 0) {
        for (auto& p : k.p) Pt(p[0], p[1], "l");
      } else {
        piece(bx, by, k.p[0][0], k.p[0][1]);
        for (int i = 0; i < 3; ++i) piece(k.p[i][0], k.p[i][1], k.p[i + 1][0], k.p[i + 1][1]);
      }
      bx = k.p[3][0], by = k.p[3][1];
    }
  }
  if (dash == 0) {
    Pt(c.x[0], c.y[0], "l");
    Op(paint);
  } else {
    piece(bx, by, c.x[0], c.y[0]);
  }
  // After the loop this is where the final straight piece into vertex 1 begins, so the start mark
  // lines up with that piece.
  sx = bx, sy = by;
}

void Ticks(const Element& el, const Chain& c) {
  const int32_t w = el.E().Param4;
  if (w <= 1) return;
  // Four vertices give three edges, or four when closed; the modulo below leads the last edge back
  // to vertex 0.
  const int segs = c.n - 1 + (c.closed ? 1 : 0);
  for (int i = 0; i < segs; ++i) {
    const int a = i, b = (i + 1) % c.n;
    const double dx = static_cast<double>(el.V(b + 1).X1) - el.V(a + 1).X1;
    const double dy = static_cast<double>(el.V(b + 1).Y1) - el.V(a + 1).Y1;
    EdgeTicks(el, w, c.x[a], c.y[a], c.x[b], c.y[b], RoundInt(std::sqrt(dx * dx + dy * dy) / 1000));
  }
}

}  // namespace

void ChainFillPath(const Element& el, int32_t radius) {
  const Chain c = Read(el);
  if (c.n < 2) return;
  if (radius == 0) {
    Pt(c.x[c.n - 1], c.y[c.n - 1], "m");
    for (int j = c.n - 2; j >= 0; --j) Pt(c.x[j], c.y[j], "l");
    // "f" closes an open outline by itself, so no line back is written.
    Op("f\n");
    return;
  }
  double sx, sy;
  RoundedPath(el, c, 0, "f\n", sx, sy, radius * PdfScale());
}

void PolylineBranch(const Element& el) {
  const freedata::FreeDataElement& h = el.E();
  if (h.Param4 == 1) return;
  const Chain c = Read(el);
  if (c.n < 2) return;
  const int n = c.n, dash = el.Dash(), k = h.Kind;
  const int32_t line = LineColour(el);
  if (k == 109 || k == 113) {
    // "b*" strokes as well as fills. For a dashed outline that stroke is white, so no solid line
    // in the line colour shows between the dashes; the colour is set again before the dashes are
    // drawn.
    if (dash == 0) StrokeAlways(line);
    else StrokeWhite();
    // The fill colour is kept in the second row, which the length test above guarantees.
    FillAlways(FillColour(el.V(2).Param3));
    if (h.Param3 == 0) {
      Pt(c.x[n - 1], c.y[n - 1], "m");
      for (int j = n - 2; j >= 0; --j) Pt(c.x[j], c.y[j], "l");
      if (c.closed) Pt(c.x[n - 1], c.y[n - 1], "l");
      Op("b*\n");
      if (dash != 0) {
        StrokeAlways(line);
        for (int j = n; j >= 2; --j) {
          PdfStyledLine(0, dash, c.x[j - 2], c.y[j - 2], c.x[j - 1], c.y[j - 1], 0, 0, 0, 0, kStyledSegment, el.s,
                        el.index);
          if (j == n && c.closed)
            PdfStyledLine(0, dash, c.x[n - 1], c.y[n - 1], c.x[0], c.y[0], 0, 0, 0, 0, kStyledSegment, el.s, el.index);
        }
      }
    } else {
      double sx, sy;
      RoundedPath(el, c, 0, "b*\n", sx, sy, h.Param3 * PdfScale());
      if (dash != 0) {
        StrokeAlways(line);
        // Second pass over the same corners, now as dashed pieces; the paint operator is not used
        // when dash is nonzero.
        RoundedPath(el, c, dash, "S\n", sx, sy, h.Param3 * PdfScale());
      }
    }
    Ticks(el, c);
    return;
  }
  // Second point of the start mark: vertex 2, unless RoundedPath replaces it with the end of the
  // last rounding.
  double startX = n >= 2 ? c.x[1] : 0, startY = n >= 2 ? c.y[1] : 0;
  if (h.Param3 == 0) {
    if (dash == 0) {
      Pt(c.x[0], c.y[0], "m");
      for (int j = 2; j <= n; ++j) {
        const freedata::FreeDataElement& prev = el.V(j - 1);
        // A bulge belongs to the edge that leaves its row, so the row before vertex j is asked.
        if (prev.Y2 == kBulge) BulgeSegment(c.x[j - 2], c.y[j - 2], c.x[j - 1], c.y[j - 1], prev.X2);
        else Pt(c.x[j - 1], c.y[j - 1], "l");
        if (j == n && c.closed) Pt(c.x[0], c.y[0], "l");
      }
      Op("S\n");
    } else {
      for (int j = 2; j <= n; ++j) {
        PdfStyledLine(0, dash, c.x[j - 2], c.y[j - 2], c.x[j - 1], c.y[j - 1], 0, 0, 0, 0,
                      k == 6 ? kStyledAxisSegment : kStyledSegment, el.s, el.index);
        if (j == n && c.closed)
          PdfStyledLine(0, dash, c.x[n - 1], c.y[n - 1], c.x[0], c.y[0], 0, 0, 0, 0, kStyledSegment, el.s, el.index);
      }
    }
  } else {
    RoundedPath(el, c, dash, "S\n", startX, startY, h.Param3 * PdfScale());
  }
  // Line-end marks: never read from a head that carries a bulge marker.
  if (h.X2 > 0 && h.Y2 > 0 && h.Y2 != kBulge) {
    const freedata::FreeDataElement& v2 = el.V(2);
    freerender::Render.FilledArrowFlag = v2.LineStyle / 100000000 == 1 ? 1 : 0;
    const double len = v2.X2 * PdfScale();
    const int mode = h.X2, code = h.Y2, half = v2.Y2;
    auto mark = [&](int m, double x1, double y1, double x2, double y2, double l) {
      PdfDimension(m, code, x1, y1, x2, y2, l, half, 1, 0, 0, 0, 0, el.s, el.index);
    };
    // Modes 1 and 2 mark the start or the end, 3 marks both. Mode 4 marks the start like mode 1
    // and passes the end with mode 4 and length 0.
    if (mode == 1 || mode == 3 || mode == 4) mark(1, c.x[0], c.y[0], startX, startY, len);
    if (mode == 2 || mode == 3) mark(2, c.x[n - 2], c.y[n - 2], c.x[n - 1], c.y[n - 1], len);
    if (mode == 4) mark(4, c.x[n - 2], c.y[n - 2], c.x[n - 1], c.y[n - 1], 0);
  }
  Ticks(el, c);
}

}  // namespace pdf::sheet
