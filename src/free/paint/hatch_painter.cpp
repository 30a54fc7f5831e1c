/*
 * Draws a repeating hatch pattern over a box on the canvas that a device code selects.
 * PaintHatchPattern sets the pens, converts the spacing to device units through Scale, and works
 * out which part of the canvas can show. Each pattern is then a lattice of figures laid out in the
 * upright frame of the box: Lattice limits the start points to those that can be seen, Grid visits
 * them, and Painter turns the points about the box's centre when writing to the canvas. Start
 * points are counted from the box's corner and not from the clip, so partial repaints join up.
 */
#include "free/paint/hatch_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "block/sheet_pens.h"
#include "free/paint/pattern_settings.h"
#include "free/render/render_state.h"
#include "model/element_store.h"
#include "model/live_settings.h"
#include "model/surface_state.h"
#include "parts/part_draw.h"
#include "parts/target_pens.h"
#include "platform/canvas.h"

namespace freepaint {

namespace {

// Lattice arithmetic runs in 64 bits; this clamps to the canvas's int range only at the moment of
// output.
int N(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
// The self-comparison is false for NaN alone, which becomes 0 instead of an undefined conversion.
int64_t Round(double v) { return v == v ? static_cast<int64_t>(std::nearbyint(v)) : 0; }

bool SheetDevice(int d) { return d >= 1 && d <= 4; }
bool DrawingDevice(int d) { return SheetDevice(d) || d == 6 || d == 7 || d == 20 || d == 21; }

// The result may be null, for an unknown code or an unset table entry; the caller then paints
// nothing.
gdi::Canvas* DeviceCanvas(int d) {
  parts::TargetCanvasTable& t = parts::TargetCanvases;
  if (SheetDevice(d)) return t.Sheet[static_cast<size_t>(d)];
  switch (d) {
    case 6: return t.Printer;
    case 7: return t.PrintView;
    case 20: return t.Metafile;
    case 21: return PatternSampleCanvas;
    default: return nullptr;
  }
}

gdi::ColorRef Rgb(int32_t code) { return static_cast<gdi::ColorRef>(parts::ResolveColorCode(code)) & 0xFFFFFFu; }

// The colour of the checkerboard cells and of the dots: the line colour of
// the element being drawn; on the palette's sample the pattern colour. The
// sample never looks at a surface.
gdi::ColorRef FillColour(int surface, int device) {
  if (device == 21) return Rgb(Pattern.PatternColor);
  const freedata::Store& st = freedata::FreeDataStore;
  const int e = freerender::Render.CurrentDrawElement;
  // Valid element indices run from 1 up to, but not including, ElementCount; with no such element
  // the pattern colour in Render is used below.
  if (sheets::ValidSurface(surface) && st.Allocated() && e >= 1 && e < st.ElementCount[static_cast<size_t>(surface)])
    return Rgb(st.At(surface, e).Color);
  return Rgb(freerender::Render.HatchPatternColor);
}

// Device size of a length given in spacing units (the spacing itself, or
// the dot radius of pattern 6, whose preview form halves once more).
struct Scale {
  int device = 0;
  int zoom = 1, ratio = 100;
  double printerFactor = 0;
  int64_t Of(int v, int previewDivisor) const {
    // Multiplied before dividing so that little is lost: v = 10 at zoom 5 gives 600 / 5 / 5 = 24,
    // and a large zoom can give 0.
    if (SheetDevice(device)) return int64_t{v} * 60 / 5 / zoom;
    // Sheet units to printer pixels, truncated as a whole-pixel scale was.
    const auto printer = [&](int64_t u) { return static_cast<int64_t>(static_cast<double>(u) * printerFactor / 10000); };
    switch (device) {
      case 6: return printer(int64_t{v} * ratio * 60 / 5 / 100);
      case 7: return (printer(int64_t{v} * ratio / 10000) + 10) / previewDivisor;
      case 9: case 20: return v / 2;
      default: return v;
    }
  }
};

// The lattice values start, start + step, ... below limit that lie in
// [lo, hi]; empty when first > last.
struct Span {
  int64_t first = 1, last = 0;
};
// The limit itself is excluded, hi is included. Lattice(0, 10, 100, 25, 60) has top 60, rounds 25
// up to first = 30 and gives last = 60. When no lattice value falls between lo and hi, first ends
// up above last: 55 and 58 give 60 and 50, which loops treat as empty.
Span Lattice(int64_t start, int64_t step, int64_t limit, int64_t lo, int64_t hi) {
  const int64_t top = std::min(limit - 1, hi);
  if (top < start || step <= 0) return {};
  int64_t first = start;
  if (lo > start) first = start + (lo - start + step - 1) / step * step;
  return {first, start + (top - start) / step * step};
}

// Takes figures in the lattice's upright coordinates and sends them to the canvas, turned if
// needed. The canvas, the centre, the angle and the visible bounds must be set before the first
// use; the default bounds are empty.
class Painter {
 public:
  gdi::Canvas* c = nullptr;
  bool turn = false;
  double cosA = 1, sinA = 0;
  int64_t cx = 0, cy = 0;
  // The visible part of the canvas in the lattice's own (unturned) frame,
  // inclusive, widened by the pen.
  int64_t vl = 0, vt = 0, vr = -1, vb = -1;

  gdi::Point T(int64_t x, int64_t y) const {
    if (!turn) return {N(x), N(y)};
    return About(x, y, cx, cy);
  }
  // Device y grows downward, so dy is flipped before the turn and back after it, which makes
  // positive angles counter-clockwise on the output. With cosA = 0 and sinA = 1, a point 10 to the
  // right of the centre lands 10 above it.
  gdi::Point About(int64_t x, int64_t y, int64_t ox, int64_t oy) const {
    const double dx = static_cast<double>(x - ox), dy = static_cast<double>(oy - y);
    return {N(ox + Round(cosA * dx - sinA * dy)), N(oy - Round(sinA * dx + cosA * dy))};
  }
  void Line(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    const gdi::Point a = T(x1, y1), b = T(x2, y2);
    c->MoveTo(a.x, a.y);
    c->LineTo(b.x, b.y);
  }
  void Line3(int64_t x1, int64_t y1, int64_t x2, int64_t y2, int64_t x3, int64_t y3) {
    const gdi::Point a = T(x1, y1), b = T(x2, y2), d = T(x3, y3);
    c->MoveTo(a.x, a.y);
    c->LineTo(b.x, b.y);
    c->LineTo(d.x, d.y);
  }
  void Quad(int64_t x1, int64_t y1, int64_t x2, int64_t y2) {
    // Passed as four separately turned corners, since a turned box no longer has sides along the
    // axes.
    const std::array<gdi::Point, 4> p{T(x1, y1), T(x2, y1), T(x2, y2), T(x1, y2)};
    c->Polygon(p);
  }
  void Circle(int64_t x, int64_t y, int64_t r) {
    // A circle looks the same at any angle, so only its centre is turned.
    const gdi::Point m = T(x, y);
    c->Ellipse(N(m.x - r), N(m.y - r), N(m.x + r), N(m.y + r));
  }
  // The arc of radius r about T(x, y) from its point at dxs across the
  // centre to its point at dxe, counter-clockwise, both turned about the
  // turned centre.
  void Arc(int64_t x, int64_t y, int64_t r, int64_t dxs, int64_t dxe) {
    // The bounding box stays upright, as for a circle; the turn acts on the centre and on the two
    // end points.
    const gdi::Point m = T(x, y);
    const gdi::Point s = turn ? About(m.x + dxs, m.y, m.x, m.y) : gdi::Point{N(m.x + dxs), m.y};
    const gdi::Point e = turn ? About(m.x + dxe, m.y, m.x, m.y) : gdi::Point{N(m.x + dxe), m.y};
    c->Arc(N(m.x - r), N(m.y - r), N(m.x + r), N(m.y + r), s.x, s.y, e.x, e.y);
  }
  // The lattice values whose figure, reaching from v + e0 to v + e1, can
  // show: across and down.
  Span Across(int64_t start, int64_t step, int64_t limit, int64_t e0, int64_t e1) const {
    // The bounds are shifted by the figure's reach. With vl = 100, a figure reaching from v to v +
    // 20 can still show from v = 80 on, although its start point lies outside.
    return Lattice(start, step, limit, vl - e1, vr - e0);
  }
  Span Down(int64_t start, int64_t step, int64_t limit, int64_t e0, int64_t e1) const {
    return Lattice(start, step, limit, vt - e1, vb - e0);
  }
};

// The steps dy and dx must be those the spans were made with, or the walk leaves the lattice.
template <class F>
void Grid(const Span& ys, const Span& xs, int64_t dy, int64_t dx, F&& f) {
  for (int64_t y = ys.first; y <= ys.last; y += dy)
    for (int64_t x = xs.first; x <= xs.last; x += dx) f(x, y);
}

}  // namespace

// Pen widths are set before the checks that end the call early, so a call with a non-drawing
// device or an unknown pattern can still change a pen width. The line style is forced to code 0
// for the duration of the call.
void PaintHatchPattern(int surface, int device, int pattern, int spacing, int width, int rotation, int X1i, int Y1i,
                       int X2i, int Y2i) {
  const int S = ClampSpacing(spacing), W = ClampLineWidth(width), R = NormaliseRotation(rotation);
  // 1.-2.
  const double a = R * std::numbers::pi / 180;
  const int keptStyle = block::SheetPens.SheetPenStyleCode;
  block::SetSheetPenStyle(0);
  // Puts the pen style back on each of the returns below as well as at the end.
  struct Restore {
    int style;
    ~Restore() { block::SetSheetPenStyle(style); }
  } restore{keptStyle};

  int64_t X1 = X1i, Y1 = Y1i, X2 = X2i, Y2 = Y2i;
  // 3. Devices that do not draw only convert the box; nothing follows.
  Scale sc;
  sc.device = device;
  if (SheetDevice(device)) {
    // An invalid surface falls back to the surface numbered like the device. The lower bound of 1
    // protects the division by zoom in Scale::Of.
    const int zs = sheets::ValidSurface(surface) ? surface : device;
    sc.zoom = std::max(1, sheets::View(zs).ZoomDivisor);
  } else if (device == 6 || device == 7) {
    sc.ratio = sheets::ValidSurface(surface) ? std::max(1, sheets::Doc(surface).PrintRatio) : 100;
    sc.printerFactor = std::max(0.0, sheets::Surfaces.PrinterScale);
  }
  gdi::Canvas* c = DrawingDevice(device) ? DeviceCanvas(device) : nullptr;
  // 6. Pen widths.
  if (c) {
    // Sheets and the print view use one-pixel strokes, as do the outlines of the printed dots of
    // pattern 6; the other drawing devices take the requested width.
    int pw = W;
    if (SheetDevice(device) || device == 7) pw = 1;
    else if (device == 6 && pattern == 6) pw = 1;
    c->SetPenWidth(pw);
  }
  const int cs = sheets::Surfaces.CurrentSurface;
  // This concerns the current surface's sheet, whichever device is the target. If it is the target
  // canvas too, this width replaces the one set just above: W = 3 gives 2, or 1 from a zoom
  // divisor of 50 on.
  if (sheets::ValidSurface(cs) && app::Live.ZoomedLineWidth)
    if (gdi::Canvas* sheet = parts::TargetCanvases.Sheet[static_cast<size_t>(cs)])
      sheet->SetPenWidth(sheets::View(cs).ZoomDivisor >= 50 ? 1 : (W + 1) / 2);
  if (!c) return;
  const bool known = (pattern >= 1 && pattern <= 22) || pattern == 24;
  if (!known) return;

  // 4.-5., 7.
  Painter p;
  p.c = c;
  p.cx = (X1 + X2) / 2;
  p.cy = (Y1 + Y2) / 2;
  int64_t s = sc.Of(S, 2);
  // Loops advance by s and cell numbers are found by dividing by s, so it must be at least 1.
  if (s <= 0) s = 1;
  // Horizontal distance between 45 degree lines. The factor is close to the square root of 2, so
  // their perpendicular distance is about s: s = 10 gives d = 14, or 9.9 between the lines.
  const int64_t d = std::max<int64_t>(1, Round(static_cast<double>(s) * 1.4));
  const int64_t h = Y2 - Y1;
  // Pattern 1 is a solid fill and the palette sample (device 21) is shown upright; both ignore the
  // rotation.
  p.turn = R != 0 && pattern != 1 && device != 21;
  p.cosA = std::cos(a);
  p.sinA = std::sin(a);

  // The visible area, in lattice coordinates. Strokes wholly outside it
  // would leave no pixel; the rest are drawn at their own lattice points,
  // so the phase is that of the whole box.
  gdi::Rect clip = c->GetClipBox();
  clip.left = std::max(clip.left, 0);
  clip.top = std::max(clip.top, 0);
  clip.right = std::min(clip.right, c->Width());
  clip.bottom = std::min(clip.bottom, c->Height());
  // Nothing can show, and the bounds computed from here on would make no sense for an empty clip.
  if (clip.right <= clip.left || clip.bottom <= clip.top) return;
  // The margin keeps strokes whose centre line is just outside the clip but whose width reaches
  // in.
  const int64_t m = W + 2;
  const double ex[2] = {double(clip.left - m), double(clip.right - 1 + m)};
  const double ey[2] = {double(clip.top - m), double(clip.bottom - 1 + m)};
  if (p.turn) {
    double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
    // The four corners of the clip are turned back into the lattice frame and boxed. That box is
    // larger than the turned clip, so some hidden figures are drawn, but no visible one is lost;
    // the extra 2 below absorbs rounding.
    for (double x : ex)
      for (double y : ey) {
        // The inverse turn: clockwise on the output about the centre.
        const double dx = x - double(p.cx), dy = double(p.cy) - y;
        const double ux = p.cosA * dx + p.sinA * dy, uy = -p.sinA * dx + p.cosA * dy;
        l = std::min(l, double(p.cx) + ux), r = std::max(r, double(p.cx) + ux);
        t = std::min(t, double(p.cy) - uy), b = std::max(b, double(p.cy) - uy);
      }
    p.vl = static_cast<int64_t>(std::floor(l)) - 2, p.vr = static_cast<int64_t>(std::ceil(r)) + 2;
    p.vt = static_cast<int64_t>(std::floor(t)) - 2, p.vb = static_cast<int64_t>(std::ceil(b)) + 2;
  } else {
    p.vl = static_cast<int64_t>(ex[0]), p.vr = static_cast<int64_t>(ex[1]);
    p.vt = static_cast<int64_t>(ey[0]), p.vb = static_cast<int64_t>(ey[1]);
  }

  auto rows = [&](int64_t start, int64_t step) { return p.Down(start, step, Y2, 0, 0); };
  auto horizontal = [&] {
    const Span ys = rows(Y1, s);
    for (int64_t y = ys.first; y <= ys.last; y += s) p.Line(X1, y, X2, y);
  };
  auto vertical = [&] {
    const Span xs = p.Across(X1, s, X2, 0, 0);
    for (int64_t x = xs.first; x <= xs.last; x += s) p.Line(x, Y1, x, Y2);
  };
  // The rows of the diagonals that can show, as offsets t from the top edge.
  const int64_t t0 = std::max<int64_t>(0, p.vt - Y1), t1 = std::min<int64_t>(h, p.vb - Y1);
  // A family of upright diagonals whose ends all fit the canvas's
  // coordinates goes to the canvas in one call, the lines it would get one
  // by one.
  auto family = [&](const Span& xs, int dir) {
    // False tells the caller to draw the lines itself; for an empty span its loop then draws
    // nothing.
    if (p.turn || xs.first > xs.last) return false;
    const int64_t ends[] = {xs.first, xs.last, xs.first + dir * h, xs.last + dir * h, Y1, Y2, d, h,
                            (xs.last - xs.first) / d + 1};
    // A value that N would change does not fit an int. Clamping it would alter slope or spacing,
    // so the line-by-line way is taken.
    for (int64_t v : ends)
      if (v != N(v)) return false;
    // The count includes both ends: first = 0, last = 42 and d = 14 make 4 lines.
    c->DiagonalLines(N(xs.first), N(Y1), N(d), N((xs.last - xs.first) / d + 1), dir, N(h));
    return true;
  };
  auto falling = [&] {
    if (t0 > t1) return;
    // At offset t from the top a line is at x + t, so it can show only if x lies between vl - t1
    // and vr - t0. Starts reach back to X1 - h to cover the lower left corner. The strokes overrun
    // the box at its sides; no clip is set here, so the canvas's own clip decides what is cut.
    const Span xs = Lattice(X1 - h, d, X2, p.vl - t1, p.vr - t0);
    if (family(xs, 1)) return;
    for (int64_t x = xs.first; x <= xs.last; x += d) p.Line(x, Y1, x + h, Y2);
  };
  auto rising = [&](int64_t extra) {
    if (t0 > t1) return;
    // Mirror image of falling: at offset t the line is at x - t, and starts run on to X2 + h for
    // the lower right corner. A second line at x + extra can show while the first is still left of
    // the view, so the lower bound moves by extra.
    const Span xs = Lattice(X1, d, X2 + h, p.vl + t0 - extra, p.vr + t1);
    if (extra == 0 && family(xs, -1)) return;
    for (int64_t x = xs.first; x <= xs.last; x += d) {
      p.Line(x, Y1, x - h, Y2);
      if (extra) p.Line(x + extra, Y1, x - h + extra, Y2);
    }
  };

  switch (pattern) {
    case 1: {
      const Span ys = p.Down(Y1, 1, Y2, 0, 0);
      if (ys.first > ys.last) break;
      const gdi::Pen& pen = c->GetPen();
      // A wider, styled or mixing pen would give other pixels than a plain rectangle, as would X2
      // < X1; those cases keep the row loop.
      if (X2 > X1 && pen.width <= 1 && pen.style == gdi::PenStyle::Solid && pen.mode == gdi::PenMode::Copy) {
        // One-pixel rows from X1 up to X2 (its pixel left out), one under
        // the other: the same pixels as one rectangle in the pen colour.
        const gdi::Brush kept = c->GetBrush();
        const gdi::BkMode keptMode = c->GetBkMode();
        const gdi::ColorRef keptBk = c->BkColor();
        c->SetBrush(gdi::Brush{pen.color, gdi::BrushStyle::Solid, {}});
        // The bottom edge is exclusive, so one is added to include the last row.
        c->FillRect(gdi::Rect{N(X1), N(ys.first), N(X2), N(ys.last + 1)});
        c->SetBrush(kept);
        c->SetBkMode(keptMode);
        c->SetBkColor(keptBk);
        break;
      }
      for (int64_t y = ys.first; y <= ys.last; ++y) p.Line(X1, y, X2, y);
      break;
    }
    case 2: {
      const gdi::ColorRef fill = FillColour(surface, device);
      c->SetBrushColor(fill);
      const Span ys = p.Down(Y1, s, Y2, 0, s), xs = p.Across(X1, s, X2, 0, s);
      Grid(ys, xs, s, s, [&](int64_t x, int64_t y) {
        // Column plus row number, counted from the box's corner: the corner cell is 0 and stays
        // clear, its right and lower neighbours are filled. Both differences are never negative
        // because lattice values start at X1 and Y1.
        const bool odd = (((x - X1) / s) + ((y - Y1) / s)) % 2 != 0;
        c->SetBrushStyle(odd ? gdi::BrushStyle::Solid : gdi::BrushStyle::Clear);
        // The extra pixel makes neighbouring cells overlap on a common border line.
        if (device == 21) c->Rectangle(N(x), N(y), N(x + s + 1), N(y + s + 1));
        else p.Quad(x, y, x + s, y + s);
      });
      c->SetBrushStyle(gdi::BrushStyle::Clear);
      break;
    }
    case 3: horizontal(); break;
    case 4: vertical(); break;
    case 5: horizontal(), vertical(); break;
    case 6: {
      if (W == 1) {
        const gdi::ColorRef dot = Rgb(freerender::Render.HatchPatternColor);
        // At line width 1 a dot is a single pixel and no radius is needed.
        Grid(p.Down(Y1, s, Y2, 0, 0), p.Across(X1, s, X2, 0, 0), s, s, [&](int64_t x, int64_t y) {
          const gdi::Point q = p.T(x, y);
          c->SetPixel(q.x, q.y, dot);
        });
      } else {
        const int64_t r = sc.Of(W, 4);
        c->SetBrushColor(FillColour(surface, device));
        c->SetBrushStyle(gdi::BrushStyle::Solid);
        // The lattice point is the upper left corner of the dot's box, so the figure reaches 2 * r
        // to the right and down.
        Grid(p.Down(Y1, s, Y2, 0, 2 * r), p.Across(X1, s, X2, 0, 2 * r), s, s,
             [&](int64_t x, int64_t y) { p.Circle(x + r, y + r, r); });
        c->SetBrushStyle(gdi::BrushStyle::Clear);
      }
      break;
    }
    case 7: {
      // Brickwork. Rows reaching into view from above are kept for their upright joints, so the
      // row line needs its own visibility test.
      const Span ys = p.Down(Y1, s, Y2, 0, s);
      for (int64_t y = ys.first; y <= ys.last; y += s) {
        if (y >= p.vt && y <= p.vb) p.Line(X1, y, X2, y);
        const int64_t k = (y - Y1) / s;
        // Odd rows are shifted by half a brick: with s = 10 the joints of row 0 are at X1, X1 +
        // 20, and those of row 1 at X1 + 10, X1 + 30. The row number is counted from Y1, so
        // clipping does not swap them.
        const Span xs = p.Across(k % 2 == 0 ? X1 : X1 + s, 2 * s, X2, 0, 0);
        for (int64_t x = xs.first; x <= xs.last; x += 2 * s) p.Line(x, y, x, y + s);
      }
      break;
    }
    case 8: falling(); break;
    case 9: rising(0); break;
    case 10: falling(), rising(0); break;
    case 11:
      // Zigzag rows whose peaks rise s above y. Rows start at Y1 + s so that the first peak
      // touches the top edge, and run past Y2 to let the last peaks in.
      Grid(p.Down(Y1 + s, s, Y2 + 2 * s, -s, 0), p.Across(X1, 2 * s, X2, 0, 2 * s), s, 2 * s,
           [&](int64_t x, int64_t y) { p.Line3(x, y, x + s, y - s, x + 2 * s, y); });
      break;
    case 12:
      // Plus signs with arms of length s on a 3 * s lattice, which leaves a gap of s between
      // neighbours.
      Grid(p.Down(Y1 + 2 * s, 3 * s, Y2, -s, s), p.Across(X1 + 2 * s, 3 * s, X2, -s, s), 3 * s, 3 * s,
           [&](int64_t x, int64_t y) {
             p.Line(x, y - s, x, y + s);
             p.Line(x - s, y, x + s, y);
           });
      break;
    case 13:
      // Honeycomb: a roof, its left wall, a floor and the stem below. The right wall is the next
      // figure's left one, and the stem ends at y + 3 * s, exactly where the roof of the next row,
      // 4 * s down, has its peak.
      Grid(p.Down(Y1 + s, 4 * s, Y2 + 2 * s, -s, 3 * s), p.Across(X1, 2 * s, X2, 0, 2 * s), 4 * s, 2 * s,
           [&](int64_t x, int64_t y) {
             p.Line3(x, y, x + s, y - s, x + 2 * s, y);
             p.Line3(x, y + s, x + s, y + 2 * s, x + 2 * s, y + s);
             p.Line(x, y, x, y + s);
             p.Line(x + s, y + 2 * s, x + s, y + 3 * s);
           });
      break;
    case 14: {
      // Triangles: each figure is a diamond around y, and the row lines at y and y + s cut the
      // diamonds and the spaces between them.
      const Span ys = p.Down(Y1 + s, 2 * s, Y2 + 2 * s, -s, s);
      const Span xs = p.Across(X1, 2 * s, X2, 0, 2 * s);
      for (int64_t y = ys.first; y <= ys.last; y += 2 * s) {
        for (int64_t x = xs.first; x <= xs.last; x += 2 * s) {
          p.Line3(x, y, x + s, y - s, x + 2 * s, y);
          p.Line3(x, y, x + s, y + s, x + 2 * s, y);
        }
        // The row lines are the same for every point of the row.
        p.Line(X1, y, X2, y);
        p.Line(X1, y + s, X2, y + s);
      }
      break;
    }
    case 15:
      Grid(p.Down(Y1, 6 * s, Y2, 0, 5 * s), p.Across(X1, 6 * s, X2, 0, 5 * s), 6 * s, 6 * s,
           [&](int64_t x, int64_t y) {
             // Each pass adds one line to all four blocks of the 6 * s tile, so every block gets
             // three parallel lines of length 2 * s: upright at upper left and lower right, level
             // in the other two.
             for (int64_t e = 0; e <= 2 * s; e += s) {
               p.Line(x + e, y, x + e, y + 2 * s);
               p.Line(x + 3 * s + e, y + 3 * s, x + 3 * s + e, y + 5 * s);
               p.Line(x + 3 * s, y + e, x + 5 * s, y + e);
               p.Line(x, y + 3 * s + e, x + 2 * s, y + 3 * s + e);
             }
           });
      break;
    case 16:
      Grid(p.Down(Y1, 2 * s, Y2, -s, 2 * s), p.Across(X1, 2 * s, X2, -s, 2 * s), 2 * s, 2 * s,
           [&](int64_t x, int64_t y) {
             // Running counter-clockwise from the left point to the right one gives the lower half
             // circle. The second arc sits s lower and s to the left, which makes overlapping
             // scales.
             p.Arc(x + s, y, s, -s, s);
             p.Arc(x, y + s, s, -s, s);
           });
      break;
    case 17:
      Grid(p.Down(Y1, 2 * s, Y2, 0, 2 * s), p.Across(X1, 2 * s, X2, 0, 2 * s), 2 * s, 2 * s,
           [&](int64_t x, int64_t y) {
             // Two steps of a stair. It ends at (x + 2 * s, y + 2 * s), the start of the
             // diagonally next figure, so the stairs continue without a break.
             const std::array<gdi::Point, 5> q{p.T(x, y), p.T(x + s, y), p.T(x + s, y + s), p.T(x + 2 * s, y + s),
                                               p.T(x + 2 * s, y + 2 * s)};
             c->MoveTo(q[0].x, q[0].y);
             for (size_t i = 1; i < q.size(); ++i) c->LineTo(q[i].x, q[i].y);
           });
      break;
    case 18:
      Grid(p.Down(Y1, 4 * s, Y2, 0, 4 * s), p.Across(X1, 4 * s, X2, 0, 4 * s), 4 * s, 4 * s,
           [&](int64_t x, int64_t y) {
             p.Circle(x + s, y + s, s);
             p.Circle(x + 3 * s, y + 3 * s, s);
           });
      break;
    case 19:
      Grid(p.Down(Y1, 4 * s, Y2, 0, 4 * s), p.Across(X1, 4 * s, X2, 0, 4 * s), 4 * s, 4 * s,
           [&](int64_t x, int64_t y) {
             // A weave of separate strokes: each is 2 * s long with an equal gap after it, and the
             // crossing stroke runs through the middle of that gap.
             p.Line(x, y + s, x + 2 * s, y + s);
             p.Line(x + 2 * s, y + 3 * s, x + 4 * s, y + 3 * s);
             p.Line(x + 3 * s, y, x + 3 * s, y + 2 * s);
             p.Line(x + s, y + 2 * s, x + s, y + 4 * s);
           });
      break;
    case 20:
      Grid(p.Down(Y1, 3 * s, Y2, 0, 2 * s), p.Across(X1, 3 * s, X2, 0, 2 * s), 3 * s, 3 * s,
           [&](int64_t x, int64_t y) {
             if (device == 21) c->Rectangle(N(x), N(y), N(x + 2 * s), N(y + 2 * s));
             else p.Quad(x, y, x + 2 * s, y + 2 * s);
           });
      break;
    case 21:
      // Two crosses per tile, set diagonally. A line leaves out its end pixel, so the ends are
      // placed one further to make the arms symmetric; the reach of -1 and 3 * s + 1 allows for
      // that.
      Grid(p.Down(Y1, 4 * s, Y2, -1, 3 * s + 1), p.Across(X1, 4 * s, X2, 0, 3 * s + 1), 4 * s, 4 * s,
           [&](int64_t x, int64_t y) {
             p.Line(x, y, x + s + 1, y + s + 1);
             p.Line(x, y + s, x + s + 1, y - 1);
             p.Line(x + 2 * s, y + 2 * s, x + 3 * s + 1, y + 3 * s + 1);
             p.Line(x + 2 * s, y + 3 * s, x + 3 * s + 1, y + 2 * s - 1);
           });
      break;
    case 22:
      Grid(p.Down(Y1, 4 * s, Y2, 0, 4 * s), p.Across(X1, 4 * s, X2, 0, 4 * s), 4 * s, 4 * s,
           [&](int64_t x, int64_t y) {
             // Right to left gives the upper half circle, left to right the lower one. Together
             // they form waves, the second row being half a period out of step with the first.
             p.Arc(x + s, y + s, s, s, -s);
             p.Arc(x + 3 * s, y + 3 * s, s, s, -s);
             p.Arc(x + 3 * s, y + s, s, -s, s);
             p.Arc(x + s, y + 3 * s, s, -s, s);
           });
      break;
    // Pairs of lines a quarter of the spacing apart. For d below 4 the quotient is 0 and rising
    // draws single lines, as for pattern 9.
    case 24: rising(d / 4); break;
    default: break;
  }
}

}  // namespace freepaint
