#pragma once
// The DXF and PDF outputs of the part primitives (targets 9 and 11). The
// primitives compute the geometry in sheet units and hand it to these
// writers; the DXF and PDF exporters implement them and install themselves
// for the duration of an export. With no writer installed the targets draw
// nothing. Colours are the decoded ColorCode values of the primitives.
#include <cstdint>

namespace parts {

class DxfPartWriter {
 public:
  virtual ~DxfPartWriter() = default;
  // lineType 0 solid, 5 dashed.
  virtual void DxfBlockLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int lineType) = 0;
  virtual void DxfBlockCircle(int32_t cx, int32_t cy, int32_t r, int32_t colour, int lineType) = 0;
  virtual void DxfBlockFilledCircle(int32_t cx, int32_t cy, int32_t r, int32_t colour, int lineType) = 0;
  virtual void DxfBlockSolid(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t colour,
                             int lineType) = 0;
  virtual void DxfBlockFilledQuad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                                  int32_t y4, int32_t colour, int lineType) = 0;
  virtual void DxfBlockFilledRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) = 0;
  virtual void DxfBlockArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe,
                           int32_t ye, int32_t colour, int lineType, int extra) = 0;
  // One or two CP932 bytes at the text's lower-left corner.
  virtual void DxfBlockText(int32_t x, int32_t y, const char* text, int length) = 0;
};

class PdfPartWriter {
 public:
  virtual ~PdfPartWriter() = default;
  virtual void PdfLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int width) = 0;
  virtual void PdfDashedHVLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int style, int32_t colour,
                               int width) = 0;
  virtual void PdfFilledTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                                 int32_t colour) = 0;
  virtual void PdfFilledQuad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                             int32_t y4, int32_t colour) = 0;
  // The first n of seven points; filled 1 also fills.
  virtual void PdfFilledOutlinedPolygon(const int32_t pts[14], int32_t fill, int32_t stroke, int width, int filled,
                                        int n) = 0;
  virtual void PdfRectOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int width) = 0;
  virtual void PdfFilledRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) = 0;
  virtual void PdfFilledOutlinedRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill, int32_t outline,
                                     int width) = 0;
  // mode 0 stroked, 1 filled in colour, 2 stroked and filled with fill.
  virtual void PdfRoundRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t cw, int32_t ch, int32_t fill,
                            int32_t colour, int width, int mode) = 0;
  virtual void PdfCircleOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int width) = 0;
  virtual void PdfFilledCircle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) = 0;
  virtual void PdfEllipseOutline(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour, int width) = 0;
  virtual void PdfFilledEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour) = 0;
  virtual void PdfArc(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                      int32_t colour, int width) = 0;
  virtual void PdfPie(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe, int32_t ye,
                      int32_t colour) = 0;
  virtual void PdfChord(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t xs, int32_t ys, int32_t xe,
                        int32_t ye, int32_t colour) = 0;
  virtual void PdfSymbolText(int32_t x, int32_t y, int32_t w, int32_t h, int angle, int fontCode, int32_t colour,
                             int lead, int ch) = 0;
  // The first n of nine points.
  virtual void PdfSpline(const int32_t pts[18], int32_t colour, int width, int n) = 0;
  virtual void PdfFilledOutlinedQuad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3,
                                     int32_t x4, int32_t y4, int32_t fill, int32_t stroke, int width) = 0;
  virtual void PdfFilledOutlinedCircle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill, int32_t stroke,
                                       int width) = 0;
  virtual void PdfFilledOutlinedEllipse(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t fill,
                                        int32_t stroke, int width) = 0;
};

// Installed by the exporters while they run.
inline DxfPartWriter* DxfWriter = nullptr;
inline PdfPartWriter* PdfWriter = nullptr;

}  // namespace parts
