/*
 * Paints colour ramps as a series of single lines or nested frames, each in a colour interpolated
 * between two ends. FillCellGradient turns the path on a canvas into a clip region, lets
 * DrawGradientRect paint the whole box through it, and then resets clip, pen and brush. The ramp
 * sets pens directly on its output, so both functions also write to the shared Caches afterwards.
 */
#include "tables/gradient.h"

#include "model/table_model.h"
#include "tables/target_primitives.h"

#include <cmath>
#include <cstdlib>

namespace tables {

uint32_t GradientStartColor(int code) {
  if (code == 1) return 0x000000;
  if (code == 2) return 0xC0C0C0;
  return 0xFFFFFF;
}

uint32_t GradientStepColor(uint32_t s, uint32_t e, int p, int d) {
  // A ramp without steps yields the start colour and avoids a division by zero.
  if (d == 0) return s;
  uint32_t out = 0;
  // Handles the three low bytes one at a time; anything above bit 23 is dropped from the result.
  for (int shift = 0; shift <= 16; shift += 8) {
    const double a = (s >> shift) & 0xFF, b = (e >> shift) & 0xFF;
    // From 0 to 5 at position 1 of 2 the value is 2.5, which becomes 2.
    const double v = std::nearbyint(a + (b - a) / d * p);  // default rounding: halves to even
    // Positions outside 0 to d can overshoot a channel, so it is held to one byte.
    const int ch = v < 0 ? 0 : v > 255 ? 255 : static_cast<int>(v);
    out |= static_cast<uint32_t>(ch) << shift;
  }
  return out;
}

namespace {

// Sends each drawing call to the canvas if there is one, otherwise to the PDF emitter for target
// 11. With neither, the calls do nothing.
struct RampTarget {
  int target;
  gdi::Canvas* canvas;
  void Color(uint32_t c) {
    if (canvas) canvas->SetPenColor(c);
    else if (target == 11 && Emitters.Pdf) Emitters.Pdf->SetPenColor(c);
  }
  void Line(int x1, int y1, int x2, int y2) {
    if (canvas) {
      canvas->MoveTo(x1, y1);
      canvas->LineTo(x2, y2);
    } else if (target == 11 && Emitters.Pdf) {
      Emitters.Pdf->MoveTo(x1, y1);
      Emitters.Pdf->LineTo(x2, y2);
    }
  }
  void Ring(int l, int t, int r, int b) {
    if (canvas) {
      // With a clear brush, Rectangle draws the frame and leaves its inside alone.
      canvas->SetBrushStyle(gdi::BrushStyle::Clear);
      canvas->Rectangle(l, t, r, b);
    } else if (target == 11 && Emitters.Pdf) {
      Emitters.Pdf->MoveTo(l, t);
      Emitters.Pdf->LineTo(r, t);
      Emitters.Pdf->MoveTo(r, t);
      Emitters.Pdf->LineTo(r, b);
      Emitters.Pdf->MoveTo(r, b);
      Emitters.Pdf->LineTo(l, b);
      Emitters.Pdf->MoveTo(l, b);
      Emitters.Pdf->LineTo(l, t);
    }
  }
};

}  // namespace

void DrawGradientRect(const GradientRect& g, uint32_t s, uint32_t e, int kind, int target) {
  const int L = g.left, T = g.top, R = g.right, B = g.bottom;
  gdi::Canvas* canvas = nullptr;
  // Target 11 gets no canvas here, which is what routes it to the PDF emitter.
  if ((target >= 1 && target <= 4) || target == 6 || target == 7 || target == 10 || target == 12)
    canvas = TableCanvas(target);
  RampTarget out{target, canvas};
  const bool drawable = canvas || (target == 11 && Emitters.Pdf);
  int n = 0;
  if (kind == 1 || kind == 2 || kind == 5) n = std::abs(B - T);
  else if (kind == 3 || kind == 4 || kind == 6) n = std::abs(R - L);
  else if (kind == 7) n = std::min(std::abs(R - L), std::abs(B - T)) / 2 + 1;
  if (drawable) {
    if (kind >= 1 && kind <= 4) {
      for (int i = 0; i < n; ++i) {
        // Positions run from 0 to n - 1, so s is reached exactly and e is only approached: 0 to
        // 200 in 4 steps gives 0, 50, 100, 150. Kinds 2 and 4 run the same steps backwards.
        out.Color(GradientStepColor(s, e, (kind == 1 || kind == 3) ? i : n - 1 - i, n));
        if (kind <= 2) out.Line(L, T + i, R, T + i);
        else out.Line(L + i, T, L + i, B);
      }
    } else if (kind == 5 || kind == 6) {
      // The two halves mirror each other with s in the middle. For n = 8 the positions are 3, 2,
      // 1, 0 and then 0, 1, 2, 3.
      const int h = n / 2;
      for (int i = 0; i < h; ++i) {
        out.Color(GradientStepColor(s, e, h - 1 - i, h));
        if (kind == 5) out.Line(L, T + i, R, T + i);
        else out.Line(L + i, T, L + i, B);
      }
      for (int i = 0; i < h; ++i) {
        out.Color(GradientStepColor(s, e, i, h));
        if (kind == 5) out.Line(L, T + h + i, R, T + h + i);
        else out.Line(L + h + i, T, L + h + i, B);
      }
    } else if (kind == 7) {
      // Frames go from the outside in, the innermost in s. A box of 10 by 6 takes 6 / 2 + 1 = 4 of
      // them.
      for (int i = 0; i < n; ++i) {
        out.Color(GradientStepColor(s, e, n - 1 - i, n));
        out.Ring(L + i, T + i, R - i, B - i);
      }
    }
  }
  // Written on every call, even when nothing was drawn.
  Caches.PenWidthCache = 255;
}

void FillCellGradient(int kind, int target, int table, int column, int row, int left, int top, int right,
                      int bottom) {
  gdi::Canvas* c = nullptr;
  if ((target >= 1 && target <= 7) || target == 10) c = TableCanvas(target);
  if (!c || !TableModel.Valid(table) || !TableModel.At(table).ValidCell(column, row)) {
    // Giving up must not leave the caller's path open on the canvas.
    if (c && c->PathOpen()) c->AbortPath();
    return;
  }
  const THyoData& cell = TableModel.At(table).Cell(column, row);
  // In GDI a path has to be ended before it can be turned into a region.
  if (c->PathOpen()) {
    c->CloseFigure();
    c->EndPath();
  }
  // The caller's clip is kept: the path narrows it for the ramp only.
  const gdi::Region shape = c->PathToRegion();
  const gdi::Rect box = c->GetClipBox();
  // A clip box covering the whole canvas counts as no clip. The shape then replaces the clip
  // instead of being intersected with it, and ClearClip undoes that at the end.
  const bool clippedBefore = !(box.left == 0 && box.top == 0 && box.right == c->Width() && box.bottom == c->Height());
  const gdi::Region before = gdi::Region::FromRect(box.left, box.top, box.right, box.bottom);
  c->SelectClipRgn(shape, clippedBefore ? gdi::RegionOp::And : gdi::RegionOp::Copy);
  c->SetPenStyle(gdi::PenStyle::Solid);
  // The hundreds of GradientCode pick the start colour: 203 / 100 is 2, silver. Target 5 is passed
  // on as 12 because DrawGradientRect has no canvas for 5.
  DrawGradientRect({left, top, right, bottom}, GradientStartColor(cell.GradientCode / 100),
                   static_cast<uint32_t>(cell.CellShapeColor), kind, target == 5 ? 12 : target);
  if (clippedBefore) c->SelectClipRgn(before);
  else c->ClearClip();
  c->SetPenStyle(gdi::PenStyle::Solid);
  c->SetBrushStyle(gdi::BrushStyle::Clear);
  // The ramp changed the pen colour without going through this cache, so the entry is reset before
  // the outline colour is set.
  Caches.PenColorCache = 255;
  ResetBrushCache();
  TargetSetPenColor(target, cell.CellShapeLineColor);
}

}  // namespace tables
