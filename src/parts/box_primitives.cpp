// Polygons, filled triangles and quadrilaterals, rectangles, rounded
// rectangles and circles.
#include "model/element_constructors.h"
#include "parts/part_transform.h"
#include "parts/part_writers.h"
#include "parts/primitive_support.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"

#include <algorithm>

namespace parts {

using namespace detail;

namespace {

// These two specs are compared as whole numbers in FillPartRect and FillPartCircle, where a match
// passes false as the last argument of FillPen. A spec that differs in a single digit takes the
// other path.
constexpr LineSpec kSilverMask = 112632256;
constexpr LineSpec kGreyMask = 108421504;


// p must hold n points, and n may not exceed 7, the size of the local array; FilledPoints passes 3
// or 4. The callback captures pts and n by reference, so it has to run before this function
// returns and may not be kept.
void CanvasPolygon(const P* p, int n, int width, BrushUse brush, bool filledOnPrinter, OutputTarget t, Device d) {
  gdi::Point pts[7];
  for (int i = 0; i < n; ++i) pts[i] = {p[i].x, p[i].y};
  CanvasFigure(t, d, width, brush, filledOnPrinter,
               [&](gdi::Canvas& c) { c.Polygon(std::span<const gdi::Point>(pts, static_cast<size_t>(n))); });
}

// Common path of FillPartTriangle and FillPartQuad. xy holds x and y in turn, so point i sits at
// 2i and 2i + 1. n has to be 3 or 4: the branches below treat everything but 3 as a quadrilateral,
// and p has room for four points.
void FilledPoints(const int32_t* xy, int n, LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeFillSpec(spec);
  int32_t colour = pen.colour;
  // The colour passes through FillPen before a branch reads it, so the element store and the
  // writers get the value it has after this call. Keep the call ahead of the switch.
  FillPen(colour, pen.width, t);
  P p[4];
  for (int i = 0; i < n; ++i) p[i] = Map(xy[2 * i], xy[2 * i + 1], d);
  switch (d) {
    case Device::Explode:
      // For a triangle p[3] is not mapped, so the calls for n == 3 stop at p[2].
      if (n == 3) freedata::AddFreeTriangleFill(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, colour, pen.width);
      else
        freedata::AddFreeQuadFill(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, colour, pen.width);
      break;
    case Device::Dxf:
      if (!DxfWriter) break;
      if (n == 3) DxfWriter->DxfBlockSolid(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, colour, 0);
      else DxfWriter->DxfBlockFilledQuad(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, colour, 0);
      break;
    case Device::Pdf:
      if (!PdfWriter) break;
      if (n == 3) PdfWriter->PdfFilledTriangle(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, colour);
      else PdfWriter->PdfFilledQuad(p[0].x, p[0].y, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y, colour);
      break;
    case Device::None: break;
    default: CanvasPolygon(p, n, pen.width, BrushUse::Fill, true, t, d); break;
  }
}

// Corner ellipse of a rounded rectangle, given in sheet units.
void Corners(int32_t cwSheet, int32_t chSheet, OutputTarget t, Device d, int32_t& cw, int32_t& ch) {
  // Both results are written on every path. The screen divides by the zoom in whole numbers, so
  // 100 sheet units at a divisor of 3 give 33, and the divisor must not be 0. The metafile takes
  // the default branch with the exploding, DXF and PDF targets and keeps sheet units.
  switch (d) {
    case Device::Screen:
      cw = cwSheet / ZoomOf(ToInt(t));
      ch = chSheet / ZoomOf(ToInt(t));
      break;
    case Device::Printer:
      cw = PrinterSizeX(cwSheet);
      ch = PrinterSizeY(chSheet);
      break;
    case Device::Preview:
      // Scaled like the positions of the preview.
      cw = PreviewSizeX(cwSheet);
      ch = PreviewSizeY(chSheet);
      break;
    default:
      cw = cwSheet;
      ch = chSheet;
      break;
  }
}

// Takes a and b as opposite corners and walks round the box, each side starting where the last one
// ended: (0, 0) and (10, 5) give lines to (10, 0), (10, 5), (0, 5) and back to (0, 0). The rounded
// rectangles use it as well, so in DXF their corners are square.
void FourLines(P a, P b, int32_t colour) {
  if (!DxfWriter) return;
  DxfWriter->DxfBlockLine(a.x, a.y, b.x, a.y, colour, 0);
  DxfWriter->DxfBlockLine(b.x, a.y, b.x, b.y, colour, 0);
  DxfWriter->DxfBlockLine(b.x, b.y, a.x, b.y, colour, 0);
  DxfWriter->DxfBlockLine(a.x, b.y, a.x, a.y, colour, 0);
}

// A circle's centre and device radius, and its box on the device.
struct CircleBox {
  P c;
  int32_t r = 0;
  // rt and b include the extra pixel added in CircleOn, so the box is not always symmetric about
  // c. Take the radius from r, not from the box.
  int32_t l = 0, t = 0, rt = 0, b = 0;
};

// With r = 30 at a zoom divisor of 2, R is 300 / 2 = 150. On the screen a centre at 200 then gives
// l = 50 and rt = 351, one more than on a target without the extra pixel.
CircleBox CircleOn(int32_t cx, int32_t cy, int32_t r, OutputTarget t, Device d) {
  CircleBox box;
  P a, b;
  // A circle has just one point to transform, so the extent is 0 by 0 and b is dropped.
  XfPair(cx, cy, 0, 0, d, a, b);
  box.c = Page(a, d);
  // The product is formed in 64 bits, so a large radius cannot overflow before the division brings
  // it down again.
  int32_t R = static_cast<int32_t>(int64_t{r} * 10 / ZoomOf(ToInt(t)));
  int extra = 0;
  // The printer starts again from the undivided radius, while the preview scales the R already
  // divided by the zoom. Both use the x scale for the whole circle, which keeps its box square.
  if (d == Device::Printer) R = PrinterSizeX(static_cast<int32_t>(int64_t{r} * 10));
  else if (d == Device::Preview) R = PreviewSizeX(R);
  else if (d == Device::Screen || d == Device::Metafile) extra = 1;
  box.r = R;
  box.l = box.c.x - R;
  box.t = box.c.y - R;
  box.rt = box.c.x + R + extra;
  box.b = box.c.y + R + extra;
  return box;
}

}  // namespace

// ---- polygons -----------------------------------------------------------

void DrawPartPolygon(const int32_t pts[14], int mode, int32_t spec, int32_t fill, int n, OutputTarget t) {
  // In mode 0 spec is a line spec and fill is used as given. In mode 1 spec is a colour index that
  // supplies both colours, and the caller's fill is replaced. Any other mode keeps outline 0 and
  // width 1.
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  // The point arrays hold seven entries, so a larger n is cut here, before any loop depends on it.
  n = std::min(n, 7);
  gdi::Canvas* c = CanvasFor(t);
  int32_t outline = 0;
  int width = 1;
  int deviceWidth = 1;  // printer and metafile pen width, in device pixels
  if (mode == 0) {
    DecodeRules rules;
    rules.colourSpecsWidth1 = true;
    const DecodedPen pen = Decode(spec, rules);
    outline = pen.colour;
    width = pen.width;
    SetTargetPenColorCode(outline, t);
    SetScaledPenWidth(width, t);
    // The cell override wins over the width in the spec. That width is what stands above the last
    // eight digits: 350000000 / 100000000 gives 3. A smaller spec leaves deviceWidth at 1.
    if (Parts.CellWidthOverride != 0) deviceWidth = Parts.CellWidthOverride;
    else if (spec >= 100000000) deviceWidth = spec / 100000000;
  } else if (mode == 1) {
    int index = spec;
    const int32_t o = Parts.CellColorOverride;
    // An override from 1 to 28 replaces the index; with 0, a negative value or 29 and up the index
    // from spec stays.
    if (o != 0 && o <= 28 && o > 0) index = o;
    SetTargetPenColorIndex(index, t);
    outline = SetterIndexColour(index);
    fill = ColorIndexToRGB(index);
    SetScaledPenWidth(1, t);
    width = 1;
    if (Parts.CellWidthOverride != 0) {
      SetScaledPenWidth(Parts.CellWidthOverride, t);
      width = Parts.CellWidthOverride;
    }
    deviceWidth = width;
  }
  // The monochrome preview and the all-black print rule.
  const int ti = ToInt(t);
  // This has to come after the mode branches, whose colours it replaces, and before the switch,
  // since the exploding, DXF and PDF branches take outline and fill as arguments instead of
  // reading the canvas.
  const bool black = (ti == 7 && PrintMapping.PrinterColorMode != 2) ||
                     (BlockPrintBlack() && (ti == 6 || ti == 7 || ti == 10 || ti == 11));
  if (black) {
    if (c) {
      c->SetPenColor(0);
      c->SetBrushColor(0);
    }
    outline = 0;
    fill = 0;
  }
  P p[7];
  // All seven pairs are mapped even if n is smaller, because the exploding and PDF branches copy
  // all seven. The caller must therefore supply 14 readable numbers.
  for (int i = 0; i < 7; ++i) p[i] = Map(pts[2 * i], pts[2 * i + 1], d);
  switch (d) {
    case Device::Explode: {
      int32_t xy[14];
      for (int i = 0; i < 7; ++i) xy[2 * i] = p[i].x, xy[2 * i + 1] = p[i].y;
      freedata::AddFreePolygon(xy, outline, fill, mode == 1 ? width : 1, mode, n);
      break;
    }
    case Device::Dxf:
      if (DxfWriter && n >= 1)
        for (int i = 0; i < n; ++i) {
          // The remainder closes the figure: with n = 4 the edge from point 3 goes back to point
          // 0. The test for n >= 1 above also keeps the divisor from being 0.
          const P& q = p[(i + 1) % n];
          DxfWriter->DxfBlockLine(p[i].x, p[i].y, q.x, q.y, outline, 0);
        }
      break;
    case Device::Pdf:
      if (PdfWriter) {
        int32_t xy[14];
        for (int i = 0; i < 7; ++i) xy[2 * i] = p[i].x, xy[2 * i + 1] = p[i].y;
        PdfWriter->PdfFilledOutlinedPolygon(xy, fill, outline, mode == 1 ? width : 1, mode, n);
      }
      break;
    case Device::None: break;
    default: {
      if (!c || n < 1) break;
      // The printer and the metafile get their pen width here. The screen and the preview keep the
      // one SetScaledPenWidth set in the mode branches.
      if (d == Device::Printer && mode == 0 && Parts.CellWidthOverride == 0 && spec >= 100000000)
        PrinterPenWidth(spec / 100000000);
      else if (d == Device::Printer || d == Device::Metafile)
        c->SetPenWidth(deviceWidth);
      // Mode 0 sets no brush style, so it draws with the brush the canvas already has. The Clear
      // after the polygon keeps the solid brush of mode 1 from filling a later figure.
      if (mode == 1) {
        c->SetBrushColor(static_cast<gdi::ColorRef>(fill) & 0xFFFFFFu);
        c->SetBrushStyle(gdi::BrushStyle::Solid);
      }
      gdi::Point q[7];
      for (int i = 0; i < n; ++i) q[i] = {p[i].x, p[i].y};
      c->Polygon(std::span<const gdi::Point>(q, static_cast<size_t>(n)));
      c->SetBrushStyle(gdi::BrushStyle::Clear);
      break;
    }
  }
}

void FillPartTriangle(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, LineSpec spec,
                      OutputTarget t) {
  const int32_t xy[6] = {x1, y1, x2, y2, x3, y3};
  FilledPoints(xy, 3, spec, t);
}

// The corners must follow one another round the outline, since the canvas polygon joins them in
// the order given; swapping two neighbours makes the sides cross.
void FillPartQuad(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t x3, int32_t y3, int32_t x4, int32_t y4,
                  LineSpec spec, OutputTarget t) {
  const int32_t xy[8] = {x1, y1, x2, y2, x3, y3, x4, y4};
  FilledPoints(xy, 4, spec, t);
}

// ---- rectangles -----------------------------------------------------------

void DrawPartRect(int32_t x, int32_t y, int32_t w, int32_t h, LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeLineSpec(spec);
  int32_t colour = pen.colour;
  LinePen(colour, pen.width, t);
  P a, b;
  MapPair(x, y, w, h, d, a, b);
  switch (d) {
    case Device::Explode: freedata::AddFreeRectangle(a.x, a.y, b.x, b.y, colour, pen.width); break;
    case Device::Dxf: FourLines(a, b, colour); break;
    case Device::Pdf:
      if (PdfWriter) PdfWriter->PdfRectOutline(a.x, a.y, b.x, b.y, colour, pen.width);
      break;
    case Device::None: break;
    default:
      CanvasFigure(t, d, pen.width, BrushUse::Clear, false, [&](gdi::Canvas& c) { c.Rectangle(a.x, a.y, b.x, b.y); });
  }
}

void FillPartRect(int32_t x, int32_t y, int32_t w, int32_t h, LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeFillSpec(spec);
  int32_t colour = pen.colour;
  // The last argument is false for the two mask specs and true for the rest.
  FillPen(colour, pen.width, t, spec != kSilverMask && spec != kGreyMask);
  P a, b;
  MapPair(x, y, w, h, d, a, b);
  switch (d) {
    case Device::Explode: freedata::AddFreeRectangleFill(a.x, a.y, b.x, b.y, colour); break;
    case Device::Dxf:
      if (DxfWriter) DxfWriter->DxfBlockFilledRect(a.x, a.y, b.x, b.y, colour);
      break;
    case Device::Pdf:
      // A white fill too: it paints the paper over what lies under it, as
      // on the screen and the printer.
      if (PdfWriter) PdfWriter->PdfFilledRect(a.x, a.y, b.x, b.y, colour);
      break;
    case Device::None: break;
    default:
      CanvasFigure(t, d, pen.width, BrushUse::Fill, true, [&](gdi::Canvas& c) { c.Rectangle(a.x, a.y, b.x, b.y); });
  }
}

void FillPartRectEx(int32_t x, int32_t y, int32_t w, int32_t h, int32_t fill, LineSpec spec, int width,
                    OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  DecodedPen pen = DecodeEx(spec, fill, width);
  // White stands for the paper here. The swap comes before ExPen and the switch, so the canvas,
  // the element store and the PDF writer all get the paper colour.
  if (pen.fill == kWhite) pen.fill = PaperColor();
  ExPen(pen.colour, pen.fill, pen.width, t);
  P a, b;
  MapPair(x, y, w, h, d, a, b);
  switch (d) {
    case Device::Explode:
      freedata::AddFreeRectangleFillEx(a.x, a.y, b.x, b.y, pen.fill, pen.colour, pen.width);
      break;
    // DXF gets just the outline, in colour 0; neither the fill nor the decoded line colour is
    // passed on.
    case Device::Dxf: FourLines(a, b, 0); break;
    case Device::Pdf:
      if (PdfWriter) PdfWriter->PdfFilledOutlinedRect(a.x, a.y, b.x, b.y, pen.fill, pen.colour, pen.width);
      break;
    case Device::None: break;
    default:
      CanvasFigure(t, d, pen.width, BrushUse::Fill, true, [&](gdi::Canvas& c) { c.Rectangle(a.x, a.y, b.x, b.y); });
  }
}

// ---- rounded rectangles ----------------------------------------------------

void DrawPartRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cw, int32_t ch, LineSpec spec,
                       OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeLineSpec(spec);
  int32_t colour = pen.colour;
  LinePen(colour, pen.width, t);
  P a, b;
  MapPair(x, y, w, h, d, a, b);
  int32_t ew, eh;
  // cw and ch are multiplied by 10 to reach the sheet units Corners expects.
  Corners(cw * 10, ch * 10, t, d, ew, eh);
  switch (d) {
    case Device::Explode: freedata::AddFreeRoundRect(a.x, a.y, b.x, b.y, ew, eh, colour, pen.width); break;
    case Device::Dxf: FourLines(a, b, colour); break;
    case Device::Pdf:
      // The last argument selects the form: 0 here for the outline, 1 in FillPartRoundRect, 2 in
      // FillPartRoundRectEx for fill and outline together.
      if (PdfWriter) PdfWriter->PdfRoundRect(a.x, a.y, b.x, b.y, ew, eh, 0, colour, pen.width, 0);
      break;
    case Device::None: break;
    default:
      CanvasFigure(t, d, pen.width, BrushUse::Clear, false,
                   [&](gdi::Canvas& c) { c.RoundRect(a.x, a.y, b.x, b.y, ew, eh); });
  }
}

void FillPartRoundRect(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cw, int32_t ch, LineSpec spec,
                       OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeFillSpec(spec);
  int32_t colour = pen.colour;
  FillPen(colour, pen.width, t);
  P a, b;
  MapPair(x, y, w, h, d, a, b);
  int32_t ew, eh;
  Corners(cw * 10, ch * 10, t, d, ew, eh);
  switch (d) {
    case Device::Explode: freedata::AddFreeRoundRectFill(a.x, a.y, b.x, b.y, ew, eh, colour); break;
    case Device::Dxf: FourLines(a, b, colour); break;
    case Device::Pdf:
      if (PdfWriter) PdfWriter->PdfRoundRect(a.x, a.y, b.x, b.y, ew, eh, 0, colour, 1, 1);
      break;
    case Device::None: break;
    default:
      CanvasFigure(t, d, pen.width, BrushUse::Fill, true,
                   [&](gdi::Canvas& c) { c.RoundRect(a.x, a.y, b.x, b.y, ew, eh); });
  }
}

void FillPartRoundRectEx(int32_t x, int32_t y, int32_t w, int32_t h, int32_t cw, int32_t ch, int32_t fill,
                         int width, LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  DecodedPen pen = DecodeEx(spec, fill, width);
  if (pen.fill == kWhite) pen.fill = PaperColor();
  ExPen(pen.colour, pen.fill, pen.width, t);
  P a, b;
  MapPair(x, y, w, h, d, a, b);
  int32_t ew, eh;
  // Unlike in the two functions above, cw and ch are passed on without the factor 10, so the
  // caller gives them in sheet units.
  Corners(cw, ch, t, d, ew, eh);
  switch (d) {
    case Device::Explode:
      freedata::AddFreeRoundRectFillEx(a.x, a.y, b.x, b.y, ew, eh, pen.fill, pen.colour, pen.width);
      break;
    case Device::Dxf: FourLines(a, b, 0); break;
    case Device::Pdf:
      if (PdfWriter) PdfWriter->PdfRoundRect(a.x, a.y, b.x, b.y, ew, eh, pen.fill, pen.colour, pen.width, 2);
      break;
    case Device::None: break;
    default:
      CanvasFigure(t, d, pen.width, BrushUse::Fill, true,
                   [&](gdi::Canvas& c) { c.RoundRect(a.x, a.y, b.x, b.y, ew, eh); });
  }
}

// ---- circles ---------------------------------------------------------------

void DrawPartCircle(int32_t cx, int32_t cy, int32_t r, LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeLineSpec(spec);
  int32_t colour = pen.colour;
  LinePen(colour, pen.width, t);
  // The DXF writer takes the centre and radius from k; the other targets take the box.
  const CircleBox k = CircleOn(cx, cy, r, t, d);
  switch (d) {
    case Device::Explode: freedata::AddFreeCircle(k.l, k.t, k.rt, k.b, colour, pen.width); break;
    case Device::Dxf:
      if (DxfWriter) DxfWriter->DxfBlockCircle(k.c.x, k.c.y, k.r, colour, 0);
      break;
    case Device::Pdf:
      if (PdfWriter) PdfWriter->PdfCircleOutline(k.l, k.t, k.rt, k.b, colour, pen.width);
      break;
    case Device::None: break;
    default:
      CanvasFigure(t, d, pen.width, BrushUse::Clear, false, [&](gdi::Canvas& c) { c.Ellipse(k.l, k.t, k.rt, k.b); });
  }
}

void FillPartCircle(int32_t cx, int32_t cy, int32_t r, LineSpec spec, OutputTarget t) {
  const Device d = DeviceOf(t);
  if (d == Device::None) return;
  const DecodedPen pen = DecodeFillSpec(spec);
  int32_t colour = pen.colour;
  FillPen(colour, pen.width, t, spec != kSilverMask && spec != kGreyMask);
  const CircleBox k = CircleOn(cx, cy, r, t, d);
  switch (d) {
    case Device::Explode: freedata::AddFreeCircleFill(k.l, k.t, k.rt, k.b, colour); break;
    case Device::Dxf:
      if (DxfWriter) DxfWriter->DxfBlockFilledCircle(k.c.x, k.c.y, k.r, colour, 0);
      break;
    case Device::Pdf:
      // Outlined in its own colour and width, as the screen's pen draws it:
      // a plain fill would be stroked with whatever stroke the page had.
      if (PdfWriter) PdfWriter->PdfFilledOutlinedCircle(k.l, k.t, k.rt, k.b, colour, colour, pen.width);
      break;
    case Device::None: break;
    default:
      CanvasFigure(t, d, pen.width, BrushUse::Fill, true, [&](gdi::Canvas& c) { c.Ellipse(k.l, k.t, k.rt, k.b); });
  }
}

}  // namespace parts
