/*
 * Paints the value text and the end marks of a dimension, and the arrowheads or end circles of
 * other lines, on a canvas or as DXF entities. PaintDimension unpacks the packed style numbers,
 * has WriteText form and draws the label, then computes the wing offsets once and hands them to
 * Out, which hides the difference between canvas and DXF. The label stays in
 * DimensionText.DimensionValueText, also where no text is drawn here. The element being drawn and
 * its surface are read from the shared store and render state.
 */
#include "free/dims/dimension_painter.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <numbers>

#include "block/sheet_pens.h"
#include "free/dims/dimension_settings.h"
#include "free/dims/dimension_value.h"
#include "free/render/curve_ticks.h"
#include "free/render/render_state.h"
#include "free/render/text_element.h"
#include "model/element_store.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/part_state.h"
#include "platform/canvas.h"

namespace freedims {
namespace {

using gdi::Point;

int64_t N(double v) { return static_cast<int64_t>(std::nearbyint(v)); }
int I(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

gdi::Canvas* CanvasOfDevice(int device) {
  parts::TargetCanvasTable& t = parts::TargetCanvases;
  switch (device) {
    case 1: case 2: case 3: case 4: return t.Sheet[static_cast<size_t>(device)];
    case 6: return t.Printer;
    case 7: return t.PrintView;
    case 10: return t.Metafile;
    default: return nullptr;
  }
}

int ZoomOf(int device) {
  if (device >= 1 && device <= 4) return std::max(1, sheets::View(device).ZoomDivisor);
  return 1;
}

// The element the caller is drawing and the surface it lies on.
const freedata::FreeDataElement* DrawingElement() {
  const freedata::Store& st = freedata::FreeDataStore;
  const int s = st.ReceivingSurface, i = freerender::Render.CurrentDrawElement;
  if (!st.Allocated() || !st.ValidSlot(s) || !st.ValidIndex(i)) return nullptr;
  return &st.At(s, i);
}

int PrintRatio() {
  const int s = freedata::FreeDataStore.ReceivingSurface;
  return sheets::ValidSurface(s) ? sheets::Doc(s).PrintRatio : 100;
}

// Sizes in sheet units as the device draws them (the sheet windows divide
// by their zoom themselves).
int64_t TextSize(int device, int v) {
  // Integer steps that cut off fractions: on the printer a height of 404 gives 808 / 10 = 80.
  // Products are formed in 64 bits before dividing.
  switch (device) {
    case 6: return static_cast<int64_t>(v) * 2 / 10;
    case 7: return static_cast<int64_t>(v) * PrintRatio() * parts::PrintMapping.PreviewFactorX * 10 / 10000 / 10000;
    case 10: return static_cast<int64_t>(v) * freerender::MetafileScale / 100 / 10;
    default: return v;
  }
}

int64_t CircleSize(int device, int64_t s) {
  switch (device) {
    case 6: return s * PrintRatio() / 100 * parts::PrintMapping.PrinterFactorX / 10000;
    case 7: return s * PrintRatio() * 10 / 10000 * parts::PrintMapping.PreviewFactorX / 10000;
    case 10: return s * freerender::MetafileScale / 1000;
    default: return s;
  }
}

struct P {
  int64_t x, y;
};

// Where the strokes go: a canvas, or the entities of a DXF file.
struct Out {
  int device;
  gdi::Canvas* c;
  int mode;
  bool Dxf() const { return device == 11; }
  std::string X(int64_t v) const { return DxfNumber(v); }
  // DXF y grows upward, so the value is taken from YBase: with YBase 10000, y = 2500 is written as
  // 7500.000000.
  std::string Y(int64_t v) const { return DxfNumber(static_cast<int64_t>(DxfWriters.YBase) - v); }

  gdi::ColorRef Blank() const { return device >= 1 && device <= 4 ? block::PaperColor() : gdi::Rgb(255, 255, 255); }
  // Modes 1 and 10 fill in the colour the element's lines are drawn in,
  // every other mode in the blank colour.
  gdi::ColorRef Fill() const { return (mode == 1 || mode == 10) && c ? c->GetPen().color : Blank(); }

  void Line(P a, P b) const {
    if (Dxf()) {
      if (DxfWriters.Line) DxfWriters.Line(X(a.x), Y(a.y), X(b.x), Y(b.y));
      return;
    }
    c->MoveTo(I(a.x), I(a.y));
    c->LineTo(I(b.x), I(b.y));
  }
  // The fill colour applies to a canvas only; the DXF solid is written without it. The brush goes
  // back to Clear so that shapes drawn next are not filled by accident.
  void Triangle(P a, P t, P b, gdi::ColorRef fill) const {
    if (Dxf()) {
      if (DxfWriters.Solid) DxfWriters.Solid(X(a.x), Y(a.y), X(t.x), Y(t.y), X(b.x), Y(b.y));
      return;
    }
    c->SetBrushColor(fill);
    c->SetBrushStyle(gdi::BrushStyle::Solid);
    const Point pts[3] = {{I(a.x), I(a.y)}, {I(t.x), I(t.y)}, {I(b.x), I(b.y)}};
    c->Polygon(pts);
    c->SetBrushStyle(gdi::BrushStyle::Clear);
  }
  void FilledEllipse(int64_t l, int64_t t, int64_t r, int64_t b) const {
    if (Dxf()) {
      const freedata::FreeDataElement* e = DrawingElement();
      // Layers are passed on counted from 0, hence the minus one; without a current element layer
      // 0 and colour 0 are used.
      if (DxfWriters.FilledCircle)
        DxfWriters.FilledCircle(I(l), I(t), I(r), I(b), e ? e->Layer - 1 : 0, e ? e->Color : 0);
      return;
    }
    c->SetBrushColor(Fill());
    c->SetBrushStyle(gdi::BrushStyle::Solid);
    c->Ellipse(I(l), I(t), I(r), I(b));
    c->SetBrushStyle(gdi::BrushStyle::Clear);
  }
  void HollowEllipse(int64_t l, int64_t t, int64_t r, int64_t b) const {
    if (Dxf()) {
      if (DxfWriters.Circle)
        DxfWriters.Circle(X((l + r) / 2), DxfNumber(DxfWriters.YBase - (t + b) / 2), DxfNumber((r - l) / 2));
      return;
    }
    c->Ellipse(I(l), I(t), I(r), I(b));
  }

  // One terminator with first wing A, tip T and second wing B.
  void Terminator(int kind, P a, P t, P b) const {
    // 0 is an open arrow, 1 a closed outline, 2 a filled and 4 a blanked triangle. Kind 3, the
    // dot, is drawn by PaintDimension and never gets here; other kinds draw nothing.
    switch (kind) {
      case 0: Line(a, t), Line(t, b); break;
      case 1: Line(a, t), Line(t, b), Line(b, a); break;
      case 2: Triangle(a, t, b, Fill()); break;
      case 4: Triangle(a, t, b, Blank()); break;
      default: break;
    }
  }
};

void WriteText(const DimensionPaint& a, int mode, int position, int radiusMode, int64_t H, int z) {
  freerender::DimensionTextState& dt = freerender::DimensionText;
  // Kinds other than these four leave the plain number as the label and draw no text.
  const int kind = a.kind == 70 || a.kind == 73 || a.kind == 76 || a.kind == 79 ? a.kind : 0;
  dt.DimensionValueText = kind ? DimensionLabel(kind, a.value, position, radiusMode) : std::to_string(a.value);
  if (!kind) return;
  // Lifts the text off the line by its own height. The position is in device pixels, so the height
  // is divided by the zoom here, while H itself is passed on undivided.
  const int64_t hz = H / z;
  int textKind = kind, angle = 0;
  int64_t x = a.textAnchor, y = a.y1 - hz;
  if (kind == 73) {
    x = a.x1 - hz;
    y = a.textAnchor;
  } else if (kind == 76) {
    const int64_t deg = N(std::atan2(static_cast<double>(a.y1) - a.y2, static_cast<double>(a.x2) - a.x1) * 180.0 /
                          std::numbers::pi);
    // Brings the slope into 0..359: a line falling to the right at 45 degrees gives -45 and
    // becomes 315.
    angle = static_cast<int>(deg < 0 ? deg + 360 : deg);
    x = a.textAnchor;
    y = a.textAnchorY;
  } else if (kind == 79) {
    textKind = 70;
    y = a.y2 - hz;
  }
  if (a.device == 11) return;  // the DXF writer writes the TEXT entity itself
  const int64_t W = TextSize(a.device, DimensionTextWidth());
  dt.DimensionTextItalic = DimensionItalic();
  dt.DimensionTextFlag = true;
  const int colour = DimensionTextColour();
  freerender::DrawTextElement(a.device, textKind, I(x), I(y), I(W), I(H), 0, angle, colour, DimensionFont(), colour,
                              mode == 0 ? 0 : 1, 0);
  dt.DimensionTextFlag = false;
}

}  // namespace

bool IsDrawingDimensionDevice(int code) { return (code >= 1 && code <= 4) || code == 6 || code == 7 || code == 10 || code == 11; }

std::string DxfNumber(int64_t v) {
  char buf[32];
  // Twenty characters hold the longest int64_t including its sign, and the seven of the fraction
  // still fit in buf. -1250 becomes -1250.000000.
  char* p = std::to_chars(buf, buf + 20, v).ptr;
  std::memcpy(p, ".000000", 7);
  return std::string(buf, p + 7);
}

std::string DimensionLabel(int kind, int value, int position, int radiusMode) {
  if (kind != 79) return ValueText(value, position);
  if (radiusMode == 1) {
    const int half = value / 2;
    // k is 1 when halving loses a digit and 0 otherwise: 1000 to 500 gives 1, 2500 to 1250 gives
    // 0. The point position is reduced by it to suit the shorter number.
    const int k = static_cast<int>(std::to_string(value).size()) - static_cast<int>(std::to_string(half).size());
    std::string label = "R";
    label += ValueText(half, position - k);
    return label;
  }
  std::string label = "\x83\xD3";  // "φ"
  label += ValueText(value, position);
  return label;
}

void PaintDimension(const DimensionPaint& a) {
  if (a.device > 11) return;
  // Equal ends give no direction for the marks. The label of the previous call then stays in
  // place.
  if (a.x1 == a.x2 && a.y1 == a.y2) return;
  const int z = ZoomOf(a.device);
  const int64_t H = TextSize(a.device, DimensionTextHeight());
  // The text style word never lets a stray point position spill into the mode.
  const int mode = a.textStyle % 100;
  const int position = (a.textStyle / 100) % 10;
  const int radiusMode = a.textStyle / 1000;
  gdi::Canvas* c = CanvasOfDevice(a.device);
  const bool draws = c != nullptr || a.device == 11;
  // The text comes first; every call leaves the flag down.
  if (draws && c) WriteText(a, mode, position, radiusMode, H, z);
  else freerender::DimensionText.DimensionValueText = DimensionLabel(a.kind, a.value, position, radiusMode);
  freerender::DimensionText.DimensionTextFlag = false;
  if (!draws || !IsDrawingDimensionDevice(a.device)) return;

  const Out out{a.device, c, mode};
  // The last digit is the kind of mark; the digits before it matter only for ends 4, as the
  // circle's size.
  const int terminator = a.terminatorStyle % 10;
  const double L = a.arrowLength;
  const double theta = std::atan2(static_cast<double>(a.y1) - a.y2, static_cast<double>(a.x2) - a.x1);
  const double alpha = a.arrowAngle * std::numbers::pi / 180.0;
  // Wing offsets from the tip, with y counted upward and therefore subtracted at P1. For a
  // horizontal line, length 200, angle 30 and zoom 1 they are (173, 100) and (173, -100): the
  // wings at P1 lie 173 to the right, and at P2, with the signs turned, 173 to the left.
  int64_t ox1 = N(std::cos(theta + alpha) * L / z), oy1 = N(std::sin(theta + alpha) * L / z);
  const int64_t ox2 = N(std::cos(theta - alpha) * L / z), oy2 = N(std::sin(theta - alpha) * L / z);
  const int64_t X1 = a.x1, Y1 = a.y1, X2 = a.x2, Y2 = a.y2;
  const bool dimension = a.kind >= 70 && a.kind <= 79;
  int64_t r = 0;
  // A dot has half the arrow length as radius. On a dimension it is centred on the end point; on
  // other lines it moves inward by that radius, so its rim touches the end.
  if (terminator == 3) {
    r = N(L / 2 / z);
    if (dimension) ox1 = oy1 = 0;
    else ox1 = N(std::cos(theta) * L / 2 / z), oy1 = N(std::sin(theta) * L / 2 / z);
  }
  auto dotAt = [&](int64_t cx, int64_t cy) { out.FilledEllipse(cx - r, cy - r, cx + r, cy + r); };
  auto atP1 = [&] {
    if (terminator == 3) dotAt(X1 + ox1, Y1 - oy1);
    else out.Terminator(terminator, {X1 + ox1, Y1 - oy1}, {X1, Y1}, {X1 + ox2, Y1 - oy2});
  };
  auto atP2 = [&] {
    if (terminator == 3) dotAt(X2 - ox1, Y2 + oy1);
    else out.Terminator(terminator, {X2 - ox2, Y2 + oy2}, {X2, Y2}, {X2 - ox1, Y2 + oy1});
  };
  switch (a.ends) {
    case 1: atP1(); break;
    case 2: atP2(); break;
    case 3: {
      bool outside = false;
      // Text beyond either end turns the arrows to the outside. The comparison relies on x1 <= x2,
      // or y1 <= y2 for kind 73.
      if (a.kind == 70 || (a.kind == 76 && terminator != 3)) outside = a.textAnchor < a.x1 || a.textAnchor > a.x2;
      else if (a.kind == 73) outside = a.textAnchor < a.y1 || a.textAnchor > a.y2;
      const bool shaped = terminator <= 4;
      if (!outside || !shaped) {
        atP1();
        atP2();
        break;
      }
      // The line is carried on past each end by three arrow lengths, or six with dots: length 200
      // gives 600 units, which is 60 pixels at zoom 10.
      const int64_t e = (terminator == 3 ? 6 : 3) * static_cast<int64_t>(a.arrowLength);
      if (a.kind == 70) {
        out.Line({X1 - e / z, Y1}, {X2 + e / z, Y1});
      } else if (a.kind == 73) {
        out.Line({X1, Y1 - e / z}, {X1, Y2 + e / z});
      } else {
        const int64_t ex = N(std::cos(theta) * static_cast<double>(e) / z), ey = N(std::sin(theta) * static_cast<double>(e) / z);
        out.Line({X1, Y1}, {X1 - ex, Y1 + ey});
        out.Line({X2, Y2}, {X2 + ex, Y2 - ey});
      }
      if (terminator == 3) {
        atP1();
        atP2();
      } else if (a.kind == 70) {
        // Mirrored across the end point, so the wings lie outside and the tips point at each
        // other.
        out.Terminator(terminator, {X1 - ox1, Y1 - oy1}, {X1, Y1}, {X1 - ox2, Y1 - oy2});
        out.Terminator(terminator, {X2 + ox2, Y2 + oy2}, {X2, Y2}, {X2 + ox1, Y2 + oy1});
      } else if (a.kind == 73) {
        // Going down the sheet theta is -90 degrees, which makes oy1 and oy2 negative. Adding them
        // at Y1 therefore puts the wings above the upper end, and subtracting them at Y2 puts them
        // below the lower one.
        out.Terminator(terminator, {X1 + ox1, Y1 + oy1}, {X1, Y1}, {X1 + ox2, Y1 + oy2});
        out.Terminator(terminator, {X2 - ox2, Y2 - oy2}, {X2, Y2}, {X2 - ox1, Y2 - oy1});
      } else {
        // For any slope: each end takes the offsets that the other end uses when the arrows are
        // inside.
        out.Terminator(terminator, {X2 + ox1, Y2 - oy1}, {X2, Y2}, {X2 + ox2, Y2 - oy2});
        out.Terminator(terminator, {X1 - ox2, Y1 + oy2}, {X1, Y1}, {X1 - ox1, Y1 + oy1});
      }
      break;
    }
    case 4: {
      atP1();
      const int64_t s = CircleSize(a.device, a.terminatorStyle / 10);
      const double sd = static_cast<double>(s);
      // The circle of radius s is centred s beyond P2 along the line, so its rim touches P2. With
      // theta 0, s = 50 and zoom 1 it spans X2 to X2 + 100 and Y2 - 50 to Y2 + 50.
      const int64_t l = X2 + N(std::cos(theta) * sd - sd) / z, t = Y2 + N(-std::sin(theta) * sd - sd) / z;
      const int64_t rr = X2 + N(std::cos(theta) * sd + sd) / z, b = Y2 + N(-std::sin(theta) * sd + sd) / z;
      if (freerender::Render.FilledArrowFlag == 1) out.FilledEllipse(l, t, rr, b);
      else out.HollowEllipse(l, t, rr, b);
      break;
    }
    default: break;
  }
}

void PaintDimension(int device, int x1, int y1, int x2, int y2, int ends, int terminatorStyle, int arrowLength,
                    int arrowAngle, int textStyle, int kind, int value, int textAnchor, int textAnchorY) {
  PaintDimension(DimensionPaint{device, x1, y1, x2, y2, ends, terminatorStyle, arrowLength, arrowAngle, textStyle, kind,
                                value, textAnchor, textAnchorY});
}

void PaintDimensionPlain(int device, int x1, int y1, int x2, int y2, int ends, int terminatorStyle, int arrowLength,
                         int arrowAngle, int textStyle, int kind, int value, int textAnchor) {
  // The 0 matters only for kind 76, the one kind whose text position reads textAnchorY.
  PaintDimension(device, x1, y1, x2, y2, ends, terminatorStyle, arrowLength, arrowAngle, textStyle, kind, value,
                 textAnchor, 0);
}

}  // namespace freedims
