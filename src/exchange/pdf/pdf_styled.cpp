/*
 * Draws lines, ellipses and arcs as dashes and dots by appending many short stroked pieces to the
 * shared Pdf.Content. PdfStyledLine looks up an element's style and hands it to
 * PdfStyledLineOfStyle, which turns the style's digits into lengths, scales them by the surface's
 * print ratio and picks the routine or loop for the shape type. Kind 0 means solid and is handled
 * here for the two arc types only. No stroke colour is set here, so the caller must have set it
 * before. Rotated arcs also leave their first and last points in Pdf.
 */
#include "exchange/pdf/pdf_styled.h"

#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_paths.h"
#include "model/element_store.h"
#include "model/surface_state.h"

#include <algorithm>
#include <cmath>

namespace pdf {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegree = kPi / 180;
// Pieces of one call beyond which the rest of the shape is drawn as one
// piece: a pattern of 0.14-point dashes on a line billions of points long
// would otherwise keep the program busy for hours.
constexpr long kMaxPieces = 200000;

// Turns a two-digit table index into a length in tenths of a millimetre, in steps that grow from 1
// to 2, 5 and 10: index 15 gives 20, 20 gives 30, 24 gives 50 and 39 gives 200. Outside the table
// the result is -1, which makes the caller use its default.
int TableLength(int index) {
  if (index >= 0 && index <= 15) return 5 + index;
  if (index >= 16 && index <= 20) return 20 + 2 * (index - 15);
  if (index >= 21 && index <= 24) return 30 + 5 * (index - 20);
  if (index >= 25 && index <= 39) return 50 + 10 * (index - 24);
  return -1;
}

// Each piece is a complete path with its own stroke, so a walker can stop after any piece without
// leaving a path open.
void Piece(double ax, double ay, double bx, double by) {
  std::string& o = Pdf.Content;
  AppendPoint(o, ax, ay, "m");
  AppendPoint(o, bx, by, "l");
  o += "S\n";
}

// d1 is the dash, d2 the gap and d3 the dot. Kinds 1 and 2 use only the first two.
struct Pattern {
  int kind;
  double d1, d2, d3, period;
};

// Kind 3 repeats dash, gap, dot, gap and kind 4 adds another dot and gap. Lengths 50, 10 and 10
// give 80 and 100, against 60 for the plain kinds. It serves distances and angles alike.
double Period(int kind, double a1, double a2, double a3) {
  switch (kind) {
    case 3: return a1 + 2 * a2 + a3;
    case 4: return a1 + 3 * a2 + 2 * a3;
    default: return a1 + a2;
  }
}

int Ratio(int surface) {
  return sheets::ValidSurface(surface) ? std::clamp(sheets::Doc(surface).PrintRatio, 10, 500) : 100;
}

// Start and end angle of an arc from its points, counter-clockwise.
double PointAngle(double x, double y, double cx, double cy) {
  double a;
  // Straight above or below the centre the angle is set directly; the centre itself counts as 270
  // degrees.
  if (x == cx) a = y <= cy ? 3 * kPi / 2 : kPi / 2;
  else a = std::atan2(y - cy, x - cx);
  if (a < 0) a += 2 * kPi;
  return a;
}

// EX and EY take the ellipse's parameter, while Q takes the true angle of the ray from the centre.
// They differ off the axes: with rx = 2 and ry = 1, 45 degrees gives the offset (1.41, 0.71) from
// EX and EY, but (0.89, 0.89) from Q.
struct Ellipse {
  double cx, cy, rx, ry, w;
  double EX(double t) const { return cx + rx * std::cos(t); }
  double EY(double t) const { return cy + ry * std::sin(t); }
  void Q(double t, double& x, double& y) const {
    const double c = std::cos(t), s = std::sin(t);
    // The tangent is unusable this close to the vertical, so the top or bottom point is returned
    // directly.
    if (std::fabs(c) < 1e-15) {
      x = cx;
      y = cy + (s >= 0 ? ry : -ry);
      return;
    }
    const double tn = s / c;
    const double X = EllipsePolarX(rx, ry, tn), Y = EllipsePolarY(rx, ry, tn);
    // The polar helpers return magnitudes here, so the quadrant comes from the signs of cosine and
    // sine.
    x = cx + (c >= 0 ? X : -X);
    y = cy + (s >= 0 ? Y : -Y);
  }
};

void AxisSegment(const Pattern& p, double x1, double y1, double x2, double y2) {
  // Start and end of each drawn piece within one period. Lengths 50, 10 and 10 give 0 to 50, 60 to
  // 70 and 80 to 90; kind 3 uses the first two rows, kind 4 all three.
  const double offs[3][2] = {{0, p.d1}, {p.d1 + p.d2, p.d1 + p.d2 + p.d3}, {p.d1 + 2 * p.d2 + p.d3, p.d1 + 2 * p.d2 + 2 * p.d3}};
  const int pieces = p.kind == 3 ? 2 : p.kind == 4 ? 3 : 1;
  // Only exactly horizontal or vertical lines are drawn; slanted ones need FreeSegment. A line
  // from 0 to 130 with dash 50 and gap 10 gives 0 to 50, 60 to 110 and 120 to 129.
  if (y1 == y2 && x1 != x2) {
    if (x1 > x2) std::swap(x1, x2);
    for (long j = 0; j < kMaxPieces; ++j)
      for (int k = 0; k < pieces; ++k) {
        const double s = x1 + j * p.period + offs[k][0], e = x1 + j * p.period + offs[k][1];
        if (s >= x2) return;
        if (e < x2) Piece(s, y1, e, y1);
        else {
          Piece(s, y1, x2 - 1, y1);
          return;
        }
      }
    return;
  }
  if (x1 == x2 && y1 != y2) {
    // Vertical lines are walked from the top down, whichever end was given first.
    if (y2 > y1) std::swap(y1, y2);
    for (long j = 0; j < kMaxPieces; ++j)
      for (int k = 0; k < pieces; ++k) {
        const double s = y1 - j * p.period - offs[k][0], e = y1 - j * p.period - offs[k][1];
        if (s <= y2) return;
        if (e > y2) Piece(x1, s, x1, e);
        else {
          Piece(x1, s, x1, y2 + 1);
          return;
        }
      }
  }
}

void FreeSegment(const Pattern& p, double x1, double y1, double x2, double y2) {
  if (x1 == x2 && y1 == y2) return;
  // The longer direction decides both the order of the ends, left to right or top to bottom, and
  // the test for having passed the end. The pattern thus starts at the same end whichever way the
  // line was given.
  const bool wide = std::fabs(x2 - x1) >= std::fabs(y2 - y1);
  if (wide ? x1 > x2 : y1 <= y2) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  const double a = std::atan2(y2 - y1, x2 - x1), c = std::cos(a), s = std::sin(a);
  auto X = [&](double d) { return x1 + d * c; };
  auto Y = [&](double d) { return y1 + d * s; };
  auto past = [&](double d) { return wide ? X(d) >= x2 : Y(d) <= y2; };
  for (long j = 0; j < kMaxPieces; ++j) {
    const double b = j * p.period;
    if (p.kind <= 2) {
      if (past(b)) return;
      if (past(b + p.d1)) {
        Piece(X(b), Y(b), x2, y2);
        return;
      }
      Piece(X(b), Y(b), X(b + p.d1), Y(b + p.d1));
    } else {
      // A chain pattern is drawn only in whole periods, and what remains becomes one solid piece.
      // With lengths 50, 10 and 10 in kind 3, a line of 130 gets 0 to 50, 60 to 70, then 80 to
      // 130.
      if (past(b + p.period)) {
        if (!past(b)) Piece(X(b), Y(b), x2, y2);
        return;
      }
      Piece(X(b), Y(b), X(b + p.d1), Y(b + p.d1));
      const double o1 = b + p.d1 + p.d2;
      Piece(X(o1), Y(o1), X(o1 + p.d3), Y(o1 + p.d3));
      if (p.kind == 4) {
        const double o2 = o1 + p.d3 + p.d2;
        Piece(X(o2), Y(o2), X(o2 + p.d3), Y(o2 + p.d3));
      }
    }
  }
  // Reached only when the loop has used up its kMaxPieces periods.
  Piece(X(kMaxPieces * p.period), Y(kMaxPieces * p.period), x2, y2);
}

// Chords of one degree from S to V, the last ending exactly at V. The caller must have raised V
// above S; equal angles draw nothing.
void SolidArc(const Ellipse& el, double S, double V) {
  if (el.rx == 0 || el.ry == 0 || S == V) return;
  double px, py;
  el.Q(S, px, py);
  // Steps counted, so a whole number of degrees never gains a sliver chord.
  for (long k = 1;; ++k) {
    const double t = S + k * kDegree;
    double qx, qy;
    const bool last = t >= V - 1e-12;
    el.Q(last ? V : t, qx, qy);
    Piece(px, py, qx, qy);
    if (last) return;
    px = qx;
    py = qy;
  }
}

// U finds the point of the upright ellipse at a true angle, and R turns it by rho about (ox, oy).
// That pivot need not be the ellipse's centre.
struct Rotated {
  Ellipse el;
  double rho, ox, oy;
  void U(double t, double& x, double& y) const {
    const double tn = std::tan(t), d = tn * tn * el.rx * el.rx + el.ry * el.ry;
    // A point on the ellipse for every d (the closed form needs d > 0).
    const double X = d > 0 ? el.rx * el.ry / std::sqrt(d) : el.rx;
    const double h = std::fmod(t, 2 * kPi);
    if (std::fabs(h - kPi / 2) < 1e-12) {
      x = el.cx;
      y = el.cy + el.ry;
    } else if (std::fabs(h - 3 * kPi / 2) < 1e-12) {
      x = el.cx;
      y = el.cy - el.ry;
    } else if (h > kPi / 2 && h < 3 * kPi / 2) {
      x = el.cx - X;
      y = el.cy - X * tn;
    } else {
      x = el.cx + X;
      y = el.cy + X * tn;
    }
  }
  void R(double t, double& x, double& y) const {
    double ux, uy;
    U(t, ux, uy);
    x = ox + (ux - ox) * std::cos(rho) - (uy - oy) * std::sin(rho);
    y = oy + (ux - ox) * std::sin(rho) + (uy - oy) * std::cos(rho);
  }
};

double Wrap360(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d < 0) d += 360;
  return d;
}

// Start and end of a rotated arc in radians, the start within one turn and
// the end after it; a span of a full turn or more is one full turn.
void ArcSpan(double e1, double e2, double& S, double& V) {
  S = Wrap360(e1) * kDegree;
  // Tested before the end is wrapped: 0 and 360 both wrap to 0, which would make a full ellipse
  // empty. A span from 270 to 90 becomes 270 to 450.
  if (e2 - e1 >= 360) {
    V = S + 2 * kPi;
    return;
  }
  V = Wrap360(e2) * kDegree;
  if (S > V) V += 2 * kPi;
}

}  // namespace

// Here t is the tangent of the ray's angle, not the angle. A degenerate ellipse gives 0 instead of
// a division by zero.
double EllipsePolarX(double a, double b, double t) {
  const double d = std::sqrt((t * a) * (t * a) + b * b);
  return d > 0 ? a * b / d : 0;
}

double EllipsePolarY(double a, double b, double t) { return std::fabs(t * EllipsePolarX(a, b, t)); }

void StyledLengths(int style, int& dash, int& gap, int& dot) {
  // Above the units digit, the style holds three two-digit table indices for dash, gap and dot.
  // Style 2003051 has indices 5, 3 and 20, so lengths 10, 8 and 30.
  const int i1 = (style % 1000) / 10, i2 = (style % 100000) / 1000, i3 = (style % 10000000) / 100000;
  const int t1 = TableLength(i1), t2 = i2 <= 24 ? TableLength(i2) : -1, t3 = i3 <= 24 ? TableLength(i3) : -1;
  dash = t1 > 0 ? t1 : 50;
  gap = t2 > 0 ? t2 : 10;
  dot = t3 > 0 ? t3 : 10;
  // The bare styles 1 to 4 have zero indices, which the table would read as length 5, so their
  // lengths are set here.
  if (style == 1) {
    dash = 50;
    gap = 10;
  } else if (style == 2) {
    dash = 10;
    gap = 10;
  } else if (style == 3 || style == 4) {
    dash = 50;
    gap = 10;
    dot = 10;
  }
}

void PdfStyledLine(int rotation, int kind, double x1, double y1, double x2, double y2, double e1, double e2,
                   double e3, double e4, int type, int surface, int element) {
  const freedata::Store& st = freedata::FreeDataStore;
  // The store, surface and index are checked before the element is read; if one fails, nothing is
  // drawn.
  if (!st.Allocated() || !sheets::ValidSurface(surface) || !st.ValidIndex(element)) return;
  PdfStyledLineOfStyle(st.At(surface, element).LineStyle, rotation, kind, x1, y1, x2, y2, e1, e2, e3, e4, type,
                       surface);
}

// The meaning of e1 to e4 depends on the type. For kStyledArc they are the start and end points;
// for kStyledRotatedArc they are the start and end angles in degrees, then the pivot. The other
// types ignore them.
void PdfStyledLineOfStyle(int32_t style, int rotation, int kind, double x1, double y1, double x2, double y2,
                          double e1, double e2, double e3, double e4, int type, int surface) {
  if (!sheets::ValidSurface(surface)) return;
  if (kind < 0 || kind > 4) return;
  // Rotated arcs have no chain pattern, so those kinds are drawn solid.
  if (type == kStyledRotatedArc && (kind == 3 || kind == 4)) kind = 0;
  int l1, l2, l3;
  StyledLengths(style, l1, l2, l3);
  const int ratio = Ratio(surface);
  // A tenth of a millimetre is 12 sheet units.
  const double tenth = 12 * kPdfUnit;
  Pattern p{kind, l1 * tenth * ratio / 100, l2 * tenth * ratio / 100, l3 * tenth * ratio / 100, 0};
  p.period = Period(kind, p.d1, p.d2, p.d3);
  Ellipse el{(x1 + x2) / 2, (y1 + y2) / 2, std::fabs(x2 - x1) / 2, std::fabs(y2 - y1) / 2, std::fabs(x2 - x1)};
  double a1 = 0, a2 = 0, a3 = 0, phi = 0;
  // Curved shapes step by angle, so the lengths are also turned into angles. At zero width phi
  // stays 0, which the curved cases reject.
  if (el.w > 0) {
    a1 = std::atan2(p.d1 * ratio / 100 * 2.054115, el.w);
    a2 = std::atan2(p.d2 * ratio / 100 * 2.054115, el.w);
    a3 = std::atan2(p.d3 * ratio / 100 * 2.054115, el.w);
    phi = Period(kind, a1, a2, a3);
  }
  // Solid segments and ellipses draw nothing here, so callers must write them by other means.
  if (kind == 0) {
    if (type == kStyledArc) {
      double S = PointAngle(e1, e2, el.cx, el.cy), V = PointAngle(e3, e4, el.cx, el.cy);
      if (S > V) V += 2 * kPi;
      SolidArc(el, S, V);
    } else if (type == kStyledRotatedArc) {
      if (el.w == 0) return;
      Rotated r{el, Wrap360(rotation) * kDegree, e3, e4};
      double S, V;
      ArcSpan(e1, e2, S, V);
      double x, y;
      r.R(S, x, y);
      Pdf.RotatedArcFirstX = x;
      Pdf.RotatedArcFirstY = y;
      std::string& o = Pdf.Content;
      AppendPoint(o, x, y, "m");
      long k = 1;
      for (; S + k * kDegree < V - 1e-12; ++k) {
        r.R(S + k * kDegree, x, y);
        AppendPoint(o, x, y, "l");
      }
      // The whole-degree steps stop short of the end, so the exact end point is added: a span of 0
      // to 90.5 gets 90, then 90.5. An empty span adds none.
      if (S + (k - 1) * kDegree < V - 1e-12) {
        r.R(V, x, y);
        AppendPoint(o, x, y, "l");
      }
      Pdf.RotatedArcLastX = x;
      Pdf.RotatedArcLastY = y;
      // When the path is kept open, whoever set the flag has to continue and paint it.
      if (Pdf.RotatedArcKeepOpen == 0) o += "S\n";
    }
    return;
  }
  if (p.period <= 0) return;
  switch (type) {
    case kStyledAxisSegment: AxisSegment(p, x1, y1, x2, y2); return;
    case kStyledDashOnlySegment:
      // For this type the chain kinds draw nothing; kinds 1 and 2 are drawn as free segments.
      if (kind > 2) return;
      [[fallthrough]];
    case kStyledSegment: FreeSegment(p, x1, y1, x2, y2); return;
    case kStyledEllipse: {
      if (el.w == 0 || phi <= 0) return;
      for (long l = 0; l < kMaxPieces; ++l) {
        const double t = l * phi;
        if (t >= 2 * kPi) return;
        // A dash that would pass the full turn is cut to end at the starting point.
        if (t + a1 >= 2 * kPi) {
          Piece(el.EX(t), el.EY(t), el.EX(0), el.EY(0));
          return;
        }
        Piece(el.EX(t), el.EY(t), el.EX(t + a1), el.EY(t + a1));
        if (kind >= 3) {
          const double o1 = t + a1 + a2;
          Piece(el.EX(o1), el.EY(o1), el.EX(o1 + a3), el.EY(o1 + a3));
          if (kind == 4) {
            const double o2 = o1 + a3 + a2;
            Piece(el.EX(o2), el.EY(o2), el.EX(o2 + a3), el.EY(o2 + a3));
          }
        }
      }
      return;
    }
    case kStyledArc: {
      if (el.w == 0 || phi <= 0) return;
      double S = PointAngle(e1, e2, el.cx, el.cy), V = PointAngle(e3, e4, el.cx, el.cy);
      if (S > V) V += 2 * kPi;
      for (long l = 0; l < kMaxPieces; ++l) {
        const double t = S + l * phi;
        // Unlike the ellipse's last dash, a piece that would reach the arc's end is left out, not
        // shortened.
        if (t + a1 >= V) return;
        if (kind <= 2) {
          double ax, ay, bx, by;
          el.Q(t, ax, ay);
          el.Q(t + a1, bx, by);
          Piece(ax, ay, bx, by);
          continue;
        }
        Piece(el.EX(t), el.EY(t), el.EX(t + a1), el.EY(t + a1));
        const double o1 = t + a1 + a2;
        if (o1 + a3 >= V) return;
        Piece(el.EX(o1), el.EY(o1), el.EX(o1 + a3), el.EY(o1 + a3));
        if (kind == 4) {
          const double o2 = o1 + a3 + a2;
          if (o2 + a3 >= V) return;
          Piece(el.EX(o2), el.EY(o2), el.EX(o2 + a3), el.EY(o2 + a3));
        }
      }
      return;
    }
    case kStyledRotatedArc: {
      if (el.w == 0) return;
      // Dash and gap are at least about one degree each, so a full turn needs fewer than 200
      // pieces.
      const double b1 = std::max(a1, 0.0174), b2 = std::max(a2, 0.0174);
      const double period = b1 + b2;
      Rotated r{el, Wrap360(rotation) * kDegree, e3, e4};
      double S, V;
      ArcSpan(e1, e2, S, V);
      r.R(S, Pdf.RotatedArcFirstX, Pdf.RotatedArcFirstY);
      for (long l = 0; l < kMaxPieces; ++l) {
        const double t = S + l * period;
        if (t + b1 >= V) {
          // The last point recorded is where the piece that no longer fits would have begun.
          r.R(t, Pdf.RotatedArcLastX, Pdf.RotatedArcLastY);
          return;
        }
        double ax, ay, bx, by;
        r.R(t, ax, ay);
        r.R(t + b1, bx, by);
        Piece(ax, ay, bx, by);
      }
      return;
    }
    default: return;
  }
}

// Passes zeros for e1 to e4, so it suits the types that ignore them.
void PdfStyledSegment(int dashKind, int shapeType, int surface, double x1, double y1, double x2, double y2,
                      int element) {
  PdfStyledLine(0, dashKind, x1, y1, x2, y2, 0, 0, 0, 0, shapeType, surface, element);
}

void PdfEllipseArcSegment(int stroke, double left, double top, double right, double bottom, double xs, double ys,
                          double xe, double ye) {
  PdfEllipseArcPath(stroke, left, top, right, bottom, xs, ys, xe, ye);
}

}  // namespace pdf
