#include "exchange/pdf/pdf_paths.h"

#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_format.h"

#include <cmath>

namespace pdf {
namespace {

constexpr double kK = 0.56;

void Curve(std::string& o, double x1, double y1, double x2, double y2, double x3, double y3) {
  for (double v : {x1, y1, x2, y2, x3, y3}) {
    AppendFixed(o, v, 4, 2);
    o.push_back(' ');
  }
  o += "c\n";
}

struct Arc {
  double l, t, r, b, cx, cy, tol;
  double ax[4], ay[4];  // axis points A0..A3
  double kx[4], ky[4];  // corner between A(k) and A(k+1)
};

double Dist(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

// Tangent of a point P on the circle rule: y at x, and x at y.
double TanY(const Arc& a, double px, double py, double x) {
  const double dy = py - a.cy;
  if (dy == 0) return py;
  return py - (px - a.cx) / dy * (x - px);
}
double TanX(const Arc& a, double px, double py, double y) {
  const double dx = px - a.cx;
  if (dx == 0) return px;
  return px - (py - a.cy) / dx * (y - py);
}

// Quadrant 1..4 of the end point; 0 at the centre.
int EndQuadrant(const Arc& a, double x, double y) {
  if (x >= a.cx && y > a.cy) return 1;
  if (x < a.cx && y >= a.cy) return 2;
  if (x <= a.cx && y < a.cy) return 3;
  if (x > a.cx && y <= a.cy) return 4;
  return 0;
}

// Start class: 10 + k at axis point k, or the quadrant 1..4; 0 none. A
// start within the tolerance of an axis point counts as that point, on
// either side of it: otherwise an arc that starts and ends close to the
// left or the bottom axis point would write no piece at all.
int StartClass(const Arc& a, double x, double y) {
  for (int k = 0; k < 4; ++k)
    if (Dist(x, y, a.ax[k], a.ay[k]) < a.tol) return 10 + k;
  if (x > a.cx && y > a.cy) return 1;
  if (x < a.cx && y > a.cy) return 2;
  if (x < a.cx && y < a.cy) return 3;
  if (x > a.cx && y < a.cy) return 4;
  return 0;
}

// Corner where the tangent of P meets the tangent line of axis point k.
void AxisCorner(const Arc& a, int k, double px, double py, double& cx, double& cy) {
  switch (k) {
    case 0: cx = a.r; cy = TanY(a, px, py, a.r); break;
    case 1: cx = TanX(a, px, py, a.t); cy = a.t; break;
    case 2: cx = a.l; cy = TanY(a, px, py, a.l); break;
    default: cx = TanX(a, px, py, a.b); cy = a.b; break;
  }
}

}  // namespace

void PdfSegment(double x1, double y1, double x2, double y2) {
  std::string& o = Pdf.Content;
  AppendPoint(o, x1, y1, "m");
  AppendPoint(o, x2, y2, "l");
  o += "S\n";
}

void PdfArcPiece(int stroke, double x0, double y0, double x3, double y3, double kx, double ky) {
  if (stroke == 1) AppendPoint(Pdf.Content, x0, y0, "m");
  std::string line;
  Curve(line, x0 + kK * (kx - x0), y0 + kK * (ky - y0), x3 + kK * (kx - x3), y3 + kK * (ky - y3), x3, y3);
  if (Pdf.ArcToFile && Pdf.File) Pdf.File->append(line);
  else Pdf.Content += line;
  if (stroke == 1) Pdf.Content += "S\n";
}

void PdfEllipsePath(int stroke, double x1, double y1, double x2, double y2) {
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, dx = kK * (x2 - cx), dy = kK * (y1 - cy);
  std::string& o = Pdf.Content;
  AppendPoint(o, x2, cy, "m");
  Curve(o, x2, cy + dy, cx + dx, y1, cx, y1);
  Curve(o, cx - dx, y1, x1, cy + dy, x1, cy);
  Curve(o, x1, cy - dy, cx - dx, y2, cx, y2);
  Curve(o, cx + dx, y2, x2, cy - dy, x2, cy);
  if (stroke == 1) o += "S\n";
}

void PdfEllipseArcPath(int stroke, double left, double top, double right, double bottom, double xs, double ys,
                       double xe, double ye) {
  Arc a{};
  a.l = left;
  a.t = top;
  a.r = right;
  a.b = bottom;
  a.cx = (left + right) / 2;
  a.cy = (top + bottom) / 2;
  // A point counts as lying on an axis point within one point of it. A
  // tenth of the box diagonal would move an arc's start to the axis point
  // up to 16 degrees away: an arc of 80 to 100 degrees would be drawn from
  // 90, a short bulge of a polyline as half of itself, where the screen
  // shows the whole arc.
  a.tol = 1.0;
  const double ax[4] = {right, a.cx, left, a.cx}, ay[4] = {a.cy, top, a.cy, bottom};
  const double kx[4] = {right, left, left, right}, ky[4] = {top, top, bottom, bottom};
  for (int k = 0; k < 4; ++k) {
    a.ax[k] = ax[k];
    a.ay[k] = ay[k];
    a.kx[k] = kx[k];
    a.ky[k] = ky[k];
  }
  const int qe = EndQuadrant(a, xe, ye);
  const int sc = StartClass(a, xs, ys);
  if (qe == 0 || sc == 0) return;
  // The axis point that opens quadrant q is A(q-1); the one that closes it A(q mod 4).
  const int opensE = qe - 1;
  if (sc >= 10) {
    const int k = sc - 10;
    // Start at an axis point with the end in the quadrant it opens: one piece.
    if (k == opensE) {
      double cx, cy;
      AxisCorner(a, k, xe, ye, cx, cy);
      const double sx = k == 0 ? xs : a.ax[k], sy = k == 0 ? ys : a.ay[k];
      PdfArcPiece(stroke, sx, sy, xe, ye, cx, cy);
      return;
    }
    int cur = k;
    for (int guard = 0; guard < 4 && cur != opensE; ++guard) {
      const int next = (cur + 1) % 4;
      PdfArcPiece(stroke, a.ax[cur], a.ay[cur], a.ax[next], a.ay[next], a.kx[cur], a.ky[cur]);
      cur = next;
    }
    if (Dist(xe, ye, a.ax[opensE], a.ay[opensE]) > a.tol) {
      double cx, cy;
      AxisCorner(a, opensE, xe, ye, cx, cy);
      PdfArcPiece(stroke, a.ax[opensE], a.ay[opensE], xe, ye, cx, cy);
    }
    return;
  }
  const int qs = sc;
  const bool after = (qs == 1 || qs == 2) ? xe < xs : xe > xs;
  if (qs == qe && after) {
    // Same quadrant, short arc: search the corner along E's tangent.
    double cx, cy;
    bool found = false;
    if ((qs == 2 || qs == 4) && ye == a.cy) {
      cx = xe;
      cy = TanY(a, xs, ys, xe);
      found = true;
    } else {
      double m = xe;
      const double step = xe < xs ? 0.1 : -0.1;
      for (int i = 0; i < 1000; ++i) {
        if (std::fabs(TanY(a, xe, ye, m) - TanY(a, xs, ys, m)) < 2) {
          found = true;
          break;
        }
        m += step;
      }
      cx = m;
      cy = TanY(a, xe, ye, m);
    }
    if (!found) {
      cx = (xs + xe) / 2;
      cy = (ys + ye) / 2;
    }
    PdfArcPiece(stroke, xs, ys, xe, ye, cx, cy);
    return;
  }
  // Start piece to the axis point that closes S's quadrant.
  const int closes = qs % 4;
  if (qs == 1 || Dist(xs, ys, a.ax[closes], a.ay[closes]) > a.tol) {
    double cx, cy;
    AxisCorner(a, closes, xs, ys, cx, cy);
    PdfArcPiece(stroke, xs, ys, a.ax[closes], a.ay[closes], cx, cy);
  }
  int cur = closes;
  for (int guard = 0; guard < 4 && cur != opensE; ++guard) {
    const int next = (cur + 1) % 4;
    PdfArcPiece(stroke, a.ax[cur], a.ay[cur], a.ax[next], a.ay[next], a.kx[cur], a.ky[cur]);
    cur = next;
  }
  const bool q3Before = qs == 3 && qe == 3 && !after;
  if (q3Before || Dist(xe, ye, a.ax[opensE], a.ay[opensE]) > a.tol) {
    double cx, cy;
    AxisCorner(a, opensE, xe, ye, cx, cy);
    PdfArcPiece(stroke, a.ax[opensE], a.ay[opensE], xe, ye, cx, cy);
  }
}

}  // namespace pdf
