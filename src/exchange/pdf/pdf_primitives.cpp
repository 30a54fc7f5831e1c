/*
 * Each primitive becomes one or more complete PDF figures appended to Pdf.Content: colour and
 * width first, then the path, then its paint operator. Corners arrive in sheet units and go
 * through PdfX and PdfY, which give page points with y running upwards. The helpers in the unnamed
 * namespace build the shared shapes, while round and elliptical outlines come from PdfEllipsePath
 * and PdfEllipseArcPath. Symbol characters are text objects rather than paths, and splines are
 * sampled through the shared spline state of the model.
 */
#include "exchange/pdf/pdf_primitives.h"

#include "exchange/pdf/pdf_content.h"
#include "exchange/pdf/pdf_format.h"
#include "exchange/pdf/pdf_paths.h"
#include "model/spline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace pdf {
namespace {

std::string& Out() { return Pdf.Content; }
void M(double x, double y) { AppendPoint(Out(), x, y, "m"); }
void L(double x, double y) { AppendPoint(Out(), x, y, "l"); }

// Sets the width and both colours for figures that are filled and outlined at once. It has to run
// before the first m or re, because PDF allows no colour or width operator between the start of a
// path and its painting.
void Inline(int width, int32_t stroke, int32_t fill) {
  PdfInlineWidth(width);
  PdfInlineStroke(stroke);
  PdfInlineFill(fill);
}

// The re operator starts from the lower left corner, which is (x1, y2) because y is turned over on
// the page. Swapped corners give a negative w or h, which re accepts.
void Rect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, const char* op) {
  const double x = PdfX(x1), y = PdfY(y2), w = PdfX(x2) - PdfX(x1), h = PdfY(y1) - PdfY(y2);
  std::string& o = Out();
  for (double v : {x, y, w, h}) {
    AppendFixed(o, v, 4, 2);
    o.push_back(' ');
  }
  o += op;
  o += "\n";
}

// Closed polygon of points in sheet units, painted with op.
void Polygon(const int32_t* xy, int n, const char* op) {
  M(PdfX(xy[0]), PdfY(xy[1]));
  for (int i = 1; i < n; ++i) L(PdfX(xy[2 * i]), PdfY(xy[2 * i + 1]));
  // The edge back to the first point is drawn explicitly, as S does not close a path and would
  // leave the last side out.
  L(PdfX(xy[0]), PdfY(xy[1]));
  Out() += op;
  Out() += "\n";
}

struct Box {
  double l, t, r, b;
};
// Sorts the corners after the conversion to points, so t is the larger y. The arc callers may
// therefore pass the box corners in any order.
Box Ordered(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
  const double a = PdfX(x1), c = PdfX(x2), b = PdfY(y1), d = PdfY(y2);
  return {std::min(a, c), std::max(b, d), std::max(a, c), std::min(b, d)};
}

}  // namespace

void PdfPrimitives::PdfLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int width) {
  const double X1 = PdfX(x1), Y1 = PdfY(y1), X2 = PdfX(x2), Y2 = PdfY(y2);
  PdfSetStrokeColor(colour);
  PdfSetLineWidth(width);
  M(X1, Y1);
  L(X2, Y2);
  Out() += "S\n";
}

void PdfPrimitives::PdfDashedHVLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int style, int32_t colour,
                                    int width) {
  const double X1 = PdfX(x1), Y1 = PdfY(y1), X2 = PdfX(x2), Y2 = PdfY(y2);
  // These values stay in force for a style other than 1 or 2. They keep the period d + g above
  // zero, without which the loop in run would not advance.
  double d = 0.1, g = 0.1;
  if (style == 1) {
    d = PdfLength(140);
    g = PdfLength(100);
  } else if (style == 2) {
    d = PdfLength(50);
    g = PdfLength(100);
  }
  PdfSetStrokeColor(colour);
  PdfSetLineWidth(width);
  auto run = [&](double a, double b, bool horizontal, double fixed) {
    if (a > b) std::swap(a, b);
    // Each dash is a path of its own, and its start is computed from k instead of being added up,
    // so rounding does not build up along a long line. With a = 0, d = 4 and g = 2 the dashes
    // start at 0, 6, 12.
    for (int64_t k = 0;; ++k) {
      const double s = a + static_cast<double>(k) * (d + g);
      const bool last = s + d >= b;
      const double e = last ? b - 1 : s + d;
      if (horizontal) {
        M(s, fixed);
        L(e, fixed);
      } else {
        M(fixed, s);
        L(fixed, e);
      }
      Out() += "S\n";
      if (last) break;
    }
  };
  // The exact comparison of doubles works because equal sheet coordinates convert to equal points.
  // A slanted line gets no dashes.
  if (Y1 == Y2) run(X1, X2, true, Y1);
  if (X1 == X2) run(Y1, Y2, false, X1);
}

void PdfPrimitives::PdfFilledTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                                      int32_t colour) {
  const int32_t p[6] = {x1, y1, x2, y2, x3, y3};
  PdfSetFillColor(colour);
  Polygon(p, 3, "f");
}

void PdfPrimitives::PdfFilledQuad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                                  int32_t y4, int32_t colour) {
  const int32_t p[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  PdfSetFillColor(colour);
  Polygon(p, 4, "f");
}

void PdfPrimitives::PdfFilledOutlinedQuad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                                          int32_t x4, int32_t y4, int32_t fill, int32_t stroke, int width) {
  const int32_t p[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  Inline(width, stroke, fill);
  Polygon(p, 4, "b*");
}

void PdfPrimitives::PdfFilledOutlinedPolygon(const int32_t pts[14], int32_t fill, int32_t stroke, int width,
                                             int filled, int n) {
  // The array holds seven x, y pairs, so a larger n would read past its end, and below 1 there
  // would be no starting point.
  n = std::clamp(n, 1, 7);
  Inline(width, stroke, fill);
  // The b* operator closes, fills by the even-odd rule and strokes; S leaves the inside unpainted,
  // although Inline has written the fill colour too.
  Polygon(pts, n, filled == 1 ? "b*" : "S");
}

void PdfPrimitives::PdfRectOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int width) {
  PdfSetStrokeColor(colour);
  PdfSetLineWidth(width);
  Rect(x1, y1, x2, y2, "re");
  Out() += "S\n";
}

void PdfPrimitives::PdfFilledRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  PdfSetFillColor(colour);
  Rect(x1, y1, x2, y2, "re f*");
}

void PdfPrimitives::PdfFilledOutlinedRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill,
                                          int32_t outline, int width) {
  Inline(width, outline, fill);
  Rect(x1, y1, x2, y2, "re b*");
}

void PdfPrimitives::PdfRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cw, int32_t ch,
                                 int32_t fill, int32_t colour, int width, int mode) {
  const double X1 = PdfX(x1), Y1 = PdfY(y1), X2 = PdfX(x2), Y2 = PdfY(y2);
  // cw and ch are the full width and height of the corner ellipse, hence the halves. kx and ky are
  // the distances of the Bezier control points from the box corner: 0.44 of the radius comes close
  // to a quarter ellipse, so a radius of 10 puts them 4.4 away.
  const double rx = PdfLength(cw) / 2, ry = PdfLength(ch) / 2, kx = 0.44 * rx, ky = 0.44 * ry;
  if (mode == 0) {
    PdfSetStrokeColor(colour);
    PdfSetLineWidth(width);
  } else if (mode == 1) {
    PdfSetFillColor(colour);
  } else {
    Inline(width, colour, fill);
  }
  std::string& o = Out();
  auto c = [&](double a, double b, double e, double f, double g, double h) {
    for (double v : {a, b, e, f, g, h}) {
      AppendFixed(o, v, 4, 2);
      o.push_back(' ');
    }
    o += "c\n";
  };
  // Starts on the top edge just right of the left corner and runs clockwise on the page, a side
  // and a corner in turn. The last curve ends at the starting point, so S shows a closed outline.
  M(X1 + rx, Y1);
  L(X2 - rx, Y1);
  c(X2 - kx, Y1, X2, Y1 - ky, X2, Y1 - ry);
  L(X2, Y2 + ry);
  c(X2, Y2 + ky, X2 - kx, Y2, X2 - rx, Y2);
  L(X1 + rx, Y2);
  c(X1 + kx, Y2, X1, Y2 + ky, X1, Y2 + ry);
  L(X1, Y1 - ry);
  c(X1, Y1 - ky, X1 + kx, Y1, X1 + rx, Y1);
  o += mode == 0 ? "S\n" : "b*\n";
}

void PdfPrimitives::PdfCircleOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int width) {
  PdfSetStrokeColor(colour);
  PdfSetLineWidth(width);
  // With 1 as first argument no paint operator is added here. The filled variants pass 0 and then
  // close and paint the path themselves.
  PdfEllipsePath(1, PdfX(x1), PdfY(y1), PdfX(x2), PdfY(y2));
}

void PdfPrimitives::PdfFilledCircle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  PdfSetFillColor(colour);
  PdfEllipsePath(0, PdfX(x1), PdfY(y1), PdfX(x2), PdfY(y2));
  Out() += "h\nb*\n";
}

void PdfPrimitives::PdfFilledOutlinedCircle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill,
                                            int32_t stroke, int width) {
  Inline(width, stroke, fill);
  PdfEllipsePath(0, PdfX(x1), PdfY(y1), PdfX(x2), PdfY(y2));
  Out() += "h\nb*\n";
}

void PdfPrimitives::PdfEllipseOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int width) {
  // The box alone decides between circle and ellipse, so the ellipse methods hand over to the
  // circle ones.
  PdfCircleOutline(x1, y1, x2, y2, colour, width);
}

void PdfPrimitives::PdfFilledEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) {
  PdfFilledCircle(x1, y1, x2, y2, colour);
}

void PdfPrimitives::PdfFilledOutlinedEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill,
                                             int32_t stroke, int width) {
  PdfFilledOutlinedCircle(x1, y1, x2, y2, fill, stroke, width);
}

void PdfPrimitives::PdfArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe,
                           int32_t ye, int32_t colour, int width) {
  const Box b = Ordered(x1, y1, x2, y2);
  PdfSetStrokeColor(colour);
  PdfSetLineWidth(width);
  PdfEllipseArcPath(1, b.l, b.t, b.r, b.b, PdfX(xs), PdfY(ys), PdfX(xe), PdfY(ye));
}

void PdfPrimitives::PdfPie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe,
                           int32_t ye, int32_t colour) {
  const Box b = Ordered(x1, y1, x2, y2);
  const double cx = (b.l + b.r) / 2, cy = (b.b + b.t) / 2;
  PdfSetFillColor(colour);
  // The order makes the wedge: centre, straight edge to the arc's start, the arc, and back to the
  // centre.
  M(cx, cy);
  L(PdfX(xs), PdfY(ys));
  PdfEllipseArcPath(0, b.l, b.t, b.r, b.b, PdfX(xs), PdfY(ys), PdfX(xe), PdfY(ye));
  L(cx, cy);
  Out() += "f\n";
}

void PdfPrimitives::PdfChord(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe,
                             int32_t ye, int32_t colour) {
  const Box b = Ordered(x1, y1, x2, y2);
  PdfSetFillColor(colour);
  // Unlike the pie, the path never touches the centre; the closing line joins the two ends of the
  // arc.
  M(PdfX(xs), PdfY(ys));
  PdfEllipseArcPath(0, b.l, b.t, b.r, b.b, PdfX(xs), PdfY(ys), PdfX(xe), PdfY(ye));
  L(PdfX(xs), PdfY(ys));
  Out() += "f\n";
}

void PdfPrimitives::PdfSymbolText(int32_t x, int32_t y, int32_t w, int32_t h, int angle, int /*fontCode*/,
                                  int32_t colour, int lead, int ch) {
  const double X = PdfX(x), Y = PdfY(y);
  // Horizontal stretch of the glyph. A single-byte character is taken as half as wide as it is
  // high, so w = 50 and h = 100 give 1.0, as do w = 100 and h = 100 for a double-byte one. A
  // height of 0 would divide by zero and gets 1.0.
  const double s = h == 0 ? 1.0 : (lead == 0 ? 2.0 * w / h : static_cast<double>(w) / h);
  std::string& o = Out();
  o += "BT\n";
  auto xy = [&] {
    AppendFixed(o, X, 5, 2);
    o.push_back(' ');
    AppendFixed(o, Y, 5, 2);
    o += " Tm\n";
  };
  switch (angle) {
    case 0: AppendFixed(o, s, 1, 3); o += " 0 0 1 "; xy(); break;
    // The first matrix pair is the direction of the text: 0 and s make it run up the page.
    case 90: o += "0 "; AppendFixed(o, s, 1, 3); o += " -1 0 "; xy(); break;
    // The negated scale itself, so a negative one never reads "--".
    case 180: AppendFixed(o, -s, 1, 3); o += " 0 0 -1 "; xy(); break;
    case 270: o += "0 -1 "; AppendFixed(o, s, 1, 3); o += " 0 "; xy(); break;
    default: break;
  }
  PdfColorOperator(colour, "rg");
  // The colour operator was written directly, so the cache is brought in step by hand; otherwise a
  // later comparison would go by the previous fill.
  Pdf.CachedFill = colour;
  o += "/F0 ";
  // At a ratio of 100, h = 400 gives a font size of 10.
  AppendFixed(o, h * 0.25 / 10 * PdfRatio() / 100, 5, 2);
  o += " Tf\n0 Tc 0 Tw ";
  if (lead == 0) {
    const char c = static_cast<char>(ch);
    o += "(";
    // Parentheses and the backslash have a meaning inside a PDF literal string and need a
    // backslash before them.
    if (c == '(' || c == ')' || c == '\\') o += "\\";
    o.push_back(c);
    o += ") Tj\n";
  } else {
    char hex[8];
    // A double-byte character goes out as a hex string, which needs no escaping: lead 0x82 and ch
    // 0xA0 give <82A0>. The masks keep each byte to two digits, so the buffer suffices.
    std::snprintf(hex, sizeof hex, "%02X%02X", lead & 0xFF, ch & 0xFF);
    o += "<";
    o += hex;
    o += "> Tj\n";
  }
  o += "ET\n";
}

void PdfPrimitives::PdfSpline(const int32_t pts[18], int32_t colour, int width, int n) {
  n = std::clamp(n, 1, 9);
  PdfSetStrokeColor(colour);
  PdfSetLineWidth(width);
  freedata::SplineState& sp = freedata::Spline;
  // The spline state is shared with the rest of the program, so its knots are copied here and put
  // back at the end.
  const auto savedX = sp.KnotX, savedY = sp.KnotY;
  for (int i = 0; i < n; ++i) {
    // Knots count from 1 and are integers, so the control points are rounded to whole page points.
    // All must be in place before SplineSetup.
    sp.KnotX[static_cast<size_t>(i + 1)] = static_cast<int32_t>(std::lround(PdfX(pts[2 * i])));
    sp.KnotY[static_cast<size_t>(i + 1)] = static_cast<int32_t>(std::lround(PdfY(pts[2 * i + 1])));
  }
  freedata::SplineSetup(n);
  // Samples the curve from parameter 1 down to 0, giving 101 points and 100 segments; the first, k
  // = 100, opens the path.
  for (int k = 100; k >= 0; --k) {
    freedata::SplinePoint(k / 100.0);
    AppendPoint(Out(), sp.ResultX, sp.ResultY, k == 100 ? "m" : "l");
  }
  Out() += "S\n";
  sp.KnotX = savedX;
  sp.KnotY = savedY;
}

}  // namespace pdf
