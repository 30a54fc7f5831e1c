/*
 * Writes a dimension's value text and the marks at the ends of one segment into Pdf.Content, as
 * PDF operators in page points. The text comes first and depends on kind; then mode picks which
 * ends get a mark and the last digit of markCode picks its shape. The arrow lambdas append paths
 * without painting them, and the switches add the operator that decides between outline and fill.
 * Colours are compared with Pdf.CachedFill and Pdf.CachedStroke, so a change of colour has to
 * leave the cache agreeing with the stream.
 */
#include "exchange/pdf/pdf_dimension.h"

#include "model/basic_colors.h"
#include "exchange/pdf/pdf_colors.h"
#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_paths.h"
#include "exchange/pdf/pdf_text.h"
#include "free/dims/dimension_painter.h"
#include "free/dims/dimension_settings.h"
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/surface_state.h"

#include <algorithm>
#include <cmath>

namespace pdf {
namespace {

constexpr double kPi = 3.14159265358979323846;

void Tm(std::string& o, std::initializer_list<double> v, int prec0 = 2) {
  bool first = true;
  for (double x : v) {
    if (!first) o.push_back(' ');
    AppendFixed(o, x, first && prec0 == 3 ? 1 : 5, first && prec0 == 3 ? 3 : 2);
    first = false;
  }
  o += " Tm\n";
}

}  // namespace

void PdfDimension(int mode, int markCode, double x1, double y1, double x2, double y2, double markSize, int wingAngle,
                  int formatCode, int kind, int value, int textPosition, int textY, int surface, int element) {
  // Equal end points give no direction for the marks or the aligned text, so nothing is written
  // for them, not even the value.
  if (x1 == x2 && y1 == y2) return;
  const freedata::Store& st = freedata::FreeDataStore;
  if (!sheets::ValidSurface(surface) || !st.Allocated() || !st.ValidIndex(element)) return;
  const int ratio = std::clamp(sheets::Doc(surface).PrintRatio, 10, 500);
  auto f = [&](double len) { return ratio * len / 100 * kPdfUnit; };
  std::string& o = Pdf.Content;

  if (kind == 70 || kind == 73 || kind == 76 || kind == 79) {
    // formatCode packs two numbers: 2300 gives p = 3 from the hundreds digit and 2 from the
    // thousands.
    const int p = (formatCode / 100) % 10;
    const std::string text = freedims::DimensionLabel(kind, value, p, formatCode / 1000);
    const double fs = f(freedims::DimensionTextHeight()), fw = f(freedims::DimensionTextWidth());
    // Tf takes one font size, so the character width goes into the text matrix as the factor k: a
    // width of half the height gives k = 1, and a zero height falls back to 1 instead of dividing
    // by zero.
    const double k = fs != 0 ? 2 * fw / fs : 1;
    const double g = (fs + 40) * ratio / 100 * kPdfUnit;
    // The screen and the printer write the horizontal, vertical and radius
    // values in the palette's italic; the aligned value stands upright.
    const bool italic = freedims::DimensionItalic() != 0 && kind != 76;
    o += "BT\n";
    if (kind == 70 || kind == 79) {
      AppendFixed(o, k, 1, 3);
      if (italic) {
        o += " 0 ";
        AppendFixed(o, kPdfItalicSlant, 1, 3);
        o += " 1 ";
      } else {
        o += " 0 0 1 ";
      }
      AppendFixed(o, textPosition, 5, 2);
      o.push_back(' ');
      AppendFixed(o, (kind == 70 ? y1 : y2) + g, 5, 2);
      o += " Tm\n";
    } else if (kind == 73) {
      Tm(o, {k * std::cos(kPi / 2), k * std::sin(kPi / 2)});
      // Tm has just closed the line; cutting its four characters, the blank, "Tm" and the line
      // feed, lets the rest of the matrix follow. The result is 0 k -1 slant x y, a quarter turn
      // anticlockwise.
      o.erase(o.size() - 4);
      o += " -1 ";
      if (italic) AppendFixed(o, kPdfItalicSlant, 1, 3);
      else o += "0";
      o += " ";
      AppendFixed(o, x1 - g, 5, 2);
      o.push_back(' ');
      AppendFixed(o, textPosition, 5, 2);
      o += " Tm\n";
    } else {
      double phi = std::nearbyint(std::atan2(y2 - y1, x2 - x1) * 180 / kPi);
      if (phi < 0) phi += 360;
      const double r = phi * kPi / 180;
      Tm(o, {k * std::cos(r), k * std::sin(r), -k * std::sin(r), k * std::cos(r), static_cast<double>(textPosition),
             static_cast<double>(textY)});
    }
    const int32_t tc = static_cast<int32_t>(exchange::ColorIndexToRGB(freedims::DimensionTextColour()));
    PdfColorOperator(tc, "rg");
    Pdf.CachedFill = tc;
    o += "/F0 ";
    AppendFixed(o, fs, 5, 2);
    o += " Tf\n0 Tc 0 Tw (";
    for (char c : text) {
      // Parentheses and backslashes would end or alter the PDF string, so each gets a backslash
      // before it.
      if (c == '(' || c == ')' || c == '\\') o.push_back('\\');
      o.push_back(c);
    }
    o += ") Tj\nET\n";
  }

  // The last digit is the shape and the rest, in mode 4, the radius of the end circle in sheet
  // units: 253 is shape 3 with radius 25. A mode or shape out of range ends here, after the value
  // text is written.
  const int markKind = markCode % 10;
  if (mode < 1 || mode > 4 || markKind > 4 || markKind < 0) return;
  // Wing offsets point from the first end towards the second and are subtracted at the second end,
  // so one pair serves both. For a level line running right, size 10 and wing angle 30 they are
  // (8.66, 5) and (8.66, -5).
  const double th = std::atan2(y2 - y1, x2 - x1), al = wingAngle * kPi / 180, g0 = markSize;
  double w1x = g0 * std::cos(th + al), w1y = g0 * std::sin(th + al);
  const double w2x = g0 * std::cos(th - al), w2y = g0 * std::sin(th - al);
  const double rd = g0 / 2;
  // For dots w1 becomes the offset of the centre: zero for kinds 70 .. 79, otherwise half the mark
  // size inwards, so that the rim touches the end point.
  if (markKind == 3) {
    if (kind >= 70 && kind <= 79) w1x = w1y = 0;
    else {
      w1x = rd * std::cos(th);
      w1y = rd * std::sin(th);
    }
  }
  const int32_t ec = PdfResolveColor(st.At(surface, element).Color);
  auto A1 = [&] {
    AppendPoint(o, x1 + w1x, y1 + w1y, "m");
    AppendPoint(o, x1, y1, "l");
    AppendPoint(o, x1 + w2x, y1 + w2y, "l");
  };
  auto A2 = [&] {
    AppendPoint(o, x2 - w2x, y2 - w2y, "m");
    AppendPoint(o, x2, y2, "l");
    AppendPoint(o, x2 - w1x, y2 - w1y, "l");
  };
  auto fillColour = [&] {
    if (ec != Pdf.CachedFill) PdfColorOperator(ec, "rg");
    Pdf.CachedFill = ec;
  };
  auto strokeColour = [&] {
    if (ec != Pdf.CachedStroke) PdfColorOperator(ec, "RG");
    Pdf.CachedStroke = ec;
  };
  auto dot1 = [&](bool mode1) {
    const double cx = x1 + w1x, cy = y1 + w1y;
    if (mode1) PdfEllipsePath(0, cx - rd, cy + rd, cx + rd, cy - rd);
    else PdfEllipsePath(0, cx - rd, cy - rd, cx + rd, cy + rd);
    o += "h\nb*\n";
  };
  auto dot2 = [&] {
    const double cx = x2 - w1x, cy = y2 - w1y;
    PdfEllipsePath(0, cx - rd, cy - rd, cx + rd, cy + rd);
    o += "h\nb*\n";
  };
  // white() does not record itself in CachedFill, so black() has to follow before another cached
  // comparison; otherwise a later fill colour could be skipped and the shape come out white.
  auto white = [&] { PdfColorOperator(0xFFFFFF, "rg"); };
  auto black = [&] {
    PdfColorOperator(0, "rg");
    Pdf.CachedFill = 0;
  };

  if (mode == 1 || mode == 2) {
    auto A = [&] { mode == 1 ? A1() : A2(); };
    switch (markKind) {
      case 0: A(); o += "S\n"; break;
      case 1: A(); o += "s\n"; break;
      case 2: fillColour(); strokeColour(); A(); o += "f\n"; break;
      case 3: fillColour(); strokeColour(); mode == 1 ? dot1(true) : dot2(); break;
      default: white(); A(); o += "f\n"; black(); A(); o += "s\n"; break;
    }
    return;
  }
  if (mode == 3) {
    switch (markKind) {
      case 0: A1(); o += "S\n"; A2(); o += "S\n"; break;
      case 1:
        A1();
        AppendPoint(o, x1 + w1x, y1 + w1y, "l");
        o += "S\n";
        A2();
        AppendPoint(o, x2 - w2x, y2 - w2y, "l");
        o += "S\n";
        break;
      case 2: fillColour(); strokeColour(); A1(); o += "f\n"; A2(); o += "f\n"; break;
      case 3: fillColour(); strokeColour(); dot1(false); dot2(); break;
      default: white(); A1(); o += "f\n"; A2(); o += "f\n"; black(); A1(); o += "s\n"; A2(); o += "s\n"; break;
    }
    return;
  }
  // Mode 4: the mark at the first end and a circle beyond the second.
  const bool filled = freerender::Render.FilledArrowFlag != 0;
  const double s = f(markCode / 10);
  if (filled) {
    PdfColorOperator(ec, "rg");
    Pdf.CachedFill = ec;
  }
  switch (markKind) {
    case 0: A1(); o += "S\n"; break;
    case 1: A1(); AppendPoint(o, x1 + w1x, y1 + w1y, "l"); o += "S\n"; break;
    case 2: fillColour(); A1(); o += "f\n"; strokeColour(); break;
    case 3: fillColour(); dot1(false); strokeColour(); break;
    default: white(); A1(); o += "f\n"; black(); A1(); o += "s\n"; strokeColour(); break;
  }
  // The centre lies one radius beyond the second end, so the circle touches it: on a level line
  // running right, an end at x = 100 and s = 5 give a circle from 100 to 110.
  const double cx = x2 + s * std::cos(th), cy = y2 + s * std::sin(th);
  if (filled) {
    PdfEllipsePath(0, cx - s, cy + s, cx + s, cy - s);
    o += "b*\n";
  } else {
    PdfEllipsePath(1, cx - s, cy + s, cx + s, cy - s);
  }
}

}  // namespace pdf
