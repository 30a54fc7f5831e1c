// Lines, dashed lines and open polylines.
#include "model/element_constructors.h"
#include "parts/part_transform.h"
#include "parts/part_writers.h"
#include "parts/primitive_support.h"
#include "platform/canvas.h"

#include <algorithm>
#include <utility>

namespace parts {

using namespace detail;

namespace {

// The figure of an open polyline on the device: one canvas polyline, or one
// element / DXF line / PDF line per segment.
void OutputPolyline(const P* p, int n, int32_t colour, int width, OutputTarget t, Device d) {
  // The points arrive already mapped to the device. Writers that know only single lines get n - 1
  // segments: three points give two lines.
  switch (d) {
    case Device::Screen:
    case Device::Preview:
    case Device::Printer:
    case Device::Metafile: {
      // Four points is the most that the callers of Polyline pass; a longer polyline needs this
      // array and the one in Polyline enlarged together.
      gdi::Point pts[4];
      for (int i = 0; i < n; ++i) pts[i] = {p[i].x, p[i].y};
      CanvasFigure(t, d, width, BrushUse::Keep, false,
                   [&](gdi::Canvas& c) { c.Polyline(std::span<const gdi::Point>(pts, static_cast<size_t>(n))); });
      break;
    }
    case Device::Explode:
      for (int i = 0; i + 1 < n; ++i) freedata::AddFreeLine(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, 0, colour, width);
      break;
    case Device::Dxf:
      // Without an open DXF writer nothing is written.
      if (DxfWriter)
        for (int i = 0; i + 1 < n; ++i) DxfWriter->DxfBlockLine(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, colour, 0);
      break;
    case Device::Pdf:
      if (PdfWriter)
        for (int i = 0; i + 1 < n; ++i) PdfWriter->PdfLine(p[i].x, p[i].y, p[i + 1].x, p[i + 1].y, colour, width);
      break;
    case Device::None: break;
  }
}

// xy holds n pairs, x before y. Each point is mapped once here, so OutputPolyline works in device
// coordinates only.
void Polyline(const int32_t* xy, int n, LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeLineSpec(spec);
  int32_t colour = pen.colour;
  LinePen(colour, pen.width, t);
  P p[4];
  for (int i = 0; i < n; ++i) p[i] = Map(xy[2 * i], xy[2 * i + 1], d);
  OutputPolyline(p, n, colour, pen.width, t, d);
}

}  // namespace

void DrawPartLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, LineSpec spec, OutputTarget t) {
  const int32_t xy[4] = {x1, y1, x2, y2};
  Polyline(xy, 2, spec, t);
}

void DrawPartLineRel(int32_t x, int32_t y, int32_t dx, int32_t dy, LineSpec spec, OutputTarget t) {
  DrawPartLine(x, y, x + dx, y + dy, spec, t);
}

void DrawPartPolyline3(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, LineSpec spec,
                       OutputTarget t) {
  const int32_t xy[6] = {x1, y1, x2, y2, x3, y3};
  Polyline(xy, 3, spec, t);
}

void DrawPartPolyline4(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4,
                       int32_t y4, LineSpec spec, OutputTarget t) {
  const int32_t xy[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  Polyline(xy, 4, spec, t);
}

// Each delta counts from the point before it, not from the start: 0,0 with deltas 10,0 and 0,5
// runs through 0,0, 10,0 and 10,5.
void DrawPartPolyline3Rel(int32_t x, int32_t y, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, LineSpec spec,
                          OutputTarget t) {
  DrawPartPolyline3(x, y, x + dx1, y + dy1, x + dx1 + dx2, y + dy1 + dy2, spec, t);
}

void DrawPartPolyline4Rel(int32_t x, int32_t y, int32_t dx1, int32_t dy1, int32_t dx2, int32_t dy2, int32_t dx3,
                          int32_t dy3, LineSpec spec, OutputTarget t) {
  DrawPartPolyline4(x, y, x + dx1, y + dy1, x + dx1 + dx2, y + dy1 + dy2, x + dx1 + dx2 + dx3, y + dy1 + dy2 + dy3,
                    spec, t);
}

// Explode, DXF and PDF get the whole line in one call and return early. The canvases get it cut
// into separate strokes, which works only along one axis.
void DrawPartDashLine(int32_t x, int32_t y, int32_t dx, int32_t dy, int style, LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  P a, b;
  XfPair(x, y, dx, dy, d, a, b);  // printer and preview: sheet units, mapped piece by piece
  const DecodedPen pen = DecodeLineSpec(spec, 50);
  int32_t colour = pen.colour;
  gdi::Canvas* c = CanvasFor(t);
  switch (d) {
    case Device::Printer: PrinterPenWidth(pen.width); break;
    case Device::Explode: freedata::AddFreeLine(a.x, a.y, b.x, b.y, 103071, colour, pen.width); return;
    case Device::Dxf:
      if (DxfWriter) DxfWriter->DxfBlockLine(a.x, a.y, b.x, b.y, colour, 5);
      return;
    case Device::Metafile:
      if (c) SetMetafilePenWidth(c, pen.width);
      break;
    case Device::Pdf:
      if (BlockPrintBlack()) colour = 0;
      if (PdfWriter) PdfWriter->PdfDashedHVLine(a.x, a.y, b.x, b.y, style, colour, pen.width);
      return;
    default: break;
  }
  LinePen(colour, pen.width, t);
  if (!c) return;
  // Any style other than 1 and 2 has no gap, so its pieces join into a continuous line.
  int dash = 100, gap = 0;
  if (style == 1) dash = 140, gap = 100;
  else if (style == 2) dash = 50, gap = 100;
  bool horizontal;
  // A line of zero length counts as horizontal and then draws nothing, since the loop stops before
  // its first piece.
  if (a.y == b.y) {
    horizontal = true;
    // The loop below only steps upward, so the smaller coordinate has to be the start.
    if (a.x > b.x) std::swap(a, b);
  } else if (a.x == b.x) {
    horizontal = false;
    if (a.y > b.y) std::swap(a, b);
  } else {
    return;  // a sloping dash line is not drawn on a canvas
  }
  // Dash lengths are divided by the zoom on the other canvases. Printer and preview still hold
  // sheet units here, so their divisor is 1 and Page maps each piece afterwards.
  const int64_t z = (d == Device::Printer || d == Device::Preview) ? 1 : ZoomOf(ToInt(t));
  const int64_t period = dash + gap;
  const int32_t from = horizontal ? a.x : a.y;
  const int32_t to = horizontal ? b.x : b.y;
  auto piece = [&](int32_t s, int32_t e) {
    P p0 = horizontal ? P{s, a.y} : P{a.x, s};
    P p1 = horizontal ? P{e, a.y} : P{a.x, e};
    p0 = Page(p0, d);
    p1 = Page(p1, d);
    c->MoveTo(p0.x, p0.y);
    c->LineTo(p1.x, p1.y);
  };
  // Each position is computed from j and not added up, so rounding does not build up: with a
  // period of 240 and z = 7 the fifth piece starts at 960 / 7 = 137, while adding 34 four times
  // would give 136.
  for (int64_t j = 0;; ++j) {
    const int64_t s = from + j * period / z;
    const int64_t e = from + (j * period + dash) / z;
    // A piece that would start on the last unit or beyond it is left out.
    if (s >= int64_t{to} - 1) break;
    if (e < to) {
      piece(static_cast<int32_t>(s), static_cast<int32_t>(e));
    } else {
      // The last dash is cut one unit before the end. For style 1 with z = 1 from 0 to 300 the
      // pieces are 0 to 140 and 240 to 299.
      piece(static_cast<int32_t>(s), to - 1);
      break;
    }
  }
}

}  // namespace parts
