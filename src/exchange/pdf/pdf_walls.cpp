/*
 * Draws walls in two steps, outlines as they come and fills afterwards, so that the fills cover
 * outlines running through another wall's inside. PdfWall strokes one band and marks the fills as
 * owed; the surface's last wall, or else PdfFinishWalls, writes them all. The state between calls
 * lives in Pdf: the owed flag, the last wall's index and the cached pen. Separately,
 * PdfClipLineAtWalls finds where a line meets both long edges of a band and strokes that piece
 * again.
 */
#include "exchange/pdf/pdf_walls.h"

#include "exchange/pdf/pdf_colors.h"
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_format.h"
#include "model/element_store.h"
#include "model/surface_state.h"

#include <algorithm>
#include <cmath>

namespace pdf {
namespace {

// Lies above the 24-bit colours, so it marks a cached colour as unknown.
constexpr int32_t kNoColour = 200000000;
constexpr int32_t kWhite = 16777215;

// Long edges a and b, one on each side of the centre line; point 1 belongs to the element's first
// end, point 2 to its second.
struct Band {
  double ax1, ay1, ax2, ay2, bx1, by1, bx2, by2;  // sheet units
};

// The offset (s, c) is square to the centre line: a wall from (0,0) to (100,0) with Param2 10 has
// edge a at y 10 and edge b at y -10. The shift is added to both coordinates of edge a and taken
// from those of edge b, whatever the wall's direction.
Band BandOf(const freedata::FreeDataElement& e, double shift) {
  const double t = e.Param2;
  const double th = std::atan2(static_cast<double>(e.Y2) - e.Y1, static_cast<double>(e.X1) - e.X2);
  const double s = t * std::sin(th), c = t * std::cos(th);
  return {e.X1 - s + shift, e.Y1 - c + shift, e.X2 - s + shift, e.Y2 - c + shift,
          e.X1 + s - shift, e.Y1 + c - shift, e.X2 + s - shift, e.Y2 + c - shift};
}

// Sheet units (real) to points, as PdfX/PdfY without rounding first.
double Xr(double v) { return PdfX(0) + v * PdfScale(); }
double Yr(double v) { return PdfY(0) - v * PdfScale(); }

bool IsWallElement(const freedata::FreeDataElement& e) { return !e.Deleted() && e.Kind == 2 && e.Param1 != 0; }

// The corners go round the band (a1, a2, b2, b1); taking b1 before b2 would cross the sides.
// `close` is the painting operator.
void Quad(std::string& o, const Band& b, const char* close) {
  AppendPoint(o, Xr(b.ax1), Yr(b.ay1), "m");
  AppendPoint(o, Xr(b.ax2), Yr(b.ay2), "l");
  AppendPoint(o, Xr(b.bx2), Yr(b.by2), "l");
  AppendPoint(o, Xr(b.bx1), Yr(b.by1), "l");
  AppendPoint(o, Xr(b.ax1), Yr(b.ay1), "l");
  o += close;
}

// The index is kept per surface and searched again only when the surface changes or LastWall is
// negative; 0 means no wall, since elements count from 1.
int LastWall(int surface) {
  if (Pdf.WallSurface != surface || Pdf.LastWall < 0) {
    const freedata::Store& st = freedata::FreeDataStore;
    Pdf.WallSurface = surface;
    Pdf.LastWall = 0;
    for (int i = st.ElementCount[surface] - 1; i >= 1; --i)
      if (IsWallElement(st.At(surface, i))) {
        Pdf.LastWall = i;
        break;
      }
  }
  return Pdf.LastWall;
}

void WriteFills(int surface) {
  const freedata::Store& st = freedata::FreeDataStore;
  std::string& o = Pdf.Content;
  for (int i = 1; i < st.ElementCount[surface]; ++i) {
    const freedata::FreeDataElement& w = st.At(surface, i);
    if (!IsWallElement(w)) continue;
    if (w.Param1 == 1) PdfColorOperator(kWhite, "rg");
    else if (w.Param1 == 2) PdfColorOperator(PdfResolveColor(w.Param3), "rg");
    Quad(o, BandOf(w, 0), "f\n");
  }
  Pdf.WallFillsOwed = false;
  // The page's fill colour was changed here, and its stroke colour by PdfWall, without the caches
  // following, so neither may be relied on.
  Pdf.CachedStroke = Pdf.CachedFill = kNoColour;
}

bool Within(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

}  // namespace

void PdfWall(int surface, int index) {
  if (!sheets::ValidSurface(surface)) return;
  const freedata::Store& st = freedata::FreeDataStore;
  if (index < 1 || index >= st.ElementCount[surface]) return;
  const freedata::FreeDataElement& e = st.At(surface, index);
  std::string& o = Pdf.Content;
  const int32_t line = PdfResolveColor(e.Color);
  PdfColorOperator(line, "RG");
  Pdf.CachedStroke = line;
  const int w = e.WidthIndex;
  // The factor falls as the index rises: index 5 gives 5 x 4 x 0.11 = 2.20, index 6 gives 6 x 3 x
  // 0.11 = 1.98.
  const int m = w >= 1 && w <= 5 ? 4 : w >= 6 && w <= 8 ? 3 : 2;
  AppendFixed(o, w * m * 0.11, 1, 2);
  o += " w\n";
  // The pen is left at 0.10, which matches no width index.
  Pdf.CachedWidth = -1;
  Quad(o, BandOf(e, 1), "S\n");
  PdfColorOperator(kWhite, "RG");
  o += "0.10 w\n";
  Pdf.WallFillsOwed = true;
  // WriteFills clears the owed flag, so PdfFinishWalls adds nothing after it.
  if (index >= LastWall(surface)) WriteFills(surface);
  else Pdf.CachedStroke = Pdf.CachedFill = kNoColour;
}

void PdfFinishWalls(int surface) {
  if (Pdf.WallFillsOwed && sheets::ValidSurface(surface)) WriteFills(surface);
}

// Takes each end of the segment and asks whether the edge, at that end's height or x, lies within
// the segment's range. Segment (0,0)-(10,0) and edge (4,-5)-(4,5): at y 0 the edge is at x 4, so
// true. Level and upright edges, which would divide by zero, are compared by their extents.
bool SegmentCrossesEdge(double sx1, double sy1, double sx2, double sy2, double ex1, double ey1, double ex2,
                        double ey2) {
  const double sxMin = std::min(sx1, sx2), sxMax = std::max(sx1, sx2);
  const double syMin = std::min(sy1, sy2), syMax = std::max(sy1, sy2);
  if (ey1 != ey2) {
    const auto xe = [&](double y) { return ex1 + (ex1 - ex2) * (y - ey1) / (ey1 - ey2); };
    if (Within(xe(sy1), sx1, sx2) && Within(sy1, ey1, ey2)) return true;
    if (Within(xe(sy2), sx1, sx2) && Within(sy2, ey1, ey2)) return true;
  } else if (Within(ey1, sy1, sy2) && (ex1 >= sxMin || ex2 >= sxMin) && (ex1 <= sxMax || ex2 <= sxMax)) {
    return true;
  }
  if (ex1 != ex2) {
    const auto ye = [&](double x) { return ey1 + (ey1 - ey2) * (x - ex1) / (ex1 - ex2); };
    if (Within(sx1, ex1, ex2) && Within(ye(sx1), sy1, sy2)) return true;
    if (Within(sx2, ex1, ex2) && Within(ye(sx2), sy1, sy2)) return true;
  } else if (Within(ex1, sx1, sx2) && (ey1 >= syMin || ey2 >= syMin) && (ey1 <= syMax || ey2 <= syMax)) {
    return true;
  }
  return false;
}

// Works on the endless lines through both pairs of points, so the caller must check the extents.
// (0,0)-(10,10) and (0,6)-(6,0) have slopes 1 and -1 and give 6 / 2 = 3. Upright lines return
// their own x before a slope is taken; for parallel lines sx1 is only a filler.
double LineCrossX(double sx1, double sy1, double sx2, double sy2, double ex1, double ey1, double ex2, double ey2) {
  if (ex1 == ex2) return ex1;
  if (sx1 == sx2) return sx1;
  const double ms = (sy2 - sy1) / (sx2 - sx1), me = (ey2 - ey1) / (ex2 - ex1);
  if (ms == me) return sx1;
  return (ms * sx1 - me * ex1 - sy1 + ey1) / (ms - me);
}

// The same with x and y exchanged, so here level lines are the special case.
double LineCrossY(double sx1, double sy1, double sx2, double sy2, double ex1, double ey1, double ex2, double ey2) {
  if (ey1 == ey2) return ey1;
  if (sy1 == sy2) return sy1;
  const double ks = (sx2 - sx1) / (sy2 - sy1), ke = (ex2 - ex1) / (ey2 - ey1);
  if (ks == ke) return sy1;
  return (ks * sy1 - ke * ey1 + ex1 - sx1) / (ks - ke);
}

void PdfOverstrokeSegment(int colour, double x1, double y1, double x2, double y2) {
  std::string& o = Pdf.Content;
  // Four width steps above the cached one: CachedWidth 3 gives 7 x 0.11 = 0.77.
  AppendFixed(o, (Pdf.CachedWidth + 4) * 0.11, 1, 2);
  o += " w\n";
  Pdf.CachedWidth = 1;
  const int32_t c = PdfResolveColor(colour);
  PdfColorOperator(c, "RG");
  Pdf.CachedStroke = c;
  AppendPoint(o, x1, y1, "m");
  AppendPoint(o, x2, y2, "l");
  o += "S\n";
}

void PdfClipLineAtWalls(int surface, int colour, double x1, double y1, double x2, double y2) {
  if (!sheets::ValidSurface(surface)) return;
  const freedata::Store& st = freedata::FreeDataStore;
  for (int i = 1; i < st.ElementCount[surface]; ++i) {
    const freedata::FreeDataElement& w = st.At(surface, i);
    if (w.Deleted() || w.Kind != 2 || w.Param4 == 1 || w.Param1 < 1) continue;
    // Shift 0 gives the edges of the filled band, not those of the outline.
    const Band b = BandOf(w, 0);
    const double a[4] = {Xr(b.ax1), Yr(b.ay1), Xr(b.ax2), Yr(b.ay2)};
    const double c[4] = {Xr(b.bx1), Yr(b.by1), Xr(b.bx2), Yr(b.by2)};
    const auto hit = [&](const double* e, double& hx, double& hy) {
      if (!SegmentCrossesEdge(x1, y1, x2, y2, e[0], e[1], e[2], e[3])) return false;
      hx = LineCrossX(x1, y1, x2, y2, e[0], e[1], e[2], e[3]);
      hy = LineCrossY(x1, y1, x2, y2, e[0], e[1], e[2], e[3]);
      // Level and upright edges pass this exact comparison because LineCrossX and LineCrossY hand
      // back their own coordinate unchanged.
      return Within(hx, e[0], e[2]) && Within(hy, e[1], e[3]);
    };
    double xa, ya, xb, yb;
    // Both long edges must be met; a line that ends inside the band is not stroked again.
    if (hit(a, xa, ya) && hit(c, xb, yb)) PdfOverstrokeSegment(colour, xa, ya, xb, yb);
  }
}

}  // namespace pdf
