/*
 * An implementation of the part writer interface that keeps no data members: what lasts from one
 * call to the next lives in the shared Pdf state. Each call converts its own coordinates and
 * leaves no path open, so calls can follow one another in any order, and a later figure paints
 * over an earlier one.
 */
#pragma once
// The PDF output of the Block Mode part primitives (target 11): lines,
// polygons, rectangles, curves, symbol characters and splines, in sheet
// units, appended to the content stream. Installed as parts::PdfWriter
// while the Block Mode layer of an export is written.
#include "parts/part_writers.h"

namespace pdf {

class PdfPrimitives : public parts::PdfPartWriter {
 public:
  void PdfLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int width) override;
  // Takes only exactly horizontal or vertical lines. Style 1 has dashes of 140 units and style 2
  // of 50, both with gaps of 100.
  void PdfDashedHVLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int style, int32_t colour,
                       int width) override;
  void PdfFilledTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                         int32_t colour) override;
  void PdfFilledQuad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                     int32_t colour) override;
  // pts holds x, y pairs and n counts points, not numbers; it is limited to 1 to 7. Only filled ==
  // 1 paints the inside.
  void PdfFilledOutlinedPolygon(const int32_t pts[14], int32_t fill, int32_t stroke, int width, int filled,
                                int n) override;
  void PdfRectOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int width) override;
  void PdfFilledRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) override;
  void PdfFilledOutlinedRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill, int32_t outline,
                             int width) override;
  // Mode 0 strokes in colour and ignores fill; modes other than 0 and 1 use fill for the inside
  // and colour for the outline.
  void PdfRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cw, int32_t ch, int32_t fill,
                    int32_t colour, int width, int mode) override;
  void PdfCircleOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int width) override;
  void PdfFilledCircle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) override;
  void PdfEllipseOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int width) override;
  void PdfFilledEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) override;
  // The first two points span the ellipse's box, in any corner order; (xs, ys) and (xe, ye) are
  // the arc's start and end.
  void PdfArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
              int32_t colour, int width) override;
  void PdfPie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
              int32_t colour) override;
  void PdfChord(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                int32_t colour) override;
  // lead is 0 for a single-byte character, otherwise the first byte of a double-byte one. fontCode
  // has no effect, as the font is always F0.
  void PdfSymbolText(int32_t x, int32_t y, int32_t w, int32_t h, int angle, int fontCode, int32_t colour, int lead,
                     int ch) override;
  // pts holds up to nine x, y pairs, and n is limited to 1 to 9.
  void PdfSpline(const int32_t pts[18], int32_t colour, int width, int n) override;
  void PdfFilledOutlinedQuad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                             int32_t y4, int32_t fill, int32_t stroke, int width) override;
  void PdfFilledOutlinedCircle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill, int32_t stroke,
                               int width) override;
  void PdfFilledOutlinedEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill, int32_t stroke,
                                int width) override;
};

}  // namespace pdf
