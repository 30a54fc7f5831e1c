/*
 * Draws a window's coordinate axes with ticks or grid lines, then the distances beside them.
 * PdfWriteRulers checks whether they are wanted and calls the two passes; both take the printed
 * area from FrameOf and derive the same tick indexes, so a change to the index range in one must
 * be made in the other. Positions are reckoned in sheet units and converted to points last.
 */
#include "exchange/pdf/pdf_rulers.h"

#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_fonts.h"
#include "exchange/pdf/pdf_format.h"
#include "model/element_store.h"
#include "model/environment.h"
#include "model/live_settings.h"
#include "model/surface_state.h"

#include <algorithm>
#include <cstdint>

namespace pdf {
namespace {

// Tick distance in sheet units; Number counts each block as 10 mm on paper.
constexpr int64_t kBlock = 1200;

// All in sheet units: the coordinate origin (ox, oy), the start of the printed area (px, py) and
// its width and height.
struct Frame {
  int64_t ox, oy, px, py, wa, ha;
};

// The printed area in sheet units: from the printer's page when its size
// and resolution are known, else from the PDF page inside its margins.
Frame FrameOf(int window) {
  const sheets::SurfaceDocument& d = sheets::Doc(window);
  const freedata::Store& st = freedata::FreeDataStore;
  Frame f{d.CoordOriginX, d.CoordOriginY, 0, 0, 0, 0};
  if (st.Allocated()) {
    f.px = st.At(window, 0).X1;
    f.py = st.At(window, 0).Y1;
  }
  const int64_t r = PdfRatio();
  const double res = sheets::Surfaces.PrinterScale;
  if (res > 0 && d.PageWidth > 0 && d.PageHeight > 0) {
    // Widened to 64 bits before multiplying, so a large page cannot overflow. At a ratio of 50 the
    // page covers twice as many sheet units as at 100.
    f.wa = static_cast<int64_t>(static_cast<double>((static_cast<int64_t>(d.PageWidth) * 100 / r) * 10000) / res);
    f.ha = static_cast<int64_t>(static_cast<double>((static_cast<int64_t>(d.PageHeight) * 100 / r) * 10000) / res);
  } else {
    f.wa = static_cast<int64_t>((Pdf.PageWidth - 2 * kPdfMargin) / PdfScale());
    f.ha = static_cast<int64_t>((Pdf.PageHeight - 2 * kPdfMargin) / PdfScale());
  }
  return f;
}

// Truncating division, as the integer division of the tick indexes.
int64_t Div(int64_t a, int64_t b) { return a / b; }

void Line(std::string& o, double x1, double y1, double x2, double y2) {
  AppendPoint(o, x1, y1, "m");
  AppendPoint(o, x2, y2, "l");
  o += "S\n";
}

std::string Number(int64_t i, const sheets::SurfaceDocument& d) {
  // At a scale of 1:50 the third tick reads 3 * 10 * 50 / 1 = 1500. The sign is dropped, so both
  // sides of the origin count upwards. The numerator must not be 0, which PdfRulerNumbers checks
  // first.
  const int64_t v = i * 10 * d.ScaleDenominator / d.ScaleNumerator;
  return std::to_string(v < 0 ? -v : v);
}

}  // namespace

void PdfRulerLines(int window) {
  if (!sheets::ValidSurface(window)) return;
  const Frame f = FrameOf(window);
  const bool grid = app::Environment.KSLD != 0;
  const bool below = app::Environment.KSXP != 0;
  std::string& o = Pdf.Content;
  const double s = PdfScale(), h = Pdf.PageHeight;
  const double x0 = PdfX(f.ox), y0 = PdfY(f.oy);
  // The axes and grid lines stop 600 units, half a block, inside the area.
  const double xl = kPdfMargin + s * 600, xr = kPdfMargin + s * static_cast<double>(f.wa - 600);
  const double yt = h - s * 600 - kPdfMargin, yb = PdfY(f.py + f.ha) + s * 600;
  o += grid ? "0.44 w\n" : "0.11 w\n";
  o += "0 J\n0 j\n";
  PdfColorOperator(app::Live.CoordLineColor, "RG");
  // Colour and width were written past the cache; -1 makes the next comparison fail, so the
  // following element writes its own.
  Pdf.CachedStroke = -1;
  Pdf.CachedWidth = -1;
  Line(o, xl, y0, xr, y0);
  Line(o, x0, h - kPdfMargin, x0, yb);
  o += "0.11 w\n";
  Pdf.CachedWidth = -1;
  // Ticks are counted from the origin, not from the page edge. With px = 0, ox = 3000 and wa =
  // 12000, i0 is -2 and nx is 10, so i runs from -1 to 7 and the ticks lie at 1800 to 11400.
  const int64_t i0 = Div(f.px - f.ox, kBlock), nx = f.wa / kBlock;
  for (int64_t i = i0 + 1; i <= i0 + nx - 1; ++i) {
    const double x = PdfX(f.ox + i * kBlock);
    if (grid) Line(o, x, yt, x, yb);
    else Line(o, x, PdfY(f.oy - 200 * (below ? -1 : 1)), x, y0);
  }
  const int64_t j0 = Div(f.py - f.oy, kBlock), ny = f.ha / kBlock;
  for (int64_t j = j0; j <= j0 + ny - 1; ++j) {
    const double y = PdfY(f.oy + j * kBlock);
    if (grid) Line(o, xl, y, xr, y);
    else Line(o, PdfX(f.ox - 200), y, x0, y);
  }
}

void PdfRulerNumbers(int window) {
  if (!sheets::ValidSurface(window)) return;
  const sheets::SurfaceDocument& d = sheets::Doc(window);
  if (d.ScaleNumerator == 0) return;
  const Frame f = FrameOf(window);
  PdfColorOperator(app::Live.CoordNumberColor, "rg");
  Pdf.CachedFill = -1;
  // Keeps the numbers on the same side of the axis as the ticks.
  const double y = PdfY(f.oy + (app::Environment.KSXP != 0 ? 550 : -300));
  const int64_t i0 = Div(f.px - f.ox, kBlock), nx = f.wa / kBlock;
  for (int64_t i = i0 + 1; i <= i0 + nx - 1; ++i) {
    const std::string t = Number(i, d);
    // Moves left by 90 units per digit to centre the number on its tick: 360 for "1500".
    PdfRulerNumber(window, 6, PdfX(f.ox + i * kBlock - 90 * static_cast<int64_t>(t.size())), y, t);
  }
  const int64_t j0 = Div(f.py - f.oy, kBlock), ny = f.ha / kBlock;
  for (int64_t j = j0; j <= j0 + ny - 1; ++j) {
    const std::string t = Number(j, d);
    // The shift grows by 200 units per digit, so longer numbers start further left and stay clear
    // of the axis.
    PdfRulerNumber(window, 6, PdfX(f.ox - 200 * static_cast<int64_t>(t.size()) - 190),
                   PdfY(f.oy + j * kBlock + 130), t);
  }
}

void PdfRulerNumber(int, int sizeFactor, double x, double y, const std::string& text) {
  std::string& o = Pdf.Content;
  o += "BT\n1 0 0 1 ";
  AppendFixed(o, x, 5, 2);
  o += ' ';
  AppendFixed(o, y, 5, 2);
  o += " Tm\n/F";
  AppendInt(o, PdfFontSlotOf(app::Environment.KSFT));
  o += ' ';
  AppendFixed(o, PdfLength(sizeFactor * 60.0), 5, 2);
  o += " Tf\n0 Tc 0 Tw ";
  // Digits are shown one by one at a fixed pitch, 4.2 points at a ratio of 100, whatever the
  // font's own widths. TD counts from the start of the previous move, so the steps add up. The
  // digits need no escaping.
  for (size_t k = 0; k < text.size(); ++k) {
    if (k > 0) {
      AppendFixed(o, PdfRatio() * 4.2 / 100, 5, 2);
      o += " 0 TD ";
    }
    o += '(';
    o += text[k];
    o += ") Tj\n";
  }
  o += "ET\n";
}

void PdfWriteRulers(int window) {
  if (!sheets::ValidSurface(window) || !sheets::Doc(window).CoordOriginShown || !app::Live.PrintCoordinates) return;
  PdfRulerLines(window);
  PdfRulerNumbers(window);
}

}  // namespace pdf
