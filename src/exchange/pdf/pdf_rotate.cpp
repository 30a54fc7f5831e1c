/*
 * Rotates points about a centre and uses that to trace an ellipse whose edge carries repeated
 * bumps or arcs. The decoration is unpacked from the element's Param1 and the turn, in degrees,
 * from Param5. Only path operators are appended to Pdf.Content.
 */
#include "exchange/pdf/pdf_rotate.h"

#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_paths.h"
#include "model/element_store.h"

#include <cmath>

namespace pdf {

double PdfRotateX(double x, double y, double cx, double cy, double angle) {
  return cx + (x - cx) * std::cos(angle) - (y - cy) * std::sin(angle);
}

double PdfRotateY(double x, double y, double cx, double cy, double angle) {
  return cy + (x - cx) * std::sin(angle) + (y - cy) * std::cos(angle);
}

void PdfDecoratedEllipse(int surface, int index, double x1, double y1, double x2, double y2) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (!st.Allocated() || !st.ValidSlot(surface) || !st.ValidIndex(index)) return;
  const freedata::FreeDataElement& e = st.At(surface, index);
  constexpr double kDeg = 0.017453292519943295769;
  const double cx = (x1 + x2) / 2, cy = (y1 + y2) / 2, rx = std::fabs(x2 - x1) / 2, ry = std::fabs(y2 - y1) / 2;
  const int32_t d = e.Param1;
  // Param1 packs three values in decimal. 1003603 gives kind 3, 36 periods and a bump height of
  // about 10 percent of the mean radius: 5.02 points for radii of 50.
  const int kind = d % 10;
  const int n = (d / 100) % 1000;
  const double b = (rx + ry) / 2 * (d / 100000.0) / 100;
  const double a = e.Param5 * kDeg;
  // Gives the point at angle phi on the ellipse widened by ex, and turns it afterwards, so the
  // bumps follow the ellipse's own axes.
  auto P = [&](double phi, double ex, double& px, double& py) {
    const double ux = cx + (rx + ex) * std::cos(phi), uy = cy + (ry + ex) * std::sin(phi);
    px = PdfRotateX(ux, uy, cx, cy, a);
    py = PdfRotateY(ux, uy, cx, cy, a);
  };
  std::string& o = Pdf.Content;
  double px, py;
  P(0, 0, px, py);
  if (n <= 0 || kind < 1 || kind > 6) {
    // No period to step by: the plain outline, as the screen draws it.
    AppendPoint(o, px, py, "m");
    if (n > 0 || kind < 1 || kind > 6) return;
    for (int k = 1; k <= 72; ++k) {
      P(k * 5 * kDeg, 0, px, py);
      AppendPoint(o, px, py, "l");
    }
    return;
  }
  AppendPoint(o, px, py, "m");
  const double v = 360.0 / n * kDeg;
  // Slightly under a full turn, so that rounding cannot add a bump: with n = 36 the walk ends
  // after k = 35.
  const double full = 2 * M_PI - 0.01;
  auto line = [&](double phi, double ex) {
    double x, y;
    P(phi, ex, x, y);
    AppendPoint(o, x, y, "l");
  };
  if (kind <= 4) {
    // Bump k of the walk sits at k * v from the start.
    for (int k = 0; k * v < full; ++k) {
      const double phi = k * v;
      // Every shape ends at phi + v with no offset, which is where the next bump starts.
      switch (kind) {
        case 1: line(phi + v / 2, b); line(phi + v, 0); break;
        case 2: line(phi + v / 4, b); line(phi + v / 2, 0); line(phi + v, 0); break;
        case 3: line(phi + v / 4, b); line(phi + 3 * v / 4, b); line(phi + v, 0); break;
        default: line(phi + v / 10, b); line(phi + 5 * v / 10, b); line(phi + 6 * v / 10, 0); line(phi + v, 0); break;
      }
    }
    return;
  }
  const double step = kind == 6 ? v : -v;
  double prevX = px, prevY = py;
  for (int k = 1; k * v < full + v && k <= n; ++k) {
    double qx, qy;
    P(k * step, 0, qx, qy);
    const double h = std::hypot(qx - prevX, qy - prevY) / 2;
    const double mx = (prevX + qx) / 2, my = (prevY + qy) / 2;
    // The chord between two neighbouring points is the diameter of a circle with radius h about
    // its middle, so each arc is a semicircle. Kind 5 walks the ring the opposite way from kind 6.
    PdfEllipseArcPath(0, mx - h, my + h, mx + h, my - h, prevX, prevY, qx, qy);
    prevX = qx;
    prevY = qy;
  }
}

}  // namespace pdf
