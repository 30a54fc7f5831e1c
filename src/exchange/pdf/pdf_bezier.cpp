/*
 * Turns a chain of vertex rows into cubic segments in page points, then samples them for the mode
 * asked for. PdfPolylineElement checks the chain, builds the whole segment list, closing curve
 * included, and then runs one mode branch. Modes 0 and 4 append path operators, mode 1 hands short
 * pieces to PdfStyledLine, mode 3 hands the same pieces to PdfCurveTicks, and mode 2 passes the
 * end tangents to PdfDimension.
 */
#include "exchange/pdf/pdf_bezier.h"

#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_dimension.h"
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_styled.h"
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/vertex_chain.h"
#include "model/surface_state.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace pdf {
namespace {

struct Pt {
  double x, y;
};

// Sheet units to page points, measured from row 0 of the element's own surface. The 64-bit
// difference keeps its product with a ratio of up to 500 from overflowing 32 bits.
struct Mapper {
  int ratio;
  int64_t ox, oy;
  double X(int64_t x) const { return static_cast<double>((x - ox) * ratio) / 100.0 * kPdfUnit + kPdfMargin; }
  double Y(int64_t y) const { return Pdf.PageHeight - static_cast<double>((y - oy) * ratio) / 100.0 * kPdfUnit - kPdfMargin; }
  // Control points are whole points, halves to even.
  Pt Round(int64_t x, int64_t y) const { return {std::nearbyint(X(x)), std::nearbyint(Y(y))}; }
  double Len(double l) const { return l * ratio / 100 * kPdfUnit; }
};

Pt Bez(const Pt p[4], double t) {
  const double u = 1 - t;
  return {u * u * u * p[0].x + 3 * t * u * u * p[1].x + 3 * t * t * u * p[2].x + t * t * t * p[3].x,
          u * u * u * p[0].y + 3 * t * u * u * p[1].y + 3 * t * t * u * p[2].y + t * t * t * p[3].y};
}

}  // namespace

void PdfCurveTicks(int length, int density, double xa, double ya, double xb, double yb, int angleCode, int reverse,
                   int surface) {
  if (!sheets::ValidSurface(surface)) return;
  constexpr double kPi = 3.14159265358979323846;
  // Page y grows upwards and sheet y downwards, hence ya - yb. Each step of angleCode away from 5
  // turns the tick by 10 degrees, and reverse 1 by half a turn. For a piece running right with
  // angleCode 5 and reverse 0, th is 0 and the tick goes straight down the page by L.
  const double th = std::atan2(ya - yb, xb - xa) + (angleCode - 5) * kPi / 18 + reverse * kPi;
  const int ratio = std::clamp(sheets::Doc(surface).PrintRatio, 10, 500);
  const double L = length * 100.0 * ratio / 100 * kPdfUnit;
  // Density up to 5 gives one tick, at the end of the piece; 7 gives three, at 1/3, 2/3 and the
  // end. The start gets none.
  const int c = density <= 5 ? 1 : density - 4;
  for (int i = 1; i <= c; ++i) {
    const double x = xa + (xb - xa) * i / c, y = ya + (yb - ya) * i / c;
    PdfSegment(x, y, x - L * std::sin(th), y - L * std::cos(th));
  }
}

void PdfPolylineElement(std::string* stream, int surface, int index, int mode) {
  const freedata::Store& st = freedata::FreeDataStore;
  if (mode < 0 || mode > 4 || !sheets::ValidSurface(surface) || !st.Allocated() || !st.ValidIndex(index)) return;
  const freedata::FreeDataElement& v1 = st.At(surface, index);
  // The vertices the chain really has: word 5 checked against the rows
  // that follow (same kind, vertex numbers counting up, inside the store).
  const int n = freedata::ChainRunLength(surface, index, st.ElementCount[static_cast<size_t>(surface)]);
  if (n < 4 || n != v1.Param2) return;  // a count the rows do not bear out: nothing
  auto V = [&](int k) -> const freedata::FreeDataElement& { return st.At(surface, index + k - 1); };
  const Mapper m{std::clamp(sheets::Doc(surface).PrintRatio, 10, 500), st.At(surface, 0).X1, st.At(surface, 0).Y1};
  std::string* out = mode == 4 ? (stream ? stream : Pdf.File) : &Pdf.Content;
  if (!out) return;

  std::vector<std::array<Pt, 4>> segments;
  std::array<Pt, 4> s{m.Round(V(1).X1, V(1).Y1), m.Round(V(2).X1, V(2).Y1), m.Round(V(3).X1, V(3).Y1),
                      m.Round(V(4).X1, V(4).Y1)};
  segments.push_back(s);
  // Each further segment takes two rows, its second control point and its end: with n = 6, rows 5
  // and 6 make the second one. Its first control point mirrors the previous segment's second about
  // the joint, which keeps the curve smooth there.
  for (int k = 2; 2 * k + 2 <= n; ++k) {
    const std::array<Pt, 4>& p = segments.back();
    segments.push_back({p[3], Pt{2 * p[3].x - p[2].x, 2 * p[3].y - p[2].y}, m.Round(V(2 * k + 1).X1, V(2 * k + 1).Y1),
                        m.Round(V(2 * k + 2).X1, V(2 * k + 2).Y1)});
  }
  const int closing = V(3).Param3;
  if (closing == 1) {
    const std::array<Pt, 4>& p = segments.back();
    // The closing curve ends at row 1 with row 2 mirrored about it as second control point, so it
    // runs smoothly into the start.
    const int64_t rx = 2 * int64_t{V(1).X1} - V(2).X1, ry = 2 * int64_t{V(1).Y1} - V(2).Y1;
    segments.push_back({p[3], Pt{2 * p[3].x - p[2].x, 2 * p[3].y - p[2].y}, m.Round(rx, ry), m.Round(V(1).X1, V(1).Y1)});
  }
  const Pt apex{m.X(V(3).X2), m.Y(V(3).Y2)}, first{m.X(V(1).X1), m.Y(V(1).Y1)};
  const Pt last3 = segments.back()[3];

  if (mode == 0 || mode == 4) {
    for (size_t g = 0; g < segments.size(); ++g)
      for (int k = 0; k <= 100; ++k) {
        const Pt b = Bez(segments[g].data(), k / 100.0);
        // Only the very first point is a move; another "m" would split the outline into separate
        // subpaths.
        AppendPoint(*out, b.x, b.y, g == 0 && k == 0 ? "m" : "l");
      }
    if (closing == 2) {
      AppendPoint(*out, apex.x, apex.y, "l");
      AppendPoint(*out, first.x, first.y, "l");
    }
    return;
  }
  if (mode == 1 || mode == 3) {
    const int kind = v1.LineStyle % 10;
    const int w7 = v1.Param4;
    for (const auto& seg : segments)
      for (int k = 0; k < 100; k += 2) {
        // Every other step is left out: 0 to 0.01, 0.02 to 0.03 and so on, 50 pieces a segment
        // with gaps between.
        const Pt a = Bez(seg.data(), k / 100.0), b = Bez(seg.data(), (k + 1) / 100.0);
        if (mode == 1) PdfStyledLine(0, kind, a.x, a.y, b.x, b.y, 0, 0, 0, 0, kStyledSegment, surface, index);
        else PdfCurveTicks(w7 % 10, (w7 / 10) % 10, a.x, a.y, b.x, b.y, (w7 / 100) % 10, w7 / 10000, surface);
      }
    if (mode == 1 && closing == 2) {
      PdfStyledLine(0, kind, last3.x, last3.y, apex.x, apex.y, 0, 0, 0, 0, kStyledSegment, surface, index);
      PdfStyledLine(0, kind, apex.x, apex.y, first.x, first.y, 0, 0, 0, 0, kStyledSegment, surface, index);
    }
    return;
  }
  // Mode 2: the marks along the start and end tangents.
  const Pt b0 = Bez(segments.front().data(), 0), b1 = Bez(segments.front().data(), 0.01);
  const freedata::FreeDataElement& v2 = V(2);
  freerender::Render.FilledArrowFlag = v2.LineStyle / 100000000 == 1 ? 1 : 0;
  const double size = m.Len(v2.X2);
  const int angle = v2.Y2, code = v1.Y2;
  const Pt p2 = segments.back()[2];
  switch (v1.X2) {
    case 1: PdfDimension(1, code, b0.x, b0.y, b1.x, b1.y, size, angle, 1, 0, 0, 0, 0, surface, index); break;
    case 2: PdfDimension(2, code, p2.x, p2.y, last3.x, last3.y, size, angle, 1, 0, 0, 0, 0, surface, index); break;
    case 3:
      PdfDimension(1, code, b0.x, b0.y, b1.x, b1.y, size, angle, 1, 0, 0, 0, 0, surface, index);
      PdfDimension(2, code, p2.x, p2.y, last3.x, last3.y, size, angle, 1, 0, 0, 0, 0, surface, index);
      break;
    case 4:
      PdfDimension(1, code, b0.x, b0.y, b1.x, b1.y, size, angle, 1, 0, 0, 0, 0, surface, index);
      PdfDimension(4, code, p2.x, p2.y, last3.x, last3.y, 0, angle, 1, 0, 0, 0, 0, surface, index);
      break;
    default: break;
  }
}

}  // namespace pdf
