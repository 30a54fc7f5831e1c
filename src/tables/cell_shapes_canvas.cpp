// Cell background shapes on the canvas targets: sheet windows, the
// cell-format preview image, printer, print preview and metafile. Closed
// figures are one polygon, rectangle or rounded rectangle; figures of arcs
// and lines are filled through a path of several figures (each arc a figure
// of its own, closed along its chord, even-odd) and stroked from a list of
// their own.
#include "tables/cell_shape_frame.h"
#include "tables/gradient.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <span>
#include <utility>
#include <vector>

namespace tables::shapes {

namespace {

// An arc of a fill outline: the canvas arc's figure, closed along its chord,
// built as a polygon whose chord runs exactly from P to Q, so that it meets
// the straight figures beside it without a seam. The ellipse is the canvas
// arc's (right and bottom box edges just outside), sampled every 2 pixels.
void FillArc(gdi::Canvas& c, int l, int t, int r, int b, int px, int py, int qx, int qy) {
  // The box corners may arrive in either order: CornerArcShape passes R + r as the left edge for
  // code 19 in a portrait cell.
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // The right and bottom edges are exclusive: a box from 0 to 11 has its centre at 5 and a radius
  // of 5, and so reaches pixels 0 to 10.
  const double cx = (l + r - 1) / 2.0, cy = (t + b - 1) / 2.0, rx = (r - 1 - l) / 2.0, ry = (b - 1 - t) / 2.0;
  constexpr double kTwoPi = 2 * std::numbers::pi;
  auto wrap = [&](double a) {
    a = std::fmod(a, kTwoPi);
    return a < 0 ? a + kTwoPi : a;
  };
  // Canvas y grows downwards, so it is negated to make angles grow counterclockwise on screen. A
  // point on the centre has no direction and counts as angle 0.
  auto dir = [&](int x, int y) { return x == cx && y == cy ? 0.0 : std::atan2(-(y - cy), x - cx); };
  // Turns the direction of a point into the ellipse's parameter. Parameter t lies at (rx cos t, ry
  // sin t), so off the axes the two angles differ unless the radii are equal; the crossed factors
  // undo that stretching.
  auto par = [&](double d) { return std::atan2(rx * std::sin(d), ry * std::cos(d)); };
  const double ds = dir(px, py), de = dir(qx, qy);
  const double p0 = wrap(par(ds));
  // The sweep goes counterclockwise from P to Q, so swapping the two points selects the other part
  // of the ellipse.
  double sweep = wrap(par(de) - par(ds));
  // Two points in the same direction mean the whole ellipse rather than an empty arc.
  if (sweep == 0) sweep = kTwoPi;
  // The arc length is about the sweep times the larger radius: a quarter circle of radius 100
  // gives 157 pixels and 78 steps. The lower limit keeps tiny arcs curved, the upper one bounds
  // the point list.
  const int steps = std::clamp(static_cast<int>(sweep * std::max(rx, ry) / 2), 4, 4096);
  // P and Q themselves become the first and last points, not their projections on the ellipse,
  // because the neighbouring figures use exactly these coordinates.
  std::vector<gdi::Point> pts{{px, py}};
  for (int k = 1; k < steps; ++k) {
    const double a = p0 + sweep * k / steps;
    const gdi::Point q{static_cast<int>(std::lround(cx + rx * std::cos(a))),
                       static_cast<int>(std::lround(cy - ry * std::sin(a)))};
    if (!(q.x == pts.back().x && q.y == pts.back().y)) pts.push_back(q);
  }
  pts.push_back({qx, qy});
  c.Polygon(pts);
}

// The arc of an outline: stroked on the canvas, or a fill figure.
void OutlineArc(gdi::Canvas& c, bool fill, int l, int t, int r, int b, int px, int py, int qx, int qy) {
  if (fill) FillArc(c, l, t, r, b, px, py, qx, qy);
  else c.Arc(l, t, r, b, px, py, qx, qy);
}

struct Gbox {
  int l, t, r, b;
};

Gbox CellBox(const ShapeFrame& f) { return {f.L, f.T, f.R, f.B}; }

// Closed-outline figures: the figure fills and strokes; with a ramp the open
// path records it, the ramp fills it, and it is drawn again as an outline.
template <typename Figure>
void Closed(const ShapeFrame& f, Gbox box, Figure figure) {
  // Without a ramp this one call fills and strokes with the brush and pen already set. With a ramp
  // it is recorded in the path that DrawCellShape opened. f.painted is not consulted, so the ramp
  // is filled even for a cell without a shape colour, unlike in PathOutline.
  figure(*f.canvas);
  if (f.g > 0) {
    FillCellGradient(f.g, f.target, f.table, f.column, f.row, box.l, box.t, box.r, box.b);
    figure(*f.canvas);
  }
}

void ClosedPolygon(const ShapeFrame& f, std::span<const gdi::Point> pts, Gbox box) {
  Closed(f, box, [&](gdi::Canvas& c) { c.Polygon(pts); });
}

// Path-outline figures: filled through a path when painted, then stroked.
// The outline is called with fill true for the path, false for the stroke.
template <typename Outline>
void PathOutline(const ShapeFrame& f, Gbox box, Outline outline) {
  gdi::Canvas& c = *f.canvas;
  // The fill needs an outline of its own because the visible stroke may be open, and because it
  // must leave out the chords between arcs and straight parts.
  if (f.painted) {
    if (f.g > 0) {
      outline(c, true);
      FillCellGradient(f.g, f.target, f.table, f.column, f.row, box.l, box.t, box.r, box.b);
    } else {
      c.BeginPath();
      outline(c, true);
      c.CloseFigure();
      c.EndPath();
      c.FillPath();
    }
  } else if (c.PathOpen()) {
    // A ramp without a paint colour outlines only; the path is dropped.
    c.AbortPath();
  }
  // The stroke comes last so that the fill cannot cover the inner half of the line.
  outline(c, false);
}

// A five-cornered tag: code 1 points left, or up in a portrait cell, and code 2 right or down. For
// a 400 by 100 cell at (0, 0) with s = 20, a is 50 and code 1 gives (20, 0), (400, 0), (400, 100),
// (20, 100) and the tip (0, 50).
void Shape1And2(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s, a = f.a;
  std::array<gdi::Point, 5> p;
  if (f.code == 1) {
    if (!f.portrait) p = {{{L + s, T}, {R, T}, {R, B}, {L + s, B}, {L, T + a}}};
    else p = {{{L, T + s}, {L, B}, {R, B}, {R, T + s}, {L + a, T}}};
  } else {
    if (!f.portrait) p = {{{L, T}, {R - s, T}, {R, T + a}, {R - s, B}, {L, B}}};
    else p = {{{L, T}, {L, B - s}, {R - a, B}, {R, B - s}, {R, T}}};
  }
  ClosedPolygon(f, p, CellBox(f));
}

void Shape3And4(const ShapeFrame& f) {
  int L = f.L, R = f.R;
  const int T = f.T, B = f.B, s = f.s, a = f.a;
  if (f.target == 5) {  // the preview keeps the point inside the image
    if (f.code == 3) L += s;
    else R -= s;
  }
  std::array<gdi::Point, 6> p;
  Gbox box{L, T, R, B};
  if (f.code == 3) {
    // Code 3 has its tip s outside the left or top edge and a notch of the same depth in the
    // opposite one; code 4 mirrors this. The box grows on the tip's side so that the ramp reaches
    // the tip.
    if (!f.portrait) p = {{{L, T}, {R, T}, {R - s, T + a}, {R, B}, {L, B}, {L - s, T + a}}}, box.l = L - s;
    else p = {{{L, T}, {L, B}, {L + a, B - s}, {R, B}, {R, T}, {L + a, T - s}}}, box.t = T - s;
  } else {
    if (!f.portrait) p = {{{L, T}, {R, T}, {R + s, T + a}, {R, B}, {L, B}, {L + s, T + a}}}, box.r = R + s;
    else p = {{{L, T}, {L, B}, {L + a, B + s}, {R, B}, {R, T}, {L + a, T + s}}}, box.b = B + s;
  }
  ClosedPolygon(f, p, box);
}

// A cell with a rounded left or top end. With a = 50 and s = 20, ArcsOf gives d = 52 and r = 72:
// the circle touches L, has its centre at L + 72, and at x = L + 20 lies about 50 above and below
// the middle, where it meets the straight sides.
void Shape5(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s, a = f.a;
  // If s exceeds a, d turns negative: a = 10 and s = 20 give d = -7 and r = 13, and the arc
  // becomes more than half a circle.
  const int r = ArcsOf(a, s).r;
  PathOutline(f, CellBox(f), [&](gdi::Canvas& c, bool fill) {
    if (!f.portrait) {
      OutlineArc(c, fill, L - 1, T + a - r - 1, L + 2 * r + 1, T + a + r + 1, L + s, T, L + s, B);
      c.MoveTo(L + s, B), c.LineTo(R, B), c.LineTo(R, T), c.LineTo(L + s, T);
    } else {
      OutlineArc(c, fill, L + a - r - 1, T - 1, L + a + r + 1, T + 2 * r + 1, R, T + s, L, T + s);
      c.MoveTo(L, T + s), c.LineTo(L, B), c.LineTo(R, B), c.LineTo(R, T + s);
    }
  });
}

// The counterpart of Shape5, rounded at the right or bottom. The arc's end points trade places,
// since the counterclockwise sweep must now pass through R or B.
void Shape6(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s, a = f.a;
  const int r = ArcsOf(a, s).r;
  PathOutline(f, CellBox(f), [&](gdi::Canvas& c, bool fill) {
    if (!f.portrait) {
      OutlineArc(c, fill, R - 2 * r - 1, T + a - r - 1, R + 1, T + a + r + 1, R - s, B, R - s, T);
      c.MoveTo(R - s, T), c.LineTo(L, T), c.LineTo(L, B), c.LineTo(R - s, B);
    } else {
      OutlineArc(c, fill, L + a - r - 1, B - 2 * r - 1, L + a + r + 1, B + 1, L, B - s, R, B - s);
      c.MoveTo(R, B - s), c.LineTo(R, T), c.LineTo(L, T), c.LineTo(L, B - s);
    }
  });
}

// A band with a round cap outside L (or T) and a matching notch in R (or B). Both arcs share d and
// r, so the notch is the cap's outline moved along the cell.
void Shape7(const ShapeFrame& f) {
  // The preview image moves L right by s (after a, d and r).
  const int L = f.target == 5 ? f.L + f.s : f.L, T = f.T, R = f.R, B = f.B, s = f.s, a = f.a;
  const ArcValues arcs = ArcsOf(a, s);
  const int d = arcs.d, r = arcs.r;  // plain names: lambdas below capture them
  const int w = f.target == 5 ? 0 : 1;  // the preview's stroke keeps its boxes' left and top edges
  auto outline = [&](gdi::Canvas& c, bool fill) {
    const int k = fill ? 1 : w;
    if (!f.portrait) {
      // The notch circle has its centre at R + d and reaches back to R - s. In the fill path its
      // segment lies inside the rectangle, so the even-odd rule leaves it empty, while the cap's
      // segment lies outside and is filled.
      OutlineArc(c, fill, R - s - k, T + a - r - k, R + 2 * d + s + 1, T + a + r + 1, R, T, R, B);
      if (fill) {
        c.MoveTo(R, B), c.LineTo(L, B), c.LineTo(L, T), c.LineTo(R, T);
        c.MoveTo(L, T);
      } else {
        c.MoveTo(R, B), c.LineTo(L, B);
        c.MoveTo(R, T), c.LineTo(L, T);
      }
      OutlineArc(c, fill, L - s - k, T + a - r - k, L + 2 * d + s + 1, T + a + r + 1, L, T, L, B);
      if (fill) c.MoveTo(L, B), c.LineTo(L, T);
    } else {
      OutlineArc(c, fill, L + a - r - k, B - s - k, L + a + r + 1, B + 2 * d + s + 1, R, B, L, B);
      if (fill) {
        c.MoveTo(L, B), c.LineTo(L, T), c.LineTo(R, T), c.LineTo(R, B);
        c.MoveTo(R, T);
      } else {
        c.MoveTo(L, B), c.LineTo(L, T);
        c.MoveTo(R, T), c.LineTo(R, B);
      }
      OutlineArc(c, fill, L + a - r - k, T - s - k, L + a + r + 1, T + 2 * d + s + 1, R, T, L, T);
      if (fill) c.MoveTo(L, T), c.LineTo(R, T);
    }
  };
  const Gbox box = f.portrait ? Gbox{L, T - s, R, B} : Gbox{L - s, T, R, B};  // the cap's side grows by s
  PathOutline(f, box, outline);
}

// The mirror image of Shape7: the notch is in the left or top edge, the cap outside the right or
// bottom one.
void Shape8(const ShapeFrame& f) {
  const int L = f.L, T = f.T, B = f.B, s = f.s, a = f.a;
  const int R = f.target == 5 ? f.R - s : f.R;  // the outer arc ends at the preview's edge
  const ArcValues arcs = ArcsOf(a, s);
  const int d = arcs.d, r = arcs.r;  // plain names: lambdas below capture them
  auto outline = [&](gdi::Canvas& c, bool fill) {
    if (!f.portrait) {
      // The centre is at L - d, so the circle reaches L + s. Running from the bottom corner to the
      // top one makes the counterclockwise sweep take the side that faces into the cell.
      OutlineArc(c, fill, L - 2 * d - s, T + a - r, L + s + 1, T + a + r + 1, L, B, L, T);  // inner
      if (fill) {
        c.MoveTo(L, T), c.LineTo(R, T), c.LineTo(R, B), c.LineTo(L, B);
        c.MoveTo(R, B);
      } else {
        c.MoveTo(L, T), c.LineTo(R, T);
        c.MoveTo(L, B), c.LineTo(R, B);
      }
      OutlineArc(c, fill, R - 2 * d - s, T + a - r, R + s + 1, T + a + r + 1, R, B, R, T);  // outer
      if (fill) c.MoveTo(R, T), c.LineTo(R, B);
    } else {
      OutlineArc(c, fill, L + a - r, T - 2 * d - s, L + a + r + 1, T + s + 1, L, T, R, T);
      if (fill) {
        c.MoveTo(R, T), c.LineTo(R, B), c.LineTo(L, B), c.LineTo(L, T);
        c.MoveTo(L, B);
      } else {
        c.MoveTo(R, T), c.LineTo(R, B);
        c.MoveTo(L, T), c.LineTo(L, B);
      }
      OutlineArc(c, fill, L + a - r, B - 2 * d - s, L + a + r + 1, B + s + 1, L, B, R, B);
      if (fill) c.MoveTo(R, B), c.LineTo(L, B);
    }
  };
  const Gbox box = f.portrait ? Gbox{L, T, R, B + s} : Gbox{L, T, R + s, B};
  PathOutline(f, box, outline);
}

// Both ends are rounded within the cell, so the ramp needs no larger box. The fill adds a
// rectangle between the two chords; the stroke draws just its long sides.
void Shape9(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s, a = f.a;
  const int r = ArcsOf(a, s).r;
  auto outline = [&](gdi::Canvas& c, bool fill) {
    if (!f.portrait) {
      OutlineArc(c, fill, L, T + a - r, L + 2 * r + 1, T + a + r + 1, L + s, T, L + s, B);
      if (fill) {
        c.MoveTo(L + s, B), c.LineTo(R - s, B), c.LineTo(R - s, T), c.LineTo(L + s, T);
        c.MoveTo(R - a, B);
      } else {
        c.MoveTo(L + s, B), c.LineTo(R - s, B);
      }
      OutlineArc(c, fill, R - 2 * r, T + a - r, R + 1, T + a + r + 1, R - s, B, R - s, T);
      if (!fill) c.MoveTo(R - s, T), c.LineTo(L + s, T);
    } else {
      OutlineArc(c, fill, L + a - r - 1, T - 1, L + a + r + 1, T + 2 * r + 1, R, T + s, L, T + s);
      if (fill) {
        c.MoveTo(L, T + s), c.LineTo(L, B - s), c.LineTo(R, B - s), c.LineTo(R, T + s);
      } else {
        c.MoveTo(L, T + s), c.LineTo(L, B - s);
      }
      c.MoveTo(L, B - s);
      OutlineArc(c, fill, L + a - r - 1, B - 2 * r - 1, L + a + r + 1, B + 1, L, B - s, R, B - s);
      if (!fill) c.MoveTo(R, B - s), c.LineTo(R, T + s);
    }
  };
  PathOutline(f, CellBox(f), outline);
}

void Shape10(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s;
  std::array<gdi::Point, 6> p;
  if (!f.portrait) {
    const int h = (B - T) / 2;
    p = {{{L + s, T}, {R - s, T}, {R, T + h}, {R - s, B}, {L + s, B}, {L, T + h}}};
  } else {
    const int w = (R - L) / 2;
    p = {{{L, T + s}, {L, B - s}, {L + w, B}, {R, B - s}, {R, T + s}, {L + w, T}}};
  }
  ClosedPolygon(f, p, CellBox(f));
}

void Shape11(const ShapeFrame& f) {
  // RoundRect excludes its right and bottom edges, hence the added 1, and takes the full width and
  // height of the corner ellipse, so 2 * s means a radius of s.
  Closed(f, CellBox(f), [&](gdi::Canvas& c) { c.RoundRect(f.L, f.T, f.R + 1, f.B + 1, 2 * f.s, 2 * f.s); });
}

void Shape12(const ShapeFrame& f) {
  // The division comes first: s = 20 gives 6 and so a cut of 12, not 13. Below s = 3 the cut is 0
  // and the octagon collapses to the rectangle.
  const int L = f.L, T = f.T, R = f.R, B = f.B, c = 2 * (f.s / 3);
  const std::array<gdi::Point, 8> p{
      {{L + c, T}, {L, T + c}, {L, B - c}, {L + c, B}, {R - c, B}, {R, B - c}, {R, T + c}, {R - c, T}}};
  ClosedPolygon(f, p, CellBox(f));
}

// Two corners are rounded with radius s: the upper two in a landscape cell, the left two in a
// portrait one. Shape14 cuts the same corners straight.
void Shape13(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s;
  auto outline = [&](gdi::Canvas& c, bool fill) {
    OutlineArc(c, fill, L, T, L + 2 * s + 1, T + 2 * s + 1, L + s, T, L, T + s);  // top left
    if (!f.portrait) {
      // The fill follows the corner's chord, because the rounded part beyond it was added as a
      // figure of its own. The stroke starts at the arc's end instead, so the chord stays
      // invisible.
      if (fill) c.MoveTo(L + s, T), c.LineTo(L, T + s);
      else c.MoveTo(L, T + s);
      c.LineTo(L, B), c.LineTo(R, B), c.LineTo(R, T + s);
      OutlineArc(c, fill, R - 2 * s, T, R, T + 2 * s, R, T + s, R - s, T);
      if (fill) c.MoveTo(R, T + s), c.LineTo(R - s, T), c.LineTo(L + s, T);
      else c.MoveTo(R - s, T), c.LineTo(L + s, T);
    } else {
      if (fill) {
        c.MoveTo(L + s, T), c.LineTo(L, T + s), c.LineTo(L, B - s);
        OutlineArc(c, true, L - 1, B - 2 * s - 1, L + 2 * s + 1, B + 1, L, B - s, L + s, B);
        c.MoveTo(L, B - s), c.LineTo(L + s, B);
      } else {
        c.MoveTo(L, T + s), c.LineTo(L, B - s);
        c.Arc(L, B - 2 * s, L + 2 * s, B, L, B - s, L + s, B);
        c.MoveTo(L + s, B);
      }
      c.LineTo(R, B), c.LineTo(R, T), c.LineTo(L + s, T);
    }
  };
  PathOutline(f, CellBox(f), outline);
}

void Shape14(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s;
  std::array<gdi::Point, 6> p;
  if (!f.portrait) p = {{{L + s, T}, {L, T + s}, {L, B}, {R, B}, {R, T + s}, {R - s, T}}};
  else p = {{{L + s, T}, {L, T + s}, {L, B - s}, {L + s, B}, {R, B}, {R, T}}};
  ClosedPolygon(f, p, CellBox(f));
}

// Code 15 is a trapezoid, narrower at the top or, in a portrait cell, at the left. Code 16 leans
// right in both orientations and reaches e past R, which the ramp's box allows for. With s = 21, e
// is 10.
void Shape15And16(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B, e = f.s / 2;
  std::array<gdi::Point, 4> p;
  if (f.code == 16) p = {{{L + e, T}, {R + e, T}, {R, B}, {L, B}}};
  else if (!f.portrait) p = {{{L + e, T}, {R - e, T}, {R, B}, {L, B}}};
  else p = {{{L, T + e}, {R, T}, {R, B}, {L, B - e}}};
  ClosedPolygon(f, p, {L, T, R + e, B});
}

void Shape17(const ShapeFrame& f) {
  Closed(f, CellBox(f), [&](gdi::Canvas& c) { c.Rectangle(f.L, f.T, f.R + 1, f.B + 1); });
}

// Shapes 19 to 21: one corner rounded with the short side as radius.
void CornerArcShape(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B;
  // With r equal to the short side, the quarter circle spans the cell's whole height or width: a
  // 300 by 100 cell uses r = 100 and keeps 200 units of straight side.
  const int r = f.portrait ? R - L : B - T;
  auto arc = [&](gdi::Canvas& c, bool fill) {
    switch (f.code) {
      case 19:
        // The circle's centre is (L + r, B), so the upper left corner is rounded. Code 20 rounds
        // the upper right one and code 21 the lower left.
        if (!f.portrait) OutlineArc(c, fill, L, T, L + 2 * r, B + r, L + r, T, L, B);
        else OutlineArc(c, fill, R + r, T, L, T + 2 * r, R, T, L, T + r);
        break;
      case 20:
        if (!f.portrait) OutlineArc(c, fill, R - 2 * r, T, R, B + r, R, B, R - r, T);
        else OutlineArc(c, fill, L - r, T, R, T + 2 * r, R, T + r, L, T);
        break;
      default: {
        const int g = fill ? 1 : 0;  // the fill's box reaches one unit further left and up
        if (!f.portrait) OutlineArc(c, fill, L - g, T - r - g, L + 2 * r + 1, B + 1, L, T, L + r, B);
        else OutlineArc(c, fill, L - g, B - 2 * r - g, R + r + 1, B + 1, L, B - r, R, B);
        break;
      }
    }
  };
  auto outline = [&](gdi::Canvas& c, bool fill) {
    if (fill) {
      // The segment between arc and chord is one figure. The polygon that follows has the chord as
      // one of its edges, and together they cover the cell except for the rounded corner.
      arc(c, true);
      switch (f.code) {
        case 19:
          if (!f.portrait) c.MoveTo(L + r, T), c.LineTo(L, B), c.LineTo(R, B), c.LineTo(R, T);
          else c.MoveTo(R, T), c.LineTo(L, T + r), c.LineTo(L, B), c.LineTo(R, B);
          break;
        case 20:
          if (!f.portrait) c.MoveTo(R, B), c.LineTo(R - r, T), c.LineTo(L, T), c.LineTo(L, B);
          else c.MoveTo(R, T + r), c.LineTo(R, B), c.LineTo(L, B), c.LineTo(L, T);
          break;
        default:
          if (!f.portrait) c.MoveTo(L + r, B), c.LineTo(R, B), c.LineTo(R, T), c.LineTo(L - 1, T);
          else c.MoveTo(L, B - r), c.LineTo(R, B), c.LineTo(R, T), c.LineTo(L, T);
          break;
      }
      return;
    }
    // The stroke consists of the arc and the long side it runs into; the other two sides stay
    // undrawn, so it cannot share the fill's outline.
    switch (f.code) {
      case 19:
        if (!f.portrait) c.MoveTo(R, T), c.LineTo(L + r, T), arc(c, false);
        else arc(c, false), c.MoveTo(L, T + r), c.LineTo(L, B);
        break;
      case 20:
        if (!f.portrait) arc(c, false), c.MoveTo(R - r, T), c.LineTo(L, T);
        else c.MoveTo(R, B), c.LineTo(R, T + r), arc(c, false);
        break;
      default:
        if (!f.portrait) arc(c, false), c.MoveTo(L + r, B), c.LineTo(R, B);
        else c.MoveTo(L, T), c.LineTo(L, B - r), arc(c, false);
        break;
    }
  };
  PathOutline(f, CellBox(f), outline);
}

// Rounds the lower right corner by the scheme of CornerArcShape: the fill covers the whole area,
// the stroke is the arc plus the long side it meets.
void Shape22(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B;
  const int r = f.portrait ? R - L : B - T;
  auto outline = [&](gdi::Canvas& c, bool fill) {
    if (fill) {
      if (!f.portrait) {
        FillArc(c, R - 2 * r, T - r, R + 1, B + 1, R - r, B, R, T);
        c.MoveTo(R, T), c.LineTo(L, T), c.LineTo(L, B), c.LineTo(R - r, B);
      } else {
        FillArc(c, L - r, B - 2 * r, R + 1, B + 1, L, B, R, B - r);
        c.MoveTo(L, B), c.LineTo(R, B - r), c.LineTo(R, T), c.LineTo(L, T);
      }
    } else if (!f.portrait) {
      c.MoveTo(L, B), c.LineTo(R - r, B);
      c.Arc(R - 2 * r, T - r, R, B, R - r, B, R, T);
    } else {
      c.Arc(L - r, B - 2 * r, R + 1, B + 1, L, B, R, B - r);
      c.MoveTo(R, B - r), c.LineTo(R, T);
    }
  };
  PathOutline(f, CellBox(f), outline);
}

// Code 23 cuts the upper left and lower right corners, code 24 the other pair; orientation makes
// no difference.
void Shape23And24(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s;
  std::array<gdi::Point, 6> p;
  if (f.code == 23) p = {{{L + s, T}, {R, T}, {R, B - s}, {R - s, B}, {L, B}, {L, T + s}}};
  else p = {{{L, T}, {R - s, T}, {R, T + s}, {R, B}, {L + s, B}, {L, B - s}}};
  ClosedPolygon(f, p, CellBox(f));
}

// Rounds the corners that code 23 cuts. The stroke is one chain from (L + s, T) back to the same
// point, so the order of arcs and lines matters. Shape26 does this for the other pair of corners.
void Shape25(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s;
  auto outline = [&](gdi::Canvas& c, bool fill) {
    OutlineArc(c, fill, L, T, L + 2 * s + 1, T + 2 * s + 1, L + s, T, L, T + s);
    if (fill) c.MoveTo(L + s, T), c.LineTo(L, T + s);
    else c.MoveTo(L, T + s);
    c.LineTo(L, B), c.LineTo(R - s, B);
    // The stroke's box ends at (R, B), one unit short of the fill's.
    const int k = fill ? 1 : 0;
    OutlineArc(c, fill, R - 2 * s, B - 2 * s, R + k, B + k, R - s, B, R, B - s);
    if (fill) c.MoveTo(R - s, B), c.LineTo(R, B - s);
    else c.MoveTo(R, B - s);
    c.LineTo(R, T), c.LineTo(L + s, T);
  };
  PathOutline(f, CellBox(f), outline);
}

void Shape26(const ShapeFrame& f) {
  const int L = f.L, T = f.T, R = f.R, B = f.B, s = f.s;
  auto outline = [&](gdi::Canvas& c, bool fill) {
    OutlineArc(c, fill, L, B - 2 * s, L + 2 * s + 1, B + 1, L, B - s, L + s, B);  // bottom left
    if (fill) c.MoveTo(L, B - s), c.LineTo(L + s, B);
    else c.MoveTo(L + s, B);
    c.LineTo(R, B), c.LineTo(R, T + s);
    OutlineArc(c, fill, R - 2 * s, T, R + 1, T + 2 * s + 1, R, T + s, R - s, T);  // top right
    if (fill) c.MoveTo(R, T + s), c.LineTo(R - s, T);
    else c.MoveTo(R - s, T);
    c.LineTo(L, T), c.LineTo(L, B - s);
  };
  PathOutline(f, CellBox(f), outline);
}

}  // namespace

// Expects f.canvas to be set, and the pen, the brush and, for a ramp, the open path to be prepared
// by DrawCellShape. A code without a shape leaves that path open; DrawCellShape aborts it
// afterwards.
void DrawShapeOnCanvas(const ShapeFrame& f) {
  switch (f.code) {
    case 1:
    case 2: Shape1And2(f); break;
    case 3:
    case 4: Shape3And4(f); break;
    case 5: Shape5(f); break;
    case 6: Shape6(f); break;
    case 7: Shape7(f); break;
    case 8: Shape8(f); break;
    case 9: Shape9(f); break;
    case 10: Shape10(f); break;
    case 11: Shape11(f); break;
    case 12: Shape12(f); break;
    case 13: Shape13(f); break;
    case 14: Shape14(f); break;
    case 15:
    case 16: Shape15And16(f); break;
    case 17: Shape17(f); break;
    case 19:
    case 20:
    case 21: CornerArcShape(f); break;
    case 22: Shape22(f); break;
    case 23:
    case 24: Shape23And24(f); break;
    case 25: Shape25(f); break;
    case 26: Shape26(f); break;
    default: break;  // 0, 18 and above 26 have no shape
  }
}

}  // namespace tables::shapes
